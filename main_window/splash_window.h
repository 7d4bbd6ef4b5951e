#pragma once

#include <QFrame>

class QLabel;

namespace rp {

// The splash window: no title bar, not in the task bar, centred, drawn at opacity 200 of 255.
// A character key or a click on the free area of its inner frame closes (and destroys) it; clicks
// on its labels and pictures do nothing.
class SplashWindow final : public QFrame {
    Q_OBJECT

  public:
    explicit SplashWindow(const QIcon& icon);

    // Centres the window on its screen, shows it and gives it the keyboard.
    void showCentred();

  Q_SIGNALS:
    // After each paint of the window.
    void painted();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QFrame* const frame_;
};

}  // namespace rp
