/*
 * Turns the training record into a MainWindowView and pushes that view onto the widgets with as
 * few writes as it can. viewOf copies the settings, control states, counters and captions out of
 * TrainingState, and writes numbers and flags as the text the hidden labels hold. applyView
 * compares each part with the view applied last, or, for boxes the user also edits, with what the
 * control shows, and touches only what differs. MainWindow::render joins the two: it keeps the
 * applied view in rendered_ for the next comparison, rebuilds the menus only when the option
 * menus' visibility changed, and emits rendered() at the end.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <string>

#include "engine/number_text.h"
#include "engine/texts.h"
#include "main_window/main_window.h"
#include "main_window/main_window_names.h"
#include "main_window/main_window_texts.h"
#include "main_window/main_window_view.h"
#include "platform/qt/qt_text.h"
#include "widgets/controls.h"
#include "widgets/twips.h"

namespace rp {
namespace {

namespace training = texts::training;

// QColor's three-int constructor leaves alpha at 255, so every indicator colour is opaque.
QColor toColour(training::Rgb rgb) { return {rgb.r, rgb.g, rgb.b}; }

// Caption and colours are checked separately, so a mode change that keeps the colours rewrites
// only the text.
void setIndicator(QLabel* label, const IndicatorView& indicator) {
    const QString text = toQString(indicator.caption);
    if (label->text() != text) {
        label->setText(text);
    }
    // A palette change makes Qt resolve and pass on palettes: only a real change is written.
    const QColor background = toColour(indicator.colours.background);
    const QColor foreground = toColour(indicator.colours.text);
    const QPalette& current = label->palette();
    if (current.color(QPalette::Window) == background &&
        current.color(QPalette::WindowText) == foreground) {
        return;
    }
    // Starting from a copy of the current palette keeps every role except Window and WindowText as
    // it was.
    QPalette palette = current;
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, foreground);
    label->setPalette(palette);
}

// Sets an auto-sized label's text; its accessible name is the text, or `emptyName` while empty.
void setAutoSized(QLabel* label, const QString& text, std::string_view emptyName = {}) {
    if (label->text() != text) {
        label->setText(text);
        // The label is refitted only after its text changes, and setText comes first so the fit is
        // measured on the new text.
        fitAutoSized(label);
    }
    // With the default empty emptyName, as for the score and elapsed-time labels, the accessible
    // name is never touched here.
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

// Set flags become "y" and clear flags become "0", the text the hidden flag labels hold.
std::string flag(bool on) { return on ? "y" : "0"; }

// Shows a verdict caption ("" for none) in the verdict label, fitted to its room.
void setVerdict(MainWindowWidgets& w, const QString& caption) {
    QLabel* label = w.verdict;
    // Returning early on an unchanged caption also skips the shrinking loop below, which asks for
    // a layout height at every step.
    if (label->text() == caption) {
        return;
    }
    label->setAccessibleName(caption.isEmpty() ? toQString(texts::main_window::kVerdictName)
                                               : caption);
    // Every caption keeps the verdicts' place, colour and face. One too long for the room between
    // that place, the marks to its right and the string's display below (the time-out message)
    // wraps within it at the largest size that fits.
    const QSize room(w.wrongMark->x() - label->x(), w.problemDisplay->y() - label->y());
    // The caption always starts from verdictFont, so a size shrunk for one long caption does not
    // carry over to the next.
    QFont font = w.verdictFont;
    // The test is strict: a caption exactly as wide as the room goes down the wrapping path.
    const bool fitsOnOneLine = QFontMetrics(font).horizontalAdvance(caption) < room.width();
    label->setWordWrap(!fitsOnOneLine);
    label->setFont(font);
    label->setText(caption);
    if (fitsOnOneLine) {
        fitAutoSized(label);
        return;
    }
    // The font shrinks one pixel at a time until the wrapped height for the room's width fits. It
    // stops at 8 px even if the text still overflows. For example, from 20 px it tries 19, 18 and
    // so on, and keeps the first size that fits.
    while (font.pixelSize() > 8 && label->heightForWidth(room.width()) > room.height()) {
        font.setPixelSize(font.pixelSize() - 1);
        label->setFont(font);
    }
    // The width is the room's, and the height is what the wrapped text needs at the final size. At
    // the 8 px floor that height can still exceed the room.
    label->resize(room.width(), label->heightForWidth(room.width()));
}

}  // namespace

// Reads only the record, so comparing two views can stand in for comparing what the widgets would
// show.
MainWindowView viewOf(const TrainingState& s) {
    const ControlStates& c = s.controls;
    MainWindowView v;
    v.digitCount = s.settings.digitCount;
    v.displaySeconds = s.settings.displaySeconds;
    v.answerText = s.answerText;
    v.showRemainingDigits = s.settings.showRemainingDigits;
    v.showRemainingTime = s.settings.showRemainingTime;

    v.settingBoxesEnabled = c.settingBoxesEnabled;
    v.checkBoxesEnabled = c.checkBoxesEnabled;
    // Each indicator carries both its caption and its colours, so a change in either counts as a
    // change of that part.
    v.charMode = {training::charModeCaption(s.settings.charMode),
                  training::charModeColours(s.settings.charMode)};
    v.reverseMode = {training::reverseModeCaption(s.settings.reverseMode),
                     training::reverseModeColours(s.settings.reverseMode)};
    v.seriesMode = {training::seriesModeCaption(s.settings.seriesMode),
                    training::seriesModeColours(s.settings.seriesMode)};
    v.startVisible = c.startVisible;
    v.checkVisible = c.checkVisible;
    v.defaultButton = c.defaultButton;
    v.defaultsButtonVisible = c.defaultsButtonVisible;
    v.answerBoxVisible = c.answerBoxVisible;
    v.answerBoxLocked = c.answerBoxLocked;
    v.displayText = s.displayText;
    v.displayVisible = s.displayVisible;
    v.verdict = training::verdictCaption(s.verdict);
    v.wrongMarkVisible = s.wrongMarkVisible;
    v.correctMarkVisible = s.correctMarkVisible;
    v.score = s.score;
    v.elapsed = elapsedText(s.elapsedTenths);
    v.countdown = s.remainingDisplayWhole;
    v.status = s.statusText;
    v.remainingVisible = s.series.remainingVisible;
    v.remainingText = s.series.remainingText;
    v.pauseNoticeVisible = s.series.pauseNoticeVisible;
    v.correctCount = s.correctCount;
    v.wrongCount = s.wrongCount;
    v.answeredCount = s.answeredCount;
    // The record keeps the bar's width in twips and the view keeps pixels, so a record change that
    // converts to the same pixel count is not applied.
    v.accuracyBarPixels = twipsToPx(s.accuracyBarWidth);
    v.accuracyText = s.accuracyText;
    // The order must match kRenderedHiddenLabels entry for entry, because applyView writes
    // hidden[i] into the label named at index i. Counts become decimal text, and the series
    // running state becomes "on" or "off".
    v.hidden = {s.answerKey,
                s.reversedKey,
                flag(s.answerClosedFlag),
                flag(s.displayCancelFlag),
                s.timeHistory,
                std::to_string(s.lengthMismatchCount),
                std::to_string(s.digitsProblemCount),
                std::to_string(s.lettersProblemCount),
                std::to_string(s.mixedProblemCount),
                s.settings.seriesLength,
                std::to_string(s.series.remaining),
                s.series.running ? "on" : "off",
                s.series.armed,
                std::to_string(s.series.pauseTicks)};
    // This stays a double here; applyView turns it into text only when it differs from the last
    // view.
    v.remainingDisplayTime = s.remainingDisplayTime;
    v.optionMenusVisible = c.optionMenusVisible;
    return v;
}

void applyView(MainWindowWidgets& w, const QWidget* client, const MainWindowView& v,
               const MainWindowView* last) {
    // Whether a part of the view must be applied: always without a last view, else on a change.
    const auto changed = [last, &v](auto MainWindowView::*part) {
        // With no last view, every part counts as changed, so the first render writes every
        // control.
        return last == nullptr || v.*part != last->*part;
    };
    const auto number = [](int value) { return QString::number(value); };

    // Settings. The boxes are compared with what they show: the user types into them.
    const QString digits = toQString(v.digitCount);
    // This box is compared with what it shows, not with the last view. Typing changes the box
    // without changing the record, so on the next render any text that differs from the record is
    // replaced by the record's value.
    if (w.digitCountBox->currentText() != digits) {
        // A listed value also becomes the current item, so the arrow keys step on from it.
        const int listed = w.digitCountBox->findText(digits);
        if (listed >= 0) {
            w.digitCountBox->setCurrentIndex(listed);
        } else {
            w.digitCountBox->setEditText(digits);
        }
    }
    setLineText(w.displayTimeBox, toQString(v.displaySeconds));
    // setChecked on a box already in that state does nothing in Qt, so these two need no
    // comparison.
    w.showRemainingDigitsBox->setChecked(v.showRemainingDigits);
    w.showRemainingTimeBox->setChecked(v.showRemainingTime);
    if (changed(&MainWindowView::settingBoxesEnabled)) {
        w.digitCountBox->setEnabled(v.settingBoxesEnabled);
        w.displayTimeBox->setEnabled(v.settingBoxesEnabled);
    }
    if (changed(&MainWindowView::checkBoxesEnabled)) {
        w.showRemainingDigitsBox->setEnabled(v.checkBoxesEnabled);
        w.showRemainingTimeBox->setEnabled(v.checkBoxesEnabled);
    }
    if (changed(&MainWindowView::charMode)) {
        setIndicator(w.charModeIndicator, v.charMode);
    }
    if (changed(&MainWindowView::reverseMode)) {
        setIndicator(w.reverseModeIndicator, v.reverseMode);
    }
    if (changed(&MainWindowView::seriesMode)) {
        setIndicator(w.seriesModeIndicator, v.seriesMode);
    }

    // Buttons and the answer box
    if (changed(&MainWindowView::startVisible)) {
        w.startButton->setVisible(v.startVisible);
    }
    if (changed(&MainWindowView::checkVisible)) {
        w.checkButton->setVisible(v.checkVisible);
    }
    // The inert button is hidden on the first render only; no later render shows it, yet it can
    // still become the default button.
    if (last == nullptr) {
        w.inertButton->setVisible(false);
    }
    if (changed(&MainWindowView::defaultButton)) {
        // Exactly one of the three buttons becomes the default, chosen by the enum.
        w.startButton->setDefault(v.defaultButton == DefaultButton::Start);
        w.checkButton->setDefault(v.defaultButton == DefaultButton::Check);
        w.inertButton->setDefault(v.defaultButton == DefaultButton::Inert);
    }
    if (changed(&MainWindowView::defaultsButtonVisible)) {
        w.defaultsButton->setVisible(v.defaultsButtonVisible);
    }
    setLineText(w.answerBox, toQString(v.answerText));
    if (changed(&MainWindowView::answerBoxVisible) || changed(&MainWindowView::answerBoxLocked)) {
        // When a problem starts the answer box takes the keyboard, so the answer can be typed as
        // soon as the string is hidden (typing is refused while the box is locked).
        const bool problemStarts =
            v.answerBoxVisible && v.answerBoxLocked &&
            (!w.answerBox->isVisibleTo(client) || !w.answerBox->isReadOnly());
        // Read-only is set before the box is shown, so it never appears writable for a moment.
        w.answerBox->setReadOnly(v.answerBoxLocked);
        w.answerBox->setVisible(v.answerBoxVisible);
        if (problemStarts) {
            w.answerBox->setFocus(Qt::OtherFocusReason);
        }
    }

    // Display, verdict and marks
    if (changed(&MainWindowView::displayText)) {
        const QString display = toQString(v.displayText);
        // The widget is checked again because it may already show this text even though the view
        // part changed.
        if (w.problemDisplay->text() != display) {
            w.problemDisplay->setText(display);
        }
    }
    if (changed(&MainWindowView::displayVisible)) {
        w.problemDisplay->setVisible(v.displayVisible);
    }
    if (changed(&MainWindowView::verdict)) {
        setVerdict(w, toQString(v.verdict));
    }
    if (changed(&MainWindowView::wrongMarkVisible)) {
        w.wrongMark->setVisible(v.wrongMarkVisible);
    }
    if (changed(&MainWindowView::correctMarkVisible)) {
        w.correctMark->setVisible(v.correctMarkVisible);
    }

    // Score, time, countdown, status line
    if (changed(&MainWindowView::score)) {
        setAutoSized(w.score, number(v.score));
    }
    if (changed(&MainWindowView::elapsed)) {
        setAutoSized(w.elapsedTime, toQString(v.elapsed));
    }
    if (changed(&MainWindowView::countdown)) {
        setAutoSized(w.countdown, toQString(v.countdown), texts::main_window::kCountdownName);
    }
    if (changed(&MainWindowView::status)) {
        setAutoSized(w.statusLine, toQString(v.status), texts::main_window::kStatusName);
    }

    // Series
    if (changed(&MainWindowView::remainingVisible)) {
        w.remainingProblemsCaption->setVisible(v.remainingVisible);
        w.remainingProblems->setVisible(v.remainingVisible);
    }
    if (changed(&MainWindowView::remainingText)) {
        setAutoSized(w.remainingProblems, toQString(v.remainingText));
    }
    if (changed(&MainWindowView::pauseNoticeVisible)) {
        w.pauseNotice->setVisible(v.pauseNoticeVisible);
    }

    // Counters and accuracy
    if (changed(&MainWindowView::correctCount)) {
        setLineText(w.correctCount, number(v.correctCount));
    }
    if (changed(&MainWindowView::wrongCount)) {
        setLineText(w.wrongCount, number(v.wrongCount));
    }
    if (changed(&MainWindowView::answeredCount)) {
        setLineText(w.answeredCount, number(v.answeredCount));
    }
    if (changed(&MainWindowView::accuracyBarPixels)) {
        // The bar is resized only on a real width change. A zero width hides it, so 0 % accuracy
        // gives 0 px and no bar.
        if (v.accuracyBarPixels != w.accuracyBar->width()) {
            w.accuracyBar->resize(v.accuracyBarPixels, w.accuracyBar->height());
        }
        w.accuracyBar->setVisible(w.accuracyBar->width() > 0);
    }
    if (changed(&MainWindowView::accuracyText)) {
        setAutoSized(w.accuracy, toQString(v.accuracyText));
    }

    // Hidden state labels
    for (std::size_t i = 0; i < v.hidden.size(); ++i) {
        // The hidden array is compared entry by entry, so only the labels whose text changed are
        // rewritten.
        if (last == nullptr || v.hidden.at(i) != last->hidden.at(i)) {
            w.hiddenLabel(kRenderedHiddenLabels.at(i))->setText(toQString(v.hidden.at(i)));
        }
    }
    // The double is turned into text only here, when it has changed.
    if (changed(&MainWindowView::remainingDisplayTime)) {
        w.hiddenLabel(names::main_window::kRemainingDisplayTime)
            ->setText(toQString(numberToText(v.remainingDisplayTime)));
    }
}

void MainWindow::render() {
    rendering_ = true;
    MainWindowView next = viewOf(state_);
    // applyView must compare with rendered_ before rendered_ is replaced. When there is no earlier
    // view, a full apply is done.
    applyView(w_, client_, next, rendered_ ? &*rendered_ : nullptr);
    // This is computed before the move below empties next. The first render always builds the
    // menus.
    const bool menusChanged =
        !rendered_ || rendered_->optionMenusVisible != next.optionMenusVisible;
    rendered_ = std::move(next);
    if (menusChanged) {
        renderMenus();
    }
    // Runs on every render, whether or not anything changed.
    updateElapsedBackdrop();
    rendering_ = false;
    // Emitted only after rendering_ is cleared again.
    Q_EMIT rendered();
}

void MainWindow::renderMenus() {
    // Reads the record directly, not the view, and is called only when the option menus'
    // visibility changed.
    const bool options = state_.controls.optionMenusVisible;
    // Hidden with its menu, an item's accelerator must not act either.
    m_.optionsMenu->menuAction()->setVisible(options);
    m_.defaultsAction->setEnabled(options);
    m_.allClearAction->setEnabled(options);
    // Each opener maps either to a menu action or, where openerAction returns null, to the results
    // button. Openers are enabled only when one is wired, and the advanced options and design
    // items also need the option menus shown.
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
