// Printing the results window: three questions, an optional comment line, and the window's own
// picture as one page on the default printer.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include "platform/dialogs.h"
#include "platform/program_identity.h"
#include "platform/qt/printer.h"
#include "results/print_comment.h"
#include "results/ui/results_window.h"
#include "results/ui/results_window_texts.h"

namespace rp {

namespace {

// Restores the window however the procedure leaves it: the print button back, the title line
// empty, the comment line hidden (its text stays for later).
class PrintingScope {
  public:
    PrintingScope(bool& printing, QPushButton& button, QLabel& title, QLineEdit& comment)
        : printing_(printing), button_(button), title_(title), comment_(comment) {
        printing_ = true;
    }
    PrintingScope(const PrintingScope&) = delete;
    PrintingScope& operator=(const PrintingScope&) = delete;
    ~PrintingScope() {
        button_.show();
        title_.clear();
        title_.adjustSize();
        comment_.hide();
        printing_ = false;
    }

  private:
    bool& printing_;
    QPushButton& button_;
    QLabel& title_;
    QLineEdit& comment_;
};

// Asks for the comment until it fits; a cancelled input box gives the empty comment.
std::string askComment(Dialogs& dialogs) {
    for (;;) {
        std::string comment = dialogs.input("", texts::results_window::kCommentInputTitle, "");
        if (commentFits(comment)) {
            return comment;
        }
        (void)dialogs.message(texts::results_window::kCommentTooLong,
                              texts::results_window::kCommentTooLongTitle, Buttons::Ok);
    }
}

}  // namespace

void ResultsWindow::printResults() {
    if (dialogs_.message(texts::results_window::kAskPrint, texts::results_window::kAskPrintTitle,
                         Buttons::YesNo) != Answer::Yes) {
        return;
    }
    PrintResult result = PrintResult::Printed;
    {
        const PrintingScope scope(printing_, *command2_, *label21_, *text10_);
        if (dialogs_.message(texts::results_window::kAskComment,
                             texts::results_window::kAskCommentTitle,
                             Buttons::YesNo) == Answer::Yes) {
            text10_->show();
            const std::string comment = askComment(dialogs_);
            text10_->setText(QString::fromStdString(comment));
        }
        if (dialogs_.message(texts::results_window::kPrinterReady,
                             texts::results_window::kPrinterReadyTitle,
                             Buttons::OkCancel) != Answer::Ok) {
            return;
        }
        command2_->hide();
        label21_->setText(
            QString::fromUtf8(kProgramTitle.data(), static_cast<qsizetype>(kProgramTitle.size())));
        label21_->adjustSize();
        result = printer_.printPage(pagePicture());
    }
    // Said after the window is restored, so the message stands over the usual window.
    if (result == PrintResult::NoPrinter) {
        (void)dialogs_.message(texts::results_window::kNoPrinter, "", Buttons::Ok);
    } else if (result == PrintResult::Failed) {
        (void)dialogs_.message(texts::results_window::kPrintFailed, "", Buttons::Ok);
    }
}

}  // namespace rp
