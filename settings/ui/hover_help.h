#pragma once

// Writes a control's explanation into the help window on every mouse move over it, or when it
// gains the keyboard focus. While a mouse button is held the control keeps receiving the moves
// (Qt's implicit grab), so a text can be carried out of the window to be read.

#include <map>

#include <QObject>

#include "shell/help_texts.h"

class QWidget;

namespace rp {

class HelpSink;

class HoverHelp final : public QObject {
    Q_OBJECT

public:
    HoverHelp(HelpSink& sink, QObject* parent);

    // Every mouse move over `control` writes `id`.
    void explainOnMove(QWidget& control, HelpId id);
    // Each focus gain of `control` (or of a child it delegates typing to) writes `id`.
    void explainOnFocus(QWidget& control, HelpId id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void write(HelpId id);

    HelpSink& sink_;
    std::map<const QObject*, HelpId> onMove_;
    std::map<const QObject*, HelpId> onFocus_;
};

}  // namespace rp
