/*
 * Sends the beep to Qt and each message to an OK-only box of the shared Dialogs, ignoring the
 * box's answer.
 */
#include "platform/qt/qt_feedback.h"

#include <QApplication>

#include "platform/dialogs.h"

namespace rp {

void QtFeedback::beep() { QApplication::beep(); }

void QtFeedback::message(std::string_view text, std::string_view title) {
    dialogs_.message(text, title, Buttons::Ok);
}

}  // namespace rp
