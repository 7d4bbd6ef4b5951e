// The support information window (SupportInfoWindow), the version check window (VersionCheckWindow)
// with its request faked, and the version error window (VersionCheckFailedWindow).

#include <sys/stat.h>

#include <QFile>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "support/movie/movie_player.h"
#include "support/support_texts.h"
#include "tests/support/support_fixture.h"
#include "widgets/fonts.h"
#include "widgets/help_texts.h"

namespace rp::test {
namespace {

namespace check = names::version_check_window;
namespace failed = names::version_check_failed_window;
namespace info = names::support_info_window;
namespace text = texts::support;

// Sends one mouse-move event straight to the widget at its local point (2,2), with the global
// position mapped from that same point and no buttons held. Hover handlers such as the link
// highlight and the help text then run without a real cursor.
void move(QWidget* target) {
    QMouseEvent event(QEvent::MouseMove, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The click lands at (5,5) so that it falls inside small widgets such as the check link label.
void leftClick(QWidget* target) {
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

using SupportInfoWindowTest = SupportFixture;

TEST_F(SupportInfoWindowTest, PlaysTheLogoSilentlyWhenPresent) {
    QTemporaryDir folder;
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(RP_BUILT_LOGO), folder.filePath(QStringLiteral("logo.swf"))));
    // The window builds the logo path from this folder plus "/logo.swf", as the expected setMovie
    // entry below shows.
    systemFolder = folder.path();
    windows.showSupportInfoWindow();
    SupportInfoWindow* window = supportInfoWindow();
    // A logo that loads raises no box at all.
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(playerLog,
              (std::vector<std::string>{"setMovie " + folder.path().toStdString() + "/logo.swf"}));
    // Playback is checked only after the window is shown.
    window->show();
    auto* player = child<movie::MoviePlayer>(window, info::kLogoMovie);
    EXPECT_FALSE(player->isEmpty());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(window->windowTitle(), toQString(text::kSupportInfoCaption));
    EXPECT_EQ(child<QLineEdit>(window, info::kSiteBox)->text(),
              QStringLiteral("https://support.example.com/vlt_suppprt/"));
    EXPECT_EQ(child<QLineEdit>(window, info::kMailBox)->text(),
              QStringLiteral("support@example.com"));
    EXPECT_TRUE(child<QLineEdit>(window, info::kSiteBox)->isReadOnly());
    EXPECT_EQ(child<QLabel>(window, info::kSiteLabel)->text(), toQString(text::kSiteLabel));
    EXPECT_EQ(child<QLabel>(window, info::kMailLabel)->text(), toQString(text::kSupportMailLabel));
}

// The temporary folder stays empty, so no logo.swf exists in it.
TEST_F(SupportInfoWindowTest, MissingLogoIsReportedOncePerOpeningAfterThePlayerGotThePath) {
    QTemporaryDir folder;
    systemFolder = folder.path();
    // The hook writes each shown box into playerLog at the moment it appears. The expected log
    // order therefore proves the sequence: the player gets the path, then the message is shown,
    // then the player stops.
    dialogs.whileShown(
        [&](const ScriptedDialogs::Asked& box) { playerLog.push_back("message " + box.text); });
    windows.showSupportInfoWindow();
    const std::string path = folder.path().toStdString() + "/logo.swf";
    EXPECT_EQ(playerLog, (std::vector<std::string>{"setMovie " + path,
                                                   "message Preview error (no movie)", "stop"}));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    // The missing-logo message carries an empty title.
    EXPECT_EQ(dialogs.asked()[0].title, "");
    EXPECT_TRUE(child<movie::MoviePlayer>(supportInfoWindow(), info::kLogoMovie)->isEmpty());
    EXPECT_FALSE(child<movie::MoviePlayer>(supportInfoWindow(), info::kLogoMovie)->isPlaying());

    // Showing the window while it is already open does not load the logo again. After close() and
    // settle() a new window is built, and that new opening reports the missing logo a second time.
    windows.showSupportInfoWindow();
    EXPECT_EQ(dialogs.asked().size(), 1u) << "showing the open window again only raises it";
    supportInfoWindow()->close();
    settle();
    windows.showSupportInfoWindow();
    EXPECT_EQ(dialogs.asked().size(), 2u) << "a new opening loads again";

    // Both buttons still work without a logo. The site button opens index.htm under the support
    // address, and the mail button opens a mailto link.
    click(supportInfoWindow(), info::kShowSiteButton);
    click(supportInfoWindow(), info::kSendMailButton);
    EXPECT_EQ(shell.opened(),
              (std::vector<std::string>{"https://support.example.com/vlt_suppprt/index.htm",
                                        "mailto:support@example.com"}));
}

TEST_F(SupportInfoWindowTest, AFileThatIsNoMovieIsReportedLikeAMissingOne) {
    for (const bool namedPipe : {false, true}) {
        SCOPED_TRACE(namedPipe ? "a named pipe, never waited for" : "a file of junk");
        // The fixture's logs are shared across both passes, so each pass clears them before it
        // checks its own entries.
        dialogs.clearAsked();
        playerLog.clear();
        shell.clearOpened();
        QTemporaryDir folder;
        const QString logo = folder.filePath(QStringLiteral("logo.swf"));
        if (namedPipe) {
            // A reader that opens a FIFO in blocking mode waits for a writer that never comes. The
            // test therefore only finishes if loading does not block on it.
            ASSERT_EQ(::mkfifo(QFile::encodeName(logo).constData(), 0600), 0);
        } else {
            QFile junk(logo);
            ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
            junk.write("FWS not really a movie");
        }
        systemFolder = folder.path();
        windows.showSupportInfoWindow();
        const std::string path = logo.toStdString();
        // No whileShown hook is set here, so the log holds only the path and the stop. The message
        // is checked through dialogs.asked() instead.
        EXPECT_EQ(playerLog, (std::vector<std::string>{"setMovie " + path, "stop"}));
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].text, "Preview error (no movie)");
        EXPECT_TRUE(child<movie::MoviePlayer>(supportInfoWindow(), info::kLogoMovie)->isEmpty());
        click(supportInfoWindow(), info::kShowSiteButton);
        EXPECT_EQ(shell.opened().size(), 1u) << "the window still works";
        // The window is deleted directly, so the next pass opens a fresh window that loads again.
        delete supportInfoWindow();
    }
}

// With no system folder the player is never given a path and is only stopped. The same no-movie
// message is still shown.
TEST_F(SupportInfoWindowTest, UnknownSystemFolderMeansNoMovie) {
    systemFolder.clear();
    windows.showSupportInfoWindow();
    EXPECT_EQ(playerLog, (std::vector<std::string>{"stop"}));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].text, "Preview error (no movie)");
}

