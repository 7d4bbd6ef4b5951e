// Rendering touches only the controls whose part of the view changed: after every step of a
// training, the real window's controls must show what a render of the same record onto freshly
// built controls shows, where every control is set. And the paint-related parts: the display's
// countdown starts after the repaint that drew the string, and the elapsed time, opaque over a
// picture of the background, paints what the window beneath it shows.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <vector>

#include "engine/operations.h"
#include "main_window/main_window_names.h"
#include "main_window/main_window_view.h"
#include "tests/main_window/main_window_rig.h"
#include "widgets/controls.h"

using rp::test::MainWindowRig;
namespace name = rp::names::main_window;

namespace {

// What a control shows, as far as rendering sets it.
QString describe(const QWidget* widget) {
    QStringList parts;
    parts << QStringLiteral("shown=%1").arg(!widget->isHidden())
          << QStringLiteral("enabled=%1").arg(widget->isEnabled());
    const QRect g = widget->geometry();
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (label != nullptr && label->text().isEmpty() && g.width() == 0) {
        // An empty label takes no room; its height is QLabel's, whatever fonts it had before.
        parts << QStringLiteral("at=%1,%2 no room").arg(g.x()).arg(g.y());
    } else {
        parts << QStringLiteral("at=%1,%2 %3x%4")
                     .arg(g.x())
                     .arg(g.y())
                     .arg(g.width())
                     .arg(g.height());
    }
    parts << QStringLiteral("colours=%1/%2")
                 .arg(widget->palette().color(QPalette::WindowText).name(),
                      widget->palette().color(QPalette::Window).name());
    parts << QStringLiteral("font=%1").arg(widget->font().toString())
          << QStringLiteral("name=%1").arg(widget->accessibleName());
    if (label != nullptr) {
        parts << QStringLiteral("text=%1 wrap=%2").arg(label->text()).arg(label->wordWrap());
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(widget)) {
        parts << QStringLiteral("text=%1 locked=%2").arg(box->text()).arg(box->isReadOnly());
    }
    if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
        parts << QStringLiteral("text=%1").arg(box->currentText());
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        parts << QStringLiteral("checked=%1").arg(button->isChecked());
    }
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        parts << QStringLiteral("default=%1").arg(button->isDefault());
    }
    return parts.join(QLatin1Char(' '));
}

// Every rendered control of a client area, by object name.
std::map<QString, QString> controlsOf(const QWidget* client) {
    // Set by other windows and by the start-up, not by rendering; the results button is enabled
    // once its window is wired in.
    const QStringList notRendered = {
        QString::fromLatin1(name::kSystemFolder), QString::fromLatin1(name::kDesignNumber),
        QString::fromLatin1(name::kReportBody), QString::fromLatin1(name::kResultsButton)};
    std::map<QString, QString> controls;
    for (const QObject* child : client->children()) {
        if (!child->isWidgetType() || notRendered.contains(child->objectName()) ||
            child->objectName().startsWith(QLatin1String("Image"))) {
            continue;
        }
        controls[child->objectName()] = describe(static_cast<const QWidget*>(child));
    }
    return controls;
}

struct Step {
    const char* what;
    std::function<void(MainWindowRig&)> act;
};

void press(MainWindowRig& rig, const char* button) { rig.click(rig.find<QPushButton>(button)); }

void type(MainWindowRig& rig, const QString& text) {
    auto* box = rig.find<QLineEdit>(name::kAnswerBox);
    box->setFocus();
    QTest::keyClicks(box, text);
}

}  // namespace

