#pragma once

#include <string>
#include <utility>

#include "platform/dialogs.h"

class QString;

namespace rp {

// Message and input boxes as Qt dialogs with Japanese button captions. Each box is modal and
// centred over the window that is active when it opens; a box asked for without a title takes
// `defaultTitle`.
class QtDialogs final : public Dialogs {
  public:
    explicit QtDialogs(std::string defaultTitle) : defaultTitle_(std::move(defaultTitle)) {}

    Answer message(std::string_view text, std::string_view title, Buttons buttons) override;
    std::string input(std::string_view prompt, std::string_view title,
                      std::string_view defaultText) override;

  private:
    [[nodiscard]] QString titleOrDefault(std::string_view title) const;

    std::string defaultTitle_;
};

}  // namespace rp
