#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace rp::test {

// Dialogs for tests: answers from queues and records every box that was asked for. With an empty
// queue a message box is answered as if closed (Ok for an OK box, No / Cancel otherwise) and an
// input box as if cancelled. A test can look at the windows while each box is up (whileShown).
class ScriptedDialogs final : public Dialogs {
  public:
    struct Asked {
        std::string text;
        std::string title;
        Buttons buttons = Buttons::Ok;
        bool input = false;
        std::string defaultText;
    };

    void queueAnswer(Answer answer) { answers_.push_back(answer); }
    void queueInput(std::string text) { inputs_.push_back(std::move(text)); }
    // `look` is called while each box is up, after it is recorded and before it is answered.
    void whileShown(std::function<void(const Asked&)> look) { whileShown_ = std::move(look); }

    Answer message(std::string_view text, std::string_view title, Buttons buttons) override;
    std::string input(std::string_view prompt, std::string_view title,
                      std::string_view defaultText) override;

    [[nodiscard]] const std::vector<Asked>& asked() const { return asked_; }
    // Returns the text of every box asked for, in order.
    [[nodiscard]] std::vector<std::string> texts() const;
    void clearAsked() { asked_.clear(); }

  private:
    void show(Asked asked);

    std::deque<Answer> answers_;
    std::deque<std::string> inputs_;
    std::vector<Asked> asked_;
    std::function<void(const Asked&)> whileShown_;
};

}  // namespace rp::test
