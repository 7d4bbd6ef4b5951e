/*
 * Exercises the About window through the project's test doubles: scripted dialogs, a recording
 * help sink, a fake process launcher, and a key-store file path that does not exist. The fixture's
 * open() builds and shows a fresh window, and child() fetches its widgets by the object names from
 * the names header. The QPointer turns null once the window deletes itself, so tests can observe
 * closing. The destructor deletes any window still alive and flushes deferred deletes. The tests
 * cover fixed texts and geometry, how the read-only boxes are drawn, focus, the click messages,
 * the help line shown on hover, the system-information button when no tool exists, and the
 * colour-key mask.
 */
#include "about/about_window.h"

#include "about/about_window_names.h"
#include "tests/design/recording_design_target.h"
#include "tests/doubles/fake_process_launcher.h"
#include "tests/doubles/recording_shell.h"
#include "tests/doubles/scripted_dialogs.h"
#include "tests/doubles/temp_folder.h"
#include "widgets/help_texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace rp::test {
namespace {

namespace name = names::about_window;

// Passed to the constructor; the tests expect these back in the two address boxes, and the address
// also in the mail message.
constexpr char kSite[] = "https://support.example.org/";
constexpr char kMail[] = "help@example.org";

// Returns the pixel as a "#rrggbb" name, so a failed comparison prints readable colours instead of
// raw numbers.
std::string colourAt(const QImage& image, QPoint pixel) {
    return image.pixelColor(pixel).name().toStdString();
}

class AboutWindowTest : public ::testing::Test {
  protected:
    // Deleting a QPointer that already went null does nothing, so this is harmless after OK, Enter
    // or Esc; processDeletes then runs any pending deferred deletion before the next test.
    ~AboutWindowTest() override {
        delete about_;
        test::processDeletes();
    }

    // The About menu item (aboutzt): create the window (creation steps) and show it.
    AboutWindow* open() {
        // The key store named here lies in the empty temp folder and the search path is empty, so
        // a system-information lookup from this window finds no tool.
        about_ = new AboutWindow({dialogs_, help_, launcher_, {folder_.path() / "none.conf", ""}},
                                 kSite, kMail);
        about_->show();
        about_->activateWindow();
        // The focus test relies on the window being active, and keyboard clicks need it too.
        EXPECT_TRUE(QTest::qWaitForWindowActive(about_));
        return about_;
    }
    template <typename T>
    T* child(const char* name) {
        // Returns null when no child has that name and type; only the address-box test checks for
        // this.
        return about_->findChild<T*>(QString::fromLatin1(name));
    }

