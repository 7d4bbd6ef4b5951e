// Report mail through libcurl to a real SMTP server (aiosmtpd) on 127.0.0.1.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/qt/linux_machine_info.h"
#include "support/curl_mail_sender.h"
#include "support/support_texts.h"
#include "tests/support/local_server.h"
#include "tests/support/support_fixture.h"

namespace rp::test {
namespace {

using namespace std::chrono_literals;
namespace manual = names::manual_mail_window;
namespace report = names::error_report_window;

// Runs an aiosmtpd server through the system Python on a free local port. The chosen handler
// writes each received mail as mail-N.json, and the commands it saw into commands.log, in a
// temporary folder that the tests read.
class SmtpServer {
  public:
    // `handler` is one of smtp_capture.py's handlers.
    explicit SmtpServer(const char* handler = "smtp_capture.CaptureHandler")
        : port_(freeLocalPort()),
          server_(QStringLiteral(RP_SYSTEM_PYTHON),
                  {QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"),
                   QStringLiteral("-l"), QStringLiteral("127.0.0.1:%1").arg(port_),
                   QStringLiteral("-c"), QString::fromLatin1(handler), folder_.path()},
                  port_, {QStringLiteral("PYTHONPATH=" RP_TEST_SCRIPTS)}) {}

    [[nodiscard]] bool started() { return server_.started(); }
    [[nodiscard]] std::string url() const { return "smtp://127.0.0.1:" + std::to_string(port_); }
    // Waits for the n-th message (1-based) and returns its record.
    [[nodiscard]] QJsonObject mail(int n) {
        // Returns an empty object if the record does not appear within 5 s. Tests check isEmpty()
        // for that.
        const QString path = folder_.filePath(QStringLiteral("mail-%1.json").arg(n));
        if (!QTest::qWaitFor([&] { return QFile::exists(path); }, 5000)) {
            return {};
        }
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    [[nodiscard]] int mailCount() const {
        return static_cast<int>(
            QDir(folder_.path()).entryList({QStringLiteral("mail-*.json")}, QDir::Files).size());
    }
    // Returns an empty string when commands.log does not exist. Tests use that to show no command
    // reached the server.
    [[nodiscard]] QString commands() const {
        QFile file(folder_.filePath(QStringLiteral("commands.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

  private:
    // The members are built in declaration order. The folder and port must come before server_,
    // because the constructor passes both to it.
    QTemporaryDir folder_;
    quint16 port_;
    LocalServer server_;
};

// The handler stores the body and the raw message base64-encoded. This turns a named field back
// into its bytes.
QByteArray decoded(const QJsonObject& mail, const char* key) {
    return QByteArray::fromBase64(mail.value(QLatin1String(key)).toString().toLatin1());
}

TEST(CurlMailSender, DeliversTheExactMessage) {
    SmtpServer server;
    ASSERT_TRUE(server.started());
    CurlMailSender sender(server.url(), 10s);
    // The body has lines holding only dots, which SMTP transfers must escape, a 1500-character run
    // and multibyte text. All of it must arrive unchanged.
    const std::string body = "Name: 山田  *  Error: 一行目\n.\n..\n終わり  *  " +
                             std::string(1500, 'x') + "  *  directory: /usr/share/recallpad";
    ASSERT_EQ(sender.send({"taro@example.com", "support@example.org", "Support about zt", body}),
              MailResult::Sent);
    const QJsonObject mail = server.mail(1);
    ASSERT_FALSE(mail.isEmpty());
    EXPECT_EQ(mail.value(QLatin1String("mail_from")).toString(),
              QStringLiteral("taro@example.com"));
    EXPECT_EQ(mail.value(QLatin1String("rcpt_tos")).toArray(),
              QJsonArray({QStringLiteral("support@example.org")}));
    EXPECT_EQ(mail.value(QLatin1String("subject")).toString(), QStringLiteral("Support about zt"));
    EXPECT_EQ(mail.value(QLatin1String("from")).toString(), QStringLiteral("taro@example.com"));
    EXPECT_EQ(mail.value(QLatin1String("to")).toString(), QStringLiteral("support@example.org"));
    EXPECT_EQ(mail.value(QLatin1String("content_type")).toString(), QStringLiteral("text/plain"));
    EXPECT_EQ(mail.value(QLatin1String("charset")).toString(), QStringLiteral("utf-8"));
    EXPECT_TRUE(mail.value(QLatin1String("message_id"))
                    .toString()
                    .endsWith(QStringLiteral("@example.com>")));
    EXPECT_FALSE(mail.value(QLatin1String("date")).toString().isEmpty());
    EXPECT_EQ(mail.value(QLatin1String("defects")).toArray().size(), 0);
    QByteArray expected = QByteArray::fromStdString(body);
    expected.replace("\n", "\r\n");
    EXPECT_EQ(decoded(mail, "body_base64"), expected) << "body intact, lines in CRLF form";
    for (const QByteArray& line : decoded(mail, "raw_base64").split('\n')) {
        // Each raw line stays within SMTP's 998-character limit, so the 1500-character run cannot
        // travel as one raw line.
        EXPECT_LE(line.size(), 998);
    }
}

TEST(CurlMailSender, JapaneseSubjectArrivesDecoded) {
    SmtpServer server;
    ASSERT_TRUE(server.started());
    CurlMailSender sender(server.url(), 10s);
    ASSERT_EQ(sender.send({"a@example.com", "b@example.org", "エラー報告について", "本文"}),
              MailResult::Sent);
    EXPECT_EQ(server.mail(1).value(QLatin1String("subject")).toString(),
              QStringLiteral("エラー報告について"));
}

TEST(CurlMailSender, RefusedAddressesNeverReachTheServer) {
    SmtpServer server;
    ASSERT_TRUE(server.started());
    CurlMailSender sender(server.url(), 10s);
    // The sender and recipient addresses carry CR/LF or a comma. They must be refused before any
    // connection is made.
    EXPECT_EQ(
        sender.send({"a@example.com\r\nRCPT TO:<victim@example.net>", "b@example.org", "s", "x"}),
        MailResult::BadSender);
    EXPECT_EQ(sender.send({"a@example.com", "b@example.org\nDATA", "s", "x"}),
              MailResult::BadRecipient);
    EXPECT_EQ(sender.send({"a@example.com, c@example.net", "b@example.org", "s", "x"}),
              MailResult::BadSender);
    // The 200 ms wait gives any late command time to reach commands.log before the log is checked.
    QTest::qWait(200);
    EXPECT_EQ(server.commands(), QString());
    EXPECT_EQ(server.mailCount(), 0);
}

TEST(CurlMailSender, ServerRefusingOrDownFails) {
    SmtpServer server;
    ASSERT_TRUE(server.started());
    // The capture handler refuses this recipient, so the send fails and no mail is stored.
    EXPECT_EQ(
        CurlMailSender(server.url(), 10s).send({"a@example.com", "refuse@example.org", "s", "x"}),
        MailResult::Failed);
    EXPECT_EQ(server.mailCount(), 0);
    // A port that was just free has nothing listening on it, which stands for a server that is
    // down. An empty URL gives NoServer instead of Failed.
    const std::string down = "smtp://127.0.0.1:" + std::to_string(freeLocalPort());
    EXPECT_EQ(CurlMailSender(down, 5s).send({"a@example.com", "b@example.org", "s", "x"}),
              MailResult::Failed);
    EXPECT_EQ(CurlMailSender("", 5s).send({"a@example.com", "b@example.org", "s", "x"}),
              MailResult::NoServer);
}

TEST(CurlMailSender, WithoutLibcurlTheSendFailsBeforeAnyConnection) {
    // libcurl is loaded with the first mail: a machine without it, or with something else under
    // its name, runs and fails only the send.
    SmtpServer server;
    ASSERT_TRUE(server.started());
    // One library name does not exist, and the other loads but is a different library. Both must
    // fail only the send.
    for (const char* library : {"libcurl-not-installed.so.4", "libz.so.1"}) {
        SCOPED_TRACE(library);
        EXPECT_EQ(CurlMailSender(server.url(), 5s, library)
                      .send({"a@example.com", "b@example.org", "s", "x"}),
                  MailResult::Failed);
    }
    QTest::qWait(200);
    EXPECT_EQ(server.commands(), QString());
    // A later send through the default library still succeeds.
    EXPECT_EQ(CurlMailSender(server.url(), 10s).send({"a@example.com", "b@example.org", "s", "x"}),
              MailResult::Sent);
}

TEST(CurlMailSender, FirstMailsGoOutFromSeveralThreadsAtOnce) {
    // The library is loaded and set up by whichever send comes first. Loaded here by its
    // development name, which no other test uses, so these sends are its first.
    SmtpServer server;
    ASSERT_TRUE(server.started());
    constexpr int kSenders = 4;
    // The vector is sized up front, so each thread writes its own element and nothing is
    // reallocated.
    std::vector<MailResult> results(kSenders, MailResult::Failed);
    std::vector<std::thread> threads;
    for (int i = 0; i < kSenders; ++i) {
        threads.emplace_back([&server, &results, i] {
            results[static_cast<std::size_t>(i)] =
                CurlMailSender(server.url(), 10s, "libcurl.so")
                    .send({"a@example.com", "b@example.org", "s" + std::to_string(i), "x"});
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(results, std::vector<MailResult>(kSenders, MailResult::Sent));
    // Mail files are numbered from 1, so finding mail 4 means all four sends arrived.
    EXPECT_FALSE(server.mail(kSenders).isEmpty());
}

TEST(CurlMailSender, StalledQuitEndsWithinTheLimit) {
    // The server takes the message, then never answers QUIT. With more than a second left the
    // QUIT waits for what is left; with less the connection is closed at once.
    for (const auto limit : {1s, 3s}) {
        SCOPED_TRACE(limit.count());
        SmtpServer server("smtp_capture.QuitStallingHandler");
        ASSERT_TRUE(server.started());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(
            CurlMailSender(server.url(), limit).send({"a@example.com", "b@example.org", "s", "x"}),
            MailResult::Sent);
        // The 500 ms of slack covers closing the connection after the limit.
        EXPECT_LE(std::chrono::steady_clock::now() - start, limit + 500ms);
        EXPECT_FALSE(server.mail(1).isEmpty());
    }
}

// The report window with the real sender and this machine's real facts.
class ReportOverSmtp : public SupportFixture {
  protected:
    void sendReport(MailSender& sender) {
        // The window set uses real machine facts and the given sender. Its store and load
        // callbacks keep the report body in storedBody, and the version and directory are fixed
        // strings.
        SupportWindows real{
            {settings, dialogs, shell, help},
            {linuxMachine, sender, http, {}},
            {[this](const QString& body) { storedBody = body; }, [this] { return storedBody; },
             [] { return QStringLiteral("Zentravo 2.81j"); },
             [] { return QStringLiteral("/usr/share/recallpad"); }}};
        real.showReportWindow();
        ErrorReportWindow* window = errorReportWindow();
        child<QLineEdit>(window, report::kNameBox)->setText(QStringLiteral("山田"));
        child<QLineEdit>(window, report::kMailBox)->setText(QStringLiteral("taro@example.com"));
        child<QPlainTextEdit>(window, report::kErrorBox)
            ->setPlainText(QStringLiteral("落ちます\n.\n以上"));
        // The queued input answers the prompt that the send triggers.
        dialogs.queueInput("taro@example.com");
        click(window, report::kSendButton);
        whileSending(window);
        waitForSend();
        settle();
        EXPECT_EQ(errorReportWindow(), nullptr);
        // Stays empty when no manual mail window opened.
        manualWindowBody =
            manualMailWindow()
                ? child<QPlainTextEdit>(manualMailWindow(), manual::kBodyBox)->toPlainText()
                : QString();
    }
    // Runs while the mail is on its way (after the click, before the outcome).
    std::function<void(ErrorReportWindow*)> whileSending = [](ErrorReportWindow*) {};
    LinuxMachineInfo linuxMachine;
    QString manualWindowBody;
};

// Counts the paints a widget gets.
class PaintCounter final : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

  protected:
    // Returns false, so each paint still reaches the widget after it is counted.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

TEST_F(ReportOverSmtp, WindowKeepsPaintingWhileASlowServerTakesTheMail) {
    SmtpServer server("smtp_capture.SlowHandler");
    ASSERT_TRUE(server.started());
    CurlMailSender sender(server.url(), 10s);
    int paintsWhileSending = 0;
    bool stillSending = false;
    whileSending = [&](ErrorReportWindow* window) {
        PaintCounter counter(window);
        // The server holds its answer for two seconds; the window is asked to repaint meanwhile,
        // as when a box closed over it.
        for (int i = 0; i < 10; ++i) {
            window->update();
            QTest::qWait(50);
        }
        paintsWhileSending = counter.paints;
        stillSending = window->sending();
    };
    sendReport(sender);
    EXPECT_TRUE(stillSending);
    EXPECT_GE(paintsWhileSending, 5);
    EXPECT_EQ(dialogs.texts().back(), std::string(texts::support::kSent));
    EXPECT_FALSE(server.mail(1).isEmpty());
}

TEST_F(ReportOverSmtp, ArrivesWithTheStoredBody) {
    SmtpServer server;
    ASSERT_TRUE(server.started());
    settings.supportMailAddress = "support@example.org";
    CurlMailSender sender(server.url(), 10s);
    sendReport(sender);
    EXPECT_EQ(dialogs.texts().back(), std::string(texts::support::kSent));
    const QJsonObject arrived = server.mail(1);
    ASSERT_FALSE(arrived.isEmpty());
    EXPECT_EQ(arrived.value(QLatin1String("rcpt_tos")).toArray(),
              QJsonArray({QStringLiteral("support@example.org")}));
    // The body joins its fields with "  *  ". The error text keeps its newlines and is sent with
    // CRLF line ends.
    EXPECT_TRUE(storedBody.startsWith(QStringLiteral(
        "Name: 山田  *  E-mal: taro@example.com  *  Japanese?:   *  PC model:   *  CPU:   *  "
        "Memory:   *  OS:   *  Error: 落ちます\n.\n以上  *  company: \t")));
    EXPECT_TRUE(storedBody.endsWith(
        QStringLiteral("  *  version: Zentravo 2.81j  *  directory: /usr/share/recallpad")));
    QByteArray expected = storedBody.toUtf8();
    expected.replace("\n", "\r\n");
    EXPECT_EQ(decoded(arrived, "body_base64"), expected);
    EXPECT_TRUE(manualWindowBody.isEmpty());
}

TEST_F(ReportOverSmtp, ServerDownLeadsToTheManualMailWindow) {
    // Nothing listens on the chosen port, so the send fails. The stored body must then appear in
    // the manual mail window.
    CurlMailSender sender("smtp://127.0.0.1:" + std::to_string(freeLocalPort()), 5s);
    sendReport(sender);
    EXPECT_EQ(dialogs.texts().back(), std::string(texts::support::kSendFailed));
    EXPECT_FALSE(storedBody.isEmpty());
    EXPECT_EQ(manualWindowBody, storedBody);
}

TEST_F(ReportOverSmtp, WithoutLibcurlTheReportGoesToTheManualMailWindow) {
    SmtpServer server;
    ASSERT_TRUE(server.started());
    CurlMailSender sender(server.url(), 10s, "libcurl-not-installed.so.4");
    sendReport(sender);
    EXPECT_EQ(dialogs.texts().back(), std::string(texts::support::kSendFailed));
    EXPECT_FALSE(storedBody.isEmpty());
    EXPECT_EQ(manualWindowBody, storedBody);
    EXPECT_EQ(server.mailCount(), 0);
}

TEST_F(ReportOverSmtp, RecipientRefusedLeadsToTheManualMailWindow) {
    SmtpServer server;
    ASSERT_TRUE(server.started());
    // The capture handler refuses this recipient, so the report falls back to the manual mail
    // window and no mail is stored.
    settings.supportMailAddress = "refuse@example.org";
    CurlMailSender sender(server.url(), 10s);
    sendReport(sender);
    EXPECT_EQ(dialogs.texts().back(), std::string(texts::support::kSendFailed));
    EXPECT_EQ(manualWindowBody, storedBody);
    EXPECT_EQ(server.mailCount(), 0);
}

}  // namespace
}  // namespace rp::test
