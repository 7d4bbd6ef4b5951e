// The report window (ErrorReportWindow) and the manual-mail window (ManualMailWindow) with the
// platform faked.

#include <QCursor>
#include <QMouseEvent>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/support_texts.h"
#include "tests/support/support_fixture.h"
#include "widgets/help_texts.h"

namespace rp::test {
namespace {

namespace manual = names::manual_mail_window;
namespace report = names::error_report_window;
namespace text = texts::support;

// The machine summary built from the fixture's faked processor, memory and platform facts. Tests
// append it to the user part to form the full report body they expect.
const QString kMachinePart = QStringLiteral(
    "company: \tGenuineIntel  *  name: \tIntel(R) Core(TM) i5-8250U CPU @ 1.60GHz  *  Mhz: \t1800"
    "  *  usedmemory: \t37/100  *  totalmemory: \t\t8,348,520,448  *  restmemory: \t\t"
    "5,259,567,104  *  Linux  *  6.1 (0)  *  version: Zentravo 2.81j  *  directory: "
    "/usr/share/recallpad");

class ReportWindow : public SupportFixture {
  protected:
    // Goes through the window manager, then returns the window the fixture tracks. While one is
    // open, showReportWindow keeps it, as CloseDiscardsWhatWasTyped checks at the end.
    ErrorReportWindow* open() {
        windows.showReportWindow();
        return errorReportWindow();
    }
    // A named QLineEdit gets setText. Any other name is looked up as a QPlainTextEdit. The text is
    // set directly, so no key events are sent.
    void type(ErrorReportWindow* window, const char* name, const QString& text) {
        if (auto* line = window->findChild<QLineEdit*>(QLatin1String(name))) {
            line->setText(text);
        } else {
            child<QPlainTextEdit>(window, name)->setPlainText(text);
        }
    }
    // Looks the box up the same way type does, so any box can be read back by name.
    QString textOf(ErrorReportWindow* window, const char* name) {
        if (auto* line = window->findChild<QLineEdit*>(QLatin1String(name))) {
            return line->text();
        }
        return child<QPlainTextEdit>(window, name)->toPlainText();
    }
    // Fills all eight user boxes. The error text holds line breaks and a line with only '.', so
    // tests can see that the body keeps them as typed.
    ErrorReportWindow* openFilled(const QString& address = QStringLiteral("taro@example.com")) {
        ErrorReportWindow* window = open();
        type(window, report::kNameBox, QStringLiteral("山田 太郎"));
        type(window, report::kMailBox, address);
        type(window, report::kEvaluationBox, QStringLiteral("使いやすい"));
        type(window, report::kPcModelBox, QStringLiteral("X1"));
        type(window, report::kCpuBox, QStringLiteral("i5"));
        type(window, report::kMemoryBox, QStringLiteral("8GB"));
        type(window, report::kOsBox, QStringLiteral("Debian"));
        type(window, report::kErrorBox, QStringLiteral("止まる\n.\n二行目"));
        return window;
    }
    // The user part expected after openFilled with its default address. Each label is followed by
    // its value and "  *  ", with the labels spelled exactly as the window writes them.
    const QString filledUserPart = QStringLiteral(
        "Name: 山田 太郎  *  E-mal: taro@example.com  *  Japanese?: 使いやすい  *  PC model: X1  * "
        " "
        "CPU: i5  *  Memory: 8GB  *  OS: Debian  *  Error: 止まる\n.\n二行目  *  ");
};

// Checks the title, the read-only caption, the hidden sending notice, the mail label and the tab
// order of the eleven named controls.
TEST_F(ReportWindow, ControlsNamesAndTabOrder) {
    ErrorReportWindow* window = open();
    EXPECT_EQ(window->windowTitle(), toQString(text::kErrorReportCaption));
    EXPECT_EQ(child<QLineEdit>(window, report::kCaptionBox)->text(),
              QStringLiteral("Zentravo 2.81j"));
    EXPECT_TRUE(child<QLineEdit>(window, report::kCaptionBox)->isReadOnly());
    EXPECT_FALSE(child<QLabel>(window, report::kSendingNotice)->isVisible());
    EXPECT_EQ(child<QLabel>(window, report::kSendingNotice)->text(),
              toQString(text::kSendingNotice));
    EXPECT_EQ(child<QLabel>(window, report::kMailLabel)->text(), QStringLiteral("E-mail"));
    std::vector<std::string> order;
    QWidget* w = child(window, report::kNameBox);
    // Walks the focus chain from the name box, skipping widgets that take no focus or have no
    // object name. nextInFocusChain wraps around, so with fewer named controls the names would
    // repeat and the comparison would fail.
    for (int i = 0; i < 11; ++i, w = w->nextInFocusChain()) {
        while (w->focusPolicy() == Qt::NoFocus || w->objectName().isEmpty()) {
            w = w->nextInFocusChain();
        }
        order.push_back(w->objectName().toStdString());
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{report::kNameBox, report::kMailBox, report::kEvaluationBox,
                                        report::kPcModelBox, report::kCpuBox, report::kMemoryBox,
                                        report::kOsBox, report::kErrorBox, report::kSendButton,
                                        report::kClearButton, report::kCloseButton}));
}

// The success path runs in order. First the confirmation input is shown with a wait cursor on the
// window. Then the processor query runs with the notice shown and an application-wide override
// cursor. Then the mail is sent off the GUI thread with the notice still shown and only the
// window's wait cursor. Finally a message says it was sent, and both windows are gone.
TEST_F(ReportWindow, SendMailsTheReportAndCloses) {
    ErrorReportWindow* window = openFilled();
    // The queued input is what the confirmation dialog returns, matching the typed address.
    dialogs.queueInput("taro@example.com");
    bool busyDuringInput = false;
    // The hook runs while each dialog is up, and records the window cursor only for the input
    // dialog.
    dialogs.whileShown([&](const ScriptedDialogs::Asked& box) {
        if (box.input) {
            busyDuringInput = window->cursor().shape() == Qt::WaitCursor;
        }
    });
    bool noticeDuringQuery = false;
    bool screenBusyDuringQuery = false;
    // Called at the moment of the processor query, to record what the screen shows then.
    machine.onProcessorQuery = [&] {
        noticeDuringQuery = child<QLabel>(window, report::kSendingNotice)->isVisible();
        screenBusyDuringQuery = QApplication::overrideCursor() != nullptr;
    };
    // The mail goes out on a thread of its own; it is held until the windows have been looked
    // at while it is on its way.
    std::atomic<bool> inSend = false;
    std::atomic<bool> release = false;
    // onSend runs on the mail thread and spins until release is set. Both flags are atomics
    // because this thread and the test thread both touch them.
    mail.onSend = [&] {
        inSend = true;
        while (!release) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };

    click(window, report::kSendButton);
    // Waits up to 5 s for the mail thread to reach onSend. Checks that come after this point see
    // the window in the middle of a send.
    ASSERT_TRUE(QTest::qWaitFor([&] { return inSend.load(); }, 5000));
    EXPECT_TRUE(window->sending());
    const bool screenBusyDuringSend = QApplication::overrideCursor() != nullptr;
    const bool noticeDuringSend = child<QLabel>(window, report::kSendingNotice)->isVisible();
    EXPECT_EQ(window->cursor().shape(), Qt::WaitCursor);
    // Typing and clicks wait until the mail has gone; nothing is lost from the boxes meanwhile.
    QTest::keyClicks(child<QLineEdit>(window, report::kNameBox), QStringLiteral("xyz"));
    QTest::mouseClick(child<QPushButton>(window, report::kClearButton), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(window, report::kNameBox)->text(), QString::fromUtf8("山田 太郎"));
    // Lets the mail thread finish, then waitForSend waits for the send to complete.
    release = true;
    waitForSend();

    EXPECT_TRUE(busyDuringInput);
    EXPECT_TRUE(noticeDuringQuery);
    EXPECT_TRUE(screenBusyDuringQuery);
    EXPECT_FALSE(screenBusyDuringSend) << "the screen-wide pointer covers only the processor query";
    EXPECT_TRUE(noticeDuringSend);
    // Exactly two dialogs appear. The first is the confirmation input, with a title and no text.
    // The second is the sent message, with text and no title.
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[0].title, std::string(text::kConfirmMailTitle));
    EXPECT_EQ(dialogs.asked()[0].text, "");
    EXPECT_EQ(dialogs.asked()[1].text, std::string(text::kSent));
    EXPECT_EQ(dialogs.asked()[1].title, "");