// Hovering over a button or a label leaves the help empty. Only moving over the window itself
// posts the SupportInfo help text.
TEST_F(SupportInfoWindowTest, BackgroundExplainsTheWindowControlsDoNot) {
    systemFolder.clear();
    windows.showSupportInfoWindow();
    SupportInfoWindow* window = supportInfoWindow();
    move(child(window, info::kShowSiteButton));
    move(child(window, info::kSiteLabel));
    EXPECT_TRUE(help.texts.empty());
    move(window);
    EXPECT_EQ(help.last(), helpText(HelpId::SupportInfo));
}

class VersionCheckWindowTest : public SupportFixture {
  protected:
    // Waits up to 2 s for the opening slide to finish, so later clicks and hovers hit the fully
    // grown window. The expectation fails, but the window is returned all the same.
    VersionCheckWindow* openAndSettle() {
        windows.openVersionCheckWindow();
        VersionCheckWindow* window = versionCheckWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->sliding(); }, 2000))
            << "the opening slide ends";
        return window;
    }
    void clickLink(VersionCheckWindow* window) { leftClick(child(window, check::kCheckLink)); }
    // True once the fixture no longer reports a version check window, polled for up to 2 s. The
    // closing slide has to end within that time.
    bool closedAfterSlide() {
        return QTest::qWaitFor([&] { return versionCheckWindow() == nullptr; }, 2000);
    }
};

