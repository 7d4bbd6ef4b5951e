// The walk's own moves: clicks, keys and texts, display times, menu items, window closes and
// hovering, on the main window or another window of the program.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>

#include "app/recallpad_program.h"
#include "main_window/main_window.h"
#include "main_window/main_window_names.h"
#include "main_window/splash_window_names.h"
#include "tests/app/walk/walk_inputs.h"
#include "tests/app/walk/walker.h"

namespace rp::test::walk {
namespace {

// Named controls a user can reach: shown, enabled, inside the window and not Qt's own parts.
std::vector<QWidget*> namedControls(QWidget* window) {
    // findChildren searches recursively, so controls nested at any depth count; the filter drops
    // unnamed widgets, Qt's internal children named qt_..., and hidden, disabled or zero-size
    // ones.
    std::vector<QWidget*> found;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        const QString name = child->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !child->isVisible() ||
            !child->isEnabled() || child->width() <= 0 || child->height() <= 0) {
            continue;
        }
        // mapTo gives the child's top-left corner in window coordinates, and only the centre is
        // tested. A 40x20 control at x = -10 has its centre at x = 10, so it still counts.
        const QRect inWindow(child->mapTo(window, QPoint(0, 0)), child->size());
        if (!window->rect().contains(inWindow.center())) {
            continue;
        }
        found.push_back(child);
    }
    return found;
}

}  // namespace

// One roll of 0 to 99 splits into weighted bands: 32 clicks, 22 typing, 8 display times, 14 menu
// items, 6 closes, 6 hovers, 2 quit questions and 10 waits.
void Walker::act() {
    QWidget* window = pickWindow();
    const int roll = uniform(0, 99);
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
        // quitting_ is still false here, so answerMessage answers this question No. Ctrl+C and the
        // close action are two routes to the same question.
        count(QStringLiteral("quit question asked"));
        if (chance(0.5)) {
            hands_.key(mainWindow(), Qt::Key_C, Qt::ControlModifier);
        } else {
            program_.mainWindow()
                ->findChild<QAction*>(QString::fromLatin1(names::main_window::kCloseAction))
                ->trigger();
        }
    } else {
        // Real time passes: displays end, series go on, replies come in.
        count(QStringLiteral("wait"));
        // This replaces the zero-delay step that step() queued before calling act, because
        // schedule restarts the one single-shot timer.
        schedule(uniform(20, 200));
    }
}

// Candidates are visible top-level windows with a native window, except popups, tooltips and the
// splash window. The main window is one of them and can also be drawn by pick.
QWidget* Walker::pickWindow() {
    std::vector<QWidget*> windows;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->windowHandle() != nullptr &&
            !(top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip) &&
            top->objectName() != QLatin1String(names::splash_window::kWindow)) {
            windows.push_back(top);
        }
    }
    // When the list is empty, chance is not evaluated, so no random number is drawn for it.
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

void Walker::clickSomething(QWidget* window) {
    const std::vector<QWidget*> controls = namedControls(window);
    if (controls.empty()) {
        return;
    }
    QWidget* target = pick(controls);
    const int roll = uniform(0, 99);
    // Rolls 0 to 87 give a single click, 88 to 94 a double click and 95 to 99 a right click.
    const Hands::Click kind = roll < 88   ? Hands::Click::Single
                              : roll < 95 ? Hands::Click::Double
                                          : Hands::Click::Right;
    count(QStringLiteral("click ") + window->objectName() + QLatin1Char('.') +
          target->objectName());
    // For a combo box, with probability 0.6 the click lands 6 pixels in from its right edge at
    // mid-height, and the chosen kind goes unused.
    if (qobject_cast<QComboBox*>(target) != nullptr && chance(0.6)) {
        // The arrow: an editable box opens its list only there.
        hands_.clickAt(target, QPoint(target->width() - 6, target->height() / 2));
        return;
    }
    hands_.click(target, kind);
}

