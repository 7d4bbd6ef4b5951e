#pragma once

// The windows opened from the main window, and the services only they use.
//
// Each window is created on first use and destroyed when it closes (WindowSlot); this object
// registers the openers with the main window and relays the main window's notices (a rendered
// state, a confirmed clear, the end of a series) to the detailed settings dialog.

#include <QObject>
#include <memory>

#include "platform/qt/curl_mail_sender.h"
#include "platform/qt/linux_machine_info.h"
#include "platform/qt/qt_http_client.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_process_launcher.h"
#include "shell/ui/form8_design_target.h"
#include "shell/ui/window_slot.h"
#include "support/support_settings.h"

namespace rp {

class Form1;
class Form3;
class Form5;
class Form8;
class FrmAbout;
class SupportWindows;

class SecondaryWindows final : public QObject, private DesignTarget {
    Q_OBJECT

  public:
    // REQUIRES: `form1` outlives this object and has run load() (its system folder is known).
    // `launcher`, when given, starts other programs in place of the real one and must outlive
    // this object.
    explicit SecondaryWindows(Form1& form1, ProcessLauncher* launcher = nullptr);
    ~SecondaryWindows() override;
    SecondaryWindows(const SecondaryWindows&) = delete;
    SecondaryWindows& operator=(const SecondaryWindows&) = delete;

    // The detailed settings dialog when it exists (for tests), else null.
    [[nodiscard]] Form5* settingsDialog() const;

  private:
    void setDesignImageVisible(int image, bool visible) override;
    [[nodiscard]] QString designNumber() const override;
    void setDesignNumber(const QString& number) override;
    void mirrorCheckBoxes();

    Form1& form1_;
    SupportSettings support_;
    QtPrinter printer_;
    QtProcessLauncher realLauncher_;
    ProcessLauncher& launcher_;
    LinuxMachineInfo machine_;
    CurlMailSender mail_;
    QtHttpClient http_;
    WindowSlot<Form5> form5_;
    WindowSlot<Form3> form3_;
    WindowSlot<Form8> form8_;
    WindowSlot<FrmAbout> about_;
    std::unique_ptr<SupportWindows> supportWindows_;
};

}  // namespace rp
