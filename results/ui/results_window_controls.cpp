// ResultsWindow's controls at their designed places.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "results/ui/results_window.h"
#include "results/ui/results_window_texts.h"
#include "widgets/classic_controls.h"
#include "widgets/fonts.h"

namespace rp {

namespace {

using classic::twipsPoint;

const QColor kCaptionColour(224, 224, 224);
const QColor kWhite(255, 255, 255);
const QColor kHeadingColour(192, 192, 192);
const QColor kBarCaptionColour(128, 128, 128);
const QColor kAccuracyColour(192, 0, 0);
const QColor kKeyRed(255, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kFrameColour(255, 128, 128);

constexpr double kCaptionPoints = 11.25;
constexpr int kCaptionStretch = 90;
constexpr double kHeavyPoints = 9.75;
constexpr int kBoxWidth = 855;
constexpr int kBoxHeight = 285;

QString u8(const char* text) { return QString::fromUtf8(text); }

// The captions' face is fixed-pitch where the designed one was proportional; narrowed a little,
// the captions fit their designed widths.
QFont captionFont() {
    QFont font = fonts::pop(kCaptionPoints);
    font.setStretch(kCaptionStretch);
    return font;
}

QLineEdit* makeValueBox(QWidget* parent, const char* name, int left, int top) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Disabled, yet the figures must read well: dark text on a pale box.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(32, 32, 32));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(236, 236, 236));
    box->setPalette(palette);
    box->setAlignment(Qt::AlignCenter);
    box->setReadOnly(true);
    box->setEnabled(false);
    box->setGeometry(twipsRect(left, top, kBoxWidth, kBoxHeight));
    return box;
}

}  // namespace

