// SettingsDialog's controls at their designed places.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/qt_text.h"
#include "settings/settings_dialog.h"
#include "settings/settings_dialog_names.h"
#include "settings/settings_dialog_texts.h"
#include "widgets/designed_controls.h"
#include "widgets/fonts.h"
#include "widgets/help_texts.h"
#include "widgets/hover_help.h"

namespace rp {

namespace {

using designed::Overflow;

// White, for captions, headings, the message frame and its text drawn over the dark background
// picture.
const QColor kText(255, 255, 255);
// Grey face painted behind every check box and option button.
const QColor kControlFace(212, 208, 200);
const QColor kControlText(0, 0, 0);
// Colour of the line that separates the mode settings from the typing aids.
const QColor kSeparator(128, 255, 255);

// Headings and captions use the larger pop font; controls and the smaller labels use the gothic
// size below.
constexpr double kCaptionPoints = 11.25;
constexpr double kControlPoints = 9.75;

// Check boxes and option buttons are filled (with the desktop's button colour) over the dark
// picture. Their Window colour is the designed face: Fusion draws the indicators' outlines from it.
template <class Choice>
Choice* onFace(Choice* choice) {
    designed::setColours(choice, kControlText);
    QPalette palette = choice->palette();
    palette.setColor(QPalette::Window, kControlFace);
    choice->setPalette(palette);
    // Without autofill the Window colour would not be painted, and the dark picture would show
    // behind the black text.
    choice->setAutoFillBackground(true);
    return choice;
}

// Only half-width characters are typed into the number boxes: no input method.
QLineEdit* numberBox(QLineEdit* box, std::string_view text, int maxLength) {
    // The text is set before maxLength, so a longer starting text would be cut; the display time
    // allows 5 characters and the series length 3.
    box->setText(toQString(text));
    box->setMaxLength(maxLength);
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    return box;
}

}  // namespace

// Rectangles are {left, top, width, height} in twips, turned into pixels by the designed helpers;
// the names and texts come from the two headers.
void SettingsDialog::buildControls() {
    namespace names = names::settings_dialog;
    namespace texts = texts::settings_dialog;
    const QFont caption = fonts::pop(kCaptionPoints);
    const QFont plain = fonts::gothic(kControlPoints);

    designed::label(this, names::kDigitCountCaption, texts::kDigitCountCaption,
                    {240, 600, 480, 225}, caption, kText, Overflow::Grow);
    // Editable so a count can be typed, while NoInsert keeps typed values out of the list, which
    // holds 1 to 30.
    digitCountBox_ = designed::named(new QComboBox(this), names::kDigitCountBox);
    digitCountBox_->setFont(plain);
    digitCountBox_->setEditable(true);
    digitCountBox_->setInsertPolicy(QComboBox::NoInsert);
    for (int n = 1; n <= 30; ++n) {
        digitCountBox_->addItem(QString::number(n));
    }
    // The items start at "1", so index 4 is the fifth item.
    digitCountBox_->setCurrentIndex(4);  // "5"
    digitCountBox_->setGeometry(designed::Twips{1200, 600, 855, 300}.pixels());

    designed::label(this, names::kDisplayTimeCaption, texts::kDisplayTimeCaption,
                    {240, 960, 960, 225}, caption, kText, Overflow::Grow);
    displayTimeBox_ =
        numberBox(designed::textBox(this, names::kDisplayTimeBox, {1200, 960, 855, 285}, plain),
                  texts::kDisplayTimeInitial, 5);

    designed::label(this, names::kModeHeading, texts::kModeHeading, {2400, 360, 1200, 225}, caption,
                    kText, Overflow::Grow);
    // The three options share one parent, so Qt's auto-exclusive option buttons let only one be
    // checked; the digits option is checked first.
    digitsOption_ = onFace(designed::radioButton(this, names::kDigitsOption, texts::kDigitsOption,
                                                 {2640, 600, 2055, 255}, plain));
    lettersOption_ = onFace(designed::radioButton(
        this, names::kLettersOption, texts::kLettersOption, {2640, 840, 2055, 255}, plain));
    mixedOption_ = onFace(designed::radioButton(this, names::kMixedOption, texts::kMixedOption,
                                                {2640, 1080, 2055, 255}, plain));
    digitsOption_->setChecked(true);

    designed::label(this, names::kSubModeHeading, texts::kSubModeHeading, {2400, 1440, 1680, 225},
                    caption, kText, Overflow::Grow);
    // The box starts unticked here; the constructor then sets it from the state.
    reverseBox_ = onFace(designed::checkBox(this, names::kReverseBox, texts::kReverseBox,
                                            {2640, 1680, 2055, 255}, plain));

    designed::line(this, names::kSeparator, {120, 2280}, {5040, 2280}, kSeparator);
    designed::label(this, names::kDetailHeading, texts::kDetailHeading, {360, 2400, 780, 195},
                    plain, kText, Overflow::Grow);
    remainingDigitsBox_ =
        onFace(designed::checkBox(this, names::kRemainingDigitsBox, texts::kRemainingDigitsBox,
                                  {480, 2640, 4215, 255}, plain));
    remainingTimeBox_ = onFace(designed::checkBox(
        this, names::kRemainingTimeBox, texts::kRemainingTimeBox, {480, 2880, 4215, 255}, plain));
    seriesBox_ = onFace(designed::checkBox(this, names::kSeriesBox, texts::kSeriesBox,
                                           {480, 3120, 4215, 255}, plain));
    // Both aids start ticked here; refresh replaces them from the state each time the window is
    // activated.
    remainingDigitsBox_->setChecked(true);
    remainingTimeBox_->setChecked(true);

    seriesLengthBox_ =
        numberBox(designed::textBox(this, names::kSeriesLengthBox, {1080, 3360, 495, 285}, plain),
                  texts::kSeriesLengthInitial, 3);
    seriesLengthCaption_ =
        designed::label(this, names::kSeriesLengthCaption, texts::kSeriesLengthCaption,
                        {1680, 3480, 2460, 180}, plain, kText, Overflow::Grow);
    // Hidden until the series box is ticked, through showSeriesLength.
    seriesLengthBox_->hide();
    seriesLengthCaption_->hide();

    designed::outline(this, names::kMessageFrame, {240, 3840, 4695, 735}, kText);
    messageLabel_ = designed::label(this, names::kMessageLabel, {}, {480, 3960, 4125, 555}, plain,
                                    kText, Overflow::Grow);
    // OK answers can be longer than one line, so they wrap inside the framed area.
    messageLabel_->setWordWrap(true);

    okButton_ =
        designed::button(this, names::kOkButton, texts::kOk, {2040, 4680, 1095, 255}, plain);
    // The only push button is the default one, so Enter in any box presses it. Screen readers
    // read its caption without the mnemonic mark.
    okButton_->setAutoDefault(true);
    okButton_->setDefault(true);
    okButton_->setAccessibleName(QString());
}

void SettingsDialog::explainControls(HelpSink& help) {
    // The digit count is explained on focus rather than on hover, which is why refresh leaves the
    // focus on it.
    hoverHelp_ = new HoverHelp(help, this);
    hoverHelp_->explainOnFocus(digitCountBox_, HelpId::DigitCount);
    hoverHelp_->explain(remainingDigitsBox_, HelpId::ShowRemainingDigits);
    hoverHelp_->explain(remainingTimeBox_, HelpId::ShowRemainingTime);
    hoverHelp_->explain(seriesBox_, HelpId::SeriesBox);
    hoverHelp_->explain(reverseBox_, HelpId::ReverseBox);
    hoverHelp_->explain(digitsOption_, HelpId::DigitsOption);
    hoverHelp_->explain(lettersOption_, HelpId::LettersOption);
    hoverHelp_->explain(mixedOption_, HelpId::MixedOption);
    hoverHelp_->explain(displayTimeBox_, HelpId::DisplayTime);
    hoverHelp_->explain(seriesLengthBox_, HelpId::SeriesLength);
}

}  // namespace rp
