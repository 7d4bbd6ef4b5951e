// The version check against a real HTTP server on 127.0.0.1.

#include <QElapsedTimer>
#include <QTest>

#include <chrono>

#include "platform/qt/module_http_client.h"
#include "platform/qt/qt_http_client.h"
#include "support/support_texts.h"
#include "support/version_check.h"
#include "tests/support/local_server.h"
#include "tests/support/support_fixture.h"

namespace rp::test {
namespace {

using namespace std::chrono_literals;
namespace check = names::version_check_window;
namespace failed = names::version_check_failed_window;
namespace text = texts::support;

class VersionServer : public SupportFixture {
  protected:
    // port_ and server_ are static, so one server process serves every test of the suite.
    static void SetUpTestSuite() {
        port_ = freeLocalPort();
        server_ = new LocalServer(
            QStringLiteral(RP_SYSTEM_PYTHON),
            {QStringLiteral(RP_TEST_SCRIPTS "/version_server.py"), QString::number(port_)}, port_);
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    // Each test stops here when the server never started, printing the errors the server gathered.
    void SetUp() override { ASSERT_TRUE(server_->started()) << server_->errors().toStdString(); }

    static std::string host(const char* caseName) {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + caseName;
    }

    // A short time-out keeps the hanging case fast.
    QtHttpClient client{1500ms, kVersionDocumentLimit};

    static quint16 port_;
    static LocalServer* server_;
};

quint16 VersionServer::port_ = 0;
LocalServer* VersionServer::server_ = nullptr;

TEST_F(VersionServer, ResponsesAsReceived) {
    using O = HttpResponse::Outcome;
    using V = VersionCheckOutcome;
    // Each row pairs a path with the raw response expected and the verdict against "2811000". The
    // rows expect a trailing line break and full-width digits to count as newer and the longer
    // 10000000 to count as up to date. A non-200 status fails even when the body holds digits.
    const struct {
        const char* name;
        O outcome;
        int status;
        std::string body;
        V verdict;
    } cases[] = {
        {"current", O::Completed, 200, "2811000", V::UpToDate},
        {"raised", O::Completed, 200, "2811001", V::NewerPublished},
        {"linebreak", O::Completed, 200, "2811000\n", V::NewerPublished},
        {"older", O::Completed, 200, "10000000", V::UpToDate},
        {"empty", O::Completed, 200, "", V::Failed},
        {"japanese", O::Completed, 200, "２８１１０００", V::NewerPublished},
        {"notfound", O::Completed, 404, "<html><body>Not Found</body></html>", V::Failed},
        {"servererror", O::Completed, 500, "9999999", V::Failed},
        {"large", O::TooLarge, 0, "", V::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh SupportSettings is built per row with only supportHost set, so
        // versionDocumentAddress derives from that case's host.
        SupportSettings s;
        s.supportHost = host(c.name);
        const HttpResponse response = client.get(s.versionDocumentAddress());
        EXPECT_EQ(response.outcome, c.outcome);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
        EXPECT_EQ(judgeVersionResponse(response, "2811000"), c.verdict);
    }
}

// The client times out after 1500 ms; the bounds allow 100 ms of timer slack below and keep an
// upper limit on the wait.
TEST_F(VersionServer, SilentServerTimesOut) {
    QElapsedTimer clock;
    clock.start();
    const HttpResponse response = client.get(host("hang") + "/vlt_suppprt/zt.txt");
    EXPECT_EQ(response.outcome, HttpResponse::Outcome::TimedOut);
    EXPECT_GE(clock.elapsed(), 1400);
    EXPECT_LT(clock.elapsed(), 5000);
}

// A port from freeLocalPort with no listener, an address without scheme or host, and a file URL
// all give Failed.
TEST_F(VersionServer, NoServerOrBadAddressFails) {
    const std::string down = "http://127.0.0.1:" + std::to_string(freeLocalPort());
    EXPECT_EQ(client.get(down + "/vlt_suppprt/zt.txt").outcome, HttpResponse::Outcome::Failed);
    EXPECT_EQ(client.get("/vlt_suppprt/zt.txt").outcome, HttpResponse::Outcome::Failed);
    EXPECT_EQ(client.get("file:///etc/hostname").outcome, HttpResponse::Outcome::Failed);
}

// The direct client's answer for the same address is the expected value, so the module client must
// match it field by field.
TEST_F(VersionServer, ProgramsClientLoadsTheModuleWithItsFirstRequest) {
    // The program's client hands each request to the client in the module, answers included.
    ModuleHttpClient loaded{1500ms, kVersionDocumentLimit, QStringLiteral(RP_HTTP_MODULE)};
    for (const char* name : {"current", "notfound", "large"}) {
        SCOPED_TRACE(name);
        SupportSettings s;
        s.supportHost = host(name);
        const HttpResponse expected = client.get(s.versionDocumentAddress());
        const HttpResponse response = loaded.get(s.versionDocumentAddress());
        EXPECT_EQ(response.outcome, expected.outcome);
        EXPECT_EQ(response.status, expected.status);
        EXPECT_EQ(response.body, expected.body);
    }
    // Without its module every request fails, as one that cannot reach the server.
    ModuleHttpClient missing{1500ms, kVersionDocumentLimit,
                             QStringLiteral("/nonexistent/librecallpad_http.so")};
    SupportSettings s;
    s.supportHost = host("current");
    // Asked twice, so the request that follows a failed module load also fails rather than acting
    // differently.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(missing.get(s.versionDocumentAddress()).outcome, HttpResponse::Outcome::Failed);
    }
}

// Each row names the path, the answer queued for the Yes/No box, the single message expected,
// whether the shell opens a page and whether the failure window stays up.
TEST_F(VersionServer, CheckWindowEndToEnd) {
    const struct {
        const char* name;
        Answer answer;
        std::string message;
        bool opened;
        bool errorWindow;
    } cases[] = {
        {"current", Answer::No, std::string(text::kUpToDate), false, false},
        {"raised", Answer::Yes, std::string(text::kNewerQuestion), true, false},
        {"raised", Answer::No, std::string(text::kNewerQuestion), false, false},
        {"linebreak", Answer::No, std::string(text::kNewerQuestion), false, false},
        {"older", Answer::No, std::string(text::kUpToDate), false, false},
        {"empty", Answer::No, std::string(text::kCheckFailed), false, true},
        {"notfound", Answer::No, std::string(text::kCheckFailed), false, true},
        {"hang", Answer::No, std::string(text::kCheckFailed), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's dialogs and shell persist across rows, so their records are cleared first.
        dialogs.clearAsked();
        shell.clearOpened();
        dialogs.queueAnswer(c.answer);
        settings.supportHost = host(c.name);
        // A fresh SupportWindows per row uses the real client in place of the fake, with no movie
        // factory and empty main-window callbacks.
        SupportWindows real{
            {settings, dialogs, shell, help}, {machine, mail, client, {}}, {{}, {}, {}, {}}};
        real.openVersionCheckWindow();
        VersionCheckWindow* window = versionCheckWindow();
        // Clicks made while the window is still sliding in would be lost, so the row waits up to 2
        // s first.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->sliding(); }, 2000));
        QTest::mouseClick(child(window, check::kCheckLink), Qt::LeftButton, Qt::NoModifier,
                          QPoint(4, 4));
        EXPECT_EQ(dialogs.texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(shell.opened().size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_EQ(shell.opened()[0], host(c.name) + "/vlt_suppprt/index.htm");
        }
        EXPECT_EQ(versionCheckFailedWindow() != nullptr, c.errorWindow);
        // The check window closes by itself; waiting keeps the next row from finding this one.
        EXPECT_TRUE(QTest::qWaitFor([&] { return versionCheckWindow() == nullptr; }, 2000));
        // Deleting the failure window gives the next row's errorWindow check a clean start; when
        // none is open this deletes nullptr and does nothing.
        delete versionCheckFailedWindow();
    }
}

TEST_F(VersionServer, NoServerShowsTheErrorWindowWhoseButtonOpensThePage) {
    settings.supportHost = "http://127.0.0.1:" + std::to_string(freeLocalPort());
    SupportWindows real{
        {settings, dialogs, shell, help}, {machine, mail, client, {}}, {{}, {}, {}, {}}};
    real.openVersionCheckWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !versionCheckWindow()->sliding(); }, 2000));
    QTest::mouseClick(child(versionCheckWindow(), check::kCheckLink), Qt::LeftButton,
                      Qt::NoModifier, QPoint(4, 4));
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{std::string(text::kCheckFailed)});
    ASSERT_NE(versionCheckFailedWindow(), nullptr);
    click(versionCheckFailedWindow(), failed::kShowSiteButton);
    // The failure window's button opens supportPageAddress of the same settings.
    EXPECT_EQ(shell.opened(), std::vector<std::string>{settings.supportPageAddress()});
}

}  // namespace
}  // namespace rp::test
