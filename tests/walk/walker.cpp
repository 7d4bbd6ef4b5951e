/*
 * Drives the running program with random user input, one step per tick of a single-shot timer, and
 * after each step checks the main window's state against the engine's rules. begin polls until the
 * main window is shown, then each step answers an open modal box, uses an open popup or menu, asks
 * to quit once the step budget is spent, or otherwise makes a weighted random action. All draws
 * come from a generator seeded by the caller. depth_ tells a step run from inside an action's
 * nested event loop apart from a top-level one. Faults go to stderr, with the recent trace before
 * the first one, and counts_ feeds summary.
 */
#include "tests/walk/walker.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "engine/invariants.h"
#include "shell/ui/form1.h"
#include "shell/ui/form1_texts.h"
#include "shell/ui/recallpad_program.h"
#include "tests/walk/walk_inputs.h"

namespace rp::walk {
namespace {

// A modal box still up after this many of its own steps is stuck.
constexpr int kStuckModalSteps = 40;
// At most this many fault lines are stored; every fault is still printed.
constexpr int kMaxFaultsKept = 20;
// askToQuit gives up and exits with code 1 once its attempts pass this count.
constexpr int kMaxQuitAttempts = 20;
// Steps allowed past the budget before the walk reports that the program never ended.
constexpr int kMaxStepsAfterEnd = 300;
// answerModal polls an unexposed modal box every kExposeWaitMs. After kMaxExposeWaits polls (at
// least 10 s at 10 ms each) it closes the box as never shown.
constexpr int kExposeWaitMs = 10;
constexpr int kMaxExposeWaits = 1000;
// Only the last kTraceLength trace entries are kept, so the dump before the first fault shows the
// steps just before it.
constexpr std::size_t kTraceLength = 40;

std::int64_t nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

// The quit question is recognised only by its exact text.
bool isQuitQuestion(const QMessageBox* box) {
    return box->text() == QString::fromUtf8(form1text::kQuitQuestion);
}

// Returns the first button that has the role, or null when the box has none.
QAbstractButton* buttonWithRole(QMessageBox* box, QMessageBox::ButtonRole role) {
    for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == role) {
            return button;
        }
    }
    return nullptr;
}

// Named controls a user can reach: shown, enabled, inside the window and not Qt's own parts.
std::vector<QWidget*> namedControls(QWidget* window) {
    std::vector<QWidget*> found;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        const QString name = child->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !child->isVisible() ||
            !child->isEnabled() || child->width() <= 0 || child->height() <= 0) {
            continue;
        }
        // The control's rectangle in window coordinates. Only its centre must lie inside the
        // window, so a partly clipped control still counts.
        const QRect inWindow(child->mapTo(window, QPoint(0, 0)), child->size());
        if (!window->rect().contains(inWindow.center())) {
            continue;
        }
        found.push_back(child);
    }
    return found;
}

}  // namespace

// lastStepMs_ starts at construction time so the time before begin also counts from a known point.
Walker::Walker(RecallpadProgram& program, std::uint64_t seed, int steps)
    : program_(program),
      random_(seed),
      steps_(steps),
      next_(new QTimer(this)),
      lastStepMs_(nowMs()) {
    // A single-shot timer means schedule only ever has one step pending.
    next_->setSingleShot(true);
    connect(next_, &QTimer::timeout, this, &Walker::step);
}

void Walker::begin() {
    lastStepMs_ = nowMs();
    waitForMainWindow();
}

// Polls every 50 ms until the main window exists, is visible and has a native window, keeping
// lastStepMs_ current while waiting. Only then does it activate the window and start the first
// step.
void Walker::waitForMainWindow() {
    Form1* form = program_.form1();
    if (form == nullptr || !form->isVisible() || form->windowHandle() == nullptr) {
        lastStepMs_ = nowMs();
        QTimer::singleShot(50, this, &Walker::waitForMainWindow);
        return;
    }
    form->activateWindow();
    schedule(0);
}

