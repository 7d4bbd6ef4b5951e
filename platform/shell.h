#pragma once

#include <string_view>

namespace rp {

// Opens a document path, a web address or a "mailto:" address with the desktop's default handler.
// The result is not examined: the handler runs on its own.
class Shell {
  public:
    virtual ~Shell() = default;
    virtual void open(std::string_view target) = 0;
};

}  // namespace rp
