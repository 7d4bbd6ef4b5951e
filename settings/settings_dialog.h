#pragma once

// SettingsDialog "詳細設定": all eight settings in one modeless window, and the only place where an
// automatic series is armed.
//
// The window is a view of the main window's TrainingState. The mode options, the reverse box and
// the two typing-aid boxes act on the state at once; the digit count, the display time and the
// series are applied by OK (applySettingsDialog). After every change the window calls
// `stateChanged` so the main window renders the state again. Each time the window becomes active
// it takes the main window's values over (except the reverse mode, which it reads only when it is
// created).
//
// Life: created hidden on first use (WindowSlot), shown with a fade-in, destroyed when closed
// (Qt::WA_DeleteOnClose); closing by the close box, Esc or a successful OK fades out first.

#include <functional>

#include <QDialog>
#include <QPixmap>

#include "engine/training_state.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rp {

class Feedback;
class HelpSink;
class HoverHelp;
class WindowFader;

class SettingsDialog final : public QDialog {
    Q_OBJECT

  public:
    SettingsDialog(TrainingState& state, std::function<void()> stateChanged, HelpSink& help,
                   Feedback& feedback, QWidget* parent = nullptr);

    // Shows and activates the window with a fade-in (menu `advaoptions`). Also cancels a fade-out
    // that is still running.
    void showFaded();
    // Fades the window out, then closes (destroys) it.
    void closeFaded();

    // The main window's typing-aid boxes changed: the dialog's copies follow at once.
    void setRemainingDigitsBox(bool on);
    void setRemainingTimeBox(bool on);
    // clearpro: the digits option is selected.
    void selectDigitsOption();
    // The end of a series: the series box is unticked and its count box and caption hidden.
    void untickSeries();

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void connectControls();
    void explainControls(HelpSink& help);
    void refresh();
    void acceptSettings();
    void chooseCharMode(CharMode mode);
    void copyRemainingDigits(bool on);
    void copyRemainingTime(bool on);
    void showSeriesLength(bool on);

    TrainingState& state_;
    std::function<void()> stateChanged_;
    Feedback& feedback_;
    QPixmap background_;
    WindowFader* fader_;
    HoverHelp* hoverHelp_;
    bool closeAllowed_ = false;
    Qt::MouseButtons buttonsPressedOnReverse_;

    QComboBox* digitCountBox_ = nullptr;
    QLineEdit* displayTimeBox_ = nullptr;
    QRadioButton* digitsOption_ = nullptr;
    QRadioButton* lettersOption_ = nullptr;
    QRadioButton* mixedOption_ = nullptr;
    QCheckBox* reverseBox_ = nullptr;
    QCheckBox* remainingDigitsBox_ = nullptr;
    QCheckBox* remainingTimeBox_ = nullptr;
    QCheckBox* seriesBox_ = nullptr;
    QLineEdit* seriesLengthBox_ = nullptr;
    QLabel* seriesLengthCaption_ = nullptr;
    QLabel* messageLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

}  // namespace rp