void Walker::typeSomething(QWidget* target) {
    // The click below may run a nested event loop in which the window closes and is deleted.
    const QPointer<QWidget> window(target);
    // Often into a box of this window first, as a user clicks where they type.
    if (chance(0.5)) {
        std::vector<QWidget*> boxes;
        for (QWidget* control : namedControls(window)) {
            // Only controls that take focus from a mouse click count as boxes, so the click also
            // moves keyboard focus into one of them.
            if (control->focusPolicy() & Qt::ClickFocus) {
                boxes.push_back(control);
            }
        }
        if (!boxes.empty()) {
            hands_.click(pick(boxes));
        }
    }
    // This check comes after the click: the QPointer is null if the window was deleted, and a
    // closed window is hidden or has lost its native window. The typing is then skipped.
    if (window.isNull() || window->windowHandle() == nullptr || !window->isVisible()) {
        return;
    }
    // Rolls 0 to 44 press one listed key, 45 to 89 type a text, and 90 to 99 commit the text as
    // input-method text to the window's focus widget.
    const int roll = uniform(0, 99);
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
    auto* displayTimeBox = mainWindow()->findChild<QLineEdit*>(
        QString::fromLatin1(names::main_window::kDisplayTimeBox));
    if (displayTimeBox == nullptr || !displayTimeBox->isVisible() || !displayTimeBox->isEnabled()) {
        return;
    }
    count(QStringLiteral("display time"));
    hands_.click(displayTimeBox);
    // End followed by Shift+Home selects the whole line, so the typed text replaces the old value
    // instead of being added to it.
    hands_.key(mainWindow(), Qt::Key_End);
    hands_.key(mainWindow(), Qt::Key_Home, Qt::ShiftModifier);
    hands_.type(mainWindow(), pick(displayTimeTexts()));
}

void Walker::triggerMenuItem() {
    QMenuBar* bar = program_.mainWindow()->menuBar();
    // With probability 0.3, only a top-level menu is opened by clicking its title. The open menu
    // is then the active popup, so the next step reaches it through usePopup.
    if (chance(0.3)) {
        // Through the menu bar: the menu opens and the next step picks from it.
        const QList<QAction*> menus = bar->actions();
        QAction* menu = menus.at(uniform(0, static_cast<int>(menus.size()) - 1));
        count(QStringLiteral("menu bar"));
        hands_.clickAt(bar, bar->actionGeometry(menu).center());
        return;
    }
    std::vector<QAction*> items;
    // Actions that open a submenu are excluded by the menu() test, together with unnamed,
    // separator and disabled actions.
    for (QAction* action : bar->findChildren<QAction*>()) {
        if (!action->objectName().isEmpty() && action->menu() == nullptr &&
            !action->isSeparator() && action->isEnabled()) {
            items.push_back(action);
        }
    }
    // The start item is what a user chooses most.
    QAction* item =
        chance(0.25)
            ? bar->findChild<QAction*>(QString::fromLatin1(names::main_window::kStartAction))
            : pick(items);
    // The start action may be missing or disabled; the step then does nothing and counts nothing.
    if (item == nullptr || !item->isEnabled()) {
        return;
    }
    count(QStringLiteral("menu item ") + item->objectName());
    // Half the time, an item with a shortcut gets the first key combination of that shortcut
    // pressed on the main window instead of being triggered, so the shortcut path is walked too.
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
        // Only closes happen here. Windows are opened by the menu items, which is why an empty
        // list falls back to triggerMenuItem.
        if (top != mainWindow() && top->isVisible() && top->windowType() != Qt::Popup &&
            top->windowType() != Qt::ToolTip &&
            top->objectName() != QLatin1String(names::splash_window::kWindow)) {
            others.push_back(top);
        }
    }
    if (others.empty()) {
        triggerMenuItem();
        return;
    }
    QWidget* window = pick(others);
    count(QStringLiteral("close ") + window->objectName());
    // Escape is pressed with probability 0.3; otherwise close() is called, as the title bar's
    // close box would.
    if (chance(0.3)) {
        hands_.key(window, Qt::Key_Escape);
    } else {
        // The close box.
        window->close();
    }
}

void Walker::hoverSomething(QWidget* window) {
    const std::vector<QWidget*> controls = namedControls(window);
    // Nothing is counted when the window has no reachable control.
    if (!controls.empty()) {
        count(QStringLiteral("hover"));
        hands_.hover(pick(controls));
    }
}

}  // namespace rp::test::walk
