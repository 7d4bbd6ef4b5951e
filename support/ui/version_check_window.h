#pragma once

#include <QWidget>

#include <chrono>
#include <functional>

#include "platform/http_client.h"
#include "support/ui/support_services.h"

class QLabel;

namespace rp {

class WindowSlider;

// How long the version check window takes to slide in and out.
struct SlideTimes {
    std::chrono::milliseconds in{250};
    std::chrono::milliseconds out{200};
};

// The version check window: asks the support site for the published version code and offers
// the support page when it is newer than this build. It slides in when opened and out when
// closed, and every check ends by closing it.
class VersionCheckWindow final : public QWidget {
    Q_OBJECT
  public:
    // `showErrorWindow` shows VersionCheckFailedWindow. The window deletes itself when closed.
    VersionCheckWindow(SupportServices services, HttpClient& http,
                       std::function<void()> showErrorWindow, QWidget* parent = nullptr,
                       SlideTimes slides = {});

    // Shows the window with its opening slide, activating it.
    void open();
    // A click on the link label: the check.
    void check();
    // Returns whether the window is on its way out (sliding up).
    [[nodiscard]] bool closing() const { return slidingOut_; }
    // Returns whether a slide is running.
    [[nodiscard]] bool sliding() const;

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void highlightLink(bool on);

    SupportServices services_;
    HttpClient& http_;
    std::function<void()> showErrorWindow_;
    WindowSlider* slider_;
    QLabel* intro_;
    QLabel* checkLink_;
    bool checking_ = false;
    bool slidingOut_ = false;
    bool slidOut_ = false;
};

}  // namespace rp
