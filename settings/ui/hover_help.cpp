/*
 * Maps controls to help identifiers and, as the event filter on each, writes the matching
 * explanation to the sink when the mouse moves over one or one gains the focus. Moves and focus
 * use two separate maps keyed by widget address, so one control can be in both, and write turns
 * the identifier's UTF-8 text into a QString for the sink.
 */
#include "settings/ui/hover_help.h"

#include <QEvent>
#include <QWidget>

#include "shell/ui/help_sink.h"

namespace rp {

HoverHelp::HoverHelp(HelpSink& sink, QObject* parent) : QObject(parent), sink_(sink) {}

void HoverHelp::explainOnMove(QWidget& control, HelpId id) {
    // Without mouse tracking Qt sends moves only while a button is held, so hovering alone would
    // write nothing.
    control.setMouseTracking(true);
    control.installEventFilter(this);
    onMove_[&control] = id;
}

void HoverHelp::explainOnFocus(QWidget& control, HelpId id) {
    control.installEventFilter(this);
    onFocus_[&control] = id;
    // An editable combo box types into its own line edit, which may take the focus itself.
    for (QWidget* child : control.findChildren<QWidget*>()) {
        if (child->focusPolicy() != Qt::NoFocus) {
            child->installEventFilter(this);
            onFocus_[child] = id;
        }
    }
}

bool HoverHelp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        if (const auto it = onMove_.find(watched); it != onMove_.end()) {
            write(it->second);
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (const auto it = onFocus_.find(watched); it != onFocus_.end()) {
            write(it->second);
        }
    }
    // Handing the event on to the base filter lets the control still handle the move or focus
    // itself.
    return QObject::eventFilter(watched, event);
}

void HoverHelp::write(HelpId id) {
    const std::string_view text = helpText(id);
    sink_.setHelpText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace rp
