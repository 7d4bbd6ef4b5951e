/*
 * Sets up the main window's hover help: it makes a HoverHelp owned by the window and gives each
 * listed control of the client area one of three roles. A control either explains its HelpId while
 * the pointer is over it, clears the help text (the bare client and the design pictures), or is
 * muted and leaves the text as it is. The digits box also explains its id when it takes the focus.
 * It reads the widget pointers in w_, so it must run after buildMainWindowWidgets has filled them.
 */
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
    // The lambda reads hover_ on each call, after it has been set.
    const auto explain = [this](QWidget* widget, HelpId id) { hover_->explain(widget, id); };
    // The bare background and the design pictures beneath every control clear the text.
    hover_->clearOn(client_);
    for (QLabel* image : w_.backgrounds) {
        hover_->clearOn(image);
    }
    hover_->explainOnFocus(w_.digitCountBox, HelpId::DigitCount);
    for (QLabel* caption :
         {w_.digitCountCaption, w_.scoreCaption, w_.elapsedCaption, w_.remainingProblemsCaption}) {
        explain(caption, HelpId::DigitCount);
    }
    explain(w_.startButton, HelpId::StartButton);
    explain(w_.checkButton, HelpId::CheckButton);
    explain(w_.clearButton, HelpId::ClearButton);
    explain(w_.resultsButton, HelpId::ResultsButton);
    explain(w_.defaultsButton, HelpId::DefaultsButton);
    explain(w_.showRemainingDigitsBox, HelpId::ShowRemainingDigits);
    explain(w_.showRemainingTimeBox, HelpId::ShowRemainingTime);
    explain(w_.accuracyCaption, HelpId::Accuracy);
    explain(w_.answeredCaption, HelpId::AnsweredCount);
    explain(w_.correctCaption, HelpId::CorrectCount);
    explain(w_.wrongCaption, HelpId::WrongCount);
    explain(w_.problemDisplay, HelpId::ProblemDisplay);
    explain(w_.seriesModeIndicator, HelpId::SeriesModeIndicator);
    explain(w_.reverseModeIndicator, HelpId::ReverseModeIndicator);
    explain(w_.displayTimeCaption, HelpId::DisplayTime);
    explain(w_.charModeIndicator, HelpId::CharModeIndicator);
    explain(w_.answerBox, HelpId::AnswerBox);
    // Controls without an explanation leave the text as it is.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             w_.settingsTitle, w_.digitCountBox, w_.displayTimeBox, w_.verdict, w_.wrongMark,
             w_.inertButton, w_.score, w_.elapsedTime, w_.remainingProblems, w_.pauseNotice,
             w_.countdown, w_.correctCount, w_.wrongCount, w_.answeredCount, w_.accuracy,
             w_.statusLine}) {
        hover_->mute(widget);
    }
    // The gauge's scale marks are muted too, so passing over them keeps the text of the last
    // control explained.
    for (QLabel* mark : w_.scaleMarks) {
        hover_->mute(mark);
    }
}

}  // namespace rp
