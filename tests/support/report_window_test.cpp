// The report window (ErrorReportWindow) and the manual-mail window (ManualMailWindow) with the
// platform faked.

#include <QCursor>
#include <QMouseEvent>

#include "support/support_texts.h"
#include "tests/support/support_fixture.h"
#include "widgets/help_texts.h"

namespace rp::test {
namespace {

namespace txt = support_text;

const QString kMachinePart = QStringLiteral(
    "company: \tGenuineIntel  *  name: \tIntel(R) Core(TM) i5-8250U CPU @ 1.60GHz  *  Mhz: \t1800"
    "  *  usedmemory: \t37/100  *  totalmemory: \t\t8,348,520,448  *  restmemory: \t\t"
    "5,259,567,104  *  Linux  *  6.1 (0)  *  version: Zentravo 2.81j  *  directory: "
    "/usr/share/recallpad");

class ReportWindow : public SupportFixture {
  protected:
    ErrorReportWindow* open() {
        windows.showReportWindow();
        return windows.errorReportWindow();
    }
    void type(ErrorReportWindow* form, const char* name, const QString& text) {
        if (auto* line = form->findChild<QLineEdit*>(QLatin1String(name))) {
            line->setText(text);
        } else {
            child<QPlainTextEdit>(form, name)->setPlainText(text);
        }
    }
    QString textOf(ErrorReportWindow* form, const char* name) {
        if (auto* line = form->findChild<QLineEdit*>(QLatin1String(name))) {
            return line->text();
        }
        return child<QPlainTextEdit>(form, name)->toPlainText();
    }
    ErrorReportWindow* openFilled(const QString& address = QStringLiteral("taro@example.com")) {
        ErrorReportWindow* form = open();
        type(form, "Text1", QStringLiteral("山田 太郎"));
        type(form, "Text11", address);
        type(form, "Text3", QStringLiteral("使いやすい"));
        type(form, "Text2", QStringLiteral("X1"));
        type(form, "Text5", QStringLiteral("i5"));
        type(form, "Text9", QStringLiteral("8GB"));
        type(form, "Text10", QStringLiteral("Debian"));
        type(form, "Text4", QStringLiteral("止まる\n.\n二行目"));
        return form;
    }
    const QString filledUserPart = QStringLiteral(
        "Name: 山田 太郎  *  E-mal: taro@example.com  *  Japanese?: 使いやすい  *  PC model: X1  * "
        " "
        "CPU: i5  *  Memory: 8GB  *  OS: Debian  *  Error: 止まる\n.\n二行目  *  ");
};

TEST_F(ReportWindow, ControlsNamesAndTabOrder) {
    ErrorReportWindow* form = open();
    EXPECT_EQ(form->windowTitle(), q(txt::kErrorReportCaption));
    EXPECT_EQ(child<QLineEdit>(form, "Text7")->text(), QStringLiteral("Zentravo 2.81j"));
    EXPECT_TRUE(child<QLineEdit>(form, "Text7")->isReadOnly());
    EXPECT_FALSE(child<QLabel>(form, "Label12")->isVisible());
    EXPECT_EQ(child<QLabel>(form, "Label12")->text(), q(txt::kSendingNotice));
    EXPECT_EQ(child<QLabel>(form, "Label11")->text(), QStringLiteral("E-mail"));
    std::vector<std::string> order;
    QWidget* w = child(form, "Text1");
    for (int i = 0; i < 11; ++i, w = w->nextInFocusChain()) {
        while (w->focusPolicy() == Qt::NoFocus || w->objectName().isEmpty()) {
            w = w->nextInFocusChain();
        }
        order.push_back(w->objectName().toStdString());
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"Text1", "Text11", "Text3", "Text2", "Text5", "Text9",
                                        "Text10", "Text4", "Command1", "Command2", "Command3"}));
}

