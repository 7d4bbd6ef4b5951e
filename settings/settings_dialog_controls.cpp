// SettingsDialog's controls at their designed places.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/qt_text.h"
#include "settings/settings_dialog.h"
#include "settings/settings_dialog_texts.h"
#include "widgets/classic_controls.h"
#include "widgets/fonts.h"
#include "widgets/help_texts.h"
#include "widgets/hover_help.h"

namespace rp {

namespace {

const QColor kText(255, 255, 255);
const QColor kControlFace(212, 208, 200);
const QColor kControlText(0, 0, 0);
const QColor kSeparator(128, 255, 255);

constexpr double kCaptionPoints = 11.25;
constexpr double kControlPoints = 9.75;

QString tr8(const char* text) { return QString::fromUtf8(text); }

template <class Button>
Button* makeChoice(QWidget* parent, const char* name, const char* text, const QRect& rect) {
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
    box->setMaxLength(maxLength);
    // Only half-width characters are typed here: no input method.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->setGeometry(rect);
    return box;
}

}  // namespace

void SettingsDialog::buildControls() {
    const QFont caption = fonts::pop(kCaptionPoints);
    const QFont plain = fonts::gothic(kControlPoints);

    classic::makeLabel(this, "Label1", tr8(texts::settings_dialog::kDigitCountCaption),
                       twipsRect(240, 600, 480, 225), caption, kText);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setFont(plain);
    combo1_->setEditable(true);
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    for (int n = 1; n <= 30; ++n) {
        combo1_->addItem(QString::number(n));
    }
    combo1_->setCurrentIndex(4);  // "5"
    combo1_->setGeometry(twipsRect(1200, 600, 855, 300));

    classic::makeLabel(this, "Label2", tr8(texts::settings_dialog::kDisplayTimeCaption),
                       twipsRect(240, 960, 960, 225), caption, kText);
    text2_ = makeBox(this, "Text2", "2", 5, twipsRect(1200, 960, 855, 285));

    classic::makeLabel(this, "Label4", tr8(texts::settings_dialog::kModeHeading),
                       twipsRect(2400, 360, 1200, 225), caption, kText);
    option1_ = makeChoice<QRadioButton>(this, "Option1", texts::settings_dialog::kDigitsOption,
                                        twipsRect(2640, 600, 2055, 255));
    option2_ = makeChoice<QRadioButton>(this, "Option2", texts::settings_dialog::kLettersOption,
                                        twipsRect(2640, 840, 2055, 255));
    option3_ = makeChoice<QRadioButton>(this, "Option3", texts::settings_dialog::kMixedOption,
                                        twipsRect(2640, 1080, 2055, 255));
    option1_->setChecked(true);

    classic::makeLabel(this, "Label7", tr8(texts::settings_dialog::kSubModeHeading),
                       twipsRect(2400, 1440, 1680, 225), caption, kText);
    check4_ = makeChoice<QCheckBox>(this, "Check4", texts::settings_dialog::kReverseBox,
                                    twipsRect(2640, 1680, 2055, 255));

    classic::makeLine(this, "Line1", {120, 2280}, {5040, 2280}, kSeparator);
    classic::makeLabel(this, "Label5", tr8(texts::settings_dialog::kDetailHeading),
                       twipsRect(360, 2400, 780, 195), plain, kText);
    check1_ = makeChoice<QCheckBox>(this, "Check1", texts::settings_dialog::kRemainingDigitsBox,
                                    twipsRect(480, 2640, 4215, 255));
    check2_ = makeChoice<QCheckBox>(this, "Check2", texts::settings_dialog::kRemainingTimeBox,
                                    twipsRect(480, 2880, 4215, 255));
    check3_ = makeChoice<QCheckBox>(this, "Check3", texts::settings_dialog::kSeriesBox,
                                    twipsRect(480, 3120, 4215, 255));
    check1_->setChecked(true);
    check2_->setChecked(true);

    text3_ = makeBox(this, "Text3", texts::settings_dialog::kSeriesLengthInitial, 3,
                     twipsRect(1080, 3360, 495, 285));
    label6_ = classic::makeLabel(this, "Label6", tr8(texts::settings_dialog::kSeriesCaption),
                                 twipsRect(1680, 3480, 2460, 180), plain, kText);
    text3_->hide();
    label6_->hide();

    classic::makeOutline(this, "Shape1", twipsRect(240, 3840, 4695, 735), kText);
    label3_ = classic::makeLabel(this, "Label3", QString(), twipsRect(480, 3960, 4125, 555), plain,
                                 kText);
    label3_->setWordWrap(true);
    label3_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    command1_ = new QPushButton(tr8(texts::settings_dialog::kOk), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setFont(plain);
    command1_->setDefault(true);
    command1_->setGeometry(twipsRect(2040, 4680, 1095, 255));
}

void SettingsDialog::explainControls(HelpSink& help) {
    hoverHelp_ = new HoverHelp(help, this);
    hoverHelp_->explainOnFocus(combo1_, HelpId::DigitCount);
    hoverHelp_->explain(check1_, HelpId::ShowRemainingDigits);
    hoverHelp_->explain(check2_, HelpId::ShowRemainingTime);
    hoverHelp_->explain(check3_, HelpId::SeriesBox);
    hoverHelp_->explain(check4_, HelpId::ReverseBox);
    hoverHelp_->explain(option1_, HelpId::DigitsOption);
    hoverHelp_->explain(option2_, HelpId::LettersOption);
    hoverHelp_->explain(option3_, HelpId::MixedOption);
    hoverHelp_->explain(text2_, HelpId::DisplayTime);
    hoverHelp_->explain(text3_, HelpId::SeriesLength);
}

}  // namespace rp
