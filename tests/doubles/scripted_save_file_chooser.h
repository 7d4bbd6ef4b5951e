#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/save_file_chooser.h"

namespace rp::test {

// The save dialog for tests: answers from a queue (cancelled when it is empty) and keeps what
// it was asked.
class ScriptedSaveFileChooser final : public SaveFileChooser {
  public:
    struct Asked {
        std::string title;
        std::string suggestedPath;
        std::string filter;
    };

    void queueAnswer(std::optional<std::string> path) { answers_.push_back(std::move(path)); }

    std::optional<std::string> chooseSaveFile(std::string_view title,
                                              std::string_view suggestedPath,
                                              std::string_view filter) override {
        asked.push_back({std::string(title), std::string(suggestedPath), std::string(filter)});
        if (answers_.empty()) {
            return std::nullopt;
        }
        std::optional<std::string> answer = std::move(answers_.front());
        answers_.pop_front();
        return answer;
    }

    std::vector<Asked> asked;

  private:
    std::deque<std::optional<std::string>> answers_;
};

}  // namespace rp::test
