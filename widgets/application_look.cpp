#include "widgets/application_look.h"

#include <QApplication>

#include "widgets/fonts.h"
#include "widgets/program_art.h"

namespace rp {

void prepareApplication(QApplication& app) {
    fonts::applyApplicationLook(app);
    QApplication::setQuitOnLastWindowClosed(false);
    // Lets Wayland desktops match the window to its desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.recallpad"));
    QApplication::setWindowIcon(art::windowIcon());
}

}  // namespace rp