    test::TempFolder folder_;
    ScriptedDialogs dialogs_;
    test::RecordingHelpSink help_;
    FakeProcessLauncher launcher_;
    // Becomes null when the window is destroyed, which is how the closing tests detect that OK,
    // Enter or Esc deleted it.
    QPointer<AboutWindow> about_;
};

TEST_F(AboutWindowTest, CreationStepsGiveTheSameWindowOnEveryOpening) {
    // A second opening must show exactly the same texts and geometry, so no state may carry over
    // from the first window.
    for (int opening = 1; opening <= 2; ++opening) {
        open();
        EXPECT_EQ(about_->windowTitle(), QStringLiteral("About Zentravo 2.81j")) << opening;
        EXPECT_EQ(child<QLabel>(name::kTitleLabel)->text(), QStringLiteral("Zentravo 2.81j"));
        EXPECT_EQ(child<QLabel>(name::kVersionLabel)->text(), QStringLiteral("Version 2.81.1000"));
        EXPECT_EQ(child<QLabel>(name::kLanguageLabel)->text(),
                  QStringLiteral(" Language : Japanese"));
        EXPECT_EQ(child<QLineEdit>(name::kSupportPageBox)->text(), QString::fromLatin1(kSite));
        EXPECT_EQ(child<QLineEdit>(name::kSupportMailBox)->text(), QString::fromLatin1(kMail));
        EXPECT_TRUE(child<QLineEdit>(name::kSupportMailBox)->isReadOnly());
        EXPECT_EQ(child<QWidget>(name::kMakerStrip)->palette().color(QPalette::Window),
                  QColor(0, 255, 0));
        EXPECT_EQ(about_->geometry(), QRect(156, 129, 448, 482));
        EXPECT_FALSE(child<QLabel>(name::kIconPicture)->pixmap().isNull());
        QTest::mouseClick(child<QPushButton>(name::kOkButton), Qt::LeftButton);
        // The window is deleted later rather than at once, so pending deletes must run before
        // about_ can read as null.
        test::processDeletes();
        EXPECT_TRUE(about_.isNull()) << "OK destroys the window";
    }
}

TEST_F(AboutWindowTest, AddressBoxesLookLikeTheProgramsOtherLockedBoxes) {
    open();
    const QImage drawn = about_->grab().toImage();
    for (const char* boxName : {name::kSupportPageBox, name::kSupportMailBox}) {
        auto* box = child<QLineEdit>(boxName);
        ASSERT_NE(box, nullptr) << boxName;
        EXPECT_TRUE(box->isReadOnly()) << boxName;
        EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::white)) << boxName;
        EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::black)) << boxName;
        EXPECT_TRUE(box->hasFrame()) << boxName;
        // A locked box as the program's other windows show it, on their usual window colours.
        QWidget plainWindow;
        // The reference box gets default palette colours, the same as any locked box elsewhere in
        // the program.
        auto* reference = new QLineEdit(&plainWindow);
        reference->setReadOnly(true);
        // box->rect() starts at (0,0), so column 0 of the reference image lines up with the box's
        // left frame edge.
        reference->setGeometry(box->rect());
        plainWindow.resize(box->size());
        const QImage expected = plainWindow.grab().toImage();
        // The frame's left edge, halfway down: drawn as on the other windows, and visible here.
        const QPoint edge(box->geometry().left(), box->geometry().center().y());
        // edge.y() - box->y() turns the window row into a row inside the box, e.g. a box at y 300
        // whose centre row is 312 is compared at reference row 12.
        EXPECT_EQ(colourAt(drawn, edge), colourAt(expected, QPoint(0, edge.y() - box->y())))
            << boxName;
        // The pixel one step to the left is window background, so it must differ from the frame
        // colour.
        EXPECT_NE(colourAt(drawn, edge), colourAt(drawn, edge - QPoint(1, 0)))
            << boxName << ": the frame stands out from the window around it";
    }
}

TEST_F(AboutWindowTest, ActivationGivesTheFocusToOk) {
    open();
    EXPECT_TRUE(child<QPushButton>(name::kOkButton)->hasFocus());
    EXPECT_TRUE(child<QPushButton>(name::kOkButton)->isDefault());
}

TEST_F(AboutWindowTest, EnterAndEscBothClose) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        open();
        // The key goes to the window itself; both keys must end in deferred deletion, which
        // processDeletes completes.
        QTest::keyClick(about_, key);
        test::processDeletes();
        EXPECT_TRUE(about_.isNull()) << key;
    }
}

TEST_F(AboutWindowTest, DescriptionAndIconClicksShowTheirMessages) {
    open();
    auto* description = child<QLabel>(name::kDescriptionLabel);
    EXPECT_TRUE(description->text().startsWith(QStringLiteral("右脳及び記憶力")));
    QTest::mouseClick(description, Qt::LeftButton);
    QTest::mouseClick(child<QLabel>(name::kIconPicture), Qt::LeftButton);
    // A right click must add no message, so exactly two are expected: one for the description and
    // one for the icon.
    QTest::mouseClick(description, Qt::RightButton);  // not a click in the window's sense
    ASSERT_EQ(dialogs_.asked().size(), 2U);
    EXPECT_EQ(dialogs_.asked()[0].title, "ソフト紹介");
    // rfind with position 0 only matches at the start, so this is a prefix test.
    EXPECT_EQ(dialogs_.asked()[0].text.rfind(" 右脳及び記憶力を活性化するソフト。", 0), 0U);
    // The box shows the description from its second character on, cut where the box ends.
    QString shown = description->text();
    // An elided label ends in U+2026; removing it leaves only characters taken from the real text.
    if (shown.endsWith(QChar(0x2026))) {
        shown.chop(1);
    }
    EXPECT_GT(shown.size(), 100);
    // mid(1) skips the message's first character, the leading space, so the label text must be a
    // prefix of the rest.
    EXPECT_TRUE(QString::fromStdString(dialogs_.asked()[0].text).mid(1).startsWith(shown));
    EXPECT_EQ(dialogs_.asked()[1].text, "サポートメールアドレス：help@example.org");
    EXPECT_EQ(dialogs_.asked()[1].title, "");
    EXPECT_EQ(dialogs_.asked()[1].buttons, Buttons::Ok);
}

