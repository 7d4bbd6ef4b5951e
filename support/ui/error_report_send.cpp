// The report window's operations: sending and clearing.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

#include "support/mail_address.h"
#include "support/support_texts.h"
#include "support/ui/error_report_window.h"

namespace rp {

namespace txt = support_text;

void ErrorReportWindow::send() {
    setCursor(Qt::WaitCursor);
    const ReportFields report = fields();
    const std::string userPart = composeUserPart(report);

    const std::string confirmation = services_.dialogs.input({}, txt::kConfirmMailTitle, {});
    if (confirmation.empty()) {
        services_.dialogs.message(txt::kRetry, {}, Buttons::Ok);
        endStep();
        return;
    }
    if (confirmation != report.mail) {
        services_.dialogs.message(txt::kMailMismatch, {}, Buttons::Ok);
        endStep();
        return;
    }
    // The address becomes the envelope sender and the From header: one that could end a line
    // or name several recipients must never reach the mail server.
    if (checkMailAddress(report.mail) != AddressCheck::Ok) {
        services_.dialogs.message(txt::kMailInvalid, {}, Buttons::Ok);
        endStep();
        return;
    }

    label12_->show();
    label12_->repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<ProcessorInfo> processor = machine_.lastProcessor();
    QApplication::restoreOverrideCursor();
    if (!processor) {
        failurePath();
        return;
    }
    const std::optional<MemoryStatus> memory = machine_.memoryStatus();
    const std::optional<PlatformVersion> platform = machine_.platformVersion();
    if (!memory || !platform) {
        failurePath();
        return;
    }

    const QString caption = hooks_.mainCaption ? hooks_.mainCaption() : QString();
    const QString folder = hooks_.systemFolder ? hooks_.systemFolder() : QString();
    const std::string body =
        userPart + composeMachineSummary({*processor, *memory, *platform},
                                         QLocale::system().groupSeparator().toStdString(),
                                         caption.toStdString(), folder.toStdString());
    hooks_.storeReportBody(QString::fromStdString(body));

    switch (platform->family) {
        case PlatformFamily::WithoutAutoMail:
            unsetCursor();
            hooks_.showManualMail();
            label12_->hide();
            close();
            return;
        case PlatformFamily::Other:
            services_.dialogs.message(txt::kOsConfirmationError, {}, Buttons::Ok);
            endStep();
            return;
        case PlatformFamily::WithAutoMail:
            break;
    }
    const MailResult sent = mail_.send(
        {report.mail, services_.settings.supportMailAddress, std::string(txt::kMailSubject), body});
    if (sent != MailResult::Sent) {
        failurePath();
        return;
    }
    unsetCursor();
    label12_->hide();
    services_.dialogs.message(txt::kSent, {}, Buttons::Ok);
    close();
}

void ErrorReportWindow::endStep() {
    label12_->hide();
    unsetCursor();
}

void ErrorReportWindow::failurePath() {
    services_.dialogs.message(txt::kSendFailed, txt::kSendFailedTitle, Buttons::Ok);
    hooks_.showManualMail();
    label12_->hide();
    unsetCursor();
    close();
}

void ErrorReportWindow::clearFields() {
    if (services_.dialogs.message(txt::kClearQuestion, txt::kConfirmTitle, Buttons::YesNo) !=
        Answer::Yes) {
        return;
    }
    text1_->clear();
    text2_->clear();
    text3_->clear();
    text4_->clear();
    text5_->clear();
    text9_->clear();
    text10_->clear();
    text11_->clear();
}

}  // namespace rp
