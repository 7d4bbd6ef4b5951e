#pragma once

#include <string_view>

namespace rp {

// Where every window writes its hover explanations: replaces the whole text of the help window.
// Writing never shows, hides or activates the help window.
class HelpSink {
  public:
    virtual ~HelpSink() = default;
    // `utf8` may be empty, which clears the help window.
    virtual void setHelpText(std::string_view utf8) = 0;
};

}  // namespace rp
