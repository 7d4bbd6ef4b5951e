#include "app/recallpad_program.h"

#include "platform/program_identity.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "app/secondary_windows.h"
#include "main_window/main_window.h"
#include "main_window/splash_window.h"
#include "platform/qt/system_folder.h"
#include "widgets/fonts.h"
#include "widgets/program_art.h"

namespace rp {
namespace {

// Without a paint (no screen to show it on) the main window is built after this wait.
constexpr int kSplashPaintWaitMs = 200;

}  // namespace

RecallpadProgram::RecallpadProgram(ProgramEdges edges, QtTimerBank::DisplayTimerKind displayTimer)
    : random_(LinearRandom::fromEntropy()),
      dialogs_(std::string(kProgramTitle)),
      feedback_(dialogs_),
      edges_(std::move(edges)),
      timers_(displayTimer),
      icon_(QApplication::windowIcon().isNull() ? art::windowIcon() : QApplication::windowIcon()),
      help_(icon_) {}

RecallpadProgram::~RecallpadProgram() = default;

void RecallpadProgram::start() {
    auto* splash = new SplashWindow(icon_);
    QPointer<SplashWindow> guard(splash);
    // Built once, from the first of: the splash's first paint, or the wait running out.
    const auto build = [this, guard] {
        if (!mainWindow_) {
            buildMainWindow(guard);
        }
    };
    QObject::connect(splash, &SplashWindow::painted, splash, build, Qt::QueuedConnection);
    QTimer::singleShot(kSplashPaintWaitMs, &help_, build);
    splash->showCentred();
}

void RecallpadProgram::buildMainWindow(SplashWindow* splash) {
    Shell& shell = edges_.shell != nullptr ? *edges_.shell : shell_;
    std::function<QString()> systemFolder =
        edges_.systemFolder ? edges_.systemFolder : std::function<QString()>(&systemFolderPath);
    MainWindowServices services{clock_, random_, feedback_, dialogs_,
                                shell,  timers_, help_,     std::move(systemFolder),
                                {},     icon_};
    services.endProgram = [this] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != mainWindow_.get() && window->isVisible()) {
                window->close();
            }
        }
        // exit(), not quit(): quit() lets every window veto the end, and the version check
        // window answers a close with its slide, which kept the program running without windows.
        QCoreApplication::exit(0);
    };
    journal_ = std::make_unique<TrainingJournal>(edges_.journal);
    mainWindow_ = std::make_unique<MainWindow>(std::move(services));
    mainWindow_->load(splash);
    windows_ = new SecondaryWindows(*mainWindow_, edges_.launcher);
    journal_->attach(*mainWindow_);
}

}  // namespace rp
