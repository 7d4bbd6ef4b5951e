#include "main_window/main_window_menus.h"

#include <QMenu>
#include <QMenuBar>

#include "main_window/main_window_texts.h"

namespace rp {
namespace {

namespace t = texts::main_window;

QMenu* menu(QMenuBar* bar, const char* name, const char* caption) {
    QMenu* created = bar->addMenu(QString::fromUtf8(caption));
    created->setObjectName(QString::fromLatin1(name));
    created->menuAction()->setObjectName(QString::fromLatin1(name));
    return created;
}

QAction* item(QMenu* parent, const char* name, const char* caption, const QKeySequence& keys) {
    QAction* action = parent->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    // Accelerators of the main window: they act while any of its controls has the focus.
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

void separator(QMenu* parent, const char* name) {
    parent->addSeparator()->setObjectName(QString::fromLatin1(name));
}

}  // namespace

MainWindowMenus buildMainWindowMenus(QMenuBar* bar) {
    MainWindowMenus m;
    m.operation = menu(bar, "operation", t::kMenuOperation);
    m.start = item(m.operation, "start", t::kMenuStart, Qt::Key_F5);
    m.close = item(m.operation, "close", t::kMenuClose, QKeySequence(Qt::CTRL | Qt::Key_C));

    m.optionsm = menu(bar, "optionsm", t::kMenuOptions);
    m.advaoptions = item(m.optionsm, "advaoptions", t::kMenuAdvancedOptions,
                         QKeySequence(Qt::CTRL | Qt::Key_O));
    m.design = item(m.optionsm, "design", t::kMenuDesign, QKeySequence(Qt::CTRL | Qt::Key_T));
    separator(m.optionsm, "l1");
    m.defaults = item(m.optionsm, "default", t::kMenuDefault, QKeySequence(Qt::CTRL | Qt::Key_D));
    m.allclears =
        item(m.optionsm, "allclears", t::kMenuAllClear, QKeySequence(Qt::CTRL | Qt::Key_A));

    m.help = menu(bar, "help", t::kMenuHelp);
    m.helpwindow =
        item(m.help, "helpwindow", t::kMenuHelpWindow, QKeySequence(Qt::CTRL | Qt::Key_H));
    m.helpwindow->setCheckable(true);
    m.helpwindow->setChecked(true);
    m.abouthelp = item(m.help, "abouthelp", t::kMenuAboutHelp, QKeySequence());
    separator(m.help, "l");
    m.ch = item(m.help, "ch", t::kMenuTutorial, Qt::Key_F1);
    separator(m.help, "l4");
    m.error1 = item(m.help, "error1", t::kMenuErrorReport, QKeySequence(Qt::CTRL | Qt::Key_E));
    m.support = item(m.help, "support", t::kMenuSupport, QKeySequence(Qt::CTRL | Qt::Key_S));
    separator(m.help, "l6");
    m.version = item(m.help, "version", t::kMenuVersion, Qt::Key_F12);
    separator(m.help, "l2");
    m.aboutzt = item(m.help, "aboutzt", t::kMenuAbout, QKeySequence(Qt::CTRL | Qt::Key_V));
    return m;
}

}  // namespace rp