QWidget* Walker::mainWindow() const { return program_.form1(); }

// Both bounds are inclusive: uniform(0, 99) yields one of 100 values.
int Walker::uniform(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

bool Walker::chance(double p) { return std::bernoulli_distribution(p)(random_); }

void Walker::schedule(int delayMs) {
    // One pending step at a time: a later call replaces the earlier one.
    next_->start(delayMs);
}

void Walker::trace(const QString& what) {
    // Each entry is tagged with the step number, e.g. "17: click ...".
    trace_.push_back(QStringLiteral("%1: %2").arg(step_).arg(what));
    if (trace_.size() > kTraceLength) {
        trace_.pop_front();
    }
}

void Walker::fault(const std::string& what) {
    const std::string line = "step " + std::to_string(step_) + ": " + what;
    std::fprintf(stderr, "FAULT %s\n", line.c_str());
    // The trace is printed only for the first fault; later faults show just their own line.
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
    // With depth_ above zero, this step was reached from inside an action's nested event loop.
    // Without a modal box or popup to answer, it retries after 5 ms without counting a step.
    if (depth_ > 0 && modal == nullptr && popup == nullptr) {
        // An action is still running its own events; nothing waits for an answer yet.
        schedule(5);
        return;
    }
    // Trace: steps_ = 1000 gives up at step 1301, once askToQuit has had 300 extra steps to end
    // the program.
    if (step_ > steps_ + kMaxStepsAfterEnd) {
        fault("the program did not end after the final quit");
        QCoreApplication::exit(1);
        return;
    }
    ++step_;
    // The next step is due before this one acts: an action that opens a modal box returns only
    // when the box is answered, and the next step is the one that answers it.
    schedule(0);
    // depth_ stays raised while the chosen handler runs, so any step that fires inside it sees a
    // nested call.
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
    // The rules are checked after every step that acted, including nested ones.
    checkRecord();
}

void Walker::checkRecord() {
    const Form1* form = program_.form1();
    if (form == nullptr) {
        fault("the main window is gone");
        return;
    }
    for (const std::string& broken : invariantViolations(form->state())) {
        fault("broken rule: " + broken);
    }
}

void Walker::act() {
    QWidget* window = pickWindow();
    const int roll = uniform(0, 99);
    // Roll bands on 0–99: 32% click, 22% typing, 8% display time, 14% menu item, 6% close a
    // window, 6% hover, 2% quit question, 10% wait.
    if (roll < 32) {
        clickSomething(window);
    } else if (roll < 54) {
        typeSomething(window);
    } else if (roll < 62) {
        setDisplayTime();
    } else if (roll < 76) {
        triggerMenuItem();
    } else if (roll < 82) {
        openOrCloseWindow();
    } else if (roll < 88) {
        hoverSomething(window);
    } else if (roll < 90) {
        // Outside the final quit, answerMessage always answers this question with some form of No.
        count(QStringLiteral("quit question asked"));
        if (chance(0.5)) {
            hands_.key(mainWindow(), Qt::Key_C, Qt::ControlModifier);
        } else {
            program_.form1()->findChild<QAction*>(QStringLiteral("close"))->trigger();
        }
    } else {
        // Real time passes: displays end, series go on, replies come in.
        count(QStringLiteral("wait"));
        // This replaces the schedule(0) made in step, because the one timer is restarted.
        schedule(uniform(20, 200));
    }
}

QWidget* Walker::pickWindow() {
    std::vector<QWidget*> windows;
    // Candidates are visible top-level windows with a native window, excluding popups, tooltips
    // and the splash. The main window is still chosen 60% of the time.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->windowHandle() != nullptr &&
            !(top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip) &&
            top->objectName() != QLatin1String("frmSplash")) {
            windows.push_back(top);
        }
    }
    if (windows.empty() || chance(0.6)) {
        return mainWindow();
    }
    QWidget* window = pick(windows);
    if (chance(0.5)) {
        // The user brings the window to the front first.
        window->raise();
        window->activateWindow();
    }
    return window;
}

