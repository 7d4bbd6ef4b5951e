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
#include "widgets/window_slot.h"

namespace rp {

// Opens the support windows from the main window's menu: one of each at a time, created on first
// use and destroyed when closed.
class SupportWindows final : public QObject {
    Q_OBJECT
  public:
    // What the main window provides: its stored report (kept in a hidden box), its caption and
    // the system folder it stored at start-up.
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

    void showReportWindow();        // the menu's error report item
    void showManualMailWindow();    // when a report cannot be mailed
    void showSupportInfoWindow();   // the menu's support item
    void openVersionCheckWindow();  // the menu's version item: sliding in
    void showVersionErrorWindow();  // when the version check failed

  private:
    SupportServices services_;
    Platform platform_;
    MainWindowHooks hooks_;
    QPointer<QWidget> owner_;
    WindowSlot<ErrorReportWindow> errorReportWindow_;
    WindowSlot<ManualMailWindow> manualMailWindow_;
    WindowSlot<SupportInfoWindow> supportInfoWindow_;
    WindowSlot<VersionCheckWindow> versionCheckWindow_;
    WindowSlot<VersionCheckFailedWindow> versionCheckFailedWindow_;
};

}  // namespace rp
