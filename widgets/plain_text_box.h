#pragma once

#include <QPlainTextEdit>

class QMimeData;

namespace rp {

// A multi-line text box that refuses to paste clipboard contents offering no format at all.
// Qt 6.4's text control reads the first format of pasted data without looking whether there is
// one, and crashed on such an entry (an X clipboard owner may offer one).
class PlainTextBox final : public QPlainTextEdit {
    Q_OBJECT

  public:
    using QPlainTextEdit::QPlainTextEdit;

  protected:
    [[nodiscard]] bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace rp
