#pragma once

// Window activation as a user causes it, for Qt Test programs.

#include <QTest>
#include <QWidget>

namespace rp::test {

// Makes another window active and then `window` again, as a user going back and forth between
// windows. Returns whether `window` became active again.
[[nodiscard]] inline bool reactivate(QWidget& window) {
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    if (!QTest::qWaitForWindowActive(&other)) {
        return false;
    }
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

}  // namespace rp::test
