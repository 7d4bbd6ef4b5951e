#pragma once

// ResultsWindow "成績表示": the results since the last clearing, refreshed from the TrainingState
// each time the window becomes active, and printable as a picture of itself with an optional
// comment.
//
// Pure red pixels of the window are see-through (a window mask): the red box around the maker's
// name and the name's red letters show the desktop behind the window.

#include <functional>

#include <QDateTime>
#include <QDialog>
#include <QPixmap>

#include "engine/training_state.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace rp {

class Dialogs;
class Printer;

class ResultsWindow final : public QDialog {
    Q_OBJECT

  public:
    using Now = std::function<QDateTime()>;

    // `now` gives the moment of a refresh (the local date and time when none is given).
    ResultsWindow(const TrainingState& state, Dialogs& dialogs, Printer& printer, Now now = {},
                  QWidget* parent = nullptr);

    // Shows the window, or raises and activates it when it is already shown.
    void showAndActivate();

    // The print button "成績印刷": asks, takes an optional comment, prints the window as one page.
    void printResults();

    // The picture that is printed: the client area as it looks now.
    [[nodiscard]] QImage pagePicture();

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void buildControls();
    void refresh();
    void applyTransparencyKey();

    const TrainingState& state_;
    Dialogs& dialogs_;
    Printer& printer_;
    Now now_;
    QPixmap background_;
    bool printing_ = false;
    bool maskApplied_ = false;

    QLabel* stampLabel_ = nullptr;  // when the figures were last refreshed
    QLineEdit* answeredBox_ = nullptr;
    QLineEdit* correctBox_ = nullptr;
    QLineEdit* wrongBox_ = nullptr;
    QLineEdit* averageTimeBox_ = nullptr;
    QLineEdit* lengthMismatchBox_ = nullptr;
    QLineEdit* scoreBox_ = nullptr;
    QLineEdit* digitsBox_ = nullptr;
    QLineEdit* lettersBox_ = nullptr;
    QLineEdit* mixedBox_ = nullptr;
    QWidget* accuracyBar_ = nullptr;
    QLabel* accuracyLabel_ = nullptr;
    QLineEdit* commentLine_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QLabel* printTitle_ = nullptr;  // the program title, shown only while the page is taken
};

}  // namespace rp
