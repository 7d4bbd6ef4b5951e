#pragma once

#include <memory>

#include "platform/linear_random.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_feedback.h"
#include "platform/qt/qt_shell.h"
#include "platform/qt/qt_timer_bank.h"
#include "platform/system_clock.h"
#include "shell/ui/help_window_controller.h"

class QApplication;

namespace rp {

class Form1;

// Sets up the application object the way the program needs it: the look and fonts, and no quit
// when the last window closes (only closing the main window ends the program; the splash may
// close while nothing else is shown yet).
void prepareApplication(QApplication& app);

// The whole program with its real platform services: owns them and the main window.
class RecallpadProgram {
public:
    explicit RecallpadProgram(
        QtTimerBank::DisplayTimerKind displayTimer = QtTimerBank::DisplayTimerKind::PaintedDeadline);
    ~RecallpadProgram();
    RecallpadProgram(const RecallpadProgram&) = delete;
    RecallpadProgram& operator=(const RecallpadProgram&) = delete;

    // Runs the main window's start-up sequence.
    void start();
    [[nodiscard]] Form1& form1() { return *form1_; }
    [[nodiscard]] HelpWindowController& help() { return help_; }
    [[nodiscard]] QtTimerBank& timers() { return timers_; }

private:
    SystemClock clock_;
    LinearRandom random_;
    QtDialogs dialogs_;
    QtFeedback feedback_;
    QtShell shell_;
    QtTimerBank timers_;
    HelpWindowController help_;
    std::unique_ptr<Form1> form1_;
};

}  // namespace rp