// Returns false only for a modal widget that is neither a QMessageBox nor a QInputDialog. Every
// other path, including waiting and force-closing, returns true.
bool Walker::answerModal(QWidget* modal) {
    if (modal->windowHandle() == nullptr || !modal->windowHandle()->isExposed()) {
        // Not on the screen yet: a user cannot click it either. Waiting is not a step.
        --step_;
        schedule(kExposeWaitMs);
        if (++unexposedWaits_ > kMaxExposeWaits) {
            fault("modal window never shown: " + modal->objectName().toStdString());
            modal->close();
        }
        return true;
    }
    unexposedWaits_ = 0;
    if (modal == lastModal_) {
        // The first step on a box sets the counter to 0 and each later step adds one, so the box
        // is closed as stuck on its 42nd consecutive step.
        if (++sameModalSteps_ > kStuckModalSteps) {
            fault("modal window stuck: " + modal->objectName().toStdString());
            modal->close();
            return true;
        }
    } else {
        lastModal_ = modal;
        sameModalSteps_ = 0;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        answerMessage(box);
        return true;
    }
    if (auto* box = qobject_cast<QInputDialog*>(modal)) {
        answerInput(box);
        return true;
    }
    return false;
}

void Walker::answerMessage(QMessageBox* box) {
    count(QStringLiteral("box: ") + box->text().left(16));
    if (isQuitQuestion(box)) {
        // During the final quit, the walk answers Yes and sets quitYes_.
        if (quitting_) {
            quitYes_ = true;
            hands_.click(buttonWithRole(box, QMessageBox::YesRole));
            return;
        }
        // Every way of saying No; never Enter, which presses the default button.
        switch (uniform(0, 2)) {
            case 0:
                hands_.click(buttonWithRole(box, QMessageBox::NoRole));
                break;
            case 1:
                hands_.key(box, Qt::Key_Escape);
                break;
            default:
                hands_.key(box, Qt::Key_N, Qt::AltModifier);
                break;
        }
        return;
    }
    // Outcomes are 0 Return, 1 Escape, 2 typing and 3–4 clicking a random button, so clicking is
    // 40%.
    switch (uniform(0, 4)) {
        case 0:
            hands_.key(box, Qt::Key_Return);
            break;
        case 1:
            hands_.key(box, Qt::Key_Escape);
            break;
        case 2:
            // Keys that do nothing to a box; it stays up for the next step.
            hands_.type(box, pick(typedTexts()));
            break;
        default: {
            const QList<QAbstractButton*> buttons = box->buttons();
            hands_.click(buttons.at(uniform(0, static_cast<int>(buttons.size()) - 1)));
            break;
        }
    }
}

void Walker::answerInput(QInputDialog* box) {
    count(QStringLiteral("input box: ") + box->windowTitle());
    auto* edit = box->findChild<QLineEdit*>();
    // Cases 0–1 type into the line edit (40%) only when the dialog has one. Case 4 clicks any
    // button child, which may include ones outside the button box.
    switch (uniform(0, 4)) {
        case 0:
        case 1:
            if (edit != nullptr) {
                edit->setFocus();
                hands_.type(box, pick(typedTexts()));
            }
            break;
        case 2:
            hands_.key(box, Qt::Key_Return);
            break;
        case 3:
            hands_.key(box, Qt::Key_Escape);
            break;
        default: {
            const QList<QAbstractButton*> buttons = box->findChildren<QAbstractButton*>();
            if (!buttons.isEmpty()) {
                hands_.click(buttons.at(uniform(0, static_cast<int>(buttons.size()) - 1)));
            }
            break;
        }
    }
}

