#pragma once

// Modal message boxes and the input box. Texts are UTF-8. An empty title means the program title.

#include <string>
#include <string_view>

namespace rp {

enum class Buttons { Ok, YesNo, OkCancel };
enum class Answer { Ok, Cancel, Yes, No };

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // Shows a modal message box; returns the button pressed (closing the box counts as No/Cancel,
    // or Ok for an OK-only box).
    virtual Answer message(std::string_view text, std::string_view title, Buttons buttons) = 0;
    // Shows a modal input box; returns the typed text, or the empty text when cancelled.
    virtual std::string input(std::string_view prompt, std::string_view title,
                              std::string_view defaultText) = 0;
};

}  // namespace rp
