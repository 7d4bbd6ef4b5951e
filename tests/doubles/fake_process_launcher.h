#pragma once

#include "platform/process_launcher.h"

#include <string>
#include <vector>

namespace rp::test {

// Records every start request and answers with a preset result.
class FakeProcessLauncher final : public ProcessLauncher {
  public:
    explicit FakeProcessLauncher(bool startSucceeds = true) : startSucceeds_(startSucceeds) {}
    [[nodiscard]] bool startDetached(const std::string& program) override;

    [[nodiscard]] const std::vector<std::string>& started() const { return started_; }

  private:
    bool startSucceeds_;
    std::vector<std::string> started_;
};

}  // namespace rp::test
