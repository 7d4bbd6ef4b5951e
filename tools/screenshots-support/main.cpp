// Writes a PNG of each support window into the folder given (default: screenshots/support).

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include "support/ui/error_report_window_names.h"
#include "support/ui/logo_movie_area.h"
#include "support/ui/manual_mail_window_names.h"
#include "support/ui/support_info_window_names.h"
#include "support/ui/support_windows.h"
#include "support/ui/version_check_failed_window_names.h"
#include "support/ui/version_check_window_names.h"
#include "tests/doubles/fake_http_client.h"
#include "tests/doubles/fake_machine_info.h"
#include "tests/doubles/recording_mail_sender.h"

namespace {

// Every message is answered No, and every input prompt returns an empty string.
class SilentDialogs final : public rp::Dialogs {
  public:
    rp::Answer message(std::string_view, std::string_view, rp::Buttons) override {
        return rp::Answer::No;
    }
    std::string input(std::string_view, std::string_view, std::string_view) override { return {}; }
};
class NoShell final : public rp::Shell {
  public:
    void open(std::string_view) override {}
};
class NoHelp final : public rp::HelpSink {
  public:
    void setHelpText(std::string_view /*utf8*/) override {}
};

void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Returns the open window with that object name (from the windows' name tables).
QWidget* openWindow(const char* name) {
    // This returns the first top-level widget whose objectName matches, or nullptr if none does.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(name)) {
            return window;
        }
    }
    return nullptr;
}

// A missing window is reported and counted as a failure, and the next window is still tried.
// Otherwise the window is shown and raised, then given 300 ms to paint before the grab.
bool save(QWidget* window, const QDir& folder, const QString& name) {
    if (window == nullptr) {
        std::printf("FAILED %s: no such window\n", qPrintable(name));
        return false;
    }
    window->show();
    window->raise();
    wait(300);
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    const bool ok = window->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots/support"));
    // mkpath(".") creates the chosen folder itself, with any parents it needs.
    folder.mkpath(QStringLiteral("."));

    const rp::SupportSettings settings{"https://support.example.com", "support@example.com",
                                       "reports@example.org", "smtp://mail.example.com:587"};
    SilentDialogs dialogs;
    NoShell shell;
    NoHelp help;
    rp::test::FakeMachineInfo machine;
    rp::test::RecordingMailSender mail;
    rp::test::FakeHttpClient http;
    // The build's data folder holds the generated logo movie.
    const QString dataFolder =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../../share/recallpad");
    // This is the stored report body. The first callback below overwrites it and the second
    // returns it, so the windows read this text until one of them stores a new one.
    QString stored = QStringLiteral(
        "Name: 山田 太郎  *  E-mal: taro@example.com  *  Japanese?: 使いやすいです  *  PC model: "
        "ThinkPad X1  *  CPU: Core i5  *  Memory: 8GB  *  OS: Debian 12  *  Error: "
        "設定を開くと止まり"
        "ます。\n再起動すると直ります。  *  company: \tGenuineIntel  *  name: \tIntel(R) Core(TM) "
        "i5-8250U CPU @ 1.60GHz  *  Mhz: \t1800  *  usedmemory: \t37/100  *  totalmemory: \t\t"
        "8,348,520,448  *  restmemory: \t\t5,259,567,104  *  Linux  *  6.1 (0)  *  version: "
        "Zentravo 2.81j  *  directory: /usr/share/recallpad");
    // The last group holds four callbacks: store the body, read it back, the version string, and
    // the data folder.
    rp::SupportWindows windows(
        {settings, dialogs, shell, help}, {machine, mail, http, &rp::LogoMovieArea::make},
        {[&](const QString& body) { stored = body; }, [&] { return stored; },
         [] { return QStringLiteral("Zentravo 2.81j"); }, [&] { return dataFolder; }});

    bool ok = true;
    namespace report = rp::names::error_report_window;
    windows.showReportWindow();
    QWidget* errorReportWindow = openWindow(report::kWindow);
    // The later steps fill in this window's boxes, so the run stops at once if it is missing.
    if (errorReportWindow == nullptr) {
        std::printf("FAILED: no report window\n");
        return 1;
    }
    // The name, mail and error boxes are filled before the first shot.
    errorReportWindow->findChild<QLineEdit*>(QLatin1String(report::kNameBox))
        ->setText(QStringLiteral("山田 太郎"));
    errorReportWindow->findChild<QLineEdit*>(QLatin1String(report::kMailBox))
        ->setText(QStringLiteral("taro@example.com"));
    errorReportWindow->findChild<QPlainTextEdit*>(QLatin1String(report::kErrorBox))
        ->setPlainText(QStringLiteral("設定を開くと止まります。\n再起動すると直ります。"));
    ok = save(errorReportWindow, folder, QStringLiteral("Form6")) && ok;
    // The same window is saved again with the sending notice shown.
    errorReportWindow->findChild<QLabel*>(QLatin1String(report::kSendingNotice))->show();
    ok = save(errorReportWindow, folder, QStringLiteral("Form6-sending")) && ok;
    errorReportWindow->close();

    windows.showManualMailWindow();
    ok =
        save(openWindow(rp::names::manual_mail_window::kWindow), folder, QStringLiteral("Form7")) &&
        ok;

    windows.showSupportInfoWindow();
    ok = save(openWindow(rp::names::support_info_window::kWindow), folder,
              QStringLiteral("Form9")) &&
         ok;

    windows.openVersionCheckWindow();
    // The check window gets 400 ms of its own before save, which adds another 300 ms.
    wait(400);
    ok = save(openWindow(rp::names::version_check_window::kWindow), folder,
              QStringLiteral("Form10")) &&
         ok;

    windows.showVersionErrorWindow();
    ok = save(openWindow(rp::names::version_check_failed_window::kWindow), folder,
              QStringLiteral("Form11")) &&
         ok;
    return ok ? 0 : 1;
}
