/*
 * Builds the main window's menu bar of three menus and returns the menus and their actions in a
 * MainWindowMenus for MainWindow to connect and enable. Every menu, item and separator gets an
 * object name from names::main_window, so each can be found by name. Items carry their accelerator
 * as a window-wide shortcut. MainWindow::eventFilter lets these shortcuts win over the boxes' own
 * keys by refusing their ShortcutOverride, which matters for Ctrl+C and Ctrl+A.
 */
#include "main_window/main_window_menus.h"

#include <QMenu>
#include <QMenuBar>

#include "main_window/main_window_names.h"
#include "main_window/main_window_texts.h"
#include "platform/qt/qt_text.h"

namespace rp {
namespace {

namespace name = names::main_window;
namespace t = texts::main_window;

QMenu* menu(QMenuBar* bar, const char* name, std::string_view caption) {
    QMenu* created = bar->addMenu(toQString(caption));
    created->setObjectName(QString::fromLatin1(name));
    // The menu's action gets the same name, so a lookup by name in the menu bar finds it as well
    // as the menu.
    created->menuAction()->setObjectName(QString::fromLatin1(name));
    return created;
}

QAction* item(QMenu* parent, const char* name, std::string_view caption, const QKeySequence& keys) {
    QAction* action = parent->addAction(toQString(caption));
    action->setObjectName(QString::fromLatin1(name));
    // An empty sequence, as for the about-help item, leaves the item without a shortcut, and
    // menuShortcutMatches skips such actions.
    action->setShortcut(keys);
    // Accelerators of the main window: they act while any of its controls has the focus.
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

void separator(QMenu* parent, const char* name) {
    // addSeparator returns the separator as an action, which takes the name.
    parent->addSeparator()->setObjectName(QString::fromLatin1(name));
}

}  // namespace

MainWindowMenus buildMainWindowMenus(QMenuBar* bar) {
    MainWindowMenus m;
    m.operationMenu = menu(bar, name::kOperationMenu, t::kMenuOperation);
    m.startAction = item(m.operationMenu, name::kStartAction, t::kMenuStart, Qt::Key_F5);
    m.journalAction = item(m.operationMenu, name::kJournalAction, t::kMenuJournal,
                           QKeySequence(Qt::CTRL | Qt::Key_J));
    m.closeAction = item(m.operationMenu, name::kCloseAction, t::kMenuClose,
                         QKeySequence(Qt::CTRL | Qt::Key_C));

    m.optionsMenu = menu(bar, name::kOptionsMenu, t::kMenuOptions);
    m.advancedOptionsAction = item(m.optionsMenu, name::kAdvancedOptionsAction,
                                   t::kMenuAdvancedOptions, QKeySequence(Qt::CTRL | Qt::Key_O));
    m.designAction = item(m.optionsMenu, name::kDesignAction, t::kMenuDesign,
                          QKeySequence(Qt::CTRL | Qt::Key_T));
    separator(m.optionsMenu, name::kDefaultsSeparator);
    m.defaultsAction = item(m.optionsMenu, name::kDefaultsAction, t::kMenuDefault,
                            QKeySequence(Qt::CTRL | Qt::Key_D));
    m.allClearAction = item(m.optionsMenu, name::kAllClearAction, t::kMenuAllClear,
                            QKeySequence(Qt::CTRL | Qt::Key_A));

    m.helpMenu = menu(bar, name::kHelpMenu, t::kMenuHelp);
    m.helpWindowAction = item(m.helpMenu, name::kHelpWindowAction, t::kMenuHelpWindow,
                              QKeySequence(Qt::CTRL | Qt::Key_H));
    // The help window item is a check item and starts ticked.
    m.helpWindowAction->setCheckable(true);
    m.helpWindowAction->setChecked(true);
    m.aboutHelpAction = item(m.helpMenu, name::kAboutHelpAction, t::kMenuAboutHelp, {});
    separator(m.helpMenu, name::kTutorialSeparator);
    // F1, F5 and F12 are bare function keys with no modifier.
    m.tutorialAction = item(m.helpMenu, name::kTutorialAction, t::kMenuTutorial, Qt::Key_F1);
    separator(m.helpMenu, name::kErrorReportSeparator);
    m.errorReportAction = item(m.helpMenu, name::kErrorReportAction, t::kMenuErrorReport,
                               QKeySequence(Qt::CTRL | Qt::Key_E));
    m.supportAction =
        item(m.helpMenu, name::kSupportAction, t::kMenuSupport, QKeySequence(Qt::CTRL | Qt::Key_S));
    separator(m.helpMenu, name::kVersionCheckSeparator);
    m.versionCheckAction =
        item(m.helpMenu, name::kVersionCheckAction, t::kMenuVersion, Qt::Key_F12);
    separator(m.helpMenu, name::kAboutSeparator);
    m.aboutAction =
        item(m.helpMenu, name::kAboutAction, t::kMenuAbout, QKeySequence(Qt::CTRL | Qt::Key_V));
    return m;
}

}  // namespace rp
