#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "platform/machine_info.h"
#include "platform/mail_sender.h"
#include "support/report_body.h"
#include "support/ui/support_services.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QThread;

namespace rp {

class UserInputPause;

// The report window "サポートフォーム": the user writes a report, it is mailed to support with a
// summary of the machine, or handed to the manual-mail window when it cannot be sent.
class ErrorReportWindow final : public QWidget {
    Q_OBJECT
  public:
    // The main window's side of the report.
    struct Hooks {
        std::function<void(const QString&)> storeReportBody;  // into the main window's store
        std::function<QString()> mainCaption;                 // the main window's caption
        std::function<QString()> systemFolder;                // as stored at start-up
        std::function<void()> showManualMail;  // show (loading if needed) ManualMailWindow
    };

    // The window deletes itself when closed.
    ErrorReportWindow(SupportServices services, MachineInfo& machine, MailSender& mail, Hooks hooks,
                      QWidget* parent = nullptr);

    ~ErrorReportWindow() override;
    ErrorReportWindow(const ErrorReportWindow&) = delete;
    ErrorReportWindow& operator=(const ErrorReportWindow&) = delete;

    // The send button's operation. The mail itself goes out on a thread of its own: the windows
    // keep painting while the program takes no new input until it has gone (or failed).
    void send();
    // Whether a mail is on its way.
    [[nodiscard]] bool sending() const { return worker_ != nullptr; }
    // The clear button's question, then the clearing.
    void clearFields();

  private:
    void buildControls();
    void layOutControls();
    [[nodiscard]] ReportFields fields() const;
    void endStep();
    void failurePath();
    void deliver(MailRequest request);
    void delivered(MailResult result);

    SupportServices services_;
    MachineInfo& machine_;
    MailSender& mail_;
    Hooks hooks_;

    QLineEdit* captionBox_;
    QLabel* intro_;
    QLabel* sendingNotice_;
    // The report boxes, named after the ReportFields they fill.
    QLineEdit* nameBox_;
    QLineEdit* mailBox_;
    QPlainTextEdit* evaluationBox_;
    QLineEdit* pcModelBox_;
    QLineEdit* cpuBox_;
    QLineEdit* memoryBox_;
    QLineEdit* osBox_;
    QPlainTextEdit* errorBox_;
    QPushButton* sendButton_;
    QPushButton* clearButton_;
    QPushButton* closeButton_;

    QThread* worker_ = nullptr;
    std::unique_ptr<UserInputPause> inputPause_;
};

}  // namespace rp
