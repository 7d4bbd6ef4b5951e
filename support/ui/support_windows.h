#pragma once

#include <QObject>
#include <QPointer>

#include "platform/http_client.h"
#include "platform/machine_info.h"
#include "platform/mail_sender.h"
#include "support/ui/form10.h"
#include "support/ui/form11.h"
#include "support/ui/form6.h"
#include "support/ui/form7.h"
#include "support/ui/form9.h"
#include "support/ui/movie_area.h"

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

    void showReportWindow();        // error1: Form6
    void showManualMailWindow();    // Form7
    void showSupportInfoWindow();   // support: Form9
    void openVersionCheckWindow();  // version: Form10, sliding in
    void showVersionErrorWindow();  // Form11

    [[nodiscard]] Form6* form6() const { return form6_; }
    [[nodiscard]] Form7* form7() const { return form7_; }
    [[nodiscard]] Form9* form9() const { return form9_; }
    [[nodiscard]] Form10* form10() const { return form10_; }
    [[nodiscard]] Form11* form11() const { return form11_; }

  private:
    SupportServices services_;
    Platform platform_;
    MainWindowHooks hooks_;
    QPointer<QWidget> owner_;
    QPointer<Form6> form6_;
    QPointer<Form7> form7_;
    QPointer<Form9> form9_;
    QPointer<Form10> form10_;
    QPointer<Form11> form11_;
};

}  // namespace rp
