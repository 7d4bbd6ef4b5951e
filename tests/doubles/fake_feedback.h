#pragma once

// Feedback for unit tests: counts beeps and keeps the messages instead of showing them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/feedback.h"

namespace rp::test {

class FakeFeedback final : public Feedback {
  public:
    struct Message {
        std::string text;
        std::string title;
    };

    void beep() override { ++beeps_; }
    void message(std::string_view text, std::string_view title) override {
        messages_.push_back({std::string(text), std::string(title)});
    }

    [[nodiscard]] int beeps() const { return beeps_; }
    [[nodiscard]] const std::vector<Message>& messages() const { return messages_; }

  private:
    int beeps_ = 0;
    std::vector<Message> messages_;
};

}  // namespace rp::test
