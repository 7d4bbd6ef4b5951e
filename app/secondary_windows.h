#pragma once

// The windows opened from the main window, and the services only they use.
//
// Each window is created on first use and destroyed when it closes (WindowSlot); this object
// registers the openers with the main window and relays the main window's notices (a rendered
// state, a confirmed clear, the end of a series) to the detailed settings dialog.

#include <QObject>
#include <memory>

#include "design/design_target.h"
#include "platform/qt/linux_machine_info.h"
#include "platform/qt/module_http_client.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_process_launcher.h"
#include "support/curl_mail_sender.h"
#include "support/support_settings.h"
#include "widgets/window_slot.h"

namespace rp {

class MainWindow;
class ResultsWindow;
class SettingsDialog;
class DesignWindow;
class AboutWindow;
class SupportWindows;

class SecondaryWindows final : public QObject, private DesignTarget {
    Q_OBJECT

  public:
    // REQUIRES: `mainWindow` outlives this object and has run load() (its system folder is known).
    // `launcher`, when given, starts other programs in place of the real one and must outlive
    // this object.
    explicit SecondaryWindows(MainWindow& mainWindow, ProcessLauncher* launcher = nullptr);
    ~SecondaryWindows() override;
    SecondaryWindows(const SecondaryWindows&) = delete;
    SecondaryWindows& operator=(const SecondaryWindows&) = delete;

    // The detailed settings dialog when it exists (for tests), else null.
    [[nodiscard]] SettingsDialog* settingsDialog() const;

  private:
    void setDesignImageVisible(int image, bool visible) override;
    [[nodiscard]] QString designNumber() const override;
    void setDesignNumber(const QString& number) override;
    void mirrorCheckBoxes();

    MainWindow& mainWindow_;
    SupportSettings support_;
    QtPrinter printer_;
    QtProcessLauncher realLauncher_;
    ProcessLauncher& launcher_;
    LinuxMachineInfo machine_;
    CurlMailSender mail_;
    ModuleHttpClient http_;
    WindowSlot<SettingsDialog> settingsDialog_;
    WindowSlot<ResultsWindow> resultsWindow_;
    WindowSlot<DesignWindow> designWindow_;
    WindowSlot<AboutWindow> about_;
    std::unique_ptr<SupportWindows> supportWindows_;
};

}  // namespace rp
