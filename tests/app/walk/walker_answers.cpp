// The walk's answers to what waits for the user: message boxes, input boxes, open menus and
// combo box lists.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QWindow>

#include "main_window/main_window_texts.h"
#include "platform/qt/qt_text.h"
#include "tests/app/walk/walk_inputs.h"
#include "tests/app/walk/walker.h"

namespace rp::test::walk {
namespace {

// A modal box still up after this many of its own steps is stuck.
constexpr int kStuckModalSteps = 40;
// Unexposed boxes are polled every 10 ms, up to 1000 times, so about 10 seconds pass before one is
// reported and closed.
constexpr int kExposeWaitMs = 10;
constexpr int kMaxExposeWaits = 1000;

// The quit question is recognised only by its exact text from the program's text table.
bool isQuitQuestion(const QMessageBox* box) {
    return box->text() == toQString(texts::main_window::kQuitQuestion);
}

// Returns the first button with the role, or null when the box has none.
QAbstractButton* buttonWithRole(QMessageBox* box, QMessageBox::ButtonRole role) {
    for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == role) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace

// Returns false only for a modal that is neither a message box nor an input dialog; step() then
// reports it as a fault.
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
    // lastModal_ is a QPointer, so a deleted box no longer matches. A box gets answered 41 times
    // in a row, and on the 42nd step it is closed as stuck.
    if (modal == lastModal_) {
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
        // The quit question gets Yes only after askToQuit has set quitting_.
        if (quitting_) {
            quitYes_ = true;
            hands_.click(buttonWithRole(box, QMessageBox::YesRole));
            return;
        }
        ++quitNos_;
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
    // Cases 3 and 4 both click a random button, so a click is twice as likely as Return, Escape or
    // typing.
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
    switch (uniform(0, 4)) {
        // Rolls 0 and 1 type into the line edit after focusing it. When the dialog has no line
        // edit, nothing happens this step.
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
            // findChildren finds every button inside the dialog, including those of its button
            // box.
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
    if (chance(0.15)) {
        hands_.key(popup, Qt::Key_Escape);
        return;
    }
    auto* view = popup->findChild<QAbstractItemView*>();
    if (view != nullptr && view->model() != nullptr && view->model()->rowCount() > 0 &&
        chance(0.5)) {
        const QModelIndex index =
            view->model()->index(uniform(0, view->model()->rowCount() - 1), 0);
        // scrollTo comes first because the visualRect of an off-screen row lies outside the
        // viewport, where the click would miss.
        view->scrollTo(index);
        hands_.clickAt(view->viewport(), view->visualRect(index).center());
        return;
    }
    // Between zero and three arrow presses, each Down with probability 0.7, then Return takes the
    // current item.
    for (int i = uniform(0, 3); i > 0; --i) {
        hands_.key(popup, chance(0.7) ? Qt::Key_Down : Qt::Key_Up);
    }
    hands_.key(popup, Qt::Key_Return);
}

void Walker::useMenu(QMenu* menu) {
    count(QStringLiteral("menu popup"));
    std::vector<QAction*> items;
    for (QAction* action : menu->actions()) {
        if (action->isEnabled() && action->isVisible() && !action->isSeparator()) {
            items.push_back(action);
        }
    }
    // Escape closes the menu when it has no usable item, and otherwise with probability 0.15.
    if (items.empty() || chance(0.15)) {
        hands_.key(menu, Qt::Key_Escape);
        return;
    }
    QAction* item = pick(items);
    count(QStringLiteral("menu click: ") + item->objectName());
    hands_.clickAt(menu, menu->actionGeometry(item).center());
}

}  // namespace rp::test::walk
