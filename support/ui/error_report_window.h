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
        std::function<void(const QString&)> storeReportBody;  // into the main window's Text7
        std::function<QString()> mainCaption;                 // the main window's caption
        std::function<QString()> systemFolder;                // Label39, stored at start-up
        std::function<void()> showManualMail;  // show (loading if needed) ManualMailWindow
    };

    // The window deletes itself when closed.
    ErrorReportWindow(SupportServices services, MachineInfo& machine, MailSender& mail, Hooks hooks,
                      QWidget* parent = nullptr);

    // Command1: the send operation.
    void send();
    // Command2: the clear question.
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

    QLineEdit* text7_;
    QLabel* label1_;
    QLabel* label12_;
    QLineEdit* text1_;
    QLineEdit* text11_;
    QPlainTextEdit* text3_;
    QLineEdit* text2_;
    QLineEdit* text5_;
    QLineEdit* text9_;
    QLineEdit* text10_;
    QPlainTextEdit* text4_;
    QPushButton* command1_;
    QPushButton* command2_;
    QPushButton* command3_;
};

}  // namespace rp
