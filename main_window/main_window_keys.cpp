// The keyboard of the main window: Enter presses the default button, and the menu accelerators
// win over the editing keys of the boxes.

#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>

#include "main_window/main_window.h"
#include "widgets/controls.h"

namespace rp {

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        pressDefaultButton();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::pressDefaultButton() {
    // A focused button takes Enter for itself; otherwise the default button acts.
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget());
        focused != nullptr && focused->isVisible() && focused->isEnabled() &&
        focused != w_.inertButton) {
        focused->click();
        return;
    }
    switch (state_.controls.defaultButton) {
        case DefaultButton::Start:
            if (w_.startButton->isVisible()) {
                w_.startButton->click();
            }
            break;
        case DefaultButton::Check:
            if (w_.checkButton->isVisible()) {
                w_.checkButton->click();
            }
            break;
        case DefaultButton::Inert:
            break;
    }
}

void MainWindow::watchShortcuts() {
    for (QWidget* child : client_->findChildren<QWidget*>()) {
        if (child->focusPolicy() != Qt::NoFocus) {
            child->installEventFilter(this);
        }
    }
}

bool MainWindow::menuShortcutMatches(const QKeySequence& keys) const {
    const QList<QAction*> actions = menuBar()->findChildren<QAction*>();
    return std::any_of(actions.begin(), actions.end(), [&keys](const QAction* action) {
        return action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == keys;
    });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool designChange =
        ((type == QEvent::Show || type == QEvent::Hide) &&
         std::find(w_.backgrounds.begin(), w_.backgrounds.end(), watched) !=
             w_.backgrounds.end()) ||
        (watched == client_ && (type == QEvent::PaletteChange || type == QEvent::Resize));
    if (designChange) {
        backdrop_ = QPixmap();
        w_.elapsedTime->update();
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // The menu accelerators win over the editing keys of the boxes: Ctrl+C asks to quit
        // even while an answer is being typed.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (menuShortcutMatches(QKeySequence(key->keyCombination()))) {
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace rp