TEST_F(VersionCheckWindowTest, SlidesInAndOut) {
    windows.openVersionCheckWindow();
    VersionCheckWindow* window = versionCheckWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->sliding());
    // The height is read right after opening, while the slide has only just begun.
    const int startHeight = window->height();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->sliding(); }, 2000));
    // The opening slide lasts at least 200 ms, from under 10 px high to over 150 px.
    EXPECT_GE(clock.elapsed(), 200);
    EXPECT_LT(startHeight, 10) << "grows downward from the top edge";
    EXPECT_GT(window->height(), 150);
    // A second open call while the window is shown returns the same window.
    windows.openVersionCheckWindow();
    EXPECT_EQ(versionCheckWindow(), window) << "one at a time";

    clock.restart();
    // QPointer becomes null when the window object is deleted, which shows the deletion itself and
    // not just the fixture letting go of it.
    QPointer<VersionCheckWindow> closing = window;
    window->close();
    // close() starts the slide-out, so the window stays visible for at least 150 ms before it is
    // removed.
    EXPECT_TRUE(window->isVisible()) << "still sliding out";
    ASSERT_TRUE(closedAfterSlide());
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 1000));

    // When the window is reopened during the slide-out, a new window is opened. The old one
    // finishes its slide and is deleted.
    windows.openVersionCheckWindow();
    closing = versionCheckWindow();
    closing->close();
    windows.openVersionCheckWindow();
    EXPECT_NE(versionCheckWindow(), closing.data())
        << "reopening while it slides out opens a new one";
    EXPECT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 2000));
    EXPECT_NE(versionCheckWindow(), nullptr);
}

TEST_F(VersionCheckWindowTest, LinkHighlightAndHelp) {
    VersionCheckWindow* window = openAndSettle();
    auto* link = child<QLabel>(window, check::kCheckLink);
    // The link's highlight lives in its palette's Window role. It is black when idle and red while
    // hovered, and the text stays white.
    auto background = [&] { return link->palette().color(QPalette::Window); };
    EXPECT_EQ(background(), QColor(Qt::black));
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::white));
    move(link);
    EXPECT_EQ(background(), QColor(Qt::red));
    EXPECT_EQ(help.last(), helpText(HelpId::VersionCheck));
    // Moving onto the intro clears the highlight but keeps the VersionCheck help. Moving onto the
    // window background clears the help to an empty string.
    move(child(window, check::kIntro));
    EXPECT_EQ(background(), QColor(Qt::black));
    EXPECT_EQ(help.last(), helpText(HelpId::VersionCheck)) << "the intro only un-highlights";
    move(link);
    move(window);
    EXPECT_EQ(background(), QColor(Qt::black));
    EXPECT_EQ(help.last(), "") << "the background clears the help";
}

TEST_F(VersionCheckWindowTest, LinkIsLargerInThePixelSizedProgramFont) {
    const QFont saved = QApplication::font();
    // The link size is measured under the pixel-sized program font. The saved font is restored
    // before the check, so later tests keep the original font.
    QApplication::setFont(fonts::gothic(9));
    VersionCheckWindow* window = openAndSettle();
    const int link = QFontInfo(child<QLabel>(window, check::kCheckLink)->font()).pixelSize();
    const int intro = QFontInfo(child<QLabel>(window, check::kIntro)->font()).pixelSize();
    QApplication::setFont(saved);
    // The link is 1.2 times the intro size, rounded. For example, a 12 px intro gives lround(14.4)
    // = 14 px.
    EXPECT_EQ(link, std::lround(intro * 1.2));
}