class Rendering : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { rp::test::prepareTestApplication(); }

    void everyRenderShowsWhatAFullRenderShows() {
        MainWindowRig rig;
        rig.showMain();
        const QString wrong = QStringLiteral("x");
        const QString partial = QStringLiteral("1");
        const std::vector<Step> steps = {
            {"loaded", [](MainWindowRig&) {}},
            {"started", [](MainWindowRig& r) { press(r, name::kStartButton); }},
            {"countdown ticks", [](MainWindowRig& r) { r.advance(1100); }},
            {"display ended", [](MainWindowRig& r) { r.advance(900); }},
            {"typed part", [](MainWindowRig& r) { type(r, QStringLiteral("12")); }},
            {"answer clock ran", [](MainWindowRig& r) { r.advance(1234); }},
            {"judged wrong",
             [](MainWindowRig& r) {
                 type(r, QStringLiteral("x"));
                 press(r, name::kCheckButton);
             }},
            {"judged right",
             [](MainWindowRig& r) {
                 r.startAndType();
                 press(r, name::kCheckButton);
             }},
            {"reverse mode on",
             [](MainWindowRig& r) { r.click(r.find<QLabel>(name::kReverseModeIndicator)); }},
            {"letters mode",
             [](MainWindowRig& r) { r.click(r.find<QLabel>(name::kCharModeIndicator)); }},
            {"wrong in reverse",
             [&wrong](MainWindowRig& r) {
                 r.startAndType(&wrong);
                 press(r, name::kCheckButton);
             }},
            {"countdown hidden",
             [](MainWindowRig& r) { r.click(r.find<QCheckBox>(name::kShowRemainingTimeBox)); }},
            {"remaining digits hidden",
             [](MainWindowRig& r) { r.click(r.find<QCheckBox>(name::kShowRemainingDigitsBox)); }},
            {"timed out",
             [&partial](MainWindowRig& r) {
                 r.startAndType(&partial);
                 r.advance(100'000);
             }},
            {"digit count and display time typed",
             [](MainWindowRig& r) {
                 auto* digits = r.find<QComboBox>(name::kDigitCountBox);
                 digits->lineEdit()->selectAll();
                 QTest::keyClicks(digits->lineEdit(), QStringLiteral("12"));
                 auto* seconds = r.find<QLineEdit>(name::kDisplayTimeBox);
                 seconds->selectAll();
                 QTest::keyClicks(seconds, QStringLiteral("0.5"));
             }},
            {"series armed",
             [](MainWindowRig& r) {
                 r.window->change([](rp::TrainingState& s) {
                     (void)rp::applySettingsDialog(s, {"3", "1", true, "2"});
                 });
             }},
            {"series problem shown", [](MainWindowRig& r) { press(r, name::kStartButton); }},
            {"series answered",
             [](MainWindowRig& r) {
                 r.advance(1000);
                 type(r, r.find<QLabel>(name::kReversedKey)->text());
                 press(r, name::kCheckButton);
             }},
            {"series pause over", [](MainWindowRig& r) { r.advance(1000); }},
            {"everything cleared",
             [](MainWindowRig& r) {
                 r.advance(60'000);
                 r.dialogs.queueAnswer(rp::Answer::Yes);
                 press(r, name::kClearButton);
             }},
            {"defaults",
             [](MainWindowRig& r) {
                 r.dialogs.queueAnswer(rp::Answer::Yes);
                 if (r.find<QPushButton>(name::kDefaultsButton)->isVisible()) {
                     press(r, name::kDefaultsButton);
                 }
             }},
        };
        auto* client = rig.find<QWidget>(name::kClient);
        for (const Step& step : steps) {
            step.act(rig);
            QWidget freshClient;
            freshClient.setFixedSize(client->size());
            rp::MainWindowWidgets fresh = rp::buildMainWindowWidgets(&freshClient);
            rp::applyView(fresh, &freshClient, rp::viewOf(rig.window->state()), nullptr);
            const auto want = controlsOf(&freshClient);
            const auto got = controlsOf(client);
            for (const auto& [control, shown] : want) {
                const auto found = got.find(control);
                QVERIFY2(found != got.end(), qPrintable(control));
                QVERIFY2(found->second == shown,
                         qPrintable(QStringLiteral("after \"%1\", %2:\n  shows   %3\n  expected %4")
                                        .arg(QString::fromUtf8(step.what), control, found->second,
                                             shown)));
            }
        }
    }

    // The countdown of a display starts once the repaint that drew the string is over: the
    // controls that the same start shows (the answer box, drawn after the string) are painted
    // before it, not after.
    void displayCountsFromTheEndOfTheRepaintThatDrewTheString() {
        MainWindowRig rig;
        rig.showMain();
        QTest::qWait(50);
        std::vector<QString> log;
        struct PaintLog final : QObject {
            std::vector<QString>* log = nullptr;
            bool eventFilter(QObject* watched, QEvent* event) override {
                if (event->type() == QEvent::Paint) {
                    log->push_back(watched->objectName());
                }
                return false;
            }
        } paints;
        paints.log = &log;
        qApp->installEventFilter(&paints);
        rig.timers.whenDisplayPainted = [&log] { log.emplace_back(QStringLiteral("countdown")); };
        press(rig, name::kStartButton);
        QTRY_VERIFY(std::find(log.begin(), log.end(), QStringLiteral("countdown")) != log.end());
        qApp->removeEventFilter(&paints);
        const auto at = [&log](const char* what) {
            return std::find(log.begin(), log.end(), QString::fromLatin1(what)) - log.begin();
        };
        const auto display = at(name::kProblemDisplay);
        const auto answerBox = at(name::kAnswerBox);
        const auto countdown = at("countdown");
        QVERIFY2(display < countdown && answerBox < countdown,
                 qPrintable(QStringList(log.begin(), log.end()).join(QLatin1Char(' '))));
    }

    // The opaque elapsed time paints what the window would paint beneath a transparent one, on
    // every design, and gives up its backdrop while a control beneath it reaches into it.
    void elapsedTimeShowsTheBackgroundOfTheDesignOnShow() {
        MainWindowRig rig;
        rig.showMain();
        auto* elapsed = rig.find<rp::TextLabel>(name::kElapsedTime);
        auto* client = rig.find<QWidget>(name::kClient);
        QVERIFY(elapsed->hasBackdrop());
        const auto pixels = [client, elapsed] {
            return client->grab(elapsed->geometry().adjusted(-2, -2, 2, 2)).toImage();
        };
        // The same pixels with the label transparent over the window's own painting.
        const auto transparentPixels = [&] {
            rp::TextLabel::Backdrop none;
            elapsed->setBackdrop(none);
            QImage image = pixels();
            rig.window->change([](rp::TrainingState&) {});  // rendering restores the backdrop
            return image;
        };
        const auto showDesign = [&rig](int number) {
            for (int i = 1; i <= 4; ++i) {
                rig.window->image(i)->setVisible(i == number);
            }
        };
        for (int design : {1, 2, 3, 4, 0}) {
            showDesign(design);
            rig.advance(0);
            QVERIFY(elapsed->hasBackdrop());
            const QImage opaque = pixels();
            QCOMPARE(opaque, transparentPixels());
            QVERIFY(elapsed->hasBackdrop());
        }
        // A score long enough to reach under the elapsed time.
        rig.window->change([](rp::TrainingState& s) { s.score = 123456789; });
        const QRect score = rig.find<QLabel>(name::kScore)->geometry();
        QVERIFY(score.intersects(elapsed->geometry()));
        QVERIFY(!elapsed->hasBackdrop());
        rig.window->change([](rp::TrainingState& s) { s.score = 0; });
        QVERIFY(elapsed->hasBackdrop());
    }
};

QTEST_MAIN(Rendering)
#include "tst_rendering.moc"
