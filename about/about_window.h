#pragma once

// AboutWindow, the About window: title, version, description, support addresses and the button
// that starts the system information tool. The strip along its bottom, and the letters of the
// maker's name in it, are drawn in the transparency key (pure green) and are cut out of the window.

#include "about/sysinfo.h"
#include "platform/dialogs.h"
#include "platform/help_sink.h"
#include "platform/process_launcher.h"

#include <QDialog>
#include <QPixmap>

#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rp {

// Services the About window uses; each reference must outlive the window.
struct AboutServices {
    Dialogs& dialogs;
    HelpSink& help;
    ProcessLauncher& launcher;
    SysInfoSources sysInfo;  // where the system information tool is looked for
};

class AboutWindow final : public QDialog {
    Q_OBJECT

  public:
    static constexpr QRgb kTransparencyKey = qRgb(0, 255, 0);

    // Runs the creation steps (caption, version, title, colour key). The window is modeless and
    // is deleted when it closes (OK, Enter, Esc or the close box).
    AboutWindow(AboutServices services, std::string_view supportSiteAddress,
                std::string supportMailAddress, QWidget* parent = nullptr);

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void createAddressRows(std::string_view siteAddress);
    void createMakerStrip();
    void startSystemInformation();

    AboutServices services_;
    std::string mailAddress_;
    QPixmap background_;
    QLabel* const iconPicture_;
    QLabel* const descriptionLabel_;
    QPushButton* const okButton_;
    QLineEdit* makerBox_ = nullptr;
};

}  // namespace rp
