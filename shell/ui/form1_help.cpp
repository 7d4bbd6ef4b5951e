/*
 * Registers Form1's hover explanations with a HoverHelp that writes to the help window.
 * Backgrounds clear the text, each explained control gets its text from helpText, and the rest are
 * muted so moves over them keep the current text. It has to run after the controls exist, because
 * registration installs filters on the children present at that moment and copies entries to them.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shell/help_texts.h"
#include "shell/ui/controls.h"
#include "shell/ui/form1.h"
#include "shell/ui/help_window_controller.h"
#include "shell/ui/hover_help.h"
#include "shell/ui/qt_text.h"

namespace rp {

void Form1::wireHoverHelp() {
    hover_ = new HoverHelp(services_.help, this);
    const auto explain = [this](QWidget* widget, HelpId id) {
        // The text is looked up once, at registration; later moves reuse the stored QString.
        hover_->explain(widget, toQString(helpText(id)));
    };
    // The bare background and the design pictures beneath every control clear the text.
    hover_->clearOn(client_);
    for (QLabel* image : w_.images) {
        hover_->clearOn(image);
    }
    // combo1 is also muted below, but focus and moves use separate tables, so gaining the focus
    // still writes H1 while moving over it changes nothing.
    hover_->explainOnFocus(w_.combo1, toQString(helpText(HelpId::H1)));
    // These four captions share the combo box's explanation.
    for (QLabel* caption : {w_.label1_0, w_.label1_2, w_.label1_3, w_.label1_4}) {
        explain(caption, HelpId::H1);
    }
    explain(w_.command1, HelpId::H2);
    explain(w_.command2, HelpId::H3);
    explain(w_.command3, HelpId::H4);
    explain(w_.command4, HelpId::H5);
    explain(w_.command5, HelpId::H6);
    explain(w_.check1, HelpId::H7);
    explain(w_.check2, HelpId::H8);
    explain(w_.label15, HelpId::H9);
    explain(w_.label19, HelpId::H10);
    explain(w_.label3, HelpId::H11);
    explain(w_.label4, HelpId::H12);
    explain(w_.label2, HelpId::H13);
    explain(w_.label38, HelpId::H14);
    explain(w_.label41, HelpId::H15);
    explain(w_.label43_1, HelpId::H16);
    explain(w_.label8, HelpId::H17);
    explain(w_.text3, HelpId::H18);
    // Controls without an explanation leave the text as it is.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             w_.label7, w_.combo1, w_.text2, w_.label6, w_.label17, w_.command6, w_.label18,
             w_.label20, w_.label32, w_.label37, w_.label28, w_.text4, w_.text5, w_.text6,
             w_.label16, w_.label9}) {
        // Muting also covers a widget's children and stops the move from propagating, so the
        // background beneath never receives it and never clears the text.
        hover_->mute(widget);
    }
    // The scale marks are muted too, so moving across the scale keeps the last explanation.
    for (QLabel* mark : w_.scale) {
        hover_->mute(mark);
    }
}

}  // namespace rp
