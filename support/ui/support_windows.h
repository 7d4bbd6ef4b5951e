#pragma once

#include <QObject>
#include <QPointer>

#include "platform/http_client.h"
#include "platform/machine_info.h"
#include "platform/mail_sender.h"
#include "support/ui/error_report_window.h"
#include "support/ui/manual_mail_window.h"
#include "support/ui/movie_area.h"
#include "support/ui/support_info_window.h"
#include "support/ui/version_check_failed_window.h"
#include "support/ui/version_check_window.h"

namespace rp {

// Opens the support windows from the main window's menu: one of each at a time, created on first
// use and destroyed when closed.
class SupportWindows final : public QObject {
    Q_OBJECT
  public:
    // What the main window provides: its stored report (the hidden Text7), its caption and the
    // system folder it stored at start-up.
    struct MainWindowHooks {
        std::function<void(const QString&)> storeReportBody;
        std::function<QString()> storedReportBody;
        std::function<QString()> mainCaption;
        std::function<QString()> systemFolder;
    };
    struct Platform {
        MachineInfo& machine;
        MailSender& mail;
        HttpClient& http;
        MovieAreaFactory makeMovieArea;
    };

    // Windows are made children of `owner` (as separate windows) so they close with it. This
    // object is not: its creator owns it, and destroying it closes the windows it opened.
    SupportWindows(SupportServices services, Platform platform, MainWindowHooks hooks,
                   QWidget* owner = nullptr);
    ~SupportWindows() override;
    SupportWindows(const SupportWindows&) = delete;
    SupportWindows& operator=(const SupportWindows&) = delete;

    void showReportWindow();        // error1: ErrorReportWindow
    void showManualMailWindow();    // ManualMailWindow
    void showSupportInfoWindow();   // support: SupportInfoWindow
    void openVersionCheckWindow();  // version: VersionCheckWindow, sliding in
    void showVersionErrorWindow();  // VersionCheckFailedWindow

    [[nodiscard]] ErrorReportWindow* errorReportWindow() const { return errorReportWindow_; }
    [[nodiscard]] ManualMailWindow* manualMailWindow() const { return manualMailWindow_; }
    [[nodiscard]] SupportInfoWindow* supportInfoWindow() const { return supportInfoWindow_; }
    [[nodiscard]] VersionCheckWindow* versionCheckWindow() const { return versionCheckWindow_; }
    [[nodiscard]] VersionCheckFailedWindow* versionCheckFailedWindow() const {
        return versionCheckFailedWindow_;
    }

  private:
    SupportServices services_;
    Platform platform_;
    MainWindowHooks hooks_;
    QPointer<QWidget> owner_;
    QPointer<ErrorReportWindow> errorReportWindow_;
    QPointer<ManualMailWindow> manualMailWindow_;
    QPointer<SupportInfoWindow> supportInfoWindow_;
    QPointer<VersionCheckWindow> versionCheckWindow_;
    QPointer<VersionCheckFailedWindow> versionCheckFailedWindow_;
};

}  // namespace rp
