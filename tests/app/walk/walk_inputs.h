#pragma once

// What the walk types: single keys (editing keys, Enter, Esc, Tab, the main window's menu keys,
// Ctrl+C) and texts (digits, letters, Japanese, long and odd ones), and the texts it puts into the
// display-time box, valid and not.

#include <QString>
#include <Qt>
#include <vector>

namespace rp::test::walk {

struct KeyPress {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

[[nodiscard]] const std::vector<KeyPress>& keyPresses();
[[nodiscard]] const std::vector<QString>& typedTexts();
[[nodiscard]] const std::vector<QString>& displayTimeTexts();

}  // namespace rp::test::walk
