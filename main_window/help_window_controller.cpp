#include "main_window/help_window_controller.h"

#include "main_window/help_window.h"
#include "platform/qt/qt_text.h"

namespace rp {

HelpWindowController::HelpWindowController(QIcon icon, QObject* parent)
    : QObject(parent), icon_(std::move(icon)) {}

HelpWindowController::~HelpWindowController() {
    if (window_) {
        disconnect(window_, nullptr, this, nullptr);
        delete window_;
    }
}

void HelpWindowController::setHelpText(std::string_view utf8) {
    ensureWindow().setText(toQString(utf8));
}

void HelpWindowController::showWindow() { ensureWindow().show(); }

void HelpWindowController::toggleFromMenu() {
    if (markShown_) {
        if (window_) {
            window_->hide();
        }
        setMark(false);
    } else {
        showWindow();
        setMark(true);
    }
}

HelpWindow& HelpWindowController::ensureWindow() {
    if (!window_) {
        window_ = new HelpWindow(icon_);
        // Closed by the user: the window is gone with its text, and the mark is cleared.
        connect(window_, &QObject::destroyed, this, [this] { setMark(false); });
    }
    return *window_;
}

void HelpWindowController::setMark(bool shown) {
    if (markShown_ == shown) {
        return;
    }
    markShown_ = shown;
    Q_EMIT markChanged(shown);
}

}  // namespace rp