TEST_F(VersionCheckWindowTest, CheckOutcomes) {
    using O = HttpResponse::Outcome;
    // Each case pairs a faked HTTP response with the answer queued for any question. It also lists
    // the box texts and opened pages it expects, and whether the error window must appear. An
    // empty body, a non-200 status, a failed connection and a time-out all end in the failure
    // message and the error window.
    const struct {
        const char* name;
        HttpResponse response;
        Answer answer;
        std::vector<std::string> messages;
        std::vector<std::string> opened;
        bool errorWindow;
    } cases[] = {
        {"same version",
         {O::Completed, 200, "2811000"},
         Answer::No,
         {std::string(text::kUpToDate)},
         {},
         false},
        {"older",
         {O::Completed, 200, "10000000"},
         Answer::No,
         {std::string(text::kUpToDate)},
         {},
         false},
        {"newer, yes",
         {O::Completed, 200, "2811001"},
         Answer::Yes,
         {std::string(text::kNewerQuestion)},
         {"https://support.example.com/vlt_suppprt/index.htm"},
         false},
        {"newer, no",
         {O::Completed, 200, "2811000\n"},
         Answer::No,
         {std::string(text::kNewerQuestion)},
         {},
         false},
        {"empty", {O::Completed, 200, ""}, Answer::No, {std::string(text::kCheckFailed)}, {}, true},
        {"not found",
         {O::Completed, 404, "<html>"},
         Answer::No,
         {std::string(text::kCheckFailed)},
         {},
         true},
        {"no connection",
         {O::Failed, 0, ""},
         Answer::No,
         {std::string(text::kCheckFailed)},
         {},
         true},
        {"time-out", {O::TimedOut, 0, ""}, Answer::No, {std::string(text::kCheckFailed)}, {}, true},
    };
    // Each case starts from cleared dialog, shell and request logs, with its own response and
    // queued answer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clearAsked();
        shell.clearOpened();
        http.urls.clear();
        dialogs.queueAnswer(c.answer);
        http.response = c.response;
        VersionCheckWindow* window = openAndSettle();
        bool busy = false;
        // onGet runs when the request is made and records whether the wait cursor was on at that
        // point.
        http.onGet = [&] { busy = window->cursor().shape() == Qt::WaitCursor; };
        bool busyAtMessage = true;
        // The hook runs when the box is shown, so busyAtMessage shows the cursor was restored
        // before any message appeared.
        dialogs.whileShown([&](const ScriptedDialogs::Asked&) {
            busyAtMessage = window->cursor().shape() == Qt::WaitCursor;
        });
        clickLink(window);
        EXPECT_TRUE(busy);
        EXPECT_FALSE(busyAtMessage);
        // Each click fetches zt.txt under the support address exactly once.
        EXPECT_EQ(http.urls,
                  (std::vector<std::string>{"https://support.example.com/vlt_suppprt/zt.txt"}));
        EXPECT_EQ(dialogs.texts(), c.messages);
        EXPECT_EQ(shell.opened(), c.opened);
        EXPECT_EQ(versionCheckFailedWindow() != nullptr, c.errorWindow);
        ASSERT_TRUE(closedAfterSlide()) << "every check closes the window";
        // The error window is deleted, so the next case starts without one.
        delete versionCheckFailedWindow();
    }
}

TEST_F(VersionCheckWindowTest, WindowGoneWhileTheAnswerIsShown) {
    // The link is clicked while the window slides out; the slide ends, and the window is
    // deleted, while the failure message waits for its answer.
    http.response = {HttpResponse::Outcome::Failed, 0, ""};
    VersionCheckWindow* window = openAndSettle();
    const QPointer<VersionCheckWindow> alive = window;
    // close() only starts the slide-out, so the link can still be clicked.
    window->close();
    dialogs.whileShown([&](const ScriptedDialogs::Asked&) {
        // The wait runs inside the message box, so the window is deleted while the box is still
        // waiting for its answer.
        EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 2000));
    });
    clickLink(window);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{std::string(text::kCheckFailed)}));
    EXPECT_NE(versionCheckFailedWindow(), nullptr) << "the failure still offers the error window";
    delete versionCheckFailedWindow();
}

TEST_F(VersionCheckWindowTest, MessageTitles) {
    // The empty body fails, "3" asks the newer-version question as a yes/no box, and "1" gives a
    // message with no title. These three boxes are checked in order below.
    for (const std::string body : {"", "3", "1"}) {
        http.response = {HttpResponse::Outcome::Completed, 200, body};
        clickLink(openAndSettle());
        ASSERT_TRUE(closedAfterSlide());
    }
    ASSERT_EQ(dialogs.asked().size(), 3u);
    EXPECT_EQ(dialogs.asked()[0].title, std::string(text::kCheckFailedTitle));
    EXPECT_EQ(dialogs.asked()[1].title, std::string(text::kNewerTitle));
    EXPECT_EQ(dialogs.asked()[1].buttons, Buttons::YesNo);
    EXPECT_EQ(dialogs.asked()[2].title, "");
}

TEST_F(VersionCheckWindowTest, ErrorWindowOpensTheSupportPage) {
    // The error window is opened on its own here, not through a failed check.
    windows.showVersionErrorWindow();
    VersionCheckFailedWindow* window = versionCheckFailedWindow();
    EXPECT_EQ(window->windowTitle(), toQString(text::kVersionCheckFailedCaption));
    EXPECT_EQ(child<QLabel>(window, failed::kExplanation)->text(),
              toQString(text::kVersionCheckFailedText));
    click(window, failed::kShowSiteButton);
    EXPECT_EQ(shell.opened(),
              (std::vector<std::string>{"https://support.example.com/vlt_suppprt/index.htm"}));
}

}  // namespace
}  // namespace rp::test
