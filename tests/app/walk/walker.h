#pragma once

// A seeded random walk through the running program: clicks, keys, texts, menu items, window
// opens and closes, and waits, one step at a time from the event loop.
//
// Each step is scheduled before it acts, so a modal box the action opens (its own event loop)
// is answered by the next step from inside that loop, as a user would answer it. The quit
// question is always answered No until the last step; then the walk asks to quit and answers
// Yes. After every step the main window's record must keep its standing rules.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/app/walk/hands.h"

class QMenu;
class QTimer;
class QMessageBox;
class QInputDialog;

namespace rp {
class RecallpadProgram;
}

namespace rp::test::walk {

class Walker final : public QObject {
    Q_OBJECT

  public:
    Walker(RecallpadProgram& program, std::uint64_t seed, int steps);

    // Waits for the main window, then walks. The walk ends with the program's own quit.
    void begin();

    [[nodiscard]] int stepsTaken() const { return step_; }
    [[nodiscard]] bool quitAnsweredYes() const { return quitYes_; }
    // How often the quit question was answered No before the end.
    [[nodiscard]] int quitAnsweredNo() const { return quitNos_; }
    [[nodiscard]] const std::vector<std::string>& faults() const { return faults_; }
    // What the walk did: action and box counts, for the log.
    [[nodiscard]] QStringList summary() const;
    // Milliseconds since the epoch of the last step, for the hang watchdog.
    [[nodiscard]] const std::atomic<std::int64_t>& lastStep() const { return lastStepMs_; }

  private:
    void waitForMainWindow();
    void schedule(int delayMs);
    void step();
    void act();
    void checkRecord();
    void fault(const std::string& what);
    bool answerModal(QWidget* modal);
    void answerMessage(QMessageBox* box);
    void answerInput(QInputDialog* box);
    void usePopup(QWidget* popup);
    void useMenu(QMenu* menu);
    void askToQuit();

    // Actions
    void clickSomething(QWidget* window);
    void typeSomething(QWidget* window);
    void setDisplayTime();
    void triggerMenuItem();
    void openOrCloseWindow();
    void hoverSomething(QWidget* window);

    [[nodiscard]] QWidget* pickWindow();
    [[nodiscard]] QWidget* mainWindow() const;
    [[nodiscard]] int uniform(int low, int high);  // both ends included
    [[nodiscard]] bool chance(double p);
    template <typename T>
    [[nodiscard]] const T& pick(const std::vector<T>& from) {
        return from.at(static_cast<std::size_t>(uniform(0, static_cast<int>(from.size()) - 1)));
    }
    void count(const QString& what) {
        ++counts_[what];
        trace(what);
    }
    void trace(const QString& what);

    RecallpadProgram& program_;
    std::mt19937_64 random_;
    Hands hands_;
    const int steps_;
    QTimer* const next_;
    int step_ = 0;
    int depth_ = 0;
    bool quitting_ = false;
    bool quitYes_ = false;
    int quitAttempts_ = 0;
    int quitNos_ = 0;
    QPointer<QWidget> lastModal_;
    int sameModalSteps_ = 0;
    int unexposedWaits_ = 0;
    std::atomic<std::int64_t> lastStepMs_;
    std::vector<std::string> faults_;
    std::map<QString, int> counts_;
    std::deque<QString> trace_;
};

}  // namespace rp::test::walk
