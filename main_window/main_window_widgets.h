#pragma once

// The controls of the main window's client area, built at their designed places and named from
// main_window_names.h. The hidden state labels and the report store lie outside the visible area
// and are never shown.

#include <QFont>
#include <QHash>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace rp {

class ClickLabel;
class DisplayLabel;
class ShapeWidget;
class TextLabel;

struct MainWindowWidgets {
    std::array<QLabel*, 4> backgrounds{};  // the design pictures, beneath every other control

    // Settings area
    QLabel* settingsTitle = nullptr;
    ShapeWidget* settingsFrame = nullptr;
    QLabel* digitCountCaption = nullptr;
    QComboBox* digitCountBox = nullptr;
    QLabel* displayTimeCaption = nullptr;
    QLineEdit* displayTimeBox = nullptr;
    QCheckBox* showRemainingDigitsBox = nullptr;
    QCheckBox* showRemainingTimeBox = nullptr;

    // Mode indicators
    ClickLabel* charModeIndicator = nullptr;
    ClickLabel* seriesModeIndicator = nullptr;
    ClickLabel* reverseModeIndicator = nullptr;

    // Verdict and marks
    QLabel* verdict = nullptr;
    QFont verdictFont;  // the verdicts' designed font; a caption too long is shown smaller
    QLabel* wrongMark = nullptr;
    ShapeWidget* correctMark = nullptr;

    // The string to remember and the answer
    DisplayLabel* problemDisplay = nullptr;
    ShapeWidget* answerFrame = nullptr;
    QLineEdit* answerBox = nullptr;

    // Buttons
    QPushButton* startButton = nullptr;
    QPushButton* checkButton = nullptr;
    QPushButton* inertButton = nullptr;  // never shown; the default button during the display
    QPushButton* defaultsButton = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* resultsButton = nullptr;

    // Score, elapsed time, series
    QLabel* scoreCaption = nullptr;
    TextLabel* score = nullptr;
    QLabel* elapsedCaption = nullptr;
    TextLabel* elapsedTime = nullptr;
    QLabel* remainingProblemsCaption = nullptr;
    TextLabel* remainingProblems = nullptr;
    QLabel* pauseNotice = nullptr;
    TextLabel* countdown = nullptr;

    // Counters
    QLabel* correctCaption = nullptr;
    QLabel* wrongCaption = nullptr;
    QLabel* answeredCaption = nullptr;
    QLineEdit* correctCount = nullptr;
    QLineEdit* wrongCount = nullptr;
    QLineEdit* answeredCount = nullptr;

    // Accuracy gauge
    std::array<QLabel*, 5> scaleMarks{};       // 0 % .. 100 %
    std::array<ShapeWidget*, 5> scaleLines{};  // in the order of names::main_window::kScaleLines
    ShapeWidget* accuracyTrack = nullptr;
    ShapeWidget* accuracyBar = nullptr;
    QLabel* accuracyCaption = nullptr;
    TextLabel* accuracy = nullptr;

    TextLabel* statusLine = nullptr;

    // Hidden state labels by object name (names::main_window::kHiddenStateLabels).
    QHash<QString, QLabel*> hidden;
    // Returns the hidden state label with this object name.
    [[nodiscard]] QLabel* hiddenLabel(const char* name) const {
        return hidden.value(QString::fromLatin1(name));
    }
    QPlainTextEdit* reportBody = nullptr;  // hidden store of the last report body
};

// Creates every control on `client` (the 634 x 342 client area) and returns them.
[[nodiscard]] MainWindowWidgets buildMainWindowWidgets(QWidget* client);

}  // namespace rp
