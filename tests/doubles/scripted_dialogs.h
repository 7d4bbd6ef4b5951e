#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace rp::test {

// Dialogs for tests: answers from queues and records every box that was asked for. With an empty
// queue a message box is answered as if closed (Ok for an OK box, No / Cancel otherwise) and an
// input box as if cancelled.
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

    Answer message(std::string_view text, std::string_view title, Buttons buttons) override;
    std::string input(std::string_view prompt, std::string_view title,
                      std::string_view defaultText) override;

    [[nodiscard]] const std::vector<Asked>& asked() const { return asked_; }
    void clearAsked() { asked_.clear(); }

  private:
    std::deque<Answer> answers_;
    std::deque<std::string> inputs_;
    std::vector<Asked> asked_;
};

}  // namespace rp::test
