#pragma once

// The controls of the main window's client area, built at their designed places.
//
// Object names are the designed control names. Elements of the control array Label1 are named
// Label1_0, Label1_2, Label1_3 and Label1_4, and the single element of Label43 is Label43_1.
// Hidden state labels (Label5, Label21 ...) and the report store Text7 lie outside the visible
// area and are never shown.

#include <QHash>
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

struct MainWindowWidgets {
    std::array<QLabel*, 4> images{};  // Image1 .. Image4, beneath every other control
    QLabel* label7 = nullptr;
    ShapeWidget* shape1 = nullptr;
    QLabel* label1_0 = nullptr;
    QComboBox* combo1 = nullptr;
    QLabel* label43_1 = nullptr;
    QLineEdit* text2 = nullptr;
    QCheckBox* check1 = nullptr;
    QCheckBox* check2 = nullptr;
    ClickLabel* label8 = nullptr;
    ClickLabel* label38 = nullptr;
    ClickLabel* label41 = nullptr;
    QLabel* label6 = nullptr;
    QLabel* label17 = nullptr;
    ShapeWidget* shape5 = nullptr;
    DisplayLabel* label2 = nullptr;
    ShapeWidget* shape4 = nullptr;
    QLineEdit* text3 = nullptr;
    QPushButton* command1 = nullptr;
    QPushButton* command2 = nullptr;
    QPushButton* command6 = nullptr;
    QLabel* label1_2 = nullptr;
    QLabel* label18 = nullptr;
    QLabel* label1_3 = nullptr;
    QLabel* label20 = nullptr;
    QLabel* label1_4 = nullptr;
    QLabel* label32 = nullptr;
    QLabel* label37 = nullptr;
    QLabel* label28 = nullptr;
    QPushButton* command5 = nullptr;
    QPushButton* command3 = nullptr;
    QPushButton* command4 = nullptr;
    QLabel* label3 = nullptr;
    QLabel* label4 = nullptr;
    QLabel* label19 = nullptr;
    QLineEdit* text4 = nullptr;
    QLineEdit* text5 = nullptr;
    QLineEdit* text6 = nullptr;
    std::array<QLabel*, 5> scale{};       // Label10 .. Label14
    std::array<ShapeWidget*, 5> lines{};  // Line1 .. Line5
    ShapeWidget* shape2 = nullptr;
    ShapeWidget* shape3 = nullptr;
    QLabel* label15 = nullptr;
    QLabel* label16 = nullptr;
    QLabel* label9 = nullptr;
    QHash<QString, QLabel*> hidden;   // hidden state labels by name (Label5, Label39 ...)
    QPlainTextEdit* text7 = nullptr;  // hidden store of the last report body
};

// Creates every control on `client` (the 634 x 342 client area) and returns them.
[[nodiscard]] MainWindowWidgets buildMainWindowWidgets(QWidget* client);

}  // namespace rp
