#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/help_sink.h"

namespace rp::test {

// A help window for tests: keeps every text written to it.
class RecordingHelpSink final : public HelpSink {
  public:
    void setHelpText(std::string_view utf8) override { texts.emplace_back(utf8); }
    [[nodiscard]] std::string last() const { return texts.empty() ? std::string() : texts.back(); }

    std::vector<std::string> texts;
};

}  // namespace rp::test
