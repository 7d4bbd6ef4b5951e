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

#include "shell/help_texts.h"
#include "shell/ui/form4.h"
#include "shell/ui/qt_text.h"
#include "tests/gui/form1_rig.h"

using rp::HelpId;
using rp::testing::Form1Rig;

namespace {

// Converts the expected help text to QString so it compares directly with the help window's text.
QString help(HelpId id) { return rp::toQString(rp::helpText(id)); }

// A spot of the client area where only the background lies (below the counters).
QPoint background(const Form1Rig& rig) {
    // A fixed point in client coordinates, mapped into form coordinates as the window-handle
    // events need.
    return rig.find<QWidget>("client")->mapTo(rig.form.get(), QPoint(620, 330));
}

}  // namespace

// Each test builds its own Form1Rig, so no help text or window state carries over from one test to
// the next.
class HelpWindow : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { rp::testing::prepareTestApplication(); }

    // Each row pairs a control's object name with its help id, and the four Label1_ entries all
    // share H1. The id is stored as an int column and cast back in the test, and the row is named
    // after the control so a failure names it.
    void everyExplainedControlWritesItsText_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("id");
        const struct {
            const char* control;
            HelpId id;
        } rows[] = {{"Label1_0", HelpId::H1},   {"Label1_2", HelpId::H1}, {"Label1_3", HelpId::H1},
                    {"Label1_4", HelpId::H1},   {"Command1", HelpId::H2}, {"Command2", HelpId::H3},
                    {"Command3", HelpId::H4},   {"Command4", HelpId::H5}, {"Command5", HelpId::H6},
                    {"Check1", HelpId::H7},     {"Check2", HelpId::H8},   {"Label15", HelpId::H9},
                    {"Label19", HelpId::H10},   {"Label3", HelpId::H11},  {"Label4", HelpId::H12},
                    {"Label2", HelpId::H13},    {"Label38", HelpId::H14}, {"Label41", HelpId::H15},
                    {"Label43_1", HelpId::H16}, {"Label8", HelpId::H17},  {"Text3", HelpId::H18}};
        for (const auto& row : rows) {
            QTest::newRow(row.control)
                << QString::fromLatin1(row.control) << static_cast<int>(row.id);
        }
    }
    void everyExplainedControlWritesItsText() {
        QFETCH(QString, control);
        QFETCH(int, id);
        Form1Rig rig;
        rig.showMain();
        // findChild searches the whole widget tree by object name, so nested controls are found
        // too.
        auto* widget = rig.form->findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        rig.form->setOpener(rp::Opener::Results, [] {});
        // Hidden controls are shown for the hover: Command2 and Text3 while answering, the series
        // caption during a series.
        widget->show();
        // Raising the widget puts it above its siblings, so the hover at its centre reaches it and
        // not a control lying over it.
        widget->raise();
        // Seeding "before" proves that the hover itself wrote the expected text.
        rig.form->helpSink().setHelpText(QStringLiteral("before"));
        rig.hover(widget);
        QCOMPARE(rig.helpText(), help(static_cast<HelpId>(id)));
        // Every move rewrites the text, also after the user typed into the help window.
        rig.form->helpSink().setHelpText(QStringLiteral("typed"));
        // A one-pixel move stays over the same control, yet the text must be written again.
        rig.moveTo(rig.centreOf(widget) + QPoint(1, 0));
        QCOMPARE(rig.helpText(), help(static_cast<HelpId>(id)));
    }

    void backgroundClearsAndUnlistedControlsKeepTheText() {
        Form1Rig rig;
        rig.showMain();
        rig.hover(rig.find<QPushButton>("Command1"));
        QCOMPARE(rig.helpText(), help(HelpId::H2));
        // Text2, Label18, Text4 and Label10 have no explanation, so moving over them must leave
        // Command1's H2 in place.
        for (const char* unlisted : {"Text2", "Label18", "Text4", "Label10"}) {
            rig.hover(rig.find<QWidget>(unlisted));
            QCOMPARE(rig.helpText(), help(HelpId::H2));
        }
        // Shapes take no mouse: the background beneath them clears.
        rig.moveTo(rig.find<QWidget>("Shape2")->mapTo(rig.form.get(), QPoint(400, 20)));
        QCOMPARE(rig.helpText(), QString());
        rig.hover(rig.find<QPushButton>("Command1"));
        rig.moveTo(background(rig));
        QCOMPARE(rig.helpText(), QString());
    }

    void everyDesignPictureClears() {
        Form1Rig rig;
        rig.showMain();
        for (int number = 1; number <= 4; ++number) {
            for (int other = 1; other <= 4; ++other) {
                // Exactly one of the four design images is visible per round, so each background
                // picture is checked on its own.
                rig.form->image(other)->setVisible(other == number);
            }
            // Hovering Label3 first writes H11, so an empty text afterwards proves the background
            // move cleared it.
            rig.hover(rig.find<QLabel>("Label3"));
            rig.moveTo(background(rig));
            QCOMPARE(rig.helpText(), QString());
        }
    }

    void rightButtonHeldKeepsTheText() {
        Form1Rig rig;
        rig.showMain();
        QWindow* window = rig.form->windowHandle();
        const QPoint start = rig.centreOf(rig.find<QPushButton>("Command1"));
        QTest::mouseMove(window, start);
        // While the right button is held, moves over the background, over Label8 and out of the
        // window must all keep H2.
        QTest::mousePress(window, Qt::RightButton, {}, start);
        QTest::mouseMove(window, background(rig));
        QTest::mouseMove(window, rig.centreOf(rig.find<QLabel>("Label8")));
        QTest::mouseMove(window, QPoint(-40, -40));  // outside the window
        QCOMPARE(rig.helpText(), help(HelpId::H2));
        // Releasing the button outside the window does not clear the text either.
        QTest::mouseRelease(window, Qt::RightButton, {}, QPoint(-40, -40));
        QCOMPARE(rig.helpText(), help(HelpId::H2));
        // Without the button the same way clears it.
        QTest::mouseMove(window, start);
        QTest::mouseMove(window, background(rig));
        QCOMPARE(rig.helpText(), QString());
    }

    void focusOnTheDigitCountWritesH1() {
        Form1Rig rig;
        rig.showMain();
        rig.find<QLineEdit>("Text2")->setFocus();
        // Clearing first means H1 can only come from the focus change.
        rig.form->helpSink().setHelpText(QString());
        // Backtab from Text2 must land on Combo1, and the check below asserts that tab order.
        QTest::keyClick(rig.find<QLineEdit>("Text2"), Qt::Key_Backtab);
        QVERIFY(rig.find<QComboBox>("Combo1")->hasFocus());
        QCOMPARE(rig.helpText(), help(HelpId::H1));
        // Moves over the box itself explain nothing.
        rig.form->helpSink().setHelpText(QStringLiteral("kept"));
        rig.hover(rig.find<QComboBox>("Combo1"));
        QCOMPARE(rig.helpText(), QStringLiteral("kept"));
    }

    void menuItemHidesAndShowsWithItsMark() {
        Form1Rig rig;
        rig.showMain();
        auto* item = rig.find<QAction>("helpwindow");
        // The help menu item starts checked.
        QVERIFY(item->isChecked());
        rig.help.showWindow();
        QVERIFY(rig.help.window()->isVisible());
        item->trigger();
        QVERIFY(!item->isChecked());
        QVERIFY(!rig.help.window()->isVisible());
        // Hovering while the window is hidden still writes H12, which shows once the item brings
        // the window back.
        rig.hover(rig.find<QLabel>("Label4"));
        item->trigger();
        QVERIFY(item->isChecked());
        QVERIFY(rig.help.window()->isVisible());
        QCOMPARE(rig.helpText(), help(HelpId::H12));
    }

    void closedHelpWindowComesBackEmptyOrWithTheLastText() {
        Form1Rig rig;
        rig.showMain();
        auto* item = rig.find<QAction>("helpwindow");
        rig.help.setHelpText(QStringLiteral("old"));
        rig.help.showWindow();
        rig.help.window()->close();
        // Flushing deferred deletes carries out the closed window's deletion, after which window()
        // is null and the item is unchecked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(rig.help.window() == nullptr);
        QVERIFY(!item->isChecked());
        // Reopening through the item after a close shows an empty text, so "old" is not kept.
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
        QCOMPARE(rig.helpText(), help(HelpId::H6));
    }

    void helpWindowLayout() {
        Form1Rig rig;
        rig.help.showWindow();
        rp::Form4* window = rig.help.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QString::fromUtf8("ヘルプウィンドウ"));
        // The window's size and its top-left position are both fixed values.
        QCOMPARE(window->size(), QSize(312, 165));
        QCOMPARE(window->geometry().topLeft(), QPoint(3, 22));
        auto* text1 = window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        QVERIFY(text1 != nullptr);
        QVERIFY(!text1->isReadOnly());
        QCOMPARE(text1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        // H30 is long enough to need vertical scrolling, and setting it must leave the view at the
        // top.
        rig.help.setHelpText(help(HelpId::H30));
        QCOMPARE(text1->verticalScrollBar()->value(), 0);
        QVERIFY(text1->verticalScrollBar()->maximum() > 0);
    }

    void pasteOfAnEmptyClipboardEntryChangesNothing() {
        // Clipboard contents without any format (as an X clipboard owner may offer) once crashed
        // the paste into the editable help text.
        Form1Rig rig;
        rig.help.showWindow();
        auto* text1 = rig.help.window()->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        rig.help.setHelpText(help(HelpId::H1));
        // QClipboard takes ownership of the QMimeData, and this one offers no format at all.
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        text1->setFocus();
        QTest::keyClick(text1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(text1->toPlainText(), help(HelpId::H1));
        // A normal text paste afterwards still works, so the editor stayed usable after the empty
        // paste.
        QGuiApplication::clipboard()->setText(QStringLiteral("x"));
        QTest::keyClick(text1, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(text1->toPlainText().contains(QLatin1Char('x')));
    }

    void aboutHelpExplainsTheWindow() {
        Form1Rig rig;
        rig.find<QAction>("abouthelp")->trigger();
        // asked() records each dialog request, and here exactly one is expected, with an empty
        // title and only an Ok button.
        QCOMPARE(rig.dialogs.asked().size(), std::size_t{1});
        QVERIFY(rp::toQString(rig.dialogs.asked()[0].text)
                    .startsWith(QString::fromUtf8("ヘルプウィンドウには、各機能の説明")));
        QCOMPARE(rig.dialogs.asked()[0].title, std::string());
        QCOMPARE(rig.dialogs.asked()[0].buttons, rp::Buttons::Ok);
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test, with the _data slot
// feeding its matching test.
QTEST_MAIN(HelpWindow)
#include "tst_help_window.moc"