TEST_F(ReportWindow, SendMailsTheReportAndCloses) {
    ErrorReportWindow* form = openFilled();
    dialogs.inputs.push_back("taro@example.com");
    bool busyDuringInput = false;
    dialogs.whileShown = [&](const Dialogs::Box& box) {
        if (box.input) {
            busyDuringInput = form->cursor().shape() == Qt::WaitCursor;
        }
    };
    bool noticeDuringQuery = false;
    bool screenBusyDuringQuery = false;
    machine.onProcessorQuery = [&] {
        noticeDuringQuery = child<QLabel>(form, "Label12")->isVisible();
        screenBusyDuringQuery = QApplication::overrideCursor() != nullptr;
    };
    bool screenBusyDuringSend = true;
    bool noticeDuringSend = false;
    mail.onSend = [&] {
        screenBusyDuringSend = QApplication::overrideCursor() != nullptr;
        noticeDuringSend = child<QLabel>(form, "Label12")->isVisible();
    };

    click(form, "Command1");

    EXPECT_TRUE(busyDuringInput);
    EXPECT_TRUE(noticeDuringQuery);
    EXPECT_TRUE(screenBusyDuringQuery);
    EXPECT_FALSE(screenBusyDuringSend) << "the screen-wide pointer covers only the processor query";
    EXPECT_TRUE(noticeDuringSend);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].title, std::string(txt::kConfirmMailTitle));
    EXPECT_EQ(dialogs.shown[0].text, "");
    EXPECT_EQ(dialogs.shown[1].text, std::string(txt::kSent));
    EXPECT_EQ(dialogs.shown[1].title, "");

    const QString expected = filledUserPart + kMachinePart;
    EXPECT_EQ(storedBody, expected);
    ASSERT_EQ(mail.requests.size(), 1u);
    EXPECT_EQ(mail.requests[0].sender, "taro@example.com");
    EXPECT_EQ(mail.requests[0].recipient, "support@example.com");
    EXPECT_EQ(mail.requests[0].subject, "Support about zt");
    EXPECT_EQ(QString::fromStdString(mail.requests[0].body), expected);
    settle();
    EXPECT_EQ(windows.errorReportWindow(), nullptr);
    EXPECT_EQ(windows.manualMailWindow(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ReportWindow, EmptyBoxesStillCarryEveryLabel) {
    ErrorReportWindow* form = open();
    // An empty address cannot be confirmed; the body of empty boxes is checked through the
    // fallback family, which stores it without sending.
    machine.version =
        PlatformVersion{PlatformFamily::WithoutAutoMail, "Windows 95 or Windows 98", 4, 10, 2222};
    type(form, "Text11", QStringLiteral("a@example.com"));
    dialogs.inputs.push_back("a@example.com");
    click(form, "Command1");
    EXPECT_TRUE(storedBody.startsWith(QStringLiteral(
        "Name:   *  E-mal: a@example.com  *  Japanese?:   *  PC model:   *  CPU:   *  Memory:   *  "
        "OS:   *  Error:   *  company: \t")));
    EXPECT_TRUE(storedBody.contains(
        QStringLiteral("5,259,567,104  *  Windows 95 or Windows 98  *    *  version: ")));
    EXPECT_TRUE(mail.requests.empty());
    ASSERT_EQ(dialogs.shown.size(), 1u) << "only the confirmation: the fallback shows no message";
    settle();
    EXPECT_EQ(windows.errorReportWindow(), nullptr);
    ASSERT_NE(windows.manualMailWindow(), nullptr);
    EXPECT_EQ(child<QPlainTextEdit>(windows.manualMailWindow(), "Text1")->toPlainText(),
              storedBody);
}

TEST_F(ReportWindow, RefusedConfirmationsKeepTheWindowAsItWas) {
    const struct {
        const char* name;
        QString typed;
        std::string confirmation;  // empty: cancelled
        std::string_view message;
    } cases[] = {
        {"cancelled", QStringLiteral("taro@example.com"), "", txt::kRetry},
        {"both empty", QString(), "", txt::kRetry},
        {"letter case", QStringLiteral("taro@example.com"), "Taro@example.com", txt::kMailMismatch},
        {"trailing blank", QStringLiteral("taro@example.com"), "taro@example.com ",
         txt::kMailMismatch},
        {"two addresses", QStringLiteral("a@example.com, b@example.com"),
         "a@example.com, b@example.com", txt::kMailInvalid},
        {"display name", QStringLiteral("Taro <a@example.com>"), "Taro <a@example.com>",
         txt::kMailInvalid},
        {"no at sign", QStringLiteral("taro.example.com"), "taro.example.com", txt::kMailInvalid},
        {"full-width", QStringLiteral("ｔａｒｏ@example.com"), "ｔａｒｏ@example.com",
         txt::kMailInvalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        ErrorReportWindow* form = openFilled(c.typed);
        if (!c.confirmation.empty()) {
            dialogs.inputs.push_back(c.confirmation);
        }
        click(form, "Command1");
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[1].text, std::string(c.message));
        EXPECT_EQ(dialogs.shown[1].title, "");
        settle();
        ASSERT_EQ(windows.errorReportWindow(), form) << "Form6 stays open";
        EXPECT_EQ(textOf(form, "Text11"), c.typed);
        EXPECT_EQ(textOf(form, "Text4"), QStringLiteral("止まる\n.\n二行目"));
        EXPECT_FALSE(child<QLabel>(form, "Label12")->isVisible());
        EXPECT_NE(form->cursor().shape(), Qt::WaitCursor) << "pointer back to normal";
        EXPECT_EQ(stores, 0);
        EXPECT_EQ(machine.processorQueries, 0);
        EXPECT_TRUE(mail.requests.empty());
    }
}

TEST_F(ReportWindow, AddressWithLineBreakNeverReachesTheSender) {
    ErrorReportWindow* form = openFilled();
    const QString injected = QStringLiteral("a@example.com\r\nRCPT TO:<x@example.org>");
    child<QLineEdit>(form, "Text11")->setText(injected);
    dialogs.inputs.push_back(child<QLineEdit>(form, "Text11")->text().toStdString());
    click(form, "Command1");
    EXPECT_TRUE(mail.requests.empty());
    EXPECT_EQ(dialogs.shown.back().text, std::string(txt::kMailInvalid));
}

TEST_F(ReportWindow, OtherPlatformStoresTheBodyAndStaysOpen) {
    machine.version = PlatformVersion{PlatformFamily::Other, "", 1, 0, 0};
    ErrorReportWindow* form = openFilled();
    dialogs.inputs.push_back("taro@example.com");
    click(form, "Command1");
    EXPECT_EQ(dialogs.shown.back().text, std::string(txt::kOsConfirmationError));
    EXPECT_TRUE(storedBody.contains(QStringLiteral("5,259,567,104  *    *    *  version: ")));
    EXPECT_TRUE(mail.requests.empty());
    settle();
    EXPECT_EQ(windows.errorReportWindow(), form);
    EXPECT_FALSE(child<QLabel>(form, "Label12")->isVisible());
    EXPECT_NE(form->cursor().shape(), Qt::WaitCursor);
}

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
        dialogs.shown.clear();
        storedBody = QStringLiteral("earlier report");
        stores = 0;
        machine.processor = c.processorFails ? std::nullopt : FakeMachineInfo().processor;
        machine.memory = c.memoryFails ? std::nullopt : FakeMachineInfo().memory;
        mail.result = c.mailResult;
        ErrorReportWindow* form = openFilled();
        dialogs.inputs.push_back("taro@example.com");
        click(form, "Command1");
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[1].text, std::string(txt::kSendFailed));
        EXPECT_EQ(dialogs.shown[1].title, "Error");
        EXPECT_EQ(stores, c.bodyStored ? 1 : 0);
        settle();
        EXPECT_EQ(windows.errorReportWindow(), nullptr);
        ASSERT_NE(windows.manualMailWindow(), nullptr);
        EXPECT_EQ(child<QPlainTextEdit>(windows.manualMailWindow(), "Text1")->toPlainText(),
                  c.bodyStored ? filledUserPart + kMachinePart : QStringLiteral("earlier report"));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        delete windows.manualMailWindow();
    }
}

