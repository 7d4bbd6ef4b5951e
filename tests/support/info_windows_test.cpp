// The support information window (SupportInfoWindow), the version check window (VersionCheckWindow)
// with its request faked, and the version error window (VersionCheckFailedWindow).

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

namespace txt = support_text;

void move(QWidget* target) {
    QMouseEvent event(QEvent::MouseMove, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void leftClick(QWidget* target) {
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

using SupportInfoWindowTest = SupportFixture;

TEST_F(SupportInfoWindowTest, PlaysTheLogoSilentlyWhenPresent) {
    QTemporaryDir folder;
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(RP_BUILT_LOGO), folder.filePath(QStringLiteral("logo.swf"))));
    systemFolder = folder.path();
    windows.showSupportInfoWindow();
    SupportInfoWindow* form = windows.supportInfoWindow();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(playerLog,
              (std::vector<std::string>{"setMovie " + folder.path().toStdString() + "/logo.swf"}));
    form->show();
    auto* player = child<movie::MoviePlayer>(form, "ShockwaveFlash1");
    EXPECT_FALSE(player->isEmpty());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(form->windowTitle(), q(txt::kSupportInfoCaption));
    EXPECT_EQ(child<QLineEdit>(form, "Text1")->text(),
              QStringLiteral("https://support.example.com/vlt_suppprt/"));
    EXPECT_EQ(child<QLineEdit>(form, "Text2")->text(), QStringLiteral("support@example.com"));
    EXPECT_TRUE(child<QLineEdit>(form, "Text1")->isReadOnly());
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(), q(txt::kSiteLabel));
    EXPECT_EQ(child<QLabel>(form, "Label2")->text(), q(txt::kSupportMailLabel));
}

TEST_F(SupportInfoWindowTest, MissingLogoIsReportedOncePerOpeningAfterThePlayerGotThePath) {
    QTemporaryDir folder;
    systemFolder = folder.path();
    dialogs.whileShown = [&](const Dialogs::Box& box) {
        playerLog.push_back("message " + box.text);
    };
    windows.showSupportInfoWindow();
    const std::string path = folder.path().toStdString() + "/logo.swf";
    EXPECT_EQ(playerLog, (std::vector<std::string>{"setMovie " + path,
                                                   "message Preview error (no movie)", "stop"}));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "");
    EXPECT_TRUE(
        child<movie::MoviePlayer>(windows.supportInfoWindow(), "ShockwaveFlash1")->isEmpty());
    EXPECT_FALSE(
        child<movie::MoviePlayer>(windows.supportInfoWindow(), "ShockwaveFlash1")->isPlaying());

    windows.showSupportInfoWindow();
    EXPECT_EQ(dialogs.shown.size(), 1u) << "showing the open window again only raises it";
    windows.supportInfoWindow()->close();
    settle();
    windows.showSupportInfoWindow();
    EXPECT_EQ(dialogs.shown.size(), 2u) << "a new opening loads again";

    click(windows.supportInfoWindow(), "Command1");
    click(windows.supportInfoWindow(), "Command2");
    EXPECT_EQ(shell.opened,
              (std::vector<std::string>{"https://support.example.com/vlt_suppprt/index.htm",
                                        "mailto:support@example.com"}));
}

