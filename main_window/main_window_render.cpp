#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "engine/number_text.h"
#include "engine/texts.h"
#include "main_window/main_window.h"
#include "main_window/main_window_names.h"
#include "main_window/main_window_texts.h"
#include "platform/qt/qt_text.h"
#include "widgets/controls.h"
#include "widgets/twips.h"

namespace rp {
namespace {

namespace name = names::main_window;

QColor toColour(texts::training::Rgb rgb) { return {rgb.r, rgb.g, rgb.b}; }

void setIndicator(QLabel* label, std::string_view caption, texts::training::LabelColours colours) {
    const QString text = toQString(caption);
    if (label->text() != text) {
        label->setText(text);
    }
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, toColour(colours.background));
    palette.setColor(QPalette::WindowText, toColour(colours.text));
    label->setPalette(palette);
}

// Sets an auto-sized label's text; its accessible name is the text, or `emptyName` while empty.
void setAutoSized(QLabel* label, const QString& text, std::string_view emptyName = {}) {
    if (label->text() != text) {
        label->setText(text);
        fitAutoSized(label);
    }
    if (!emptyName.empty()) {
        // Only a change is announced: each announcement costs assistive tools a query.
        const QString name = text.isEmpty() ? toQString(emptyName) : text;
        if (label->accessibleName() != name) {
            label->setAccessibleName(name);
        }
    }
}

void setLineText(QLineEdit* box, const QString& text) {
    // Only a real change is written, so the caret stays where the user left it.
    if (box->text() != text) {
        box->setText(text);
    }
}

QString number(int value) { return QString::number(value); }

}  // namespace

void MainWindow::render() {
    rendering_ = true;
    const TrainingState& s = state_;
    const ControlStates& c = s.controls;

    // Settings
    const QString digits = toQString(s.settings.digitCount);
    if (w_.digitCountBox->currentText() != digits) {
        // A listed value also becomes the current item, so the arrow keys step on from it.
        const int listed = w_.digitCountBox->findText(digits);
        if (listed >= 0) {
            w_.digitCountBox->setCurrentIndex(listed);
        } else {
            w_.digitCountBox->setEditText(digits);
        }
    }
    setLineText(w_.displayTimeBox, toQString(s.settings.displaySeconds));
    w_.digitCountBox->setEnabled(c.settingBoxesEnabled);
    w_.displayTimeBox->setEnabled(c.settingBoxesEnabled);
    w_.showRemainingDigitsBox->setChecked(s.settings.showRemainingDigits);
    w_.showRemainingTimeBox->setChecked(s.settings.showRemainingTime);
    w_.showRemainingDigitsBox->setEnabled(c.checkBoxesEnabled);
    w_.showRemainingTimeBox->setEnabled(c.checkBoxesEnabled);
    setIndicator(w_.charModeIndicator, texts::training::charModeCaption(s.settings.charMode),
                 texts::training::charModeColours(s.settings.charMode));
    setIndicator(w_.reverseModeIndicator,
                 texts::training::reverseModeCaption(s.settings.reverseMode),
                 texts::training::reverseModeColours(s.settings.reverseMode));
    setIndicator(w_.seriesModeIndicator, texts::training::seriesModeCaption(s.settings.seriesMode),
                 texts::training::seriesModeColours(s.settings.seriesMode));

    // Buttons and the answer box
    w_.startButton->setVisible(c.startVisible);
    w_.checkButton->setVisible(c.checkVisible);
    w_.inertButton->setVisible(false);
    w_.startButton->setDefault(c.defaultButton == DefaultButton::Start);
    w_.checkButton->setDefault(c.defaultButton == DefaultButton::Check);
    w_.inertButton->setDefault(c.defaultButton == DefaultButton::Inert);
    w_.defaultsButton->setVisible(c.defaultsButtonVisible);
    setLineText(w_.answerBox, toQString(s.answerText));
    // When a problem starts the answer box takes the keyboard, so the answer can be typed as
    // soon as the string is hidden (typing is refused while the box is locked).
    const bool problemStarts = c.answerBoxVisible && c.answerBoxLocked &&
                               (!w_.answerBox->isVisibleTo(client_) || !w_.answerBox->isReadOnly());
    w_.answerBox->setReadOnly(c.answerBoxLocked);
    w_.answerBox->setVisible(c.answerBoxVisible);
    if (problemStarts) {
        w_.answerBox->setFocus(Qt::OtherFocusReason);
    }

    // Display, verdict and marks
    const QString display = toQString(s.displayText);
    if (w_.problemDisplay->text() != display) {
        w_.problemDisplay->setText(display);
    }
    w_.problemDisplay->setVisible(s.displayVisible);
    setVerdict(toQString(texts::training::verdictCaption(s.verdict)));
    w_.wrongMark->setVisible(s.wrongMarkVisible);
    w_.correctMark->setVisible(s.correctMarkVisible);

    // Score, time, countdown, status line
    setAutoSized(w_.score, number(s.score));
    setAutoSized(w_.elapsedTime, toQString(elapsedText(s.elapsedTenths)));
    setAutoSized(w_.countdown, toQString(s.remainingDisplayWhole),
                 texts::main_window::kCountdownName);
    setAutoSized(w_.statusLine, toQString(s.statusText), texts::main_window::kStatusName);

    // Series
    w_.remainingProblemsCaption->setVisible(s.series.remainingVisible);
    w_.remainingProblems->setVisible(s.series.remainingVisible);
    setAutoSized(w_.remainingProblems, toQString(s.series.remainingText));
    w_.pauseNotice->setVisible(s.series.pauseNoticeVisible);

    // Counters and accuracy
    setLineText(w_.correctCount, number(s.correctCount));
    setLineText(w_.wrongCount, number(s.wrongCount));
    setLineText(w_.answeredCount, number(s.answeredCount));
    if (const int bar = twipsToPx(s.accuracyBarWidth); bar != w_.accuracyBar->width()) {
        w_.accuracyBar->resize(bar, w_.accuracyBar->height());
    }
    w_.accuracyBar->setVisible(w_.accuracyBar->width() > 0);
    setAutoSized(w_.accuracy, toQString(s.accuracyText));

    // Hidden state labels
    const auto hidden = [this](const char* name, const QString& text) {
        w_.hiddenLabel(name)->setText(text);
    };
    hidden(name::kAnswerKey, toQString(s.answerKey));
    hidden(name::kReversedKey, toQString(s.reversedKey));
    hidden(name::kAnswerClosedFlag, s.answerClosedFlag ? QStringLiteral("y") : QStringLiteral("0"));
    hidden(name::kDisplayCancelFlag,
           s.displayCancelFlag ? QStringLiteral("y") : QStringLiteral("0"));
    hidden(name::kTimeHistory, toQString(s.timeHistory));
    hidden(name::kLengthMismatchCount, number(s.lengthMismatchCount));
    hidden(name::kDigitsProblemCount, number(s.digitsProblemCount));
    hidden(name::kLettersProblemCount, number(s.lettersProblemCount));
    hidden(name::kMixedProblemCount, number(s.mixedProblemCount));
    hidden(name::kRemainingDisplayTime, toQString(numberToText(s.remainingDisplayTime)));
    hidden(name::kSeriesLength, toQString(s.settings.seriesLength));
    hidden(name::kSeriesRemaining, number(s.series.remaining));
    hidden(name::kSeriesRunning, s.series.running ? QStringLiteral("on") : QStringLiteral("off"));
    hidden(name::kSeriesArmed, toQString(s.series.armed));
    hidden(name::kSeriesPauseTicks, number(s.series.pauseTicks));

    renderMenus();
    rendering_ = false;
    Q_EMIT rendered();
}

