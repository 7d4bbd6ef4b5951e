#pragma once

// DesignWindow, the background design window: a small borderless tool window at the left edge of
// the screen with one option per design. Clicking an option applies its design to the main window
// at once; OK closes (and destroys) the window. Each activation selects the option of the design in
// force, so the window always shows what the main window shows.

#include "design/background_design.h"
#include "design/design_target.h"
#include "platform/help_sink.h"

#include <QWidget>

#include <array>

class QRadioButton;
class QPushButton;

namespace rp {

class DesignWindow final : public QWidget {
    Q_OBJECT

  public:
    // The window is deleted when it closes. target and help must outlive it.
    DesignWindow(DesignTarget& target, HelpSink& help, QWidget* parent = nullptr);

  protected:
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void applyDesign(int design);
    void selectAppliedDesign();

    DesignTarget& target_;
    HelpSink& help_;
    std::array<QRadioButton*, kDesignCount> options_{};  // design 1 first
    QPushButton* const okButton_;
};

}  // namespace rp
