// The report window's operations: sending and clearing.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QThread>

#include <memory>

#include "platform/qt/qt_text.h"
#include "support/mail_address.h"
#include "support/support_texts.h"
#include "support/ui/error_report_window.h"
#include "widgets/input_pause.h"

namespace rp {

namespace {

namespace text = texts::support;

}  // namespace

// Checks run in this order: retyped address present, equal to the box, then well-formed. Each
// failure shows its message and leaves the window open through endStep. Only after all three pass
// are the machine queries made and the body stored; the platform family then picks manual mail, an
// error message, or delivery.
void ErrorReportWindow::send() {
    setCursor(Qt::WaitCursor);
    const ReportFields report = fields();
    const std::string userPart = composeUserPart(report);

    const std::string confirmation = services_.dialogs.input({}, text::kConfirmMailTitle, {});
    if (confirmation.empty()) {
        services_.dialogs.message(text::kRetry, {}, Buttons::Ok);
        endStep();
        return;
    }
    if (confirmation != report.mail) {
        services_.dialogs.message(text::kMailMismatch, {}, Buttons::Ok);
        endStep();
        return;
    }
    // The address becomes the envelope sender and the From header: one that could end a line
    // or name several recipients must never reach the mail server.
    if (checkMailAddress(report.mail) != AddressCheck::Ok) {
        services_.dialogs.message(text::kMailInvalid, {}, Buttons::Ok);
        endStep();
        return;
    }

    sendingNotice_->show();
    sendingNotice_->repaint();
    // The override cursor covers every window while the processor query runs and is restored
    // before its result is looked at, so neither exit path leaves it set.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<ProcessorInfo> processor = machine_.lastProcessor();
    QApplication::restoreOverrideCursor();
    // A missing processor, memory or platform result counts as a failed send, and the report goes
    // to manual mail instead.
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

    // Both hooks are optional; an unset one puts an empty string into the summary.
    const QString caption = hooks_.mainCaption ? hooks_.mainCaption() : QString();
    const QString folder = hooks_.systemFolder ? hooks_.systemFolder() : QString();
    const std::string body =
        userPart + composeMachineSummary({*processor, *memory, *platform},
                                         QLocale::system().groupSeparator().toStdString(),
                                         caption.toStdString(), folder.toStdString());
    // Stored before any branch, so it is already in place whether manual mail or delivery follows.
    hooks_.storeReportBody(toQString(body));

    switch (platform->family) {
        // This family goes straight to manual mail, without the failure message that failurePath
        // shows.
        case PlatformFamily::WithoutAutoMail:
            unsetCursor();
            hooks_.showManualMail();
            sendingNotice_->hide();
            close();
            return;
        case PlatformFamily::Other:
            services_.dialogs.message(text::kOsConfirmationError, {}, Buttons::Ok);
            endStep();
            return;
        case PlatformFamily::WithAutoMail:
            break;
    }
    deliver({report.mail, services_.settings.supportMailAddress, std::string(text::kMailSubject),
             body});
}

void ErrorReportWindow::deliver(MailRequest request) {
    inputPause_ = std::make_unique<UserInputPause>();
    // Shared so the worker thread writes it and the finished handler reads it; it starts as
    // Failed.
    auto result = std::make_shared<MailResult>(MailResult::Failed);
    worker_ = QThread::create(
        [&mail = mail_, request = std::move(request), result] { *result = mail.send(request); });
    // The context object is this window, so delivered runs on the window's own thread and not on
    // the worker.
    connect(worker_, &QThread::finished, this, [this, result] { delivered(*result); });
    worker_->start();
}

void ErrorReportWindow::delivered(MailResult result) {
    // The thread is waited on before it is deleted, and worker_ is cleared so that sending() and
    // the destructor see no mail in flight.
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
    inputPause_.reset();
    if (result != MailResult::Sent) {
        failurePath();
        return;
    }
    unsetCursor();
    sendingNotice_->hide();
    services_.dialogs.message(text::kSent, {}, Buttons::Ok);
    close();
}

void ErrorReportWindow::endStep() {
    sendingNotice_->hide();
    unsetCursor();
}

// Unlike endStep, this closes the window once the report has been handed to manual mail.
void ErrorReportWindow::failurePath() {
    services_.dialogs.message(text::kSendFailed, text::kSendFailedTitle, Buttons::Ok);
    hooks_.showManualMail();
    sendingNotice_->hide();
    unsetCursor();
    close();
}

void ErrorReportWindow::clearFields() {
    // Only a Yes answer clears anything; the caption box is never touched.
    if (services_.dialogs.message(text::kClearQuestion, text::kConfirmTitle, Buttons::YesNo) !=
        Answer::Yes) {
        return;
    }
    nameBox_->clear();
    pcModelBox_->clear();
    evaluationBox_->clear();
    errorBox_->clear();
    cpuBox_->clear();
    memoryBox_->clear();
    osBox_->clear();
    mailBox_->clear();
}

}  // namespace rp
