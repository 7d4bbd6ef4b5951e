#include "shell/ui/hover_help.h"

#include <QEvent>
#include <QWidget>

#include "shell/ui/help_sink.h"

namespace rp {
namespace {

// Muted widgets are stored with this marker instead of a text.
const QString& mutedMarker() {
    static const QString marker = QStringLiteral("\x01muted");
    return marker;
}

}  // namespace

HoverHelp::HoverHelp(HelpSink& sink, QObject* parent) : QObject(parent), sink_(sink) {}

void HoverHelp::explain(QWidget* widget, const QString& text) {
    moveTexts_.insert(widget, text);
    track(widget);
}

void HoverHelp::clearOn(QWidget* widget) {
    // A background: its own moves only; the controls on it have their own entries.
    moveTexts_.insert(widget, QString());
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

void HoverHelp::mute(QWidget* widget) {
    moveTexts_.insert(widget, mutedMarker());
    track(widget);
}

void HoverHelp::explainOnFocus(QWidget* widget, const QString& text) {
    focusTexts_.insert(widget, text);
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
                sink_.setHelpText(QString());
            } else if (*found != mutedMarker()) {
                sink_.setHelpText(*found);
            }
        }
    } else if (event->type() == QEvent::FocusIn) {
        const auto found = focusTexts_.constFind(watched);
        if (found != focusTexts_.constEnd()) {
            sink_.setHelpText(*found);
        }
    }
    return false;
}

}  // namespace rp
