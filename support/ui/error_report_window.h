#pragma once

#include <QWidget>

#include <functional>

#include "platform/machine_info.h"
#include "platform/mail_sender.h"
#include "support/report_body.h"
#include "support/ui/support_services.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace rp {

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

    // The send button's operation.
    void send();
    // The clear button's question, then the clearing.
    void clearFields();

  private:
    void buildControls();
    void layOutControls();
    [[nodiscard]] ReportFields fields() const;
    void endStep();
    void failurePath();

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
};

}  // namespace rp
