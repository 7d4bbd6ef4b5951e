#pragma once

#include <string_view>

namespace rp {

// The two ways the engine speaks to the user directly: the system beep, and an OK message box used
// only by internal consistency checks. An empty title means the program title.
class Feedback {
  public:
    virtual ~Feedback() = default;
    virtual void beep() = 0;
    virtual void message(std::string_view text, std::string_view title = {}) = 0;
};

}  // namespace rp