void Walker::usePopup(QWidget* popup) {
    if (auto* menu = qobject_cast<QMenu*>(popup)) {
        useMenu(menu);
        return;
    }
    // A combo box's list: move through it and take an item, or leave it.
    count(QStringLiteral("popup list"));
    // Escape 15% of the time. Otherwise, when the list has rows, half the time a random row is
    // scrolled into view and clicked at its centre.
    if (chance(0.15)) {
        hands_.key(popup, Qt::Key_Escape);
        return;
    }
    auto* view = popup->findChild<QAbstractItemView*>();
    if (view != nullptr && view->model() != nullptr && view->model()->rowCount() > 0 &&
        chance(0.5)) {
        const QModelIndex index =
            view->model()->index(uniform(0, view->model()->rowCount() - 1), 0);
        view->scrollTo(index);
        hands_.clickAt(view->viewport(), view->visualRect(index).center());
        return;
    }
    // Otherwise 0–3 arrow presses, each Down with 70% odds, then Return takes the current item.
    for (int i = uniform(0, 3); i > 0; --i) {
        hands_.key(popup, chance(0.7) ? Qt::Key_Down : Qt::Key_Up);
    }
    hands_.key(popup, Qt::Key_Return);
}

void Walker::useMenu(QMenu* menu) {
    count(QStringLiteral("menu popup"));
    std::vector<QAction*> items;
    for (QAction* action : menu->actions()) {
        // Only enabled, visible, non-separator items can be clicked; with none, the menu is closed
        // by Escape.
        if (action->isEnabled() && action->isVisible() && !action->isSeparator()) {
            items.push_back(action);
        }
    }
    if (items.empty() || chance(0.15)) {
        hands_.key(menu, Qt::Key_Escape);
        return;
    }
    QAction* item = pick(items);
    count(QStringLiteral("menu click: ") + item->objectName());
    // Clicks the centre of the item's rectangle, as a user would.
    hands_.clickAt(menu, menu->actionGeometry(item).center());
}

void Walker::askToQuit() {
    // The end of the walk: the one Yes. The first try is the key; should the question not come
    // (the key went to a window that was not active), the menu item.
    quitting_ = true;
    ++quitAttempts_;
    count(QStringLiteral("final quit"));
    if (quitAttempts_ > kMaxQuitAttempts) {
        fault("the quit question never came");
        // quitYes_ is set even on this failure path, before exiting with code 1.
        quitYes_ = true;
        QCoreApplication::exit(1);
        return;
    }
    if (quitAttempts_ == 1) {
        mainWindow()->activateWindow();
        hands_.key(mainWindow(), Qt::Key_C, Qt::ControlModifier);
    } else {
        // Later attempts trigger the close action directly, which does not depend on keyboard
        // focus.
        program_.form1()->findChild<QAction*>(QStringLiteral("close"))->trigger();
    }
}

void Walker::clickSomething(QWidget* window) {
    const std::vector<QWidget*> controls = namedControls(window);
    if (controls.empty()) {
        return;
    }
    QWidget* target = pick(controls);
    const int roll = uniform(0, 99);
    // Roll 0–87 gives a single click (88%), 88–94 a double click (7%), 95–99 a right click (5%).
    const Hands::Click kind = roll < 88   ? Hands::Click::Single
                              : roll < 95 ? Hands::Click::Double
                                          : Hands::Click::Right;
    count(QStringLiteral("click ") + window->objectName() + QLatin1Char('.') +
          target->objectName());
    hands_.click(target, kind);
}

void Walker::typeSomething(QWidget* window) {
    // Often into a box of this window first, as a user clicks where they type.
    if (chance(0.5)) {
        std::vector<QWidget*> boxes;
        for (QWidget* control : namedControls(window)) {
            // StrongFocus includes ClickFocus, so any control that takes focus by clicking
            // qualifies.
            if (control->focusPolicy() & Qt::ClickFocus) {
                boxes.push_back(control);
            }
        }
        if (!boxes.empty()) {
            hands_.click(pick(boxes));
        }
    }
    // The click above may have hidden or closed the window.
    if (window->windowHandle() == nullptr || !window->isVisible()) {
        return;
    }
    const int roll = uniform(0, 99);
    // 45% a named key press, 45% typed text, 10% text committed through the input method to the
    // focused widget.
    if (roll < 45) {
        const KeyPress& press = pick(keyPresses());
        count(QStringLiteral("key ") + QString::fromLatin1(press.name));
        hands_.key(window, press.key, press.modifiers);
    } else if (roll < 90) {
        count(QStringLiteral("type text"));
        hands_.type(window, pick(typedTexts()));
    } else {
        count(QStringLiteral("input method text"));
        Hands::commit(window->focusWidget(), pick(typedTexts()));
    }
}

