/*
 * Keeps one slot per support window, each with a factory lambda that builds the window from this
 * object's services, platform parts and main-window hooks, parented to owner_. The show functions
 * take a slot's window, making it when needed, and bring it to the front. The report window's
 * callback and the version window's callback reach back into this object to open the manual-mail
 * and failure windows.
 */
#include "support/ui/support_windows.h"

namespace rp {
namespace {

// show() alone would leave an already open window behind others; raising and activating it brings
// it forward and gives it focus.
void bringToView(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

SupportWindows::SupportWindows(SupportServices services, Platform platform, MainWindowHooks hooks,
                               QWidget* owner)
    : services_(services),
      platform_(std::move(platform)),
      hooks_(std::move(hooks)),
      owner_(owner),
      errorReportWindow_([this] {
          return new ErrorReportWindow(services_, platform_.machine, platform_.mail,
                                       {hooks_.storeReportBody, hooks_.mainCaption,
                                        hooks_.systemFolder, [this] { showManualMailWindow(); }},
                                       owner_);
      }),
      manualMailWindow_([this] {
          return new ManualMailWindow(hooks_.storedReportBody(),
                                      services_.settings.manualReportAddress, owner_);
      }),
      supportInfoWindow_([this] {
          return new SupportInfoWindow(services_, hooks_.systemFolder(), platform_.makeMovieArea,
                                       owner_);
      }),
      versionCheckWindow_([this] {
          return new VersionCheckWindow(
              services_, platform_.http, [this] { showVersionErrorWindow(); }, owner_);
      }),
      versionCheckFailedWindow_(
          [this] { return new VersionCheckFailedWindow(services_, owner_); }) {}

SupportWindows::~SupportWindows() = default;

void SupportWindows::showReportWindow() { bringToView(errorReportWindow_.get()); }

void SupportWindows::showManualMailWindow() { bringToView(manualMailWindow_.get()); }

void SupportWindows::showSupportInfoWindow() { bringToView(supportInfoWindow_.get()); }

void SupportWindows::openVersionCheckWindow() {
    VersionCheckWindow* current = versionCheckWindow_.existing();
    // An open window that is not sliding out is only brought forward, so a second menu click does
    // not restart its slide.
    if (current != nullptr && !current->closing()) {
        bringToView(*current);
        return;
    }
    if (current != nullptr) {
        // A window still sliding out finishes and goes on its own; the menu opens a fresh one.
        versionCheckWindow_.release();
    }
    versionCheckWindow_.get().open();
}

void SupportWindows::showVersionErrorWindow() { bringToView(versionCheckFailedWindow_.get()); }

}  // namespace rp
