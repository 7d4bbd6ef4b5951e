#include "support/ui/support_windows.h"

namespace rp {
namespace {

void bringToView(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

SupportWindows::SupportWindows(SupportServices services, Platform platform, MainWindowHooks hooks,
                               QWidget* owner)
    : services_(services),
      platform_(std::move(platform)),
      hooks_(std::move(hooks)),
      owner_(owner) {}

SupportWindows::~SupportWindows() {
    delete errorReportWindow_;
    delete manualMailWindow_;
    delete supportInfoWindow_;
    delete versionCheckWindow_;
    delete versionCheckFailedWindow_;
}

void SupportWindows::showReportWindow() {
    if (!errorReportWindow_) {
        errorReportWindow_ =
            new ErrorReportWindow(services_, platform_.machine, platform_.mail,
                                  {hooks_.storeReportBody, hooks_.mainCaption, hooks_.systemFolder,
                                   [this] { showManualMailWindow(); }},
                                  owner_);
    }
    bringToView(errorReportWindow_);
}

void SupportWindows::showManualMailWindow() {
    if (!manualMailWindow_) {
        manualMailWindow_ = new ManualMailWindow(
            hooks_.storedReportBody(),
            QString::fromStdString(services_.settings.manualReportAddress), owner_);
    }
    bringToView(manualMailWindow_);
}

void SupportWindows::showSupportInfoWindow() {
    if (!supportInfoWindow_) {
        supportInfoWindow_ = new SupportInfoWindow(services_, hooks_.systemFolder(),
                                                   platform_.makeMovieArea, owner_);
    }
    bringToView(supportInfoWindow_);
}

void SupportWindows::openVersionCheckWindow() {
    if (versionCheckWindow_ && !versionCheckWindow_->closing()) {
        bringToView(versionCheckWindow_);
        return;
    }
    // A window still sliding out finishes on its own; the menu opens a fresh one.
    versionCheckWindow_ = new VersionCheckWindow(
        services_, platform_.http, [this] { showVersionErrorWindow(); }, owner_);
    versionCheckWindow_->open();
}

void SupportWindows::showVersionErrorWindow() {
    if (!versionCheckFailedWindow_) {
        versionCheckFailedWindow_ = new VersionCheckFailedWindow(services_, owner_);
    }
    bringToView(versionCheckFailedWindow_);
}

}  // namespace rp
