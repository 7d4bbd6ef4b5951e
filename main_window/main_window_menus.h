#pragma once

class QAction;
class QMenu;
class QMenuBar;

namespace rp {

// The main window's menu bar: its menus and items, named from main_window_names.h (each menu's
// name is also its menu action's, and the separators are named too).
struct MainWindowMenus {
    QMenu* operationMenu = nullptr;
    QAction* startAction = nullptr;
    QAction* journalAction = nullptr;
    QAction* closeAction = nullptr;
    QMenu* optionsMenu = nullptr;
    QAction* advancedOptionsAction = nullptr;
    QAction* designAction = nullptr;
    QAction* defaultsAction = nullptr;
    QAction* allClearAction = nullptr;
    QMenu* helpMenu = nullptr;
    QAction* helpWindowAction = nullptr;
    QAction* aboutHelpAction = nullptr;
    QAction* tutorialAction = nullptr;
    QAction* errorReportAction = nullptr;
    QAction* supportAction = nullptr;
    QAction* versionCheckAction = nullptr;
    QAction* aboutAction = nullptr;
};

// Fills `bar` with every menu, item, separator and shortcut.
[[nodiscard]] MainWindowMenus buildMainWindowMenus(QMenuBar* bar);

}  // namespace rp