TEST_F(ReportWindow, ManualMailWindowKeepsTheBodyItLoadedWith) {
    storedBody = QStringLiteral("first\nreport");
    windows.showManualMailWindow();
    ManualMailWindow* form = windows.manualMailWindow();
    EXPECT_EQ(form->windowTitle(), q(txt::kManualMailCaption));
    EXPECT_EQ(child<QLineEdit>(form, "Text2")->text(), QStringLiteral("Support about zt"));
    EXPECT_EQ(child<QLineEdit>(form, "Text9")->text(), QStringLiteral("reports@example.org"));
    for (const char* name : {"Text2", "Text9"}) {
        EXPECT_TRUE(child<QLineEdit>(form, name)->isReadOnly());
    }
    EXPECT_TRUE(child<QPlainTextEdit>(form, "Text1")->isReadOnly());
    storedBody = QStringLiteral("second report");
    windows.showManualMailWindow();
    EXPECT_EQ(windows.manualMailWindow(), form);
    EXPECT_EQ(child<QPlainTextEdit>(form, "Text1")->toPlainText(), QStringLiteral("first\nreport"));
    click(form, "Command1");
    settle();
    EXPECT_EQ(windows.manualMailWindow(), nullptr);
    windows.showManualMailWindow();
    EXPECT_EQ(child<QPlainTextEdit>(windows.manualMailWindow(), "Text1")->toPlainText(),
              QStringLiteral("second report"));
}

