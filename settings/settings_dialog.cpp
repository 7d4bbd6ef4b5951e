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
#include "settings/settings_dialog_texts.h"
#include "widgets/classic_controls.h"
#include "widgets/fonts.h"
#include "widgets/hover_help.h"
#include "widgets/window_effects.h"

namespace rp {

namespace {

QString fromStd(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

SettingsDialog::SettingsDialog(TrainingState& state, std::function<void()> stateChanged,
                               HelpSink& help, Feedback& feedback, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      state_(state),
      stateChanged_(std::move(stateChanged)),
      feedback_(feedback),
      fader_(new WindowFader(*this)),
      hoverHelp_(nullptr) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QString::fromUtf8(texts::settings_dialog::kTitle));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(twipsToPx(5205), twipsToPx(5130));
    setFont(fonts::gothic(9.75));
    background_ = QPixmap(QString::fromLatin1(assets::kSettingsBackground));

    buildControls();
    explainControls(help);
    connectControls();
    // The reverse mode is read once, when the window is created.
    check4_->setChecked(state_.settings.reverseMode);
}

void SettingsDialog::connectControls() {
    connect(option1_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            chooseCharMode(CharMode::Digits);
        }
    });
    connect(option2_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            chooseCharMode(CharMode::Letters);
        }
    });
    connect(option3_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            chooseCharMode(CharMode::Mixed);
        }
    });
    connect(check1_, &QCheckBox::toggled, this, &SettingsDialog::copyRemainingDigits);
    connect(check2_, &QCheckBox::toggled, this, &SettingsDialog::copyRemainingTime);
    connect(check3_, &QCheckBox::toggled, this, &SettingsDialog::showSeriesLength);
    connect(command1_, &QPushButton::clicked, this, &SettingsDialog::acceptSettings);
    // The reverse mode follows the mouse buttons released on Check4, not the box's own value.
    check4_->installEventFilter(this);
}

void SettingsDialog::showFaded() {
    closeAllowed_ = false;
    fader_->fadeIn();
}

void SettingsDialog::closeFaded() {
    if (!isVisible()) {
        closeAllowed_ = true;
        close();
        return;
    }
    fader_->fadeOut([this] {
        closeAllowed_ = true;
        close();
    });
}

void SettingsDialog::setRemainingDigitsBox(bool on) { check1_->setChecked(on); }

void SettingsDialog::setRemainingTimeBox(bool on) { check2_->setChecked(on); }

void SettingsDialog::selectDigitsOption() { option1_->setChecked(true); }

void SettingsDialog::untickSeries() {
    check3_->setChecked(false);
    showSeriesLength(false);
}

bool SettingsDialog::event(QEvent* event) {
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
    event->ignore();
    closeFaded();
}

void SettingsDialog::reject() { closeFaded(); }

void SettingsDialog::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 34, 42));  // dark teal, where the picture does not reach
    painter.drawPixmap(0, 0, background_);
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == check4_) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                buttonsPressedOnReverse_ |= static_cast<QMouseEvent*>(event)->button();
                break;
            case QEvent::MouseButtonRelease: {
                const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
                if (buttonsPressedOnReverse_.testFlag(button)) {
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
    return QDialog::eventFilter(watched, event);
}

void SettingsDialog::refresh() {
    update();
    // The focus passes over the boxes and ends on the digit count (which explains itself).
    if (text3_->isVisibleTo(this)) {
        text3_->setFocus(Qt::OtherFocusReason);
    }
    text2_->setFocus(Qt::OtherFocusReason);
    combo1_->setFocus(Qt::OtherFocusReason);

    label3_->clear();
    const SettingsRecord& settings = state_.settings;
    check1_->setChecked(settings.showRemainingDigits);
    check2_->setChecked(settings.showRemainingTime);
    combo1_->setEditText(fromStd(settings.digitCount));
    text2_->setText(fromStd(settings.displaySeconds));
    switch (settings.charMode) {
        case CharMode::Digits:
            option1_->setChecked(true);
            break;
        case CharMode::Letters:
            option2_->setChecked(true);
            break;
        case CharMode::Mixed:
            option3_->setChecked(true);
            break;
    }
    // Compared as text, as the length has always been: "10" and "2" are above "1".
    const bool seriesSet = std::string_view(settings.seriesLength) > std::string_view("1");
    check3_->setChecked(seriesSet);
    showSeriesLength(seriesSet);
    if (seriesSet) {
        text3_->setText(fromStd(settings.seriesLength));
    }
}

void SettingsDialog::acceptSettings() {
    const QByteArray digitCount = combo1_->currentText().toUtf8();
    const QByteArray displaySeconds = text2_->text().toUtf8();
    const QByteArray seriesLength = text3_->text().toUtf8();
    const SettingsDialogInput input{
        std::string_view(digitCount.constData(), static_cast<std::size_t>(digitCount.size())),
        std::string_view(displaySeconds.constData(),
                         static_cast<std::size_t>(displaySeconds.size())),
        check3_->isChecked(),
        std::string_view(seriesLength.constData(), static_cast<std::size_t>(seriesLength.size())),
    };
    const SettingsDialogResult result = applySettingsDialog(state_, input);
    label3_->setText(fromStd(result.message));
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
    text3_->setVisible(on);
    label6_->setVisible(on);
}

}  // namespace rp
