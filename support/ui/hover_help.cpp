/*
 * Watches a widget, plus a scroll area's viewport because that child gets the mouse events over
 * the content, and runs the stored action on every enter or mouse move. Mouse tracking makes moves
 * arrive without a button held. The filter returns the base result, so events still reach the
 * widget.
 */
#include "support/ui/hover_help.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QWidget>

namespace rp {

HoverHelp::HoverHelp(QWidget* target, std::function<void()> action)
    : QObject(target), action_(std::move(action)) {}

void HoverHelp::install(QWidget* target, std::function<void()> action) {
    auto* filter = new HoverHelp(target, std::move(action));
    QList<QWidget*> watched{target};
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) {
        watched.append(area->viewport());
    }
    for (QWidget* widget : watched) {
        widget->setMouseTracking(true);
        widget->setAttribute(Qt::WA_NoMousePropagation);
        widget->installEventFilter(filter);
    }
}

bool HoverHelp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        action_();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace rp
