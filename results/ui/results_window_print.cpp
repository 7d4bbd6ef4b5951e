// Printing the results window: three questions, an optional comment line, and the window's own
// picture as one page on the default printer.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include "platform/dialogs.h"
#include "platform/program_identity.h"
#include "platform/qt/printer.h"
#include "platform/qt/qt_text.h"
#include "results/print_comment.h"
#include "results/ui/results_window.h"
#include "results/ui/results_window_texts.h"

namespace rp {

namespace {

namespace text = texts::results_window;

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
        std::string comment = dialogs.input("", text::kCommentInputTitle, "");
        if (commentFits(comment)) {
            return comment;
        }
        (void)dialogs.message(text::kCommentTooLong, text::kCommentTooLongTitle, Buttons::Ok);
    }
}

}  // namespace

void ResultsWindow::printResults() {
    if (dialogs_.message(text::kAskPrint, text::kAskPrintTitle, Buttons::YesNo) != Answer::Yes) {
        return;
    }
    PrintResult result = PrintResult::Printed;
    {
        const PrintingScope scope(printing_, *printButton_, *printTitle_, *commentLine_);
        if (dialogs_.message(text::kAskComment, text::kAskCommentTitle, Buttons::YesNo) ==
            Answer::Yes) {
            commentLine_->show();
            commentLine_->setText(toQString(askComment(dialogs_)));
        }
        if (dialogs_.message(text::kPrinterReady, text::kPrinterReadyTitle, Buttons::OkCancel) !=
            Answer::Ok) {
            return;
        }
        printButton_->hide();
        printTitle_->setText(toQString(kProgramTitle));
        printTitle_->adjustSize();
        result = printer_.printPage(pagePicture());
    }
    // Said after the window is restored, so the message stands over the usual window.
    if (result == PrintResult::NoPrinter) {
        (void)dialogs_.message(text::kNoPrinter, "", Buttons::Ok);
    } else if (result == PrintResult::Failed) {
        (void)dialogs_.message(text::kPrintFailed, "", Buttons::Ok);
    }
}

}  // namespace rp
