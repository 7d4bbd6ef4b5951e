#pragma once

// The real main window with fake platform edges and virtual time, for Qt Test programs.

#include <QPoint>
#include <QString>
#include <QTest>
#include <memory>

#include "main_window/help_window_controller.h"
#include "main_window/main_window.h"
#include "main_window/main_window_names.h"
#include "tests/doubles/fake_feedback.h"
#include "tests/doubles/fake_random.h"
#include "tests/doubles/recording_shell.h"
#include "tests/doubles/scripted_dialogs.h"
#include "tests/doubles/virtual_timer_bank.h"

namespace rp::test {

// Gives the test application the program's look and fonts. Call from initTestCase().
void prepareTestApplication();

struct MainWindowRig {
    MainWindowRig();
    ~MainWindowRig();
    MainWindowRig(const MainWindowRig&) = delete;
    MainWindowRig& operator=(const MainWindowRig&) = delete;

    // Returns the control of the main window with this object name (from
    // main_window/main_window_names.h); aborts the test program when there is none.
    template <typename T>
    [[nodiscard]] T* find(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr) {
            qFatal("no control %s", name);
        }
        return found;
    }
    // Shows the main window at once (without the start-up sequence) and waits for it.
    void showMain();
    void advance(std::int64_t ms) { timers.advance(ms); }
    // Clicks a control with the left button through the window system.
    void click(QWidget* widget) const;
    // Moves the mouse over the middle of `widget` through the window system, with `buttons`
    // held (set by press() before).
    void hover(QWidget* widget) const;
    void moveTo(QPoint windowPos) const;
    [[nodiscard]] QPoint centreOf(QWidget* widget) const;
    // The help window's text ("" when it does not exist).
    [[nodiscard]] QString helpText() const;
    // Starts a problem, waits out the display and types the answer key (reversed in reverse
    // mode) or `answer`.
    void startAndType(const QString* answer = nullptr);

    VirtualTimerBank timers;
    FakeRandom random{7};
    FakeFeedback feedback;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    HelpWindowController help{QIcon()};
    int endProgramCalls = 0;
    std::unique_ptr<MainWindow> window;
};

}  // namespace rp::test
