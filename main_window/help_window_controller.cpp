#include "main_window/help_window_controller.h"

#include "main_window/help_window.h"
#include "platform/qt/qt_text.h"

namespace rp {

HelpWindowController::HelpWindowController(QIcon icon, QObject* parent)
    : QObject(parent), icon_(std::move(icon)), window_([this] { return createWindow(); }) {}

HelpWindowController::~HelpWindowController() {
    // The slot destroys a window still open; its end must not clear the mark of a controller
    // that is going away.
    if (HelpWindow* window = window_.existing()) {
        disconnect(window, nullptr, this, nullptr);
    }
}

void HelpWindowController::setHelpText(std::string_view utf8) {
    window_.get().setText(toQString(utf8));
}

void HelpWindowController::showWindow() { window_.get().show(); }

void HelpWindowController::toggleFromMenu() {
    if (markShown_) {
        if (HelpWindow* window = window_.existing()) {
            window->hide();
        }
        setMark(false);
    } else {
        showWindow();
        setMark(true);
    }
}

HelpWindow* HelpWindowController::createWindow() {
    auto* window = new HelpWindow(icon_);
    // Closed by the user: the window is gone with its text, and the mark is cleared.
    connect(window, &QObject::destroyed, this, [this] { setMark(false); });
    return window;
}

void HelpWindowController::setMark(bool shown) {
    if (markShown_ == shown) {
        return;
    }
    markShown_ = shown;
    Q_EMIT markChanged(shown);
}

}  // namespace rp
