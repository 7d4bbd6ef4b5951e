#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "main_window/help_window_controller.h"
#include "main_window/main_window.h"
#include "platform/qt/qt_text.h"
#include "widgets/controls.h"
#include "widgets/help_texts.h"
#include "widgets/hover_help.h"

namespace rp {

void MainWindow::wireHoverHelp() {
    hover_ = new HoverHelp(services_.help, this);
    const auto explain = [this](QWidget* widget, HelpId id) { hover_->explain(widget, id); };
    // The bare background and the design pictures beneath every control clear the text.
    hover_->clearOn(client_);
    for (QLabel* image : w_.images) {
        hover_->clearOn(image);
    }
    hover_->explainOnFocus(w_.combo1, HelpId::DigitCount);
    for (QLabel* caption : {w_.label1_0, w_.label1_2, w_.label1_3, w_.label1_4}) {
        explain(caption, HelpId::DigitCount);
    }
    explain(w_.command1, HelpId::StartButton);
    explain(w_.command2, HelpId::CheckButton);
    explain(w_.command3, HelpId::ClearButton);
    explain(w_.command4, HelpId::ResultsButton);
    explain(w_.command5, HelpId::DefaultsButton);
    explain(w_.check1, HelpId::ShowRemainingDigits);
    explain(w_.check2, HelpId::ShowRemainingTime);
    explain(w_.label15, HelpId::Accuracy);
    explain(w_.label19, HelpId::AnsweredCount);
    explain(w_.label3, HelpId::CorrectCount);
    explain(w_.label4, HelpId::WrongCount);
    explain(w_.label2, HelpId::ProblemDisplay);
    explain(w_.label38, HelpId::SeriesModeIndicator);
    explain(w_.label41, HelpId::ReverseModeIndicator);
    explain(w_.label43_1, HelpId::DisplayTime);
    explain(w_.label8, HelpId::CharModeIndicator);
    explain(w_.text3, HelpId::AnswerBox);
    // Controls without an explanation leave the text as it is.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             w_.label7, w_.combo1, w_.text2, w_.label6, w_.label17, w_.command6, w_.label18,
             w_.label20, w_.label32, w_.label37, w_.label28, w_.text4, w_.text5, w_.text6,
             w_.label16, w_.label9}) {
        hover_->mute(widget);
    }
    for (QLabel* mark : w_.scale) {
        hover_->mute(mark);
    }
}

}  // namespace rp
