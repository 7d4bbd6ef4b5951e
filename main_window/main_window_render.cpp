#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "engine/number_text.h"
#include "engine/texts.h"
#include "main_window/main_window.h"
#include "main_window/main_window_texts.h"
#include "platform/qt/qt_text.h"
#include "widgets/controls.h"
#include "widgets/twips.h"

namespace rp {
namespace {

QColor toColour(texts::training::Rgb rgb) { return {rgb.r, rgb.g, rgb.b}; }

void setStatus(QLabel* label, std::string_view caption, texts::training::LabelColours colours) {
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
void setAutoSized(QLabel* label, const QString& text, const char* emptyName = nullptr) {
    if (label->text() != text) {
        label->setText(text);
        fitAutoSized(label);
    }
    if (emptyName != nullptr) {
        // Only a change is announced: each announcement costs assistive tools a query.
        const QString name = text.isEmpty() ? QString::fromUtf8(emptyName) : text;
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
    if (w_.combo1->currentText() != digits) {
        // A listed value also becomes the current item, so the arrow keys step on from it.
        const int listed = w_.combo1->findText(digits);
        if (listed >= 0) {
            w_.combo1->setCurrentIndex(listed);
        } else {
            w_.combo1->setEditText(digits);
        }
    }
    setLineText(w_.text2, toQString(s.settings.displaySeconds));
    w_.combo1->setEnabled(c.settingBoxesEnabled);
    w_.text2->setEnabled(c.settingBoxesEnabled);
    w_.check1->setChecked(s.settings.showRemainingDigits);
    w_.check2->setChecked(s.settings.showRemainingTime);
    w_.check1->setEnabled(c.checkBoxesEnabled);
    w_.check2->setEnabled(c.checkBoxesEnabled);
    setStatus(w_.label8, texts::training::charModeCaption(s.settings.charMode),
              texts::training::charModeColours(s.settings.charMode));
    setStatus(w_.label41, texts::training::reverseModeCaption(s.settings.reverseMode),
              texts::training::reverseModeColours(s.settings.reverseMode));
    setStatus(w_.label38, texts::training::seriesModeCaption(s.settings.seriesMode),
              texts::training::seriesModeColours(s.settings.seriesMode));

    // Buttons and the answer box
    w_.command1->setVisible(c.startVisible);
    w_.command2->setVisible(c.checkVisible);
    w_.command6->setVisible(false);
    w_.command1->setDefault(c.defaultButton == DefaultButton::Start);
    w_.command2->setDefault(c.defaultButton == DefaultButton::Check);
    w_.command6->setDefault(c.defaultButton == DefaultButton::Inert);
    w_.command5->setVisible(c.defaultsButtonVisible);
    setLineText(w_.text3, toQString(s.answerText));
    // When a problem starts the answer box takes the keyboard, so the answer can be typed as
    // soon as the string is hidden (typing is refused while the box is locked).
    const bool problemStarts = c.answerBoxVisible && c.answerBoxLocked &&
                               (!w_.text3->isVisibleTo(client_) || !w_.text3->isReadOnly());
    w_.text3->setReadOnly(c.answerBoxLocked);
    w_.text3->setVisible(c.answerBoxVisible);
    if (problemStarts) {
        w_.text3->setFocus(Qt::OtherFocusReason);
    }

    // Display, verdict and marks
    const QString display = toQString(s.displayText);
    if (w_.label2->text() != display) {
        w_.label2->setText(display);
    }
    w_.label2->setVisible(s.displayVisible);
    setAutoSized(w_.label6, toQString(texts::training::verdictCaption(s.verdict)),
                 texts::main_window::kVerdictName);
    w_.label17->setVisible(s.wrongMarkVisible);
    w_.shape5->setVisible(s.correctMarkVisible);

    // Score, time, countdown, status line
    setAutoSized(w_.label18, number(s.score));
    setAutoSized(w_.label20, toQString(elapsedText(s.elapsedTenths)));
    setAutoSized(w_.label28, toQString(s.remainingDisplayWhole),
                 texts::main_window::kCountdownName);
    setAutoSized(w_.label9, toQString(s.statusText), texts::main_window::kStatusName);

    // Series
    w_.label1_4->setVisible(s.series.remainingVisible);
    w_.label32->setVisible(s.series.remainingVisible);
    setAutoSized(w_.label32, toQString(s.series.remainingText));
    w_.label37->setVisible(s.series.pauseNoticeVisible);

    // Counters and accuracy
    setLineText(w_.text4, number(s.correctCount));
    setLineText(w_.text5, number(s.wrongCount));
    setLineText(w_.text6, number(s.answeredCount));
    if (const int bar = twipsToPx(s.accuracyBarWidth); bar != w_.shape3->width()) {
        w_.shape3->resize(bar, w_.shape3->height());
    }
    w_.shape3->setVisible(w_.shape3->width() > 0);
    setAutoSized(w_.label16, toQString(s.accuracyText));

    // Hidden state labels
    const auto hidden = [this](const char* name, const QString& text) {
        w_.hidden.value(QString::fromLatin1(name))->setText(text);
    };
    hidden("Label5", toQString(s.answerKey));
    hidden("Label42", toQString(s.reversedKey));
    hidden("Label21", s.answerClosedFlag ? QStringLiteral("y") : QStringLiteral("0"));
    hidden("Label22", s.displayCancelFlag ? QStringLiteral("y") : QStringLiteral("0"));
    hidden("Label23", toQString(s.timeHistory));
    hidden("Label24", number(s.lengthMismatchCount));
    hidden("Label25", number(s.digitsProblemCount));
    hidden("Label26", number(s.lettersProblemCount));
    hidden("Label27", number(s.mixedProblemCount));
    hidden("Label29", toQString(numberToText(s.remainingDisplayTime)));
    hidden("Label31", toQString(s.settings.seriesLength));
    hidden("Label33", number(s.series.remaining));
    hidden("Label34", s.series.running ? QStringLiteral("on") : QStringLiteral("off"));
    hidden("Label35", toQString(s.series.armed));
    hidden("Label36", number(s.series.pauseTicks));

    renderMenus();
    rendering_ = false;
    Q_EMIT rendered();
}

void MainWindow::renderMenus() {
    const bool options = state_.controls.optionMenusVisible;
    // Hidden with its menu, an item's accelerator must not act either.
    m_.optionsm->menuAction()->setVisible(options);
    m_.defaults->setEnabled(options);
    m_.allclears->setEnabled(options);
    for (int i = 0; i < kOpenerCount; ++i) {
        const auto which = static_cast<Opener>(i);
        const bool wired = static_cast<bool>(openers_.at(static_cast<std::size_t>(i)));
        const bool inOptions = which == Opener::AdvancedOptions || which == Opener::Design;
        if (QAction* action = openerAction(which)) {
            action->setEnabled(wired && (!inOptions || options));
        } else {
            w_.command4->setEnabled(wired);
        }
    }
}

}  // namespace rp
