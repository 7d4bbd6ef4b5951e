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
    delete form6_;
    delete form7_;
    delete form9_;
    delete form10_;
    delete form11_;
}

void SupportWindows::showReportWindow() {
    if (!form6_) {
        form6_ = new Form6(services_, platform_.machine, platform_.mail,
                           {hooks_.storeReportBody, hooks_.mainCaption, hooks_.systemFolder,
                            [this] { showManualMailWindow(); }},
                           owner_);
    }
    bringToView(form6_);
}

void SupportWindows::showManualMailWindow() {
    if (!form7_) {
        form7_ = new Form7(hooks_.storedReportBody(),
                           QString::fromStdString(services_.settings.manualReportAddress), owner_);
    }
    bringToView(form7_);
}

void SupportWindows::showSupportInfoWindow() {
    if (!form9_) {
        form9_ = new Form9(services_, hooks_.systemFolder(), platform_.makeMovieArea, owner_);
    }
    bringToView(form9_);
}

void SupportWindows::openVersionCheckWindow() {
    if (form10_ && !form10_->closing()) {
        bringToView(form10_);
        return;
    }
    // A window still sliding out finishes on its own; the menu opens a fresh one.
    form10_ = new Form10(
        services_, platform_.http, [this] { showVersionErrorWindow(); }, owner_);
    form10_->open();
}

void SupportWindows::showVersionErrorWindow() {
    if (!form11_) {
        form11_ = new Form11(services_, owner_);
    }
    bringToView(form11_);
}

}  // namespace rp
