#pragma once

#include <QIcon>
#include <QObject>

#include "main_window/help_window.h"
#include "platform/help_sink.h"
#include "widgets/window_slot.h"

namespace rp {

// Owns the help window's life: writes explanations into it (recreating it hidden after the user
// closed it), shows it, and keeps the check mark of the help window's menu item. It is the one
// HelpSink every window writes to.
class HelpWindowController final : public QObject, public HelpSink {
    Q_OBJECT

  public:
    explicit HelpWindowController(QIcon icon, QObject* parent = nullptr);
    ~HelpWindowController() override;
    HelpWindowController(const HelpWindowController&) = delete;
    HelpWindowController& operator=(const HelpWindowController&) = delete;

    // Replaces the whole text; never shows, hides or activates the window.
    void setHelpText(std::string_view utf8) override;
    // Makes the window visible without changing its text or the check mark (start-up).
    void showWindow();
    // The help window's menu item: hides the window when the mark is set, else shows it; flips
    // the mark.
    void toggleFromMenu();

    [[nodiscard]] bool markShown() const { return markShown_; }
    // Returns the window, or null when it does not exist (never opened, or closed by the user).
    [[nodiscard]] HelpWindow* window() const { return window_.existing(); }

  Q_SIGNALS:
    void markChanged(bool shown);

  private:
    [[nodiscard]] HelpWindow* createWindow();
    void setMark(bool shown);

    QIcon icon_;
    WindowSlot<HelpWindow> window_;
    bool markShown_ = true;
};

}  // namespace rp
