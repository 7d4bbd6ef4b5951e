#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace rp {

// Runs an action whenever the mouse enters or moves over a widget (for a scroll area, over its
// viewport too). The widget keeps the mouse move to itself, so a window's own background handler
// does not also run for it.
class HoverHelp final : public QObject {
    Q_OBJECT
  public:
    // Installs on `target`; the filter lives as long as the widget.
    static void install(QWidget* target, std::function<void()> action);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    HoverHelp(QWidget* target, std::function<void()> action);
    std::function<void()> action_;
};

}  // namespace rp
