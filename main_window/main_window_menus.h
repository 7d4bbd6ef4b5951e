#pragma once

class QAction;
class QMenu;
class QMenuBar;

namespace rp {

// The main window's menu bar. Object names are the designed item names; the menus are named
// operation, optionsm and help (each also on its menu action), separators l1, l, l4, l6 and l2.
struct MainWindowMenus {
    QMenu* operation = nullptr;
    QAction* start = nullptr;
    QAction* close = nullptr;
    QMenu* optionsm = nullptr;
    QAction* advaoptions = nullptr;
    QAction* design = nullptr;
    QAction* defaults = nullptr;  // `default`
    QAction* allclears = nullptr;
    QMenu* help = nullptr;
    QAction* helpwindow = nullptr;
    QAction* abouthelp = nullptr;
    QAction* ch = nullptr;
    QAction* error1 = nullptr;
    QAction* support = nullptr;
    QAction* version = nullptr;
    QAction* aboutzt = nullptr;
};

// Fills `bar` with every menu, item, separator and shortcut.
[[nodiscard]] MainWindowMenus buildMainWindowMenus(QMenuBar* bar);

}  // namespace rp