void Walker::setDisplayTime() {
    auto* text2 = mainWindow()->findChild<QLineEdit*>(QStringLiteral("Text2"));
    if (text2 == nullptr || !text2->isVisible() || !text2->isEnabled()) {
        return;
    }
    count(QStringLiteral("display time"));
    hands_.click(text2);
    // End, then Shift+Home selects the whole line, so the typed text replaces it.
    hands_.key(mainWindow(), Qt::Key_End);
    hands_.key(mainWindow(), Qt::Key_Home, Qt::ShiftModifier);
    hands_.type(mainWindow(), pick(displayTimeTexts()));
}

void Walker::triggerMenuItem() {
    QMenuBar* bar = program_.form1()->menuBar();
    // 30% of the time a top-level menu is opened by clicking its title on the bar.
    if (chance(0.3)) {
        // Through the menu bar: the menu opens and the next step picks from it.
        const QList<QAction*> menus = bar->actions();
        QAction* menu = menus.at(uniform(0, static_cast<int>(menus.size()) - 1));
        count(QStringLiteral("menu bar"));
        hands_.clickAt(bar, bar->actionGeometry(menu).center());
        return;
    }
    std::vector<QAction*> items;
    // Leaf actions only: named, not submenus, not separators, enabled.
    for (QAction* action : bar->findChildren<QAction*>()) {
        if (!action->objectName().isEmpty() && action->menu() == nullptr &&
            !action->isSeparator() && action->isEnabled()) {
            items.push_back(action);
        }
    }
    // The start item is what a user chooses most.
    QAction* item = chance(0.25) ? bar->findChild<QAction*>(QStringLiteral("start")) : pick(items);
    if (item == nullptr || !item->isEnabled()) {
        return;
    }
    count(QStringLiteral("menu item ") + item->objectName());
    // Half the time an item with a shortcut is reached by its first key combination, sent to the
    // main window.
    if (!item->shortcut().isEmpty() && chance(0.5)) {
        const QKeyCombination keys = item->shortcut()[0];
        hands_.key(mainWindow(), keys.key(), keys.keyboardModifiers());
    } else {
        item->trigger();
    }
}

void Walker::openOrCloseWindow() {
    std::vector<QWidget*> others;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != mainWindow() && top->isVisible() && top->windowType() != Qt::Popup &&
            top->windowType() != Qt::ToolTip && top->objectName() != QLatin1String("frmSplash")) {
            others.push_back(top);
        }
    }
    // With no other window visible, this triggers a menu item instead, which may open one.
    if (others.empty()) {
        triggerMenuItem();
        return;
    }
    QWidget* window = pick(others);
    count(QStringLiteral("close ") + window->objectName());
    // Closes a random other window: 30% by Escape, otherwise by close().
    if (chance(0.3)) {
        hands_.key(window, Qt::Key_Escape);
    } else {
        // The close box.
        window->close();
    }
}

void Walker::hoverSomething(QWidget* window) {
    const std::vector<QWidget*> controls = namedControls(window);
    if (!controls.empty()) {
        count(QStringLiteral("hover"));
        hands_.hover(pick(controls));
    }
}

QStringList Walker::summary() const {
    QStringList lines;
    for (const auto& [what, times] : counts_) {
        // The count is right-aligned to width 5, e.g. 12 waits give "   12 x wait".
        lines << QStringLiteral("%1 x %2").arg(times, 5).arg(what);
    }
    return lines;
}

}  // namespace rp::walk
