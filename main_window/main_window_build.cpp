/*
 * Builds the controls of the main window's client area and returns them in a MainWindowWidgets,
 * which MainWindow keeps as w_. Each area has its own builder, and buildMainWindowWidgets runs
 * them in a fixed order: in Qt a later child of the same parent is drawn above an earlier one, so
 * the design pictures made first lie beneath the controls. Places are given as designed Twips
 * boxes that pixels() turns into pixel rectangles. Most controls start in their idle look: the
 * check and inert buttons, the answer box, both marks, the pause notice and the remaining-problem
 * counter start hidden.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "engine/texts.h"
#include "main_window/main_window_names.h"
#include "main_window/main_window_texts.h"
#include "main_window/main_window_widgets.h"
#include "platform/qt/qt_text.h"
#include "widgets/controls.h"
#include "widgets/designed_controls.h"
#include "widgets/fonts.h"
#include "widgets/program_art.h"

namespace rp {
namespace {

namespace name = names::main_window;
namespace t = texts::main_window;
using designed::named;
using designed::setColours;
using designed::Twips;

// Text colours of the captions, marks and counters; kYellow is shared by the two settings captions
// and the pause notice.
const QColor kYellow(252, 225, 71);
const QColor kRed(255, 0, 0);
const QColor kLightGrey(200, 200, 200);
const QColor kDarkRed(128, 0, 0);
const QColor kGrey(128, 128, 128);

// The window's labels centre their text vertically, as Qt's labels do by default: the captions'
// designed boxes are lower than the Japanese face's lines, which are then cut evenly at the top
// and bottom.
template <class Label>
Label* centredVertically(Label* label) {
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// A mode indicator: a clickable caption on a coloured face, one below the other at the right.
ClickLabel* modeIndicator(QWidget* client, const char* name, int top, std::string_view tip) {
    // Each indicator is 2925 wide and 225 high at left 6360. Callers pass tops 120, 360 and 600,
    // so the three stack 240 apart with a gap of 15 between them.
    auto* indicator = named(new ClickLabel(client), name);
    indicator->setGeometry(Twips{6360, top, 2925, 225}.pixels());
    indicator->setFont(fonts::pop(9.75));
    indicator->setAlignment(Qt::AlignCenter);
    // Auto-fill paints the whole rectangle in the palette's Window colour, which gives the
    // indicator its coloured face; the colour itself is not chosen here.
    indicator->setAutoFillBackground(true);
    indicator->setCursor(Qt::PointingHandCursor);
    indicator->setToolTip(toQString(tip));
    return indicator;
}

// A ticked check box of the settings area: a white caption on black beside a white box with a
// dark tick, as check boxes are everywhere on the desktop.
QCheckBox* optionBox(QWidget* client, const char* name, std::string_view text, int top) {
    // Both option boxes start ticked, and the caption doubles as the accessible name, so assistive
    // tools read the same words the user sees.
    auto* box = named(new QCheckBox(toQString(text), client), name);
    box->setGeometry(Twips{720, top, 3375, 255}.pixels());
    box->setFont(fonts::gothic(9));
    setColours(box, Qt::white, Qt::black);
    // The style draws the tick in the Text colour on the Base colour.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    box->setPalette(palette);
    box->setChecked(true);
    box->setAccessibleName(box->text());
    return box;
}

// A counter's box: a right-aligned number the user can select but not change.
QLineEdit* countBox(QWidget* client, const char* name, int top, std::string_view accessibleName) {
    // The right alignment and a 2-pixel right margin keep the digits just inside the edge.
    // Read-only with ClickFocus means Tab never stops here, while a click still lets the user
    // select and copy the number.
    QLineEdit* box = designed::textBox(client, name, {8280, top, 1095, 240}, fonts::heavy(8.25));
    box->setText(QStringLiteral("0"));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setTextMargins(0, 0, 2, 0);
    box->setFocusPolicy(Qt::ClickFocus);
    box->setAccessibleName(toQString(accessibleName));
    return box;
}

// Places a drawn shape (rectangle, circle or vertical line) with the pen for its outline and the
// brush for its inside. Qt::NoBrush leaves the inside see-through.
ShapeWidget* shape(QWidget* client, const char* name, ShapeWidget::Kind kind, const QPen& pen,
                   const QBrush& fill, Twips place) {
    auto* widget = named(new ShapeWidget(kind, pen, fill, client), name);
    widget->setGeometry(place.pixels());
    return widget;
}

// A design picture that decodes its picture when it is first shown: only the design on show
// needs its pixels in memory.
class DesignPicture final : public QLabel {
  public:
    DesignPicture(int number, QWidget* parent) : QLabel(parent), number_(number) {}

  protected:
    // Decodes only while the pixmap is still null. The first show pays for the decode, later shows
    // reuse the kept pixmap, and hiding does not release it.
    void showEvent(QShowEvent* event) override {
        if (pixmap().isNull()) {
            setPixmap(art::designImage(number_));
        }
        QLabel::showEvent(event);
    }

  private:
    int number_;
};

void buildBackgrounds(QWidget* client, MainWindowWidgets& w) {
    // One picture for each slot of w.backgrounds, numbered from 1: slot 0 becomes design picture
    // 1, named kBackgrounds[0].
    for (std::size_t i = 0; i < w.backgrounds.size(); ++i) {
        auto* picture =
            named(new DesignPicture(static_cast<int>(i) + 1, client), name::kBackgrounds[i]);
        // 640 x 480 like the pictures; the client area shows their top-left part.
        picture->setGeometry(0, 0, 640, 480);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        picture->setAccessibleName(toQString(t::kBackgroundName));
        // Only picture 1 is visible at start. The others stay hidden, and DesignPicture leaves
        // their pixels undecoded until they are first shown.
        picture->setVisible(i == 0);
        w.backgrounds.at(i) = picture;
    }
    // The window's own picture, seen when every design picture is hidden (design 1).
    client->setAutoFillBackground(true);
    QPalette palette = client->palette();
    palette.setBrush(QPalette::Window, QBrush(art::windowPicture()));
    client->setPalette(palette);
}

void buildSettingsArea(QWidget* client, MainWindowWidgets& w) {
    // A 1-pixel white outline around the settings area; with no brush the pictures beneath show
    // through it.
    w.settingsFrame = shape(client, name::kSettingsFrame, ShapeWidget::Kind::Rectangle,
                            QPen(Qt::white, 1), Qt::NoBrush, {600, 360, 3615, 1095});
    w.settingsTitle = designed::label(client, name::kSettingsTitle, t::kSettingsTitle,
                                      {360, 120, 930, 195}, fonts::gothic(9, true), Qt::black);
    // The title is made as a label and then recoloured with setColours, so it reads black on a
    // white face.
    setColours(w.settingsTitle, Qt::black, Qt::white);
    w.settingsTitle->setAlignment(Qt::AlignCenter);
    w.digitCountCaption = centredVertically(designed::label(client, name::kDigitCountCaption,
                                                            t::kDigitCount, {960, 480, 495, 255},
                                                            fonts::gothic(11.25, true), kYellow));
    // An editable combo with NoInsert: the user may type any text, but typing never adds an item
    // to the list, which holds 1 to 30.
    w.digitCountBox = named(new QComboBox(client), name::kDigitCountBox);
    w.digitCountBox->setGeometry(Twips{1440, 480, 735, 300}.pixels());
    w.digitCountBox->setEditable(true);
    w.digitCountBox->setInsertPolicy(QComboBox::NoInsert);
    w.digitCountBox->setFont(fonts::heavy(9.75));
    for (int i = 1; i <= 30; ++i) {
        w.digitCountBox->addItem(QString::number(i));
    }
    // Twelve rows show at once; the rest of the 30 items scroll.
    w.digitCountBox->setMaxVisibleItems(12);
    // The items start with "1" at index 0, so index 4 is the fifth item.
    w.digitCountBox->setCurrentIndex(4);  // "5"
    w.digitCountBox->setAccessibleName(toQString(t::kDigitCount));
    w.displayTimeCaption = centredVertically(designed::label(client, name::kDisplayTimeCaption,
                                                             t::kDisplayTime, {2640, 480, 495, 255},
                                                             fonts::gothic(11.25, true), kYellow));
    w.displayTimeBox = designed::textBox(client, name::kDisplayTimeBox, {3120, 480, 735, 285},
                                         fonts::heavy(11.25));
    // Starts at 2, and setMaxLength(5) caps the text at five characters.
    w.displayTimeBox->setText(QStringLiteral("2"));
    w.displayTimeBox->setTextMargins(0, 0, 0, 0);
    w.displayTimeBox->setMaxLength(5);
    w.displayTimeBox->setToolTip(toQString(t::kDisplayTimeTip));
    w.displayTimeBox->setAccessibleName(toQString(t::kDisplayTime));
    // No input method: only half-width characters can be entered.
    w.displayTimeBox->setAttribute(Qt::WA_InputMethodEnabled, false);
    w.displayTimeBox->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
    // The pattern admits only printable ASCII, from space to tilde, in any count including none.
    // Together with the input method being off, other characters are refused.
    w.displayTimeBox->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\x20-\\x7e]*")), w.displayTimeBox));
    w.showRemainingDigitsBox =
        optionBox(client, name::kShowRemainingDigitsBox, t::kShowRemainingDigits, 840);
    w.showRemainingTimeBox =
        optionBox(client, name::kShowRemainingTimeBox, t::kShowRemainingTime, 1080);

    // Tops 120, 360 and 600 stack the char, series and reverse indicators from top to bottom.
    w.charModeIndicator = modeIndicator(client, name::kCharModeIndicator, 120, t::kCharModeTip);
    w.seriesModeIndicator =
        modeIndicator(client, name::kSeriesModeIndicator, 360, t::kSeriesModeTip);
    // The series mode changes in the detailed settings only; a click on it does nothing.
    w.seriesModeIndicator->setCursor(Qt::ArrowCursor);
    w.reverseModeIndicator =
        modeIndicator(client, name::kReverseModeIndicator, 600, t::kReverseModeTip);
}

void buildProblemArea(QWidget* client, MainWindowWidgets& w) {
    // Verdict and marks
    w.verdict = centredVertically(
        designed::label(client, name::kVerdict, {}, {4320, 960}, fonts::gothic(20.25, true), kRed));
    // The verdict starts with empty text.
    w.verdict->setAccessibleName(toQString(t::kVerdictName));
    w.verdictFont = w.verdict->font();
    // The wrong mark and the circle of the correct mark share left 8520, one column at the right
    // of the display. Both start hidden.
    w.wrongMark = designed::label(client, name::kWrongMark, t::kWrongMark, {8520, 960, 675, 1425},
                                  fonts::heavy(50.25), kRed);
    w.wrongMark->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    w.wrongMark->hide();
    // A red ring drawn with a pen 10 wide and no fill, in a box 615 twips square.
    w.correctMark = shape(client, name::kCorrectMark, ShapeWidget::Kind::Circle, QPen(kRed, 10),
                          Qt::NoBrush, {8520, 1440, 615, 615});
    w.correctMark->setAccessibleName(toQString(t::kCorrectMarkName));
    w.correctMark->hide();

    // The string to remember and the answer
    w.problemDisplay = named(new DisplayLabel(toQString(texts::training::kStartPrompt), client),
                             name::kProblemDisplay);
    // The display spans 7995 from left 570 and starts with the training start prompt, white on
    // black.
    w.problemDisplay->setGeometry(Twips{570, 1680, 7995, 375}.pixels());
    w.problemDisplay->setFont(fonts::gothic(15.75, true));
    w.problemDisplay->setAlignment(Qt::AlignCenter);
    setColours(w.problemDisplay, Qt::white, Qt::black);
    w.problemDisplay->setAccessibleDescription(toQString(t::kDisplayName));
    w.answerFrame = shape(client, name::kAnswerFrame, ShapeWidget::Kind::Rectangle, QPen(kGrey, 1),
                          Qt::NoBrush, {600, 2160, 8295, 615});
    w.answerBox =
        designed::textBox(client, name::kAnswerBox, {960, 2280, 7575, 375}, fonts::heavy(12));
    // At most 40 characters can be typed. The box stays hidden until a render shows it.
    w.answerBox->setMaxLength(40);
    w.answerBox->setToolTip(toQString(t::kAnswerTip));
    w.answerBox->setAccessibleName(toQString(t::kAnswerTip));
    w.answerBox->hide();

    // Buttons
    const QFont buttonFont = fonts::gothic(9);
    // The start, check and inert buttons share one box at {3480, 2880}, and only start is visible
    // at first. The keyboard's pressDefaultButton clicks whichever of start or check the record
    // names as default, and only when that button is visible.
    w.startButton = designed::button(client, name::kStartButton, t::kStart, {3480, 2880, 2175, 375},
                                     buttonFont);
    w.startButton->setToolTip(toQString(t::kStartTip));
    w.checkButton = designed::button(client, name::kCheckButton, t::kCheck, {3480, 2880, 2175, 375},
                                     buttonFont);
    w.checkButton->setToolTip(toQString(t::kCheckTip));
    w.checkButton->hide();
    w.inertButton = designed::button(client, name::kInertButton, t::kInert, {3480, 2880, 2175, 375},
                                     buttonFont);
    w.inertButton->hide();
    // The defaults and clear buttons split the row below the shared box into two buttons, each
    // 1095 wide.
    w.defaultsButton = designed::button(client, name::kDefaultsButton, t::kDefaults,
                                        {3480, 3240, 1095, 375}, buttonFont);
    w.defaultsButton->setToolTip(toQString(t::kDefaultsTip));
    w.clearButton = designed::button(client, name::kClearButton, t::kClear, {4560, 3240, 1095, 375},
                                     buttonFont);
    w.clearButton->setToolTip(toQString(t::kClearTip));
    w.resultsButton = designed::button(client, name::kResultsButton, t::kResults,
                                       {6000, 3360, 975, 255}, buttonFont);
    w.resultsButton->setToolTip(toQString(t::kResultsTip));
}

void buildScoreArea(QWidget* client, MainWindowWidgets& w) {
    // One bold caption font is shared by every caption of the score area.
    const QFont captionFont = fonts::gothic(9, true);
    // Score, elapsed time, series
    w.scoreCaption = centredVertically(designed::label(client, name::kScoreCaption, t::kScore,
                                                       {720, 3000}, captionFont, Qt::white));
    // The score, elapsed time and remaining problems start as "0".
    w.score = centredVertically(designed::textLabel(client, name::kScore, "0", {1560, 2880},
                                                    fonts::heavy(15.75), Qt::white));
    w.elapsedCaption = centredVertically(designed::label(client, name::kElapsedCaption, t::kElapsed,
                                                         {720, 3240}, captionFont, Qt::white));
    // MainWindow's eventFilter repaints this label whenever the design changes, because it paints
    // its own piece of the backdrop.
    w.elapsedTime = centredVertically(designed::textLabel(
        client, name::kElapsedTime, "0", {2040, 3120}, fonts::heavy(12), kLightGrey));
    // The remaining-problem caption and count start hidden.
    w.remainingProblemsCaption = centredVertically(
        designed::label(client, name::kRemainingProblemsCaption, t::kRemainingProblems, {720, 3480},
                        captionFont, Qt::white));
    w.remainingProblemsCaption->hide();
    w.remainingProblems = centredVertically(designed::textLabel(
        client, name::kRemainingProblems, "0", {2040, 3360}, fonts::heavy(12), Qt::white));
    w.remainingProblems->hide();
    w.pauseNotice =
        centredVertically(designed::label(client, name::kPauseNotice, texts::training::kPauseNotice,
                                          {3120, 3000, 2925, 225}, captionFont, kYellow));
    w.pauseNotice->hide();
    // The countdown starts empty.
    w.countdown = centredVertically(designed::textLabel(client, name::kCountdown, {}, {5760, 3000},
                                                        fonts::heavy(20.25), Qt::white));
    w.countdown->setAccessibleName(toQString(t::kCountdownName));

    // Counters
    w.correctCaption =
        centredVertically(designed::label(client, name::kCorrectCaption, t::kCorrect,
                                          {7320, 2880, 960, 240}, captionFont, Qt::white));
    w.wrongCaption = centredVertically(designed::label(
        client, name::kWrongCaption, t::kWrong, {7320, 3120, 960, 240}, captionFont, Qt::white));
    w.answeredCaption =
        centredVertically(designed::label(client, name::kAnsweredCaption, t::kAnswered,
                                          {7320, 3360, 960, 240}, captionFont, Qt::white));
    w.correctCount = countBox(client, name::kCorrectCount, 2880, t::kCorrect);
    w.wrongCount = countBox(client, name::kWrongCount, 3120, t::kWrong);
    w.answeredCount = countBox(client, name::kAnsweredCount, 3360, t::kAnswered);

    // Accuracy gauge
    static constexpr int kMarkLeft[5] = {360, 2400, 4560, 6720, 8640};
    for (std::size_t i = 0; i < w.scaleMarks.size(); ++i) {
        w.scaleMarks.at(i) = centredVertically(
            designed::label(client, name::kScaleMarks[i], t::kScaleMarks[i], {kMarkLeft[i], 3840},
                            fonts::sans(8.25, true), Qt::white));
    }
    // The black track is 8535 wide from left 480.
    w.accuracyTrack = shape(client, name::kAccuracyTrack, ShapeWidget::Kind::Rectangle, Qt::NoPen,
                            Qt::black, {480, 4080, 8535, 495});
    // The white bar starts 15 wide at the track's left edge and sits 120 below the track's top,
    // 4200 against 4080.
    w.accuracyBar = shape(client, name::kAccuracyBar, ShapeWidget::Kind::Rectangle, Qt::NoPen,
                          Qt::white, {480, 4200, 15, 255});
    w.accuracyBar->setAccessibleName(toQString(t::kBarName));
    // Each entry is the centre x of a gauge line. Its 60-wide box starts 30 to the left, so 4800
    // gives a box from 4770 to 4830. The entries pair with kScaleLines by index, not by order from
    // left to right.
    static constexpr int kLineX[5] = {480, 9000, 4800, 2640, 6960};
    for (std::size_t i = 0; i < w.scaleLines.size(); ++i) {
        w.scaleLines.at(i) =
            shape(client, name::kScaleLines[i], ShapeWidget::Kind::VerticalLine,
                  QPen(kLightGrey, 1), Qt::NoBrush, {kLineX[i] - 30, 3840, 60, 720});
    }
    w.accuracyCaption = centredVertically(designed::label(
        client, name::kAccuracyCaption, t::kAccuracy, {600, 4200, 900, 255}, captionFont, kGrey));
    // The accuracy and the status line start with empty text.
    w.accuracy = centredVertically(designed::textLabel(client, name::kAccuracy, {}, {2160, 4200},
                                                       fonts::heavy(9.75), kDarkRed));
    w.statusLine = centredVertically(designed::textLabel(client, name::kStatusLine, {}, {240, 4800},
                                                         fonts::gothic(9.75, true), kRed));
    w.statusLine->setAccessibleName(toQString(t::kStatusName));
}

void buildHiddenState(QWidget* client, MainWindowWidgets& w) {
    // One label for each name in kHiddenStateLabels, stored in w.hidden under that name. They are
    // hidden and placed at -2000, off the client, so they hold text that is never on screen.
    for (const char* name : name::kHiddenStateLabels) {
        auto* hidden = named(new QLabel(client), name);
        hidden->setGeometry(-2000, -2000, 100, 20);
        hidden->hide();
        w.hidden.insert(QString::fromLatin1(name), hidden);
    }
    // The design shown at start is number 2.
    w.hiddenLabel(name::kDesignNumber)->setText(QStringLiteral("2"));
    // The body of the last error report is kept in this hidden plain text edit, off the client
    // like the hidden labels.
    w.reportBody = named(new QPlainTextEdit(client), name::kReportBody);
    w.reportBody->setGeometry(-2000, -2000, 100, 60);
    w.reportBody->hide();
}

}  // namespace

// The builders run in stacking order: backgrounds first, so they lie beneath everything, then the
// settings, problem and score areas.
MainWindowWidgets buildMainWindowWidgets(QWidget* client) {
    MainWindowWidgets w;
    buildBackgrounds(client, w);
    buildSettingsArea(client, w);
    buildProblemArea(client, w);
    buildScoreArea(client, w);

    // Captions as buddies: assistive tools read them as the boxes' labels.
    w.digitCountCaption->setBuddy(w.digitCountBox);
    w.displayTimeCaption->setBuddy(w.displayTimeBox);
    w.correctCaption->setBuddy(w.correctCount);
    w.wrongCaption->setBuddy(w.wrongCount);
    w.answeredCaption->setBuddy(w.answeredCount);

    // The hidden widgets remain children of the client. MainWindow::watchShortcuts filters every
    // child that can take the focus, so it also reaches the report body.
    buildHiddenState(client, w);
    return w;
}

}  // namespace rp