TEST_F(ReportWindow, ClearAsksFirst) {
    ErrorReportWindow* form = openFilled();
    click(form, "Command2");  // No
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, std::string(txt::kClearQuestion));
    EXPECT_EQ(dialogs.shown[0].title, "確認");
    EXPECT_EQ(dialogs.shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(textOf(form, "Text4"), QStringLiteral("止まる\n.\n二行目"));
    dialogs.answers.push_back(Answer::Yes);
    click(form, "Command2");
    for (const char* name :
         {"Text1", "Text11", "Text3", "Text2", "Text5", "Text9", "Text10", "Text4"}) {
        EXPECT_EQ(textOf(form, name), QString()) << name;
    }
    EXPECT_EQ(textOf(form, "Text7"), QStringLiteral("Zentravo 2.81j"));
}

TEST_F(ReportWindow, CloseDiscardsWhatWasTyped) {
    ErrorReportWindow* form = openFilled();
    click(form, "Command3");
    settle();
    EXPECT_EQ(windows.errorReportWindow(), nullptr);
    form = open();
    EXPECT_EQ(textOf(form, "Text1"), QString());
    EXPECT_EQ(textOf(form, "Text7"), QStringLiteral("Zentravo 2.81j"));
    windows.showReportWindow();
    EXPECT_EQ(windows.errorReportWindow(), form) << "one report window at a time";
}

TEST_F(ReportWindow, HoverTexts) {
    ErrorReportWindow* form = open();
    auto move = [](QWidget* target) {
        QMouseEvent event(QEvent::MouseMove, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    move(child(form, "Text1"));
    EXPECT_EQ(help.text, helpText(HelpId::ReporterName));
    move(child(form, "Text11"));
    EXPECT_EQ(help.text, helpText(HelpId::ReporterMail));
    move(child<QPlainTextEdit>(form, "Text3")->viewport());
    EXPECT_EQ(help.text, helpText(HelpId::ReporterOpinion));
    const int writes = help.writes;
    move(child(form, "Text2"));
    move(form);
    EXPECT_EQ(help.writes, writes) << "other boxes and the background leave the help alone";
}

}  // namespace
}  // namespace rp::test
