#include "shell/ui/recallpad_program.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "platform/qt/system_folder.h"
#include "shell/ui/fonts.h"
#include "shell/ui/form1.h"
#include "shell/ui/frm_splash.h"
#include "shell/ui/program_art.h"
#include "shell/ui/secondary_windows.h"

namespace rp {
namespace {

// Without a paint (no screen to show it on) the main window is built after this wait.
constexpr int kSplashPaintWaitMs = 200;

}  // namespace

void prepareApplication(QApplication& app) {
    fonts::applyApplicationLook(app);
    QApplication::setQuitOnLastWindowClosed(false);
    // Lets Wayland desktops match the window to its desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.recallpad"));
    QApplication::setWindowIcon(art::programIcon());
}

RecallpadProgram::RecallpadProgram(ProgramEdges edges, QtTimerBank::DisplayTimerKind displayTimer)
    : random_(LinearRandom::fromEntropy()),
      feedback_(dialogs_),
      edges_(std::move(edges)),
      timers_(displayTimer),
      icon_(QApplication::windowIcon().isNull() ? art::programIcon() : QApplication::windowIcon()),
      help_(icon_) {}

RecallpadProgram::~RecallpadProgram() = default;

void RecallpadProgram::start() {
    auto* splash = new FrmSplash(icon_);
    QPointer<FrmSplash> guard(splash);
    // Built once, from the first of: the splash's first paint, or the wait running out.
    const auto build = [this, guard] {
        if (!form1_) {
            buildMainWindow(guard);
        }
    };
    QObject::connect(splash, &FrmSplash::painted, splash, build, Qt::QueuedConnection);
    QTimer::singleShot(kSplashPaintWaitMs, &help_, build);
    splash->showCentred();
}

void RecallpadProgram::buildMainWindow(FrmSplash* splash) {
    Shell& shell = edges_.shell != nullptr ? *edges_.shell : shell_;
    std::function<QString()> systemFolder =
        edges_.systemFolder ? edges_.systemFolder : std::function<QString()>(&systemFolderPath);
    Form1Services services{clock_, random_, feedback_, dialogs_,
                           shell,  timers_, help_,     std::move(systemFolder),
                           {},     icon_};
    services.endProgram = [this] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != form1_.get() && window->isVisible()) {
                window->close();
            }
        }
        // exit(), not quit(): quit() lets every window veto the end, and the version check
        // window answers a close with its slide, which kept the program running without windows.
        QCoreApplication::exit(0);
    };
    form1_ = std::make_unique<Form1>(std::move(services));
    form1_->load(splash);
    windows_ = new SecondaryWindows(*form1_, edges_.launcher);
}

}  // namespace rp
