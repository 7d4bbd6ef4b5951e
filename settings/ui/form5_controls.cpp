// Form5's controls at their designed places.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "settings/ui/form5.h"
#include "settings/ui/form5_texts.h"
#include "shell/help_texts.h"
#include "shell/ui/classic_controls.h"
#include "shell/ui/fonts.h"
#include "shell/ui/hover_help.h"
#include "shell/ui/qt_text.h"

namespace rp {

namespace {

// White for captions, the heading and the message frame and its text over the window's background.
const QColor kText(255, 255, 255);
const QColor kControlFace(212, 208, 200);
const QColor kControlText(0, 0, 0);
const QColor kSeparator(128, 255, 255);

constexpr double kCaptionPoints = 11.25;
constexpr double kControlPoints = 9.75;

// The texts are UTF-8, so they are read as UTF-8; fromLatin1 would garble their non-ASCII
// characters.
QString tr8(const char* text) { return QString::fromUtf8(text); }

template <class Button>
Button* makeChoice(QWidget* parent, const char* name, const char* text, const QRect& rect) {
    // Gives a check box or option button the designed face: grey in the Window role, filled behind
    // it by autoFill, and black in both text roles so the caption reads on the grey.
    auto* button = new Button(tr8(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(fonts::gothic(kControlPoints));
    QPalette palette = button->palette();
    palette.setColor(QPalette::Window, kControlFace);
    palette.setColor(QPalette::WindowText, kControlText);
    palette.setColor(QPalette::ButtonText, kControlText);
    button->setPalette(palette);
    button->setAutoFillBackground(true);
    button->setGeometry(rect);
    return button;
}

QLineEdit* makeBox(QWidget* parent, const char* name, const char* text, int maxLength,
                   const QRect& rect) {
    auto* box = new QLineEdit(tr8(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFont(fonts::gothic(kControlPoints));
    // The text is passed to the constructor first, so a starting text longer than maxLength would
    // be cut.
    box->setMaxLength(maxLength);
    // Only half-width characters are typed here: no input method.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->setGeometry(rect);
    return box;
}

}  // namespace

// Every rectangle goes through twipsRect, so each {left, top, width, height} here is in twips.
void Form5::buildControls() {
    const QFont caption = fonts::pop(kCaptionPoints);
    const QFont plain = fonts::gothic(kControlPoints);

    classic::makeLabel(this, "Label1", tr8(form5::kDigitCountCaption),
                       twipsRect(240, 600, 480, 225), caption, kText);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setFont(plain);
    combo1_->setEditable(true);
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    // Editable with NoInsert: any count can be typed, but the list keeps only 1 to 30.
    for (int n = 1; n <= 30; ++n) {
        combo1_->addItem(QString::number(n));
    }
    // The items start at "1", so index 4 is the fifth item.
    combo1_->setCurrentIndex(4);  // "5"
    combo1_->setGeometry(twipsRect(1200, 600, 855, 300));

    classic::makeLabel(this, "Label2", tr8(form5::kDisplayTimeCaption),
                       twipsRect(240, 960, 960, 225), caption, kText);
    // The display time starts at "2" and takes at most 5 characters.
    text2_ = makeBox(this, "Text2", "2", 5, twipsRect(1200, 960, 855, 285));

    classic::makeLabel(this, "Label4", tr8(form5::kModeHeading), twipsRect(2400, 360, 1200, 225),
                       caption, kText);
    // The three options share one parent, so Qt's auto-exclusive option buttons let only one be
    // checked; Option1 is checked first.
    option1_ = makeChoice<QRadioButton>(this, "Option1", form5::kDigitsOption,
                                        twipsRect(2640, 600, 2055, 255));
    option2_ = makeChoice<QRadioButton>(this, "Option2", form5::kLettersOption,
                                        twipsRect(2640, 840, 2055, 255));
    option3_ = makeChoice<QRadioButton>(this, "Option3", form5::kMixedOption,
                                        twipsRect(2640, 1080, 2055, 255));
    option1_->setChecked(true);

    classic::makeLabel(this, "Label7", tr8(form5::kSubModeHeading),
                       twipsRect(2400, 1440, 1680, 225), caption, kText);
    // The reverse box starts unticked.
    check4_ =
        makeChoice<QCheckBox>(this, "Check4", form5::kReverseBox, twipsRect(2640, 1680, 2055, 255));

    classic::makeLine(this, "Line1", {120, 2280}, {5040, 2280}, kSeparator);
    classic::makeLabel(this, "Label5", tr8(form5::kDetailHeading), twipsRect(360, 2400, 780, 195),
                       plain, kText);
    check1_ = makeChoice<QCheckBox>(this, "Check1", form5::kRemainingDigitsBox,
                                    twipsRect(480, 2640, 4215, 255));
    check2_ = makeChoice<QCheckBox>(this, "Check2", form5::kRemainingTimeBox,
                                    twipsRect(480, 2880, 4215, 255));
    check3_ =
        makeChoice<QCheckBox>(this, "Check3", form5::kSeriesBox, twipsRect(480, 3120, 4215, 255));
    // Both typing aids start ticked.
    check1_->setChecked(true);
    check2_->setChecked(true);

    // The series length takes at most 3 characters and stays hidden, with its caption, until it is
    // shown again.
    text3_ =
        makeBox(this, "Text3", form5::kSeriesLengthInitial, 3, twipsRect(1080, 3360, 495, 285));
    label6_ = classic::makeLabel(this, "Label6", tr8(form5::kSeriesCaption),
                                 twipsRect(1680, 3480, 2460, 180), plain, kText);
    text3_->hide();
    label6_->hide();

    classic::makeOutline(this, "Shape1", twipsRect(240, 3840, 4695, 735), kText);
    label3_ = classic::makeLabel(this, "Label3", QString(), twipsRect(480, 3960, 4125, 555), plain,
                                 kText);
    label3_->setWordWrap(true);
    // Top-left alignment, so a short answer starts at the frame's corner rather than at its
    // vertical middle.
    label3_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    command1_ = new QPushButton(tr8(form5::kOk), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setFont(plain);
    // The only push button is made the default one.
    command1_->setDefault(true);
    command1_->setGeometry(twipsRect(2040, 4680, 1095, 255));
}

void Form5::explainControls(HelpSink& help) {
    hoverHelp_ = new HoverHelp(help, this);
    // Each help text is looked up by its id and handed to HoverHelp as a QString.
    const auto text = [](HelpId id) { return toQString(helpText(id)); };
    // The digit count is explained when it gets the focus; the other controls are explained on
    // hover.
    hoverHelp_->explainOnFocus(combo1_, text(HelpId::H1));
    hoverHelp_->explain(check1_, text(HelpId::H7));
    hoverHelp_->explain(check2_, text(HelpId::H8));
    hoverHelp_->explain(check3_, text(HelpId::H19));
    hoverHelp_->explain(check4_, text(HelpId::H20));
    hoverHelp_->explain(option1_, text(HelpId::H21));
    hoverHelp_->explain(option2_, text(HelpId::H22));
    hoverHelp_->explain(option3_, text(HelpId::H23));
    hoverHelp_->explain(text2_, text(HelpId::H16));
    hoverHelp_->explain(text3_, text(HelpId::H24));
}

}  // namespace rp