TEST_F(AboutWindowTest, MakerBoxWritesTheMakerLine) {
    open();
    // Hovering over the maker box must write a help line; the test expects makerHelpLine() to be
    // the latest text.
    QTest::mouseMove(child<QLineEdit>(name::kMakerBox), QPoint(4, 4));
    ASSERT_FALSE(help_.texts.empty());
    EXPECT_EQ(help_.last(), makerHelpLine());
    EXPECT_NE(help_.last().find("Veltrane"), std::string::npos);
}

TEST_F(AboutWindowTest, SystemInformationButtonRunsTheLookup) {
    open();
    // The key store file is absent and the search path is empty, so nothing is launched and one
    // message appears instead.
    QTest::mouseClick(child<QPushButton>(name::kSysInfoButton), Qt::LeftButton);
    EXPECT_TRUE(launcher_.started().empty());
    ASSERT_EQ(dialogs_.asked().size(), 1U);
    EXPECT_EQ(dialogs_.asked()[0].text, "System Information Is Unavailable At This Time");
}

TEST_F(AboutWindowTest, GreenStripAndGreenLettersAreCutOut) {
    open();
    const QRegion shape = about_->mask();
    ASSERT_FALSE(shape.isEmpty());
    // Converting to RGB32 gives every pixel full alpha, so pixel() can be compared directly with
    // kTransparencyKey.
    const QImage drawn = about_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto* strip = child<QWidget>(name::kMakerStrip);
    auto* makerBox = child<QLineEdit>(name::kMakerBox);
    const QRect stripPlace = strip->geometry();
    // Adds the strip's origin in window coordinates to the maker box's position inside the strip,
    // giving the bar's rectangle in the same coordinates as the mask and the image.
    const QRect bar(strip->mapTo(about_, QPoint(0, 0)) + makerBox->pos(), makerBox->size());
    // Outside the red bar the strip is all key colour, and all of it is cut out.
    EXPECT_FALSE(shape.contains(stripPlace.topLeft() + QPoint(2, 2)));
    EXPECT_FALSE(shape.contains(stripPlace.bottomRight() - QPoint(2, 2)));
    int letterHoles = 0;
    int redKept = 0;
    // Every pixel of the bar is checked: key-coloured pixels must lie outside the mask and all
    // others inside it.
    for (int y = bar.top(); y <= bar.bottom(); ++y) {
        for (int x = bar.left(); x <= bar.right(); ++x) {
            const QRgb pixel = drawn.pixel(x, y);
            if (pixel == AboutWindow::kTransparencyKey) {
                ++letterHoles;
                EXPECT_FALSE(shape.contains(QPoint(x, y))) << x << "," << y;
            } else {
                redKept += shape.contains(QPoint(x, y)) ? 1 : 0;
                EXPECT_TRUE(shape.contains(QPoint(x, y))) << x << "," << y;
            }
        }
    }
    EXPECT_GT(letterHoles, 40) << "the letters of Veltrane are see-through";
    // More than half the bar must stay; for example, a 100×20 bar needs over 1000 kept pixels.
    EXPECT_GT(redKept, bar.width() * bar.height() / 2) << "the red bar stays";
    // The rest of the window stays whole.
    EXPECT_TRUE(shape.contains(child<QLabel>(name::kTitleLabel)->geometry().center()));
    EXPECT_TRUE(shape.contains(QPoint(10, 200)));
}

}  // namespace
}  // namespace rp::test
