/*
 * Drives DesignWindow with QTest against a fake target and a help sink. The fake target records
 * the four picture visibilities, the design number and a count of changes; the help sink records
 * the help texts shown. Each test opens the window through the fixture, clicks, presses keys or
 * sends events, then reads the fake's state. The fixture's destructor deletes any window still
 * alive and flushes deferred deletes, so no window outlives its test.
 */
#include "design/design_window.h"

#include "design/design_window_names.h"
#include "tests/design/recording_design_target.h"
#include "widgets/help_texts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace rp::test {
namespace {

namespace name = names::design_window;

class DesignWindowTest : public ::testing::Test {
  protected:
    // window_ is a QPointer, so this delete does nothing when closing with OK has already
    // destroyed the window.
    ~DesignWindowTest() override {
        delete window_;
        test::processDeletes();
    }

    // The design menu item: create the window and show it; it becomes active.
    DesignWindow* open() {
        // open() runs a second time only after closeWithOk has destroyed the first window, so no
        // live window is dropped.
        window_ = new DesignWindow(target_, help_);
        window_->show();
        window_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_));
        return window_;
    }
    // The option of design k (1 to 5).
    QRadioButton* option(int k) {
        // kDesignOptions is indexed from k - 1, and at() throws for a k outside 1 to 5.
        return window_->findChild<QRadioButton*>(
            QString::fromLatin1(name::kDesignOptions.at(static_cast<std::size_t>(k - 1))));
    }
    QPushButton* okButton() {
        return window_->findChild<QPushButton*>(QString::fromLatin1(name::kOkButton));
    }
    // The click goes to (6, 8), near the left end of the option, rather than to QTest's default of
    // the widget centre.
    void clickOption(int k) { QTest::mouseClick(option(k), Qt::LeftButton, {}, QPoint(6, 8)); }
    void closeWithOk() {
        QTest::mouseClick(okButton(), Qt::LeftButton);
        // Flushing deferred deletes lets a window closed by OK actually be destroyed, so window_
        // reads null afterwards.
        test::processDeletes();
    }

    test::FakeDesignTarget target_;
    test::RecordingHelpSink help_;
    QPointer<DesignWindow> window_;
};

TEST_F(DesignWindowTest, IsASmallBlackBorderlessToolWindowAtTheLeftEdge) {
    open();
    EXPECT_TRUE(window_->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window_->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(window_->geometry(), QRect(0, 186, 222, 162));
    EXPECT_EQ(window_->palette().color(QPalette::Window), QColor(Qt::black));
    auto* title = window_->findChild<QLabel*>(QString::fromLatin1(name::kTitleLabel));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("背景デザイン変更"));
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    const QStringList captions = {
        QStringLiteral(" Default "), QStringLiteral(" Monotone1(初期設定)"),
        QStringLiteral(" Monotone2"), QStringLiteral(" Darkblue"), QStringLiteral(" Fire")};
    for (int k = 1; k <= 5; ++k) {
        ASSERT_NE(option(k), nullptr);
        EXPECT_EQ(option(k)->text(), captions[k - 1]);
        // Options stack 16 pixels apart from y = 32, so option 3 sits at (48, 64).
        EXPECT_EQ(option(k)->geometry().topLeft(), QPoint(48, 32 + 16 * (k - 1)));
    }
    EXPECT_EQ(okButton()->text(), QStringLiteral("OK"));
}

TEST_F(DesignWindowTest, FirstOpeningSelectsMonotone1AndLeavesTheBackgroundAlone) {
    open();
    // The fake already holds design 2, so the first opening checks option 2 and leaves the
    // pictures and the number as they were.
    EXPECT_TRUE(option(2)->isChecked());
    EXPECT_EQ(target_.shown, (std::array<bool, 4>{true, false, false, false}));
    EXPECT_EQ(target_.number, QStringLiteral("2"));
}

TEST_F(DesignWindowTest, EachOptionAppliesItsRowOfTheTable) {
    open();
    const std::array<std::array<bool, 4>, 5> rows = {{
        {false, false, false, false},
        {true, false, false, false},
        {false, true, false, false},
        {false, false, true, false},
        {false, false, false, true},
    }};
    // Visit the designs in an order where each one follows a different one.
    for (int k : {1, 5, 3, 2, 4, 1}) {
        clickOption(k);
        // rows is indexed from k - 1, the same way as the design table test.
        EXPECT_EQ(target_.shown, rows[static_cast<std::size_t>(k - 1)]) << "design " << k;
        EXPECT_EQ(target_.number, QString::number(k));
        EXPECT_TRUE(option(k)->isChecked());
    }
}

TEST_F(DesignWindowTest, ArrowKeysChooseAndApplyTooAndOkKeepsTheDesign) {
    open();
    option(2)->setFocus();
    QTest::keyClick(option(2), Qt::Key_Down);
    EXPECT_EQ(target_.number, QStringLiteral("3"));
    EXPECT_EQ(target_.shown, (std::array<bool, 4>{false, true, false, false}));
    closeWithOk();
    // OK destroys the window, but the design applied by the arrow key stays in the target.
    EXPECT_TRUE(window_.isNull());
    EXPECT_EQ(target_.number, QStringLiteral("3"));
}

TEST_F(DesignWindowTest, ReopeningSelectsTheDesignAppliedLast) {
    open();
    clickOption(5);
    closeWithOk();
    ASSERT_TRUE(window_.isNull());
    open();
    EXPECT_TRUE(option(5)->isChecked());
    EXPECT_FALSE(option(2)->isChecked());
    EXPECT_EQ(target_.shown, (std::array<bool, 4>{false, false, false, true}));
}

TEST_F(DesignWindowTest, ActivationFollowsAChangeMadeElsewhere) {
    open();
    // The number is changed behind the window's back, and a synthetic WindowActivate makes the
    // window read it again. Number 4 checks option 4 and shows picture 3.
    target_.number = QStringLiteral("4");
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window_, &activate);
    EXPECT_TRUE(option(4)->isChecked());
    EXPECT_EQ(target_.shown, (std::array<bool, 4>{false, false, true, false}));
}

TEST_F(DesignWindowTest, UnknownDesignNumberSelectsAndChangesNothing) {
    // Set before opening: "7" maps to no design, so no change is written and option 2 stays
    // checked.
    target_.number = QStringLiteral("7");
    open();
    EXPECT_EQ(target_.changes, 0);
    EXPECT_EQ(target_.number, QStringLiteral("7"));
    EXPECT_TRUE(option(2)->isChecked());  // as designed; the activation left it alone
}

TEST_F(DesignWindowTest, BackgroundExplainsTheWindowButTheControlsDoNot) {
    open();
    // (200, 150) lies on the 222x162 window's background, to the right of the options that start
    // at x = 48, so the window's help text appears. Hovering option 3 afterwards adds no text.
    QTest::mouseMove(window_, QPoint(200, 150));
    ASSERT_FALSE(help_.texts.empty());
    EXPECT_EQ(help_.last(), helpText(HelpId::DesignChoice));
    help_.texts.clear();
    QTest::mouseMove(window_, option(3)->geometry().center());
    EXPECT_TRUE(help_.texts.empty());
}

}  // namespace
}  // namespace rp::test
