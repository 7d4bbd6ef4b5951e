/*
 * Builds the settings window and keeps its controls and the shared TrainingState in step in both
 * directions. Each activation runs refresh, which copies the state into the controls. The mode
 * options, the two aid boxes and the reverse filter write back at once, while acceptSettings hands
 * the three typed fields to applySettingsDialog. A write that changes the state calls
 * stateChanged_ afterwards. Every close by the user is routed through closeFaded, and
 * closeAllowed_ lets the final close() pass closeEvent.
 */
#include "settings/settings_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <string_view>
#include <utility>

#include "assets/asset_names.h"
#include "engine/feedback.h"
#include "engine/operations.h"
#include "platform/qt/qt_text.h"
#include "settings/settings_dialog_names.h"
#include "settings/settings_dialog_texts.h"
#include "widgets/designed_controls.h"
#include "widgets/fonts.h"
#include "widgets/hover_help.h"
#include "widgets/twips.h"
#include "widgets/window_effects.h"

namespace rp {

// Order matters: buildControls creates the controls that explainControls and connectControls use.
// The reverse box's toggled signal is never connected, only its event filter, so the setChecked at
// the end changes the box without writing to the state.
SettingsDialog::SettingsDialog(TrainingState& state, std::function<void()> stateChanged,
                               HelpSink& help, Feedback& feedback, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      state_(state),
      stateChanged_(std::move(stateChanged)),
      feedback_(feedback),
      fader_(new WindowFader(*this)),
      hoverHelp_(nullptr) {
    designed::named(this, names::settings_dialog::kWindow);
    setWindowTitle(toQString(texts::settings_dialog::kTitle));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(twipsToPx(5205), twipsToPx(5130));
    setFont(fonts::gothic(9.75));
    background_ = QPixmap(QString::fromLatin1(assets::kSettingsBackground));

    buildControls();
    explainControls(help);
    connectControls();
    // The reverse mode is read once, when the window is created.
    reverseBox_->setChecked(state_.settings.reverseMode);
}

void SettingsDialog::connectControls() {
    // Switching options also emits toggled(false) for the option that turns off; only the one
    // turning on acts, so each switch changes the mode once.
    connect(digitsOption_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            chooseCharMode(CharMode::Digits);
        }
    });
    connect(lettersOption_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            chooseCharMode(CharMode::Letters);
        }
    });
    connect(mixedOption_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            chooseCharMode(CharMode::Mixed);
        }
    });
    connect(remainingDigitsBox_, &QCheckBox::toggled, this, &SettingsDialog::copyRemainingDigits);
    connect(remainingTimeBox_, &QCheckBox::toggled, this, &SettingsDialog::copyRemainingTime);
    connect(seriesBox_, &QCheckBox::toggled, this, &SettingsDialog::showSeriesLength);
    connect(okButton_, &QPushButton::clicked, this, &SettingsDialog::acceptSettings);
    // The reverse mode follows the mouse buttons released on the box, not the box's own value.
    reverseBox_->installEventFilter(this);
}

void SettingsDialog::showFaded() {
    // Reset so the next close by the user goes through the fade again.
    closeAllowed_ = false;
    fader_->fadeIn();
}

void SettingsDialog::closeFaded() {
    // A hidden window has nothing to fade, so it closes at once.
    if (!isVisible()) {
        closeAllowed_ = true;
        close();
        return;
    }
    // closeAllowed_ is set just before close() so that closeEvent accepts this close instead of
    // starting another fade.
    fader_->fadeOut([this] {
        closeAllowed_ = true;
        close();
    });
}

void SettingsDialog::setRemainingDigitsBox(bool on) { remainingDigitsBox_->setChecked(on); }

void SettingsDialog::setRemainingTimeBox(bool on) { remainingTimeBox_->setChecked(on); }

void SettingsDialog::selectDigitsOption() { digitsOption_->setChecked(true); }

void SettingsDialog::untickSeries() {
    seriesBox_->setChecked(false);
    // setChecked(false) emits toggled only when the box was ticked, so the count box and caption
    // are hidden directly to cover the case of an unticked box too.
    showSeriesLength(false);
}

bool SettingsDialog::event(QEvent* event) {
    // Each activation, the first one after showFaded included, reloads the controls from the state
    // before Qt handles the event.
    if (event->type() == QEvent::WindowActivate) {
        refresh();
    }
    return QDialog::event(event);
}

void SettingsDialog::closeEvent(QCloseEvent* event) {
    // The close box fades the window out first. Closes by the program (and the application
    // quitting) go through at once, so they are never held up.
    if (closeAllowed_ || !event->spontaneous() || !isVisible()) {
        event->accept();
        return;
    }
    // The window stays while it fades; closeFaded closes it again with closeAllowed_ set.
    event->ignore();
    closeFaded();
}

// Esc ends here, and the window fades out instead of being hidden at once.
void SettingsDialog::reject() { closeFaded(); }

