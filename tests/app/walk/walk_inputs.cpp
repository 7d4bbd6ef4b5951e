/*
 * Holds the walk's input tables. Each is a function-local static, built on its first call and
 * handed out by reference, so every caller shares one vector that lives until the program exits.
 * The key table pairs a printable name with the Qt key and modifiers to press, and the text tables
 * hold what the walk types and what it puts into the display-time box.
 */
#include "tests/app/walk/walk_inputs.h"

namespace rp::test::walk {

const std::vector<KeyPress>& keyPresses() {
    // Keypad Enter differs from Enter by both key code and KeypadModifier, and Shift+Tab comes as
    // Key_Backtab with Shift held. Of the Ctrl entries, Hands::key attaches text only to Ctrl+C,
    // so the others reach shortcuts with empty text.
    static const std::vector<KeyPress> keys = {
        {"Enter", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Esc", Qt::Key_Escape, Qt::NoModifier},
        {"Tab", Qt::Key_Tab, Qt::NoModifier},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
        {"Delete", Qt::Key_Delete, Qt::NoModifier},
        {"Left", Qt::Key_Left, Qt::NoModifier},
        {"Right", Qt::Key_Right, Qt::NoModifier},
        {"Up", Qt::Key_Up, Qt::NoModifier},
        {"Down", Qt::Key_Down, Qt::NoModifier},
        {"Home", Qt::Key_Home, Qt::NoModifier},
        {"End", Qt::Key_End, Qt::NoModifier},
        {"PageDown", Qt::Key_PageDown, Qt::NoModifier},
        {"Space", Qt::Key_Space, Qt::NoModifier},
        {"F5", Qt::Key_F5, Qt::NoModifier},
        {"F1", Qt::Key_F1, Qt::NoModifier},
        {"F12", Qt::Key_F12, Qt::NoModifier},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier},
        {"Ctrl+H", Qt::Key_H, Qt::ControlModifier},
        {"Ctrl+O", Qt::Key_O, Qt::ControlModifier},
        {"Ctrl+T", Qt::Key_T, Qt::ControlModifier},
        {"Ctrl+D", Qt::Key_D, Qt::ControlModifier},
        {"Ctrl+E", Qt::Key_E, Qt::ControlModifier},
        {"Ctrl+S", Qt::Key_S, Qt::ControlModifier},
        {"Alt+F4", Qt::Key_F4, Qt::AltModifier},
    };
    return keys;
}

const std::vector<QString>& typedTexts() {
    // Hands::type sends one press and release per character and joins a surrogate pair, so the
    // emoji goes as one event. Characters above ASCII get key code 0, so the Japanese and
    // full-width entries arrive as text without a key. The last entry is 200 nines.
    static const std::vector<QString> texts = {
        QStringLiteral("7"),
        QStringLiteral("0"),
        QStringLiteral("123"),
        QStringLiteral("31415926"),
        QStringLiteral("000000000000"),
        QStringLiteral("a"),
        QStringLiteral("xyz"),
        QStringLiteral("AbC9z"),
        QStringLiteral("q1w2e3r4"),
        QStringLiteral("あ"),
        QStringLiteral("にほんご"),
        QStringLiteral("漢字"),
        QStringLiteral("１２３"),
        QStringLiteral("ｱｲｳ"),
        QStringLiteral("😀"),
        QStringLiteral(" "),
        QStringLiteral("-1"),
        QStringLiteral("%s%n"),
        QStringLiteral("'; --"),
        QStringLiteral("\u200b\u202e1"),
        QString(200, QLatin1Char('9')),
    };
    return texts;
}

// Besides short times the list holds texts a number parser may refuse or read otherwise: empty,
// negative, a comma decimal, a full-width digit, an exponent, inf, nan, hexadecimal, a lone point,
// padding spaces and 22 digits, more than a 64-bit integer holds.
const std::vector<QString>& displayTimeTexts() {
    // Mostly short times, so displays end while the walk goes on.
    static const std::vector<QString> texts = {
        QStringLiteral("0.05"),  QStringLiteral("0.1"),
        QStringLiteral("0.2"),   QStringLiteral("0.3"),
        QStringLiteral("0.5"),   QStringLiteral("0.01"),
        QStringLiteral("1"),     QStringLiteral("0.15"),
        QStringLiteral("0"),     QStringLiteral(""),
        QStringLiteral("-1"),    QStringLiteral("abc"),
        QStringLiteral("0,5"),   QStringLiteral("１"),
        QStringLiteral("1e-1"),  QStringLiteral("inf"),
        QStringLiteral("nan"),   QStringLiteral("0.0001"),
        QStringLiteral("."),     QStringLiteral("9999999999999999999999"),
        QStringLiteral("2"),     QStringLiteral("0x10"),
        QStringLiteral(" 0.2 "),
    };
    return texts;
}

}  // namespace rp::test::walk