void MainWindow::setVerdict(const QString& caption) {
    QLabel* label = w_.verdict;
    if (label->text() == caption) {
        return;
    }
    label->setAccessibleName(caption.isEmpty() ? toQString(texts::main_window::kVerdictName)
                                               : caption);
    // Every caption keeps the verdicts' place, colour and face. One too long for the room between
    // that place, the marks to its right and the string's display below (the time-out message)
    // wraps within it at the largest size that fits.
    const QSize room(w_.wrongMark->x() - label->x(), w_.problemDisplay->y() - label->y());
    QFont font = verdictFont_;
    const bool fitsOnOneLine = QFontMetrics(font).horizontalAdvance(caption) < room.width();
    label->setWordWrap(!fitsOnOneLine);
    label->setFont(font);
    label->setText(caption);
    if (fitsOnOneLine) {
        fitAutoSized(label);
        return;
    }
    while (font.pixelSize() > 8 && label->heightForWidth(room.width()) > room.height()) {
        font.setPixelSize(font.pixelSize() - 1);
        label->setFont(font);
    }
    label->resize(room.width(), label->heightForWidth(room.width()));
}

void MainWindow::renderMenus() {
    const bool options = state_.controls.optionMenusVisible;
    // Hidden with its menu, an item's accelerator must not act either.
    m_.optionsMenu->menuAction()->setVisible(options);
    m_.defaultsAction->setEnabled(options);
    m_.allClearAction->setEnabled(options);
    for (int i = 0; i < kOpenerCount; ++i) {
        const auto which = static_cast<Opener>(i);
        const bool wired = static_cast<bool>(openers_.at(static_cast<std::size_t>(i)));
        const bool inOptions = which == Opener::AdvancedOptions || which == Opener::Design;
        if (QAction* action = openerAction(which)) {
            action->setEnabled(wired && (!inOptions || options));
        } else {
            w_.resultsButton->setEnabled(wired);
        }
    }
}

}  // namespace rp