    // The stored body and the mailed body are both the user part followed by the machine part.
    const QString expected = filledUserPart + kMachinePart;
    EXPECT_EQ(storedBody, expected);
    ASSERT_EQ(mail.requests.size(), 1u);
    EXPECT_EQ(mail.requests[0].sender, "taro@example.com");
    EXPECT_EQ(mail.requests[0].recipient, "support@example.com");
    EXPECT_EQ(mail.requests[0].subject, "Support about zt");
    EXPECT_EQ(QString::fromStdString(mail.requests[0].body), expected);
    // settle lets pending deletions and events run. Only after that have the windows gone and the
    // override cursor been cleared.
    settle();
    EXPECT_EQ(errorReportWindow(), nullptr);
    EXPECT_EQ(manualMailWindow(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ReportWindow, EmptyBoxesStillCarryEveryLabel) {
    ErrorReportWindow* window = open();
    // An empty address cannot be confirmed; the body of empty boxes is checked through the
    // fallback family, which stores it without sending.
    machine.version =
        PlatformVersion{PlatformFamily::WithoutAutoMail, "Windows 95 or Windows 98", 4, 10, 2222};
    type(window, report::kMailBox, QStringLiteral("a@example.com"));
    dialogs.queueInput("a@example.com");
    click(window, report::kSendButton);
    waitForSend();
    EXPECT_TRUE(storedBody.startsWith(QStringLiteral(
        "Name:   *  E-mal: a@example.com  *  Japanese?:   *  PC model:   *  CPU:   *  Memory:   *  "
        "OS:   *  Error:   *  company: \t")));
    EXPECT_TRUE(storedBody.contains(
        QStringLiteral("5,259,567,104  *  Windows 95 or Windows 98  *    *  version: ")));
    EXPECT_TRUE(mail.requests.empty());
    ASSERT_EQ(dialogs.asked().size(), 1u) << "only the confirmation: the fallback shows no message";
    settle();
    EXPECT_EQ(errorReportWindow(), nullptr);
    ASSERT_NE(manualMailWindow(), nullptr);
    EXPECT_EQ(child<QPlainTextEdit>(manualMailWindow(), manual::kBodyBox)->toPlainText(),
              storedBody);
}

// Each row refuses the send at confirmation time. An empty confirmation queues no input, so the
// dialog counts as cancelled and the message asks to retry. Typed and confirmed text must match
// exactly, including letter case and trailing blanks. Text that matches but is not a single plain
// address gets the invalid-address message.
TEST_F(ReportWindow, RefusedConfirmationsKeepTheWindowAsItWas) {
    const struct {
        const char* name;
        QString typed;
        std::string confirmation;  // empty: cancelled
        std::string_view message;
    } cases[] = {
        {"cancelled", QStringLiteral("taro@example.com"), "", text::kRetry},
        {"both empty", QString(), "", text::kRetry},
        {"letter case", QStringLiteral("taro@example.com"), "Taro@example.com",
         text::kMailMismatch},
        {"trailing blank", QStringLiteral("taro@example.com"), "taro@example.com ",
         text::kMailMismatch},
        {"two addresses", QStringLiteral("a@example.com, b@example.com"),
         "a@example.com, b@example.com", text::kMailInvalid},
        {"display name", QStringLiteral("Taro <a@example.com>"), "Taro <a@example.com>",
         text::kMailInvalid},
        {"no at sign", QStringLiteral("taro.example.com"), "taro.example.com", text::kMailInvalid},
        {"full-width", QStringLiteral("ｔａｒｏ@example.com"), "ｔａｒｏ@example.com",
         text::kMailInvalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clearAsked();
        ErrorReportWindow* window = openFilled(c.typed);
        if (!c.confirmation.empty()) {
            dialogs.queueInput(c.confirmation);
        }
        click(window, report::kSendButton);
        waitForSend();
        waitForSend();
        // Two dialogs appear: the confirmation and the refusal, the refusal with an empty title.
        ASSERT_EQ(dialogs.asked().size(), 2u);
        EXPECT_EQ(dialogs.asked()[1].text, std::string(c.message));
        EXPECT_EQ(dialogs.asked()[1].title, "");
        settle();
        ASSERT_EQ(errorReportWindow(), window) << "the report window stays open";
        EXPECT_EQ(textOf(window, report::kMailBox), c.typed);
        EXPECT_EQ(textOf(window, report::kErrorBox), QStringLiteral("止まる\n.\n二行目"));
        EXPECT_FALSE(child<QLabel>(window, report::kSendingNotice)->isVisible());
        EXPECT_NE(window->cursor().shape(), Qt::WaitCursor) << "pointer back to normal";
        // The refusal comes before anything is gathered: nothing is stored, no processor query
        // runs and no mail is sent.
        EXPECT_EQ(stores, 0);
        EXPECT_EQ(machine.processorQueries, 0);
        EXPECT_TRUE(mail.requests.empty());
    }
}

// The confirmation is queued from whatever the line edit now holds, so the two texts match. The
// refusal can then only come from the address check, which keeps the line break away from the mail
// request.
TEST_F(ReportWindow, AddressWithLineBreakNeverReachesTheSender) {
    ErrorReportWindow* window = openFilled();
    const QString injected = QStringLiteral("a@example.com\r\nRCPT TO:<x@example.org>");
    child<QLineEdit>(window, report::kMailBox)->setText(injected);
    dialogs.queueInput(child<QLineEdit>(window, report::kMailBox)->text().toStdString());
    click(window, report::kSendButton);
    waitForSend();
    EXPECT_TRUE(mail.requests.empty());
    EXPECT_EQ(dialogs.asked().back().text, std::string(text::kMailInvalid));
}

// The Other family still stores a body, with empty platform and version fields. It shows the OS
// confirmation error and sends nothing. The report window stays open, with the notice hidden and
// the pointer back to normal.
TEST_F(ReportWindow, OtherPlatformStoresTheBodyAndStaysOpen) {
    machine.version = PlatformVersion{PlatformFamily::Other, "", 1, 0, 0};
    ErrorReportWindow* window = openFilled();
    dialogs.queueInput("taro@example.com");
    click(window, report::kSendButton);
    waitForSend();
    EXPECT_EQ(dialogs.asked().back().text, std::string(text::kOsConfirmationError));
    EXPECT_TRUE(storedBody.contains(QStringLiteral("5,259,567,104  *    *    *  version: ")));
    EXPECT_TRUE(mail.requests.empty());
    settle();
    EXPECT_EQ(errorReportWindow(), window);
    EXPECT_FALSE(child<QLabel>(window, report::kSendingNotice)->isVisible());
    EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
}

// Mail failures (Failed, NoServer) come after the body is stored, so the manual window shows the
// new body. Failed processor or memory queries come before any store, so it shows the body stored
// earlier. Every row shows kSendFailed titled "Error" and closes the report window.
TEST_F(ReportWindow, FailuresOpenTheManualMailWindow) {
    const struct {
        const char* name;
        bool processorFails;
        bool memoryFails;
        MailResult mailResult;
        bool bodyStored;
    } cases[] = {
        {"mail refused", false, false, MailResult::Failed, true},
        {"no server", false, false, MailResult::NoServer, true},
        {"processor query", true, false, MailResult::Sent, false},
        {"memory status", false, true, MailResult::Sent, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clearAsked();
        // A known earlier body lets rows that store nothing be told apart from rows that store
        // once.
        storedBody = QStringLiteral("earlier report");
        stores = 0;
        // nullopt makes that query fail. A default FakeMachineInfo supplies the usual value for
        // the other rows.
        machine.processor = c.processorFails ? std::nullopt : FakeMachineInfo().processor;
        machine.memory = c.memoryFails ? std::nullopt : FakeMachineInfo().memory;
        mail.result = c.mailResult;
        ErrorReportWindow* window = openFilled();
        dialogs.queueInput("taro@example.com");
        click(window, report::kSendButton);
        waitForSend();
        waitForSend();
        ASSERT_EQ(dialogs.asked().size(), 2u);
        EXPECT_EQ(dialogs.asked()[1].text, std::string(text::kSendFailed));
        EXPECT_EQ(dialogs.asked()[1].title, "Error");
        EXPECT_EQ(stores, c.bodyStored ? 1 : 0);
        settle();
        EXPECT_EQ(errorReportWindow(), nullptr);
        ASSERT_NE(manualMailWindow(), nullptr);
        EXPECT_EQ(child<QPlainTextEdit>(manualMailWindow(), manual::kBodyBox)->toPlainText(),
                  c.bodyStored ? filledUserPart + kMachinePart : QStringLiteral("earlier report"));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Deleting the manual window means the next row opens a fresh one, which loads the body
        // stored at that time.
        delete manualMailWindow();
    }
}

// The manual window reads the stored body once, when it is created. Showing it again while it is
// open keeps the same window and text. After it closes, a new window picks up the newer body. All
// three boxes are read-only.
TEST_F(ReportWindow, ManualMailWindowKeepsTheBodyItLoadedWith) {
    storedBody = QStringLiteral("first\nreport");
    windows.showManualMailWindow();
    ManualMailWindow* window = manualMailWindow();
    EXPECT_EQ(window->windowTitle(), toQString(text::kManualMailCaption));
    EXPECT_EQ(child<QLineEdit>(window, manual::kSubjectBox)->text(),
              QStringLiteral("Support about zt"));
    EXPECT_EQ(child<QLineEdit>(window, manual::kAddressBox)->text(),
              QStringLiteral("reports@example.org"));
    for (const char* name : {manual::kSubjectBox, manual::kAddressBox}) {
        EXPECT_TRUE(child<QLineEdit>(window, name)->isReadOnly());
    }
    EXPECT_TRUE(child<QPlainTextEdit>(window, manual::kBodyBox)->isReadOnly());
    storedBody = QStringLiteral("second report");
    windows.showManualMailWindow();
    EXPECT_EQ(manualMailWindow(), window);
    EXPECT_EQ(child<QPlainTextEdit>(window, manual::kBodyBox)->toPlainText(),
              QStringLiteral("first\nreport"));
    click(window, manual::kCloseButton);
    settle();
    EXPECT_EQ(manualMailWindow(), nullptr);
    windows.showManualMailWindow();
    EXPECT_EQ(child<QPlainTextEdit>(manualMailWindow(), manual::kBodyBox)->toPlainText(),
              QStringLiteral("second report"));
}

TEST_F(ReportWindow, ClearAsksFirst) {
    ErrorReportWindow* window = openFilled();
    // No answer is queued, so the question gets No and the boxes stay filled. With Yes, all eight
    // user boxes are emptied and the caption keeps its text.
    click(window, report::kClearButton);  // No
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].text, std::string(text::kClearQuestion));
    EXPECT_EQ(dialogs.asked()[0].title, "確認");
    EXPECT_EQ(dialogs.asked()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(textOf(window, report::kErrorBox), QStringLiteral("止まる\n.\n二行目"));
    dialogs.queueAnswer(Answer::Yes);
    click(window, report::kClearButton);
    for (const char* name :
         {report::kNameBox, report::kMailBox, report::kEvaluationBox, report::kPcModelBox,
          report::kCpuBox, report::kMemoryBox, report::kOsBox, report::kErrorBox}) {
        EXPECT_EQ(textOf(window, name), QString()) << name;
    }
    EXPECT_EQ(textOf(window, report::kCaptionBox), QStringLiteral("Zentravo 2.81j"));
}

// Closing throws away what was typed, so reopening gives empty boxes. A second showReportWindow
// while one is open returns that same window.
TEST_F(ReportWindow, CloseDiscardsWhatWasTyped) {
    ErrorReportWindow* window = openFilled();
    click(window, report::kCloseButton);
    settle();
    EXPECT_EQ(errorReportWindow(), nullptr);
    window = open();
    EXPECT_EQ(textOf(window, report::kNameBox), QString());
    EXPECT_EQ(textOf(window, report::kCaptionBox), QStringLiteral("Zentravo 2.81j"));
    windows.showReportWindow();
    EXPECT_EQ(errorReportWindow(), window) << "one report window at a time";
}

TEST_F(ReportWindow, HoverTexts) {
    ErrorReportWindow* window = open();
    // Sends a synthetic move at local (3,3). The evaluation box is a QPlainTextEdit, so its move
    // goes to the viewport, which is the widget that receives mouse events.
    auto move = [](QWidget* target) {
        QMouseEvent event(QEvent::MouseMove, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    move(child(window, report::kNameBox));
    EXPECT_EQ(help.last(), helpText(HelpId::ReporterName));
    move(child(window, report::kMailBox));
    EXPECT_EQ(help.last(), helpText(HelpId::ReporterMail));
    move(child<QPlainTextEdit>(window, report::kEvaluationBox)->viewport());
    EXPECT_EQ(help.last(), helpText(HelpId::ReporterOpinion));
    // Only the name, mail and evaluation boxes write help text. Moving over the PC model box or
    // the window background adds no entry.
    const std::size_t writes = help.texts.size();
    move(child(window, report::kPcModelBox));
    move(window);
    EXPECT_EQ(help.texts.size(), writes) << "other boxes and the background leave the help alone";
}

}  // namespace
}  // namespace rp::test