TEST_F(SupportInfoWindowTest, AFileThatIsNoMovieIsReportedLikeAMissingOne) {
    QTemporaryDir folder;
    QFile junk(folder.filePath(QStringLiteral("logo.swf")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("FWS not really a movie");
    junk.close();
    systemFolder = folder.path();
    windows.showSupportInfoWindow();
    const std::string path = folder.path().toStdString() + "/logo.swf";
    EXPECT_EQ(playerLog, (std::vector<std::string>{"setMovie " + path, "stop"}));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Preview error (no movie)");
    EXPECT_TRUE(
        child<movie::MoviePlayer>(windows.supportInfoWindow(), "ShockwaveFlash1")->isEmpty());
    click(windows.supportInfoWindow(), "Command1");
    EXPECT_EQ(shell.opened.size(), 1u) << "the window still works";
}

TEST_F(SupportInfoWindowTest, UnknownSystemFolderMeansNoMovie) {
    systemFolder.clear();
    windows.showSupportInfoWindow();
    EXPECT_EQ(playerLog, (std::vector<std::string>{"stop"}));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Preview error (no movie)");
}

TEST_F(SupportInfoWindowTest, BackgroundExplainsTheWindowControlsDoNot) {
    systemFolder.clear();
    windows.showSupportInfoWindow();
    SupportInfoWindow* form = windows.supportInfoWindow();
    move(child(form, "Command1"));
    move(child(form, "Label1"));
    EXPECT_EQ(help.writes, 0);
    move(form);
    EXPECT_EQ(help.text, helpText(HelpId::SupportInfo));
}

class VersionCheckWindowTest : public SupportFixture {
  protected:
    VersionCheckWindow* openAndSettle() {
        windows.openVersionCheckWindow();
        VersionCheckWindow* form = windows.versionCheckWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->sliding(); }, 2000))
            << "the opening slide ends";
        return form;
    }
    void clickLink(VersionCheckWindow* form) { leftClick(child(form, "Label2")); }
    bool closedAfterSlide() {
        return QTest::qWaitFor([&] { return windows.versionCheckWindow() == nullptr; }, 2000);
    }
};

TEST_F(VersionCheckWindowTest, SlidesInAndOut) {
    windows.openVersionCheckWindow();
    VersionCheckWindow* form = windows.versionCheckWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->sliding());
    const int startHeight = form->height();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->sliding(); }, 2000));
    EXPECT_GE(clock.elapsed(), 200);
    EXPECT_LT(startHeight, 10) << "grows downward from the top edge";
    EXPECT_GT(form->height(), 150);
    windows.openVersionCheckWindow();
    EXPECT_EQ(windows.versionCheckWindow(), form) << "one at a time";

    clock.restart();
    QPointer<VersionCheckWindow> closing = form;
    form->close();
    EXPECT_TRUE(form->isVisible()) << "still sliding out";
    ASSERT_TRUE(closedAfterSlide());
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 1000));

    windows.openVersionCheckWindow();
    closing = windows.versionCheckWindow();
    closing->close();
    windows.openVersionCheckWindow();
    EXPECT_NE(windows.versionCheckWindow(), closing.data())
        << "reopening while it slides out opens a new one";
    EXPECT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 2000));
    EXPECT_NE(windows.versionCheckWindow(), nullptr);
}

TEST_F(VersionCheckWindowTest, LinkHighlightAndHelp) {
    VersionCheckWindow* form = openAndSettle();
    auto* link = child<QLabel>(form, "Label2");
    auto background = [&] { return link->palette().color(QPalette::Window); };
    EXPECT_EQ(background(), QColor(Qt::black));
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::white));
    move(link);
    EXPECT_EQ(background(), QColor(Qt::red));
    EXPECT_EQ(help.text, helpText(HelpId::VersionCheck));
    move(child(form, "Label1"));
    EXPECT_EQ(background(), QColor(Qt::black));
    EXPECT_EQ(help.text, helpText(HelpId::VersionCheck)) << "Label1 only un-highlights";
    move(link);
    move(form);
    EXPECT_EQ(background(), QColor(Qt::black));
    EXPECT_EQ(help.text, "") << "the background clears the help";
}

TEST_F(VersionCheckWindowTest, LinkIsLargerInThePixelSizedProgramFont) {
    const QFont saved = QApplication::font();
    QApplication::setFont(fonts::gothic(9));
    VersionCheckWindow* form = openAndSettle();
    const int link = QFontInfo(child<QLabel>(form, "Label2")->font()).pixelSize();
    const int text = QFontInfo(child<QLabel>(form, "Label1")->font()).pixelSize();
    QApplication::setFont(saved);
    EXPECT_EQ(link, std::lround(text * 1.2));
}

