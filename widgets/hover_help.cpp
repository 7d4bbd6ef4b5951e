#include "widgets/hover_help.h"

#include <QEvent>
#include <QWidget>

#include "platform/help_sink.h"

namespace rp {

HoverHelp::HoverHelp(HelpSink& sink, QObject* parent) : QObject(parent), sink_(sink) {}

void HoverHelp::explain(QWidget* widget, HelpId id) {
    moveTexts_.insert(widget, MoveText{id});
    track(widget);
}

void HoverHelp::clearOn(QWidget* widget) {
    // A background: its own moves only; the controls on it have their own entries.
    moveTexts_.insert(widget, MoveText{});
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

void HoverHelp::mute(QWidget* widget) {
    moveTexts_.insert(widget, MoveText{std::nullopt, true});
    track(widget);
}

void HoverHelp::explainOnFocus(QWidget* widget, HelpId id) {
    focusTexts_.insert(widget, id);
    widget->installEventFilter(this);
}

void HoverHelp::track(QWidget* widget) {
    widget->setMouseTracking(true);
    widget->setAttribute(Qt::WA_NoMousePropagation);
    widget->installEventFilter(this);
    // Children of a control (the edit field of a combo box) count as the control.
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        child->setMouseTracking(true);
        child->setAttribute(Qt::WA_NoMousePropagation);
        moveTexts_.insert(child, moveTexts_.value(widget));
        child->installEventFilter(this);
    }
}

bool HoverHelp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        const auto found = moveTexts_.constFind(watched);
        if (found != moveTexts_.constEnd()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (!widget->isEnabled()) {
                // A disabled control passes the mouse to the window beneath it.
                sink_.setHelpText({});
            } else if (!found->muted) {
                sink_.setHelpText(found->id ? helpText(*found->id) : std::string_view());
            }
        }
    } else if (event->type() == QEvent::FocusIn) {
        const auto found = focusTexts_.constFind(watched);
        if (found != focusTexts_.constEnd()) {
            sink_.setHelpText(helpText(*found));
        }
    }
    return false;
}

}  // namespace rp
