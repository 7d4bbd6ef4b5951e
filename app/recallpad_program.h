#pragma once

#include <QIcon>
#include <functional>
#include <memory>

#include "app/training_journal.h"
#include "main_window/help_window_controller.h"
#include "platform/linear_random.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_feedback.h"
#include "platform/qt/qt_shell.h"
#include "platform/qt/qt_timer_bank.h"
#include "platform/system_clock.h"

class QApplication;
class QString;

namespace rp {

class MainWindow;
class ProcessLauncher;
class SecondaryWindows;
class SplashWindow;

// Edges of the platform a caller may put in place of the real ones: a test run of the whole
// program must not open documents, start other programs, read the installed endpoints or write
// the user's training journal. A null or empty entry keeps the real service. The services given
// must outlive the program.
struct ProgramEdges {
    Shell* shell = nullptr;
    ProcessLauncher* launcher = nullptr;
    std::function<QString()> systemFolder;
    TrainingJournalOptions journal;
};

// The whole program with its real platform services: owns them and the main window.
class RecallpadProgram {
  public:
    explicit RecallpadProgram(ProgramEdges edges = {},
                              QtTimerBank::DisplayTimerKind displayTimer =
                                  QtTimerBank::DisplayTimerKind::PaintedDeadline);
    ~RecallpadProgram();
    RecallpadProgram(const RecallpadProgram&) = delete;
    RecallpadProgram& operator=(const RecallpadProgram&) = delete;

    // Runs the start-up sequence. The splash goes up first and the main window is built once it
    // has been painted, so the splash appears without waiting for the main window's fonts.
    void start();
    // Returns the main window; null until start() has built it.
    [[nodiscard]] MainWindow* mainWindow() { return mainWindow_.get(); }
    [[nodiscard]] HelpWindowController& help() { return help_; }
    [[nodiscard]] QtTimerBank& timers() { return timers_; }
    // The windows opened from the main window; null until start() has built it.
    [[nodiscard]] SecondaryWindows* windows() { return windows_; }
    // The training journal; null until start() has built the main window.
    [[nodiscard]] TrainingJournal* journal() { return journal_.get(); }

  private:
    void buildMainWindow(SplashWindow* splash);

    SystemClock clock_;
    LinearRandom random_;
    QtDialogs dialogs_;
    QtFeedback feedback_;
    QtShell shell_;
    ProgramEdges edges_;
    QtTimerBank timers_;
    // Decoded once: every size of the icon is read in full, which costs start-up time per copy.
    QIcon icon_;
    HelpWindowController help_;
    // Outlives the main window, so that the answers still queued are written after it is gone.
    std::unique_ptr<TrainingJournal> journal_;
    std::unique_ptr<MainWindow> mainWindow_;
    SecondaryWindows* windows_ = nullptr;  // owned by mainWindow_
};

}  // namespace rp