TEST_F(VersionCheckWindowTest, CheckOutcomes) {
    using O = HttpResponse::Outcome;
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
         {std::string(txt::kUpToDate)},
         {},
         false},
        {"older",
         {O::Completed, 200, "10000000"},
         Answer::No,
         {std::string(txt::kUpToDate)},
         {},
         false},
        {"newer, yes",
         {O::Completed, 200, "2811001"},
         Answer::Yes,
         {std::string(txt::kNewerQuestion)},
         {"https://support.example.com/vlt_suppprt/index.htm"},
         false},
        {"newer, no",
         {O::Completed, 200, "2811000\n"},
         Answer::No,
         {std::string(txt::kNewerQuestion)},
         {},
         false},
        {"empty", {O::Completed, 200, ""}, Answer::No, {std::string(txt::kCheckFailed)}, {}, true},
        {"not found",
         {O::Completed, 404, "<html>"},
         Answer::No,
         {std::string(txt::kCheckFailed)},
         {},
         true},
        {"no connection",
         {O::Failed, 0, ""},
         Answer::No,
         {std::string(txt::kCheckFailed)},
         {},
         true},
        {"time-out", {O::TimedOut, 0, ""}, Answer::No, {std::string(txt::kCheckFailed)}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        shell.opened.clear();
        http.urls.clear();
        dialogs.answers = {c.answer};
        http.response = c.response;
        VersionCheckWindow* form = openAndSettle();
        bool busy = false;
        http.onGet = [&] { busy = form->cursor().shape() == Qt::WaitCursor; };
        bool busyAtMessage = true;
        dialogs.whileShown = [&](const Dialogs::Box&) {
            busyAtMessage = form->cursor().shape() == Qt::WaitCursor;
        };
        clickLink(form);
        EXPECT_TRUE(busy);
        EXPECT_FALSE(busyAtMessage);
        EXPECT_EQ(http.urls,
                  (std::vector<std::string>{"https://support.example.com/vlt_suppprt/zt.txt"}));
        EXPECT_EQ(dialogs.texts(), c.messages);
        EXPECT_EQ(shell.opened, c.opened);
        EXPECT_EQ(windows.versionCheckFailedWindow() != nullptr, c.errorWindow);
        ASSERT_TRUE(closedAfterSlide()) << "every check closes the window";
        delete windows.versionCheckFailedWindow();
    }
}

TEST_F(VersionCheckWindowTest, WindowGoneWhileTheAnswerIsShown) {
    // The link is clicked while the window slides out; the slide ends, and the window is
    // deleted, while the failure message waits for its answer.
    http.response = {HttpResponse::Outcome::Failed, 0, ""};
    VersionCheckWindow* form = openAndSettle();
    const QPointer<VersionCheckWindow> alive = form;
    form->close();
    dialogs.whileShown = [&](const Dialogs::Box&) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 2000));
    };
    clickLink(form);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{std::string(txt::kCheckFailed)}));
    EXPECT_NE(windows.versionCheckFailedWindow(), nullptr)
        << "the failure still offers the error window";
    delete windows.versionCheckFailedWindow();
}

TEST_F(VersionCheckWindowTest, MessageTitles) {
    for (const std::string body : {"", "3", "1"}) {
        http.response = {HttpResponse::Outcome::Completed, 200, body};
        clickLink(openAndSettle());
        ASSERT_TRUE(closedAfterSlide());
    }
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].title, std::string(txt::kCheckFailedTitle));
    EXPECT_EQ(dialogs.shown[1].title, std::string(txt::kNewerTitle));
    EXPECT_EQ(dialogs.shown[1].buttons, Buttons::YesNo);
    EXPECT_EQ(dialogs.shown[2].title, "");
}

TEST_F(VersionCheckWindowTest, ErrorWindowOpensTheSupportPage) {
    windows.showVersionErrorWindow();
    VersionCheckFailedWindow* form = windows.versionCheckFailedWindow();
    EXPECT_EQ(form->windowTitle(), q(txt::kVersionCheckFailedCaption));
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(), q(txt::kVersionCheckFailedText));
    click(form, "Command1");
    EXPECT_EQ(shell.opened,
              (std::vector<std::string>{"https://support.example.com/vlt_suppprt/index.htm"}));
}

}  // namespace
}  // namespace rp::test
