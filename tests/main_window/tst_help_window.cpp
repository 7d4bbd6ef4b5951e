// Hover explanations of the main window and the help window's life.

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "main_window/help_window.h"
#include "platform/qt/qt_text.h"
#include "tests/main_window/main_window_rig.h"
#include "widgets/help_texts.h"

using rp::HelpId;
using rp::test::MainWindowRig;

namespace {

QString help(HelpId id) { return rp::toQString(rp::helpText(id)); }

// A spot of the client area where only the background lies (below the counters).
QPoint background(const MainWindowRig& rig) {
    return rig.find<QWidget>("client")->mapTo(rig.form.get(), QPoint(620, 330));
}

}  // namespace

class HelpWindow : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { rp::test::prepareTestApplication(); }

    void everyExplainedControlWritesItsText_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("id");
        const struct {
            const char* control;
            HelpId id;
        } rows[] = {{"Label1_0", HelpId::DigitCount},
                    {"Label1_2", HelpId::DigitCount},
                    {"Label1_3", HelpId::DigitCount},
                    {"Label1_4", HelpId::DigitCount},
                    {"Command1", HelpId::StartButton},
                    {"Command2", HelpId::CheckButton},
                    {"Command3", HelpId::ClearButton},
                    {"Command4", HelpId::ResultsButton},
                    {"Command5", HelpId::DefaultsButton},
                    {"Check1", HelpId::ShowRemainingDigits},
                    {"Check2", HelpId::ShowRemainingTime},
                    {"Label15", HelpId::Accuracy},
                    {"Label19", HelpId::AnsweredCount},
                    {"Label3", HelpId::CorrectCount},
                    {"Label4", HelpId::WrongCount},
                    {"Label2", HelpId::ProblemDisplay},
                    {"Label38", HelpId::SeriesModeIndicator},
                    {"Label41", HelpId::ReverseModeIndicator},
                    {"Label43_1", HelpId::DisplayTime},
                    {"Label8", HelpId::CharModeIndicator},
                    {"Text3", HelpId::AnswerBox}};
        for (const auto& row : rows) {
            QTest::newRow(row.control)
                << QString::fromLatin1(row.control) << static_cast<int>(row.id);
        }
    }
    void everyExplainedControlWritesItsText() {
        QFETCH(QString, control);
        QFETCH(int, id);
        MainWindowRig rig;
        rig.showMain();
        auto* widget = rig.form->findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        rig.form->setOpener(rp::Opener::Results, [] {});
        // Hidden controls are shown for the hover: Command2 and Text3 while answering, the series
        // caption during a series.
        widget->show();
        widget->raise();
        rig.form->helpSink().setHelpText("before");
        rig.hover(widget);
        QCOMPARE(rig.helpText(), help(static_cast<HelpId>(id)));
        // Every move rewrites the text, also after the user typed into the help window.
        rig.form->helpSink().setHelpText("typed");
        rig.moveTo(rig.centreOf(widget) + QPoint(1, 0));
        QCOMPARE(rig.helpText(), help(static_cast<HelpId>(id)));
    }

    void backgroundClearsAndUnlistedControlsKeepTheText() {
        MainWindowRig rig;
        rig.showMain();
        rig.hover(rig.find<QPushButton>("Command1"));
        QCOMPARE(rig.helpText(), help(HelpId::StartButton));
        for (const char* unlisted : {"Text2", "Label18", "Text4", "Label10"}) {
            rig.hover(rig.find<QWidget>(unlisted));
            QCOMPARE(rig.helpText(), help(HelpId::StartButton));
        }
        // Shapes take no mouse: the background beneath them clears.
        rig.moveTo(rig.find<QWidget>("Shape2")->mapTo(rig.form.get(), QPoint(400, 20)));
        QCOMPARE(rig.helpText(), QString());
        rig.hover(rig.find<QPushButton>("Command1"));
        rig.moveTo(background(rig));
        QCOMPARE(rig.helpText(), QString());
    }

    void everyDesignPictureClears() {
        MainWindowRig rig;
        rig.showMain();
        for (int number = 1; number <= 4; ++number) {
            for (int other = 1; other <= 4; ++other) {
                rig.form->image(other)->setVisible(other == number);
            }
            rig.hover(rig.find<QLabel>("Label3"));
            rig.moveTo(background(rig));
            QCOMPARE(rig.helpText(), QString());
        }
    }

    void rightButtonHeldKeepsTheText() {
        MainWindowRig rig;
        rig.showMain();
        QWindow* window = rig.form->windowHandle();
        const QPoint start = rig.centreOf(rig.find<QPushButton>("Command1"));
        QTest::mouseMove(window, start);
        QTest::mousePress(window, Qt::RightButton, {}, start);
        QTest::mouseMove(window, background(rig));
        QTest::mouseMove(window, rig.centreOf(rig.find<QLabel>("Label8")));
        QTest::mouseMove(window, QPoint(-40, -40));  // outside the window
        QCOMPARE(rig.helpText(), help(HelpId::StartButton));
        QTest::mouseRelease(window, Qt::RightButton, {}, QPoint(-40, -40));
        QCOMPARE(rig.helpText(), help(HelpId::StartButton));
        // Without the button the same way clears it.
        QTest::mouseMove(window, start);
        QTest::mouseMove(window, background(rig));
        QCOMPARE(rig.helpText(), QString());
    }

    void focusOnTheDigitCountWritesH1() {
        MainWindowRig rig;
        rig.showMain();
        rig.find<QLineEdit>("Text2")->setFocus();
        rig.form->helpSink().setHelpText({});
        QTest::keyClick(rig.find<QLineEdit>("Text2"), Qt::Key_Backtab);
        QVERIFY(rig.find<QComboBox>("Combo1")->hasFocus());
        QCOMPARE(rig.helpText(), help(HelpId::DigitCount));
        // Moves over the box itself explain nothing.
        rig.form->helpSink().setHelpText("kept");
        rig.hover(rig.find<QComboBox>("Combo1"));
        QCOMPARE(rig.helpText(), QStringLiteral("kept"));
    }

    void menuItemHidesAndShowsWithItsMark() {
        MainWindowRig rig;
        rig.showMain();
        auto* item = rig.find<QAction>("helpwindow");
        QVERIFY(item->isChecked());
        rig.help.showWindow();
        QVERIFY(rig.help.window()->isVisible());
        item->trigger();
        QVERIFY(!item->isChecked());
        QVERIFY(!rig.help.window()->isVisible());
        rig.hover(rig.find<QLabel>("Label4"));
        item->trigger();
        QVERIFY(item->isChecked());
        QVERIFY(rig.help.window()->isVisible());
        QCOMPARE(rig.helpText(), help(HelpId::WrongCount));
    }

    void closedHelpWindowComesBackEmptyOrWithTheLastText() {
        MainWindowRig rig;
        rig.showMain();
        auto* item = rig.find<QAction>("helpwindow");
        rig.help.setHelpText("old");
        rig.help.showWindow();
        rig.help.window()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(rig.help.window() == nullptr);
        QVERIFY(!item->isChecked());
        item->trigger();
        QCOMPARE(rig.helpText(), QString());
        rig.help.window()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Written after the close: recreated hidden, shown by the item with the text.
        rig.hover(rig.find<QPushButton>("Command5"));
        QVERIFY(rig.help.window() != nullptr);
        QVERIFY(!rig.help.window()->isVisible());
        item->trigger();
        QVERIFY(rig.help.window()->isVisible());
        QCOMPARE(rig.helpText(), help(HelpId::DefaultsButton));
    }

    void helpWindowLayout() {
        MainWindowRig rig;
        rig.help.showWindow();
        rp::HelpWindow* window = rig.help.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QString::fromUtf8("ヘルプウィンドウ"));
        QCOMPARE(window->size(), QSize(312, 165));
        QCOMPARE(window->geometry().topLeft(), QPoint(3, 22));
        auto* text1 = window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        QVERIFY(text1 != nullptr);
        QVERIFY(!text1->isReadOnly());
        QCOMPARE(text1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        rig.help.setHelpText(rp::helpText(HelpId::VersionCheck));
        QCOMPARE(text1->verticalScrollBar()->value(), 0);
        QVERIFY(text1->verticalScrollBar()->maximum() > 0);
    }

    void pasteOfAnEmptyClipboardEntryChangesNothing() {
        // Clipboard contents without any format (as an X clipboard owner may offer) once crashed
        // the paste into the editable help text.
        MainWindowRig rig;
        rig.help.showWindow();
        auto* text1 = rig.help.window()->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        rig.help.setHelpText(rp::helpText(HelpId::DigitCount));
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        text1->setFocus();
        QTest::keyClick(text1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(text1->toPlainText(), help(HelpId::DigitCount));
        QGuiApplication::clipboard()->setText(QStringLiteral("x"));
        QTest::keyClick(text1, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(text1->toPlainText().contains(QLatin1Char('x')));
    }

    void aboutHelpExplainsTheWindow() {
        MainWindowRig rig;
        rig.find<QAction>("abouthelp")->trigger();
        QCOMPARE(rig.dialogs.asked().size(), std::size_t{1});
        QVERIFY(rp::toQString(rig.dialogs.asked()[0].text)
                    .startsWith(QString::fromUtf8("ヘルプウィンドウには、各機能の説明")));
        QCOMPARE(rig.dialogs.asked()[0].title, std::string());
        QCOMPARE(rig.dialogs.asked()[0].buttons, rp::Buttons::Ok);
    }
};

QTEST_MAIN(HelpWindow)
#include "tst_help_window.moc"
