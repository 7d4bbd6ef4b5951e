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
#include "main_window/help_window_names.h"
#include "main_window/main_window_names.h"
#include "platform/qt/qt_text.h"
#include "tests/main_window/main_window_rig.h"
#include "widgets/help_texts.h"

using rp::HelpId;
using rp::test::MainWindowRig;
namespace name = rp::names::main_window;

namespace {

// Converts the expected help text as the window shows it, so comparisons are made between
// QStrings.
QString help(HelpId id) { return rp::toQString(rp::helpText(id)); }

// A spot of the client area where only the background lies (below the counters).
QPoint background(const MainWindowRig& rig) {
    // The point is given in the client area's coordinates and mapped to the window's, because the
    // rig's mouse moves take window coordinates.
    return rig.find<QWidget>(name::kClient)->mapTo(rig.window.get(), QPoint(620, 330));
}

}  // namespace

class HelpWindow : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { rp::test::prepareTestApplication(); }

    // Several captions share the digit-count explanation; each row is named by its control so a
    // failure says which one.
    void everyExplainedControlWritesItsText_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("id");
        const struct {
            const char* control;
            HelpId id;
        } rows[] = {{name::kDigitCountCaption, HelpId::DigitCount},
                    {name::kScoreCaption, HelpId::DigitCount},
                    {name::kElapsedCaption, HelpId::DigitCount},
                    {name::kRemainingProblemsCaption, HelpId::DigitCount},
                    {name::kStartButton, HelpId::StartButton},
                    {name::kCheckButton, HelpId::CheckButton},
                    {name::kClearButton, HelpId::ClearButton},
                    {name::kResultsButton, HelpId::ResultsButton},
                    {name::kDefaultsButton, HelpId::DefaultsButton},
                    {name::kShowRemainingDigitsBox, HelpId::ShowRemainingDigits},
                    {name::kShowRemainingTimeBox, HelpId::ShowRemainingTime},
                    {name::kAccuracyCaption, HelpId::Accuracy},
                    {name::kAnsweredCaption, HelpId::AnsweredCount},
                    {name::kCorrectCaption, HelpId::CorrectCount},
                    {name::kWrongCaption, HelpId::WrongCount},
                    {name::kProblemDisplay, HelpId::ProblemDisplay},
                    {name::kSeriesModeIndicator, HelpId::SeriesModeIndicator},
                    {name::kReverseModeIndicator, HelpId::ReverseModeIndicator},
                    {name::kDisplayTimeCaption, HelpId::DisplayTime},
                    {name::kCharModeIndicator, HelpId::CharModeIndicator},
                    {name::kAnswerBox, HelpId::AnswerBox}};
        for (const auto& row : rows) {
            QTest::newRow(row.control)
                << QString::fromLatin1(row.control) << static_cast<int>(row.id);
        }
    }
    // A no-op opener is installed for the results window before the hover.
    void everyExplainedControlWritesItsText() {
        QFETCH(QString, control);
        QFETCH(int, id);
        MainWindowRig rig;
        rig.showMain();
        auto* widget = rig.window->findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        rig.window->setOpener(rp::Opener::Results, [] {});
        // Hidden controls are shown for the hover: Command2 and Text3 while answering, the series
        // caption during a series.
        widget->show();
        widget->raise();
        // The text is set to something else first, so a hover that writes nothing cannot pass the
        // compare by chance.
        rig.window->helpSink().setHelpText("before");
        rig.hover(widget);
        QCOMPARE(rig.helpText(), help(static_cast<HelpId>(id)));
        // Every move rewrites the text, also after the user typed into the help window.
        rig.window->helpSink().setHelpText("typed");
        // A move of one pixel stays on the control but is a new move event, showing that each
        // move, not only entering, writes the text.
        rig.moveTo(rig.centreOf(widget) + QPoint(1, 0));
        QCOMPARE(rig.helpText(), help(static_cast<HelpId>(id)));
    }

    // Hovering the start button first gives a known text that the unlisted controls must leave
    // alone and the background must clear.
    void backgroundClearsAndUnlistedControlsKeepTheText() {
        MainWindowRig rig;
        rig.showMain();
        rig.hover(rig.find<QPushButton>(name::kStartButton));
        QCOMPARE(rig.helpText(), help(HelpId::StartButton));
        for (const char* unlisted :
             {name::kDisplayTimeBox, name::kScore, name::kCorrectCount, name::kScaleMarks[0]}) {
            rig.hover(rig.find<QWidget>(unlisted));
            QCOMPARE(rig.helpText(), help(HelpId::StartButton));
        }
        // Shapes take no mouse: the background beneath them clears.
        rig.moveTo(
            rig.find<QWidget>(name::kAccuracyTrack)->mapTo(rig.window.get(), QPoint(400, 20)));
        QCOMPARE(rig.helpText(), QString());
        rig.hover(rig.find<QPushButton>(name::kStartButton));
        rig.moveTo(background(rig));
        QCOMPARE(rig.helpText(), QString());
    }

    // The four design pictures are shown one at a time so that the background under each clears;
    // hovering the correct caption first puts text there to clear.
    void everyDesignPictureClears() {
        MainWindowRig rig;
        rig.showMain();
        for (int number = 1; number <= 4; ++number) {
            for (int other = 1; other <= 4; ++other) {
                rig.window->image(other)->setVisible(other == number);
            }
            rig.hover(rig.find<QLabel>(name::kCorrectCaption));
            rig.moveTo(background(rig));
            QCOMPARE(rig.helpText(), QString());
        }
    }

    // With the right button held, moves over the background, another explained control and even
    // outside the window keep the first text; a release outside changes nothing either.
    void rightButtonHeldKeepsTheText() {
        MainWindowRig rig;
        rig.showMain();
        QWindow* window = rig.window->windowHandle();
        const QPoint start = rig.centreOf(rig.find<QPushButton>(name::kStartButton));
        QTest::mouseMove(window, start);
        QTest::mousePress(window, Qt::RightButton, {}, start);
        QTest::mouseMove(window, background(rig));
        QTest::mouseMove(window, rig.centreOf(rig.find<QLabel>(name::kCharModeIndicator)));
        QTest::mouseMove(window, QPoint(-40, -40));  // outside the window
        QCOMPARE(rig.helpText(), help(HelpId::StartButton));
        QTest::mouseRelease(window, Qt::RightButton, {}, QPoint(-40, -40));
        QCOMPARE(rig.helpText(), help(HelpId::StartButton));
        // Without the button the same way clears it.
        QTest::mouseMove(window, start);
        QTest::mouseMove(window, background(rig));
        QCOMPARE(rig.helpText(), QString());
    }

    // Backtab from the display-time box lands on the digit-count box; the text is emptied first so
    // only the focus change can write it.
    void focusOnTheDigitCountWritesItsExplanation() {
        MainWindowRig rig;
        rig.showMain();
        rig.find<QLineEdit>(name::kDisplayTimeBox)->setFocus();
        rig.window->helpSink().setHelpText({});
        QTest::keyClick(rig.find<QLineEdit>(name::kDisplayTimeBox), Qt::Key_Backtab);
        QVERIFY(rig.find<QComboBox>(name::kDigitCountBox)->hasFocus());
        QCOMPARE(rig.helpText(), help(HelpId::DigitCount));
        // Moves over the box itself explain nothing.
        rig.window->helpSink().setHelpText("kept");
        rig.hover(rig.find<QComboBox>(name::kDigitCountBox));
        QCOMPARE(rig.helpText(), QStringLiteral("kept"));
    }

    // The help item starts checked; triggering it toggles the window, and text written while
    // hidden shows when it returns.
    void menuItemHidesAndShowsWithItsMark() {
        MainWindowRig rig;
        rig.showMain();
        auto* item = rig.find<QAction>(name::kHelpWindowAction);
        QVERIFY(item->isChecked());
        rig.help.showWindow();
        QVERIFY(rig.help.window()->isVisible());
        item->trigger();
        QVERIFY(!item->isChecked());
        QVERIFY(!rig.help.window()->isVisible());
        rig.hover(rig.find<QLabel>(name::kWrongCaption));
        item->trigger();
        QVERIFY(item->isChecked());
        QVERIFY(rig.help.window()->isVisible());
        QCOMPARE(rig.helpText(), help(HelpId::WrongCount));
    }

    // Closing deletes the help window later, so deferred deletes are flushed before checking that
    // it is gone and the item unchecked.
    void closedHelpWindowComesBackEmptyOrWithTheLastText() {
        MainWindowRig rig;
        rig.showMain();
        auto* item = rig.find<QAction>(name::kHelpWindowAction);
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
        rig.hover(rig.find<QPushButton>(name::kDefaultsButton));
        QVERIFY(rig.help.window() != nullptr);
        QVERIFY(!rig.help.window()->isVisible());
        item->trigger();
        QVERIFY(rig.help.window()->isVisible());
        QCOMPARE(rig.helpText(), help(HelpId::DefaultsButton));
    }

    // The version-check text is long enough to need scrolling, yet setting it must leave the view
    // at the top.
    void helpWindowLayout() {
        MainWindowRig rig;
        rig.help.showWindow();
        rp::HelpWindow* window = rig.help.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QString::fromUtf8("ヘルプウィンドウ"));
        QCOMPARE(window->size(), QSize(312, 165));
        QCOMPARE(window->geometry().topLeft(), QPoint(3, 22));
        auto* helpTextBox =
            window->findChild<QPlainTextEdit*>(QString::fromLatin1(rp::names::help_window::kText));
        QVERIFY(helpTextBox != nullptr);
        QVERIFY(!helpTextBox->isReadOnly());
        QCOMPARE(helpTextBox->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        rig.help.setHelpText(rp::helpText(HelpId::VersionCheck));
        QCOMPARE(helpTextBox->verticalScrollBar()->value(), 0);
        QVERIFY(helpTextBox->verticalScrollBar()->maximum() > 0);
    }

    // The clipboard takes ownership of the empty QMimeData.
    void pasteOfAnEmptyClipboardEntryChangesNothing() {
        // Clipboard contents without any format (as an X clipboard owner may offer) must not
        // crash the paste into the editable help text.
        MainWindowRig rig;
        rig.help.showWindow();
        auto* helpTextBox = rig.help.window()->findChild<QPlainTextEdit*>(
            QString::fromLatin1(rp::names::help_window::kText));
        rig.help.setHelpText(rp::helpText(HelpId::DigitCount));
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        helpTextBox->setFocus();
        QTest::keyClick(helpTextBox, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(helpTextBox->toPlainText(), help(HelpId::DigitCount));
        // Pasting real text afterwards shows that paste works in the box, so the first compare is
        // not passing just because pasting is disabled.
        QGuiApplication::clipboard()->setText(QStringLiteral("x"));
        QTest::keyClick(helpTextBox, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(helpTextBox->toPlainText().contains(QLatin1Char('x')));
    }

    // The action is triggered without showing the window; exactly one message is asked, with no
    // title and only an OK button.
    void aboutHelpExplainsTheWindow() {
        MainWindowRig rig;
        rig.find<QAction>(name::kAboutHelpAction)->trigger();
        QCOMPARE(rig.dialogs.asked().size(), std::size_t{1});
        QVERIFY(rp::toQString(rig.dialogs.asked()[0].text)
                    .startsWith(QString::fromUtf8("ヘルプウィンドウには、各機能の説明")));
        QCOMPARE(rig.dialogs.asked()[0].title, std::string());
        QCOMPARE(rig.dialogs.asked()[0].buttons, rp::Buttons::Ok);
    }
};

QTEST_MAIN(HelpWindow)
#include "tst_help_window.moc"
