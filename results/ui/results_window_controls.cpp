// ResultsWindow's controls at their designed places.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string_view>

#include "platform/qt/qt_text.h"
#include "results/ui/results_window.h"
#include "results/ui/results_window_names.h"
#include "results/ui/results_window_texts.h"
#include "widgets/designed_controls.h"
#include "widgets/fonts.h"

namespace rp {

namespace {

namespace name = names::results_window;
namespace text = texts::results_window;

const QColor kCaptionColour(224, 224, 224);
const QColor kWhite(255, 255, 255);
const QColor kHeadingColour(192, 192, 192);
const QColor kBarCaptionColour(128, 128, 128);
const QColor kAccuracyColour(192, 0, 0);
// Pure red is the window's transparency key: whatever is painted exactly in this colour becomes
// see-through once the mask is applied.
const QColor kKeyRed(255, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kFrameColour(255, 128, 128);

constexpr double kCaptionPoints = 11.25;
constexpr int kCaptionStretch = 90;
constexpr double kHeavyPoints = 9.75;
// The size every figure box shares, in the same twips as the places below.
constexpr int kBoxWidth = 855;
constexpr int kBoxHeight = 285;
// The tick lines run from 3240 to 3960. This crosses the accuracy track, which spans 3480 to 3975,
// from above it to just short of its bottom.
constexpr int kScaleTop = 3240;
constexpr int kScaleBottom = 3960;

// The captions' face is fixed-pitch where the designed one was proportional; narrowed a little,
// the captions fit their designed widths.
QFont captionFont() {
    // The stretch factor 90 narrows the glyphs to 90% of their normal width.
    QFont font = fonts::pop(kCaptionPoints);
    font.setStretch(kCaptionStretch);
    return font;
}

// A figure box is disabled, yet its figure must read well: dark text on a pale box.
void showAsFigure(QLineEdit* box) {
    QPalette palette = box->palette();
    // The colours go into the Disabled group because the box is disabled below. Without them the
    // style's greyed disabled text would show.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(32, 32, 32));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(236, 236, 236));
    box->setPalette(palette);
    box->setAlignment(Qt::AlignCenter);
    // Read-only and disabled, the box can be neither edited nor focused. refresh() can still set
    // its text.
    box->setReadOnly(true);
    box->setEnabled(false);
}

// The maker's name in see-through letters: red on dark blue, and red is the window's
// transparency key. It is a picture, not a control: no frame, no focus, no mouse.
void showAsKeyedName(QLineEdit* box) {
    box->setReadOnly(true);
    box->setFrame(false);
    box->setAlignment(Qt::AlignCenter);
    box->setFocusPolicy(Qt::NoFocus);
    // Clicks pass through to whatever lies beneath, so the name never takes the mouse.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = box->palette();
    // Only the letters carry the key colour. The navy base keeps the box itself opaque, while the
    // red box around it is a separate control.
    palette.setColor(QPalette::Base, kNavy);
    palette.setColor(QPalette::Text, kKeyRed);
    box->setPalette(palette);
}

}  // namespace

// Creates every control in stacking order and stores the pointers that refresh() fills. The
// constructor calls it before connecting the buttons, so closeButton_ and printButton_ must be set
// by the time it returns.
void ResultsWindow::buildControls() {
    using designed::Overflow;
    const QFont captionFace = captionFont();
    const QFont heavy = fonts::heavy(kHeavyPoints);

    // Graphics first: the labels and boxes lie above them.
    designed::outline(this, name::kPageFrame, {120, 120, 9255, 5655}, kFrameColour);
    // Four lines frame the per-mode figures. The top line starts at 6600, just past the per-mode
    // heading, which spans 4920 to 6585.
    designed::line(this, name::kPerModeLeftLine, {4920, 720}, {4920, 1800}, kWhite);
    designed::line(this, name::kPerModeBottomLine, {4920, 1800}, {8640, 1800}, kWhite);
    designed::line(this, name::kPerModeRightLine, {8640, 600}, {8640, 1800}, kWhite);
    designed::line(this, name::kPerModeTopLine, {6600, 600}, {8640, 600}, kWhite);
    designed::filledRect(this, name::kAccuracyTrack, {480, 3480, 8535, 495}, QColor(0, 0, 0));
    // The bar is created 15 twips wide. refresh() resizes it to rate × 8535 ÷ 100 twips, which is
    // 6401.25 at 75%, so it grows rightwards from the track's left edge at 480.
    accuracyBar_ = designed::filledRect(this, name::kAccuracyBar, {480, 3600, 15, 255}, kWhite);
    struct ScaleLine {
        const char* objectName;
        int left;
    };
    // Each tick line is placed by its own left coordinate, so the order of the table does not
    // matter.
    const ScaleLine scaleLines[] = {
        {name::kScaleZeroLine, 480},           {name::kScaleFullLine, 9000},
        {name::kScaleHalfLine, 4800},          {name::kScaleQuarterLine, 2640},
        {name::kScaleThreeQuartersLine, 6960},
    };
    for (const ScaleLine& line : scaleLines) {
        designed::line(this, line.objectName, {line.left, kScaleTop}, {line.left, kScaleBottom},
                       kWhite);
    }

    // Given only a position and no text; refresh() writes the stamp and sizes the label after each
    // change.
    stampLabel_ =
        designed::label(this, name::kRefreshStamp, {}, {240, 240}, fonts::gothic(9), kWhite);

    struct Figure {
        const char* captionName;
        std::string_view caption;
        designed::Twips captionPlace;
        const char* boxName;
        int boxLeft;
        QLineEdit** box;
    };
    // The six overall figures sit in the left column, with boxes at 3240 and rows 360 twips apart.
    // The three per-mode counts sit at 7080, inside the white frame that ends at 8640.
    const Figure figures[] = {
        {.captionName = name::kAnsweredCaption,
         .caption = text::kAnsweredCaption,
         .captionPlace = {360, 480, 900, 225},
         .boxName = name::kAnsweredBox,
         .boxLeft = 3240,
         .box = &answeredBox_},
        {.captionName = name::kCorrectCaption,
         .caption = text::kCorrectCaption,
         .captionPlace = {360, 840, 675, 225},
         .boxName = name::kCorrectBox,
         .boxLeft = 3240,
         .box = &correctBox_},
        {.captionName = name::kWrongCaption,
         .caption = text::kWrongCaption,
         .captionPlace = {360, 1200, 900, 225},
         .boxName = name::kWrongBox,
         .boxLeft = 3240,
         .box = &wrongBox_},
        {.captionName = name::kLengthMismatchCaption,
         .caption = text::kLengthMismatchCaption,
         .captionPlace = {360, 1560, 1260, 225},
         .boxName = name::kLengthMismatchBox,
         .boxLeft = 3240,
         .box = &lengthMismatchBox_},
        {.captionName = name::kAverageTimeCaption,
         .caption = text::kAverageTimeCaption,
         .captionPlace = {360, 1920, 1350, 225},
         .boxName = name::kAverageTimeBox,
         .boxLeft = 3240,
         .box = &averageTimeBox_},
        {.captionName = name::kScoreCaption,
         .caption = text::kScoreCaption,
         .captionPlace = {360, 2280, 570, 225},
         .boxName = name::kScoreBox,
         .boxLeft = 3240,
         .box = &scoreBox_},
        {.captionName = name::kDigitsCaption,
         .caption = text::kDigitsCaption,
         .captionPlace = {5520, 720, 1440, 225},
         .boxName = name::kDigitsBox,
         .boxLeft = 7080,
         .box = &digitsBox_},
        {.captionName = name::kLettersCaption,
         .caption = text::kLettersCaption,
         .captionPlace = {5520, 1080, 1440, 225},
         .boxName = name::kLettersBox,
         .boxLeft = 7080,
         .box = &lettersBox_},
        {.captionName = name::kMixedCaption,
         .caption = text::kMixedCaption,
         .captionPlace = {5520, 1440, 990, 225},
         .boxName = name::kMixedBox,
         .boxLeft = 7080,
         .box = &mixedBox_},
    };
    // font() is the window's font, set to gothic 9 in the constructor before this runs. Each new
    // box is written through figure.box into the member it names, so refresh() can fill it later.
    for (const Figure& figure : figures) {
        designed::label(this, figure.captionName, figure.caption, figure.captionPlace, captionFace,
                        kCaptionColour, Overflow::Grow);
        // Each box stands on its caption's line.
        *figure.box = designed::textBox(
            this, figure.boxName, {figure.boxLeft, figure.captionPlace.top, kBoxWidth, kBoxHeight},
            font());
        showAsFigure(*figure.box);
    }
    designed::label(this, name::kPerModeHeading, text::kPerModeHeading, {4920, 480, 1665, 225},
                    captionFace, kHeadingColour, Overflow::Grow);

    designed::label(this, name::kAccuracyCaption, text::kAccuracyCaption, {360, 3000, 675, 225},
                    captionFace, kCaptionColour, Overflow::Grow);
    struct ScaleMark {
        const char* objectName;
        std::string_view caption;
        int left;
    };
    // Each mark label begins a little left of its tick line and shares the lines' top at 3240.
    const ScaleMark scaleMarks[] = {
        {name::kScaleZeroMark, text::kScaleZero, 360},
        {name::kScaleQuarterMark, text::kScaleQuarter, 2400},
        {name::kScaleHalfMark, text::kScaleHalf, 4560},
        {name::kScaleThreeQuartersMark, text::kScaleThreeQuarters, 6720},
        {name::kScaleFullMark, text::kScaleFull, 8640},
    };
    for (const ScaleMark& mark : scaleMarks) {
        designed::label(this, mark.objectName, mark.caption, {mark.left, kScaleTop}, captionFace,
                        kWhite);
    }
    // A second, grey caption with the accuracy text lies where the bar starts. Created after the
    // bar, it stacks above it, so the growing white bar does not cover it.
    designed::label(this, name::kAccuracyBarCaption, text::kAccuracyCaption, {480, 3600, 675, 225},
                    captionFace, kBarCaptionColour, Overflow::Grow);
    // Red, in the heavy face, to the right of the bar caption; refresh() puts the accuracy text
    // here.
    accuracyLabel_ =
        designed::label(this, name::kAccuracyText, {}, {2160, 3600}, heavy, kAccuracyColour);

    // Hidden at first, with its initial text already in place.
    commentLine_ =
        designed::textBox(this, name::kCommentLine, {1200, 4200, 6735, 285}, fonts::gothic(8.25));
    commentLine_->setText(toQString(text::kCommentInitial));
    commentLine_->hide();

    printButton_ = designed::button(this, name::kPrintButton, text::kPrintButton,
                                    {6360, 4680, 1335, 255}, font());
    closeButton_ = designed::button(this, name::kCloseButton, text::kCloseButton,
                                    {7800, 4680, 1335, 255}, font());
    // As the default button, Close is what Enter presses, so Enter closes the window instead of
    // printing.
    closeButton_->setDefault(true);

    // The maker's name inside a red box; both show the desktop behind the window.
    QWidget* nameBox =
        designed::filledRect(this, name::kMakerNameBox, {5040, 5160, 4215, 495}, kKeyRed);
    // Letters without smoothed edges are pure red throughout, so they are see-through whole.
    QFont nameFont = heavy;
    nameFont.setStyleStrategy(QFont::NoAntialias);
    // The red box is the parent, so {600, 120} is measured from that box's corner. The name sits
    // 600 twips in and 120 down, within the box's 4215×495 area.
    QLineEdit* maker =
        designed::textBox(nameBox, name::kMakerName, {600, 120, 3015, 285}, nameFont);
    maker->setText(toQString(text::kMakerName));
    showAsKeyedName(maker);

    // The label starts empty, at the same top as the red name box and to its left.
    printTitle_ = designed::label(this, name::kPrintTitle, {}, {480, 5160}, heavy, kWhite);

    // The labels that start empty are sized by adjustSize(), as after every change of their text.
    for (QLabel* empty : {stampLabel_, accuracyLabel_, printTitle_}) {
        // Each label is sized to its current empty text now, as refresh() does after every
        // setText.
        empty->adjustSize();
    }
}

}  // namespace rp
