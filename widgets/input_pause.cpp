/*
 * Installs itself as an event filter on the application for as long as it lives, so every event of
 * every object reaches eventFilter first. Input events are swallowed by returning true. Mouse
 * moves, paints, timers and the program's own closes pass. Both construction and destruction need
 * a QCoreApplication instance to exist.
 */
#include "widgets/input_pause.h"

#include <QCoreApplication>
#include <QEvent>

namespace rp {

UserInputPause::UserInputPause() { QCoreApplication::instance()->installEventFilter(this); }

UserInputPause::~UserInputPause() { QCoreApplication::instance()->removeEventFilter(this); }

bool UserInputPause::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::InputMethod:
            return true;
        case QEvent::Close:
            // The program may still close its own windows; the desktop's close box waits.
            if (event->spontaneous()) {
                // ignore() tells the sender that the close was refused, so the window stays open;
                // returning true stops the event from being delivered.
                event->ignore();
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace rp
