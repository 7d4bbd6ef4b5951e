#pragma once

#include "platform/dialogs.h"

class QWidget;

namespace rp {

// Message and input boxes as Qt dialogs with Japanese button captions. Each box is modal and
// centred over the window that is active when it opens.
class QtDialogs final : public Dialogs {
  public:
    Answer message(std::string_view text, std::string_view title, Buttons buttons) override;
    std::string input(std::string_view prompt, std::string_view title,
                      std::string_view defaultText) override;
};

}  // namespace rp
