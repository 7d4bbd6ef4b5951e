#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace rp {

// The help window: one scrollable, wrapping, editable text box over a grey gradient. It
// opens at the top-left corner of the screen and is a top-level window of its own, not owned by
// the main window. Closing it destroys it.
class HelpWindow final : public QWidget {
    Q_OBJECT

  public:
    explicit HelpWindow(const QIcon& icon);

    // Replaces the whole text and shows it from its first line.
    void setText(const QString& text);
    [[nodiscard]] QString text() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPlainTextEdit* const textBox_;
};

}  // namespace rp