void SettingsDialog::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 34, 42));  // dark teal, where the picture does not reach
    painter.drawPixmap(0, 0, background_);
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == reverseBox_) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                // Presses are collected per button, so a release counts only for a button that was
                // pressed on the box; a left and a right click each toggle the mode once.
                buttonsPressedOnReverse_ |= static_cast<QMouseEvent*>(event)->button();
                break;
            case QEvent::MouseButtonRelease: {
                const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
                if (buttonsPressedOnReverse_.testFlag(button)) {
                    // The flag is cleared so a single press never toggles the mode twice.
                    buttonsPressedOnReverse_.setFlag(button, false);
                    toggleReverseMode(state_);
                    stateChanged_();
                }
                break;
            }
            default:
                break;
        }
    }
    // The event passes on, so the box still paints and ticks itself as usual.
    return QDialog::eventFilter(watched, event);
}

void SettingsDialog::refresh() {
    update();
    // The focus passes over the boxes and ends on the digit count (which explains itself).
    if (seriesLengthBox_->isVisibleTo(this)) {
        seriesLengthBox_->setFocus(Qt::OtherFocusReason);
    }
    // Each setFocus moves the focus on, and the last call decides where it stays.
    displayTimeBox_->setFocus(Qt::OtherFocusReason);
    digitCountBox_->setFocus(Qt::OtherFocusReason);

    // An answer left from an earlier OK is cleared on each activation.
    messageLabel_->clear();
    const SettingsRecord& settings = state_.settings;
    // These setChecked calls emit toggled, but the values equal the state, so the guards in
    // copyRemainingDigits, copyRemainingTime and chooseCharMode make them no-ops.
    remainingDigitsBox_->setChecked(settings.showRemainingDigits);
    remainingTimeBox_->setChecked(settings.showRemainingTime);
    digitCountBox_->setEditText(toQString(settings.digitCount));
    displayTimeBox_->setText(toQString(settings.displaySeconds));
    switch (settings.charMode) {
        case CharMode::Digits:
            digitsOption_->setChecked(true);
            break;
        case CharMode::Letters:
            lettersOption_->setChecked(true);
            break;
        case CharMode::Mixed:
            mixedOption_->setChecked(true);
            break;
    }
    // The length is kept as text and compared as text: "10" and "2" are above "1".
    const bool seriesSet = std::string_view(settings.seriesLength) > std::string_view("1");
    // So an empty length, "0" or "05" leaves the box unticked and the count box hidden.
    seriesBox_->setChecked(seriesSet);
    showSeriesLength(seriesSet);
    if (seriesSet) {
        // When no series is set, the box keeps whatever text it had.
        seriesLengthBox_->setText(toQString(settings.seriesLength));
    }
}

void SettingsDialog::acceptSettings() {
    // The byte arrays live until the method returns, so the string_views made from them stay valid
    // through applySettingsDialog.
    const QByteArray digitCount = digitCountBox_->currentText().toUtf8();
    const QByteArray displaySeconds = displayTimeBox_->text().toUtf8();
    const QByteArray seriesLength = seriesLengthBox_->text().toUtf8();
    const SettingsDialogInput input{
        std::string_view(digitCount.constData(), static_cast<std::size_t>(digitCount.size())),
        std::string_view(displaySeconds.constData(),
                         static_cast<std::size_t>(displaySeconds.size())),
        seriesBox_->isChecked(),
        std::string_view(seriesLength.constData(), static_cast<std::size_t>(seriesLength.size())),
    };
    const SettingsDialogResult result = applySettingsDialog(state_, input);
    messageLabel_->setText(toQString(result.message));
    // The message, the beep and the close come from the result, so a refusal can beep and leave
    // the window open with its message shown.
    if (result.beep) {
        feedback_.beep();
    }
    // A refusal may still have applied the fields checked before it.
    stateChanged_();
    if (result.close) {
        closeFaded();
    }
}

void SettingsDialog::chooseCharMode(CharMode mode) {
    // A choice of the current mode, as refresh causes, changes nothing and raises no
    // stateChanged_.
    if (state_.settings.charMode != mode) {
        setCharMode(state_, mode);
        stateChanged_();
    }
}

void SettingsDialog::copyRemainingDigits(bool on) {
    // The main window's box raises its own click only when its value changes.
    if (state_.settings.showRemainingDigits != on) {
        setShowRemainingDigits(state_, on);
        stateChanged_();
    }
}

void SettingsDialog::copyRemainingTime(bool on) {
    if (state_.settings.showRemainingTime != on) {
        setShowRemainingTime(state_, on);
        stateChanged_();
    }
}

void SettingsDialog::showSeriesLength(bool on) {
    // The count box and its caption are always shown or hidden together.
    seriesLengthBox_->setVisible(on);
    seriesLengthCaption_->setVisible(on);
}

}  // namespace rp
