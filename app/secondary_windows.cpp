/*
 * Builds the windows opened from the main window together with the services only they use, and
 * hands the main window one opener per menu item. Support settings are read from the system folder
 * first, because members are built in declaration order and the mail sender is built from
 * support_. Each window comes from a factory lambda that captures this and passes the main window
 * as parent, as this object's QObject base does. Three main-window signals are relayed to the
 * detailed settings dialog.
 */
#include "app/secondary_windows.h"

#include <QLabel>
#include <chrono>
#include <iostream>

#include "about/about_window.h"
#include "about/sysinfo.h"
#include "app/tutorial.h"
#include "design/design_window.h"
#include "main_window/main_window.h"
#include "results/ui/results_window.h"
#include "settings/settings_dialog.h"
#include "support/ui/logo_movie_area.h"
#include "support/ui/support_windows.h"
#include "support/version_check.h"

namespace rp {
namespace {

using namespace std::chrono_literals;

// Limits handed to the mail sender and to the HTTP client built below.
constexpr auto kMailTimeout = 30s;
constexpr auto kVersionTimeout = 10s;

SupportSettings loadSettings(const QString& systemFolder) {
    // A missing or broken file leaves the endpoints empty: the operations that need one then fail
    // with their own messages instead of the program refusing to start. What was wrong goes to
    // standard error, once, for whoever installed the program.
    if (systemFolder.isEmpty()) {
        // Never a path from the root: the folder beside the program is missing.
        std::cerr << "recallpad: no system folder (share/recallpad beside the program's folder); "
                     "support settings left empty\n";
        return {};
    }
    // Problems are reported but do not stop the load: the settings read are returned along with
    // them. A folder of /opt/rp reads /opt/rp/support.conf.
    SupportSettingsLoad load =
        loadSupportSettings((systemFolder + QStringLiteral("/support.conf")).toStdString());
    for (const std::string& problem : load.problems) {
        std::cerr << "recallpad: " << problem << '\n';
    }
    return std::move(load.settings);
}

}  // namespace

// launcher_ binds to realLauncher_ when no launcher is given; realLauncher_ is declared earlier,
// so it is already constructed at that point.
SecondaryWindows::SecondaryWindows(MainWindow& mainWindow, ProcessLauncher* launcher)
    : QObject(&mainWindow),
      mainWindow_(mainWindow),
      support_(loadSettings(mainWindow.systemFolderPath())),
      printer_(QStringLiteral("成績表示")),
      launcher_(launcher != nullptr ? *launcher : realLauncher_),
      mail_(support_.mailServer, kMailTimeout),
      http_(kVersionTimeout, kVersionDocumentLimit),
      settingsDialog_([this] {
          // The dialog edits the state in place through editableState(); its callback then passes
          // an empty change through change(), so the main window takes up those edits.
          return new SettingsDialog(
              mainWindow_.editableState(), [this] { mainWindow_.change([](TrainingState&) {}); },
              mainWindow_.helpSink(), mainWindow_.feedback(), &mainWindow_);
      }),
      resultsWindow_([this] {
          return new ResultsWindow(mainWindow_.state(), mainWindow_.dialogs(), printer_, {},
                                   &mainWindow_);
      }),
      designWindow_(
          [this] { return new DesignWindow(*this, mainWindow_.helpSink(), &mainWindow_); }),
      about_([this] {
          return new AboutWindow(AboutServices{mainWindow_.dialogs(), mainWindow_.helpSink(),
                                               launcher_, systemSysInfoSources()},
                                 support_.supportSiteAddress(), support_.supportMailAddress,
                                 &mainWindow_);
      }) {
    // Built in the body, once support_, machine_, mail_ and http_ exist; the hooks read the report
    // body, title and system folder from the main window at each call.
    supportWindows_ = std::make_unique<SupportWindows>(
        SupportServices{support_, mainWindow_.dialogs(), mainWindow_.shell(),
                        mainWindow_.helpSink()},
        SupportWindows::Platform{machine_, mail_, http_, &LogoMovieArea::make},
        SupportWindows::MainWindowHooks{
            [this](const QString& body) { mainWindow_.setReportBody(body); },
            [this] { return mainWindow_.reportBody(); },
            [this] { return mainWindow_.windowTitle(); },
            [this] { return mainWindow_.systemFolderPath(); }},
        &mainWindow_);

    mainWindow_.setOpener(Opener::AdvancedOptions, [this] { settingsDialog_.get().showFaded(); });
    mainWindow_.setOpener(Opener::Results, [this] { resultsWindow_.get().showAndActivate(); });
    // Showing, raising and activating brings a window that is already open to the front instead of
    // leaving it behind the main window.
    mainWindow_.setOpener(Opener::Design, [this] {
        DesignWindow& window = designWindow_.get();
        window.show();
        window.raise();
        window.activateWindow();
    });
    mainWindow_.setOpener(Opener::About, [this] {
        AboutWindow& window = about_.get();
        window.show();
        window.raise();
        window.activateWindow();
    });
    mainWindow_.setOpener(Opener::Tutorial, [this] {
        // The page check is the real file check, while the shell and dialogs are the main
        // window's, so replacements given to the main window receive the open or the message.
        runTutorialItem(mainWindow_.systemFolderPath().toStdString(), canOpenForReading,
                        mainWindow_.shell(), mainWindow_.dialogs());
    });
    mainWindow_.setOpener(Opener::ErrorReport, [this] { supportWindows_->showReportWindow(); });
    mainWindow_.setOpener(Opener::Support, [this] { supportWindows_->showSupportInfoWindow(); });
    mainWindow_.setOpener(Opener::VersionCheck,
                          [this] { supportWindows_->openVersionCheckWindow(); });

    connect(&mainWindow_, &MainWindow::rendered, this, &SecondaryWindows::mirrorCheckBoxes);
    connect(&mainWindow_, &MainWindow::clearedAll, this,
            [this] { settingsDialog_.get().selectDigitsOption(); });
    connect(&mainWindow_, &MainWindow::seriesEnded, this,
            [this] { settingsDialog_.get().untickSeries(); });
}

SecondaryWindows::~SecondaryWindows() = default;

// Goes through existing(), so asking never creates the dialog.
SettingsDialog* SecondaryWindows::settingsDialog() const { return settingsDialog_.existing(); }

void SecondaryWindows::mirrorCheckBoxes() {
    // The dialog keeps copies of the two typing aids; they follow the main window at once.
    if (SettingsDialog* dialog = settingsDialog_.existing()) {
        dialog->setRemainingDigitsBox(mainWindow_.state().settings.showRemainingDigits);
        dialog->setRemainingTimeBox(mainWindow_.state().settings.showRemainingTime);
    }
}

void SecondaryWindows::setDesignImageVisible(int image, bool visible) {
    mainWindow_.image(image)->setVisible(visible);
}

QString SecondaryWindows::designNumber() const {
    return QString::number(mainWindow_.designNumber());
}

void SecondaryWindows::setDesignNumber(const QString& number) {
    // QString::toInt gives 0 for text that is not a whole number: "12" sets 12, "abc" sets 0.
    mainWindow_.setDesignNumber(number.toInt());
}

}  // namespace rp