void ResultsWindow::buildControls() {
    const QFont caption = captionFont();

    // Graphics first: the labels and boxes lie above them.
    classic::makeOutline(this, "Shape1", twipsRect(120, 120, 9255, 5655), kFrameColour);
    classic::makeLine(this, "Line6", {4920, 720}, {4920, 1800}, kWhite);
    classic::makeLine(this, "Line7", {4920, 1800}, {8640, 1800}, kWhite);
    classic::makeLine(this, "Line8", {8640, 600}, {8640, 1800}, kWhite);
    classic::makeLine(this, "Line9", {6600, 600}, {8640, 600}, kWhite);
    classic::makeFilledRect(this, "Shape2", twipsRect(480, 3480, 8535, 495), QColor(0, 0, 0));
    shape3_ = classic::makeFilledRect(this, "Shape3", twipsRect(480, 3600, 15, 255), kWhite);
    const int gridLefts[] = {480, 9000, 4800, 2640, 6960};
    const char* gridNames[] = {"Line1", "Line2", "Line3", "Line4", "Line5"};
    for (int i = 0; i < 5; ++i) {
        classic::makeLine(this, gridNames[i], {gridLefts[i], 3240}, {gridLefts[i], 3960}, kWhite);
    }

    label1_ = classic::makeLabel(this, "Label1", QString(), QRect(twipsPoint(240, 240), QSize()),
                                 fonts::gothic(9), kWhite);

    struct Row {
        const char* captionName;
        const char* caption;
        QRect captionRect;
        const char* boxName;
        QPoint box;
        QLineEdit** field;
    };
    const Row rows[] = {
        {"Label2",
         texts::results_window::kAnsweredCaption,
         twipsRect(360, 480, 900, 225),
         "Text1",
         {3240, 480},
         &text1_},
        {"Label3",
         texts::results_window::kCorrectCaption,
         twipsRect(360, 840, 675, 225),
         "Text2",
         {3240, 840},
         &text2_},
        {"Label4",
         texts::results_window::kWrongCaption,
         twipsRect(360, 1200, 900, 225),
         "Text3",
         {3240, 1200},
         &text3_},
        {"Label8",
         texts::results_window::kLengthMismatchCaption,
         twipsRect(360, 1560, 1260, 225),
         "Text5",
         {3240, 1560},
         &text5_},
        {"Label5",
         texts::results_window::kAverageTimeCaption,
         twipsRect(360, 1920, 1350, 225),
         "Text4",
         {3240, 1920},
         &text4_},
        {"Label9",
         texts::results_window::kScoreCaption,
         twipsRect(360, 2280, 570, 225),
         "Text6",
         {3240, 2280},
         &text6_},
        {"Label17",
         texts::results_window::kDigitsCaption,
         twipsRect(5520, 720, 1440, 225),
         "Text7",
         {7080, 720},
         &text7_},
        {"Label18",
         texts::results_window::kLettersCaption,
         twipsRect(5520, 1080, 1440, 225),
         "Text8",
         {7080, 1080},
         &text8_},
        {"Label19",
         texts::results_window::kMixedCaption,
         twipsRect(5520, 1440, 990, 225),
         "Text9",
         {7080, 1440},
         &text9_},
    };
    for (const Row& row : rows) {
        classic::makeLabel(this, row.captionName, u8(row.caption), row.captionRect, caption,
                           kCaptionColour);
        *row.field = makeValueBox(this, row.boxName, row.box.x(), row.box.y());
    }
    classic::makeLabel(this, "Label20", u8(texts::results_window::kPerModeHeading),
                       twipsRect(4920, 480, 1665, 225), caption, kHeadingColour);

    classic::makeLabel(this, "Label6", u8(texts::results_window::kAccuracyCaption),
                       twipsRect(360, 3000, 675, 225), caption, kCaptionColour);
    const int scaleLefts[] = {360, 2400, 4560, 6720, 8640};
    const char* scaleNames[] = {"Label10", "Label11", "Label12", "Label13", "Label14"};
    const char* scaleTexts[] = {"0", "25", "50", "75", "100"};
    for (int i = 0; i < 5; ++i) {
        classic::makeLabel(this, scaleNames[i], u8(scaleTexts[i]),
                           QRect(twipsPoint(scaleLefts[i], 3240), QSize()), caption, kWhite);
    }
    classic::makeLabel(this, "Label15", u8(texts::results_window::kAccuracyCaption),
                       twipsRect(480, 3600, 675, 225), caption, kBarCaptionColour);
    label16_ =
        classic::makeLabel(this, "Label16", QString(), QRect(twipsPoint(2160, 3600), QSize()),
                           fonts::heavy(kHeavyPoints), kAccuracyColour);

    text10_ = new QLineEdit(u8(texts::results_window::kCommentInitial), this);
    text10_->setObjectName(QStringLiteral("Text10"));
    text10_->setFont(fonts::gothic(8.25));
    text10_->setGeometry(twipsRect(1200, 4200, 6735, 285));
    text10_->hide();

    command2_ = new QPushButton(u8(texts::results_window::kPrintButton), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setAutoDefault(false);
    command2_->setGeometry(twipsRect(6360, 4680, 1335, 255));
    command1_ = new QPushButton(u8(texts::results_window::kCloseButton), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setDefault(true);
    command1_->setGeometry(twipsRect(7800, 4680, 1335, 255));

    // The maker's name in see-through letters: red on dark blue inside a red box, and red is the
    // window's transparency key.
    auto* picture1 =
        classic::makeFilledRect(this, "Picture1", twipsRect(5040, 5160, 4215, 495), kKeyRed);
    auto* text11 = new QLineEdit(u8(texts::results_window::kMakerName), picture1);
    text11->setObjectName(QStringLiteral("Text11"));
    text11->setReadOnly(true);
    text11->setFrame(false);
    text11->setAlignment(Qt::AlignCenter);
    text11->setFocusPolicy(Qt::NoFocus);
    text11->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Letters without smoothed edges are pure red throughout, so they are see-through whole.
    QFont nameFont = fonts::heavy(kHeavyPoints);
    nameFont.setStyleStrategy(QFont::NoAntialias);
    text11->setFont(nameFont);
    QPalette namePalette = text11->palette();
    namePalette.setColor(QPalette::Base, kNavy);
    namePalette.setColor(QPalette::Text, kKeyRed);
    text11->setPalette(namePalette);
    text11->setGeometry(twipsRect(600, 120, 3015, 285));

    label21_ = classic::makeLabel(this, "Label21", QString(), QRect(twipsPoint(480, 5160), QSize()),
                                  fonts::heavy(kHeavyPoints), kWhite);
}

}  // namespace rp
