#pragma once

#include <string>
#include <vector>

#include "platform/shell.h"

namespace rp::test {

// A shell for tests: records what would have been opened.
class RecordingShell final : public Shell {
  public:
    void open(std::string_view target) override { opened_.emplace_back(target); }
    [[nodiscard]] const std::vector<std::string>& opened() const { return opened_; }
    void clearOpened() { opened_.clear(); }

  private:
    std::vector<std::string> opened_;
};

}  // namespace rp::test
