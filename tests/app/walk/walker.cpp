#include "tests/app/walk/walker.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <cstdio>

#include "app/recallpad_program.h"
#include "main_window/main_window.h"
#include "main_window/main_window_names.h"
#include "tests/doubles/invariants.h"

namespace rp::test::walk {
namespace {

constexpr int kMaxFaultsKept = 20;
constexpr int kMaxQuitAttempts = 20;
constexpr int kMaxStepsAfterEnd = 300;
constexpr std::size_t kTraceLength = 40;

std::int64_t nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

Walker::Walker(RecallpadProgram& program, std::uint64_t seed, int steps)
    : program_(program),
      random_(seed),
      steps_(steps),
      next_(new QTimer(this)),
      lastStepMs_(nowMs()) {
    next_->setSingleShot(true);
    connect(next_, &QTimer::timeout, this, &Walker::step);
}

void Walker::begin() {
    lastStepMs_ = nowMs();
    waitForMainWindow();
}

void Walker::waitForMainWindow() {
    MainWindow* window = program_.mainWindow();
    if (window == nullptr || !window->isVisible() || window->windowHandle() == nullptr) {
        lastStepMs_ = nowMs();
        QTimer::singleShot(50, this, &Walker::waitForMainWindow);
        return;
    }
    window->activateWindow();
    schedule(0);
}

QWidget* Walker::mainWindow() const { return program_.mainWindow(); }

int Walker::uniform(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

bool Walker::chance(double p) { return std::bernoulli_distribution(p)(random_); }

void Walker::schedule(int delayMs) {
    // One pending step at a time: a later call replaces the earlier one.
    next_->start(delayMs);
}

void Walker::trace(const QString& what) {
    trace_.push_back(QStringLiteral("%1: %2").arg(step_).arg(what));
    if (trace_.size() > kTraceLength) {
        trace_.pop_front();
    }
}

void Walker::fault(const std::string& what) {
    const std::string line = "step " + std::to_string(step_) + ": " + what;
    std::fprintf(stderr, "FAULT %s\n", line.c_str());
    if (faults_.empty()) {
        std::fprintf(stderr, "  the steps before it:\n");
        for (const QString& done : trace_) {
            std::fprintf(stderr, "    %s\n", qPrintable(done));
        }
    }
    if (faults_.size() < kMaxFaultsKept) {
        faults_.push_back(line);
    }
}

void Walker::step() {
    lastStepMs_ = nowMs();
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* popup = QApplication::activePopupWidget();
    if (depth_ > 0 && modal == nullptr && popup == nullptr) {
        // An action is still running its own events; nothing waits for an answer yet.
        schedule(5);
        return;
    }
    if (step_ > steps_ + kMaxStepsAfterEnd) {
        fault("the program did not end after the final quit");
        QCoreApplication::exit(1);
        return;
    }
    ++step_;
    // The next step is due before this one acts: an action that opens a modal box returns only
    // when the box is answered, and the next step is the one that answers it.
    schedule(0);
    ++depth_;
    if (popup != nullptr) {
        usePopup(popup);
    } else if (modal != nullptr) {
        if (!answerModal(modal)) {
            fault("a modal window nobody can answer: " + modal->objectName().toStdString());
        }
    } else if (step_ >= steps_) {
        askToQuit();
    } else {
        act();
    }
    --depth_;
    checkRecord();
}

void Walker::checkRecord() {
    const MainWindow* window = program_.mainWindow();
    if (window == nullptr) {
        fault("the main window is gone");
        return;
    }
    for (const std::string& broken : invariantViolations(window->state())) {
        fault("broken rule: " + broken);
    }
}

void Walker::askToQuit() {
    // The end of the walk: the one Yes. The first try is the key; should the question not come
    // (the key went to a window that was not active), the menu item.
    quitting_ = true;
    ++quitAttempts_;
    count(QStringLiteral("final quit"));
    if (quitAttempts_ > kMaxQuitAttempts) {
        std::string shown;
        for (const QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible()) {
                shown += ' ' + top->objectName().toStdString();
            }
        }
        fault("the program did not end on the quit question's Yes; windows shown:" + shown);
        quitYes_ = true;
        QCoreApplication::exit(1);
        return;
    }
    if (quitAttempts_ == 1) {
        mainWindow()->activateWindow();
        hands_.key(mainWindow(), Qt::Key_C, Qt::ControlModifier);
    } else {
        program_.mainWindow()
            ->findChild<QAction*>(QString::fromLatin1(names::main_window::kCloseAction))
            ->trigger();
    }
}

QStringList Walker::summary() const {
    QStringList lines;
    for (const auto& [what, times] : counts_) {
        lines << QStringLiteral("%1 x %2").arg(times, 5).arg(what);
    }
    return lines;
}

}  // namespace rp::test::walk
