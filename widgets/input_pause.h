#pragma once

// While an operation runs in the background on behalf of a window (a mail being sent), the
// program takes no new input of its own: clicks, keys, wheel turns and window closes from the
// desktop are dropped, while every window goes on painting.

#include <QObject>

namespace rp {

class UserInputPause final : public QObject {
    Q_OBJECT

  public:
    // Starts the pause; it lasts as long as this object.
    UserInputPause();
    ~UserInputPause() override;
    UserInputPause(const UserInputPause&) = delete;
    UserInputPause& operator=(const UserInputPause&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace rp
