// The settings window on a real X server: the close box (the window manager's close request)
// fades the window out with real window opacity before it is destroyed.

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstring>
#include <memory>

#include "engine/training_state.h"
#include "settings/settings_dialog.h"
#include "settings/settings_dialog_names.h"
#include "tests/doubles/fake_feedback.h"
#include "tests/doubles/recording_help_sink.h"
#include "widgets/window_effects.h"

using namespace rp;
using namespace rp::test;

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// What a window manager sends when the user clicks a window's close box.
void clickCloseBox(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window.winId());
    event.type = atom(connection, "WM_PROTOCOLS");
    event.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

}  // namespace

class SettingsDialogX11Test : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        QVERIFY(windowOpacitySupported());
    }

    void closeBoxFadesOutAndAppliesNothing() {
        TrainingState state = makeTrainingState();
        RecordingHelpSink help;
        FakeFeedback feedback;
        QPointer<SettingsDialog> dialog = new SettingsDialog(
            state, [] {}, help, feedback);
        dialog->showFaded();
        // Fading in: on the screen at once, transparent at first.
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowOpacity(), 0.0);
        QTRY_COMPARE(dialog->windowOpacity(), 1.0);

        auto* digits = dialog->findChild<QComboBox*>(names::settings_dialog::kDigitCountBox);
        digits->setEditText("9");

        QElapsedTimer clock;
        clock.start();
        clickCloseBox(*dialog);
        // The window stays while it fades, and goes when the fade is over.
        double lowest = 1.0;
        while (!dialog.isNull() && clock.elapsed() < 5000) {
            lowest = std::min(lowest, dialog->windowOpacity());
            QTest::qWait(5);
        }
        QVERIFY(dialog.isNull());
        QVERIFY(lowest < 1.0);
        QVERIFY(clock.elapsed() >= 240);
        QCOMPARE(state.settings.digitCount, std::string("5"));
    }
};

QTEST_MAIN(SettingsDialogX11Test)
#include "settings_dialog_x11_test.moc"
