#pragma once

// Small recording doubles for the platform edges these tests meet.

#include "platform/dialogs.h"
#include "platform/shell.h"

#include <string>
#include <vector>

namespace rp::test {

class RecordingShell final : public Shell {
  public:
    void open(std::string_view target) override { opened.emplace_back(target); }
    std::vector<std::string> opened;
};

struct ShownMessage {
    std::string text;
    std::string title;
    Buttons buttons;
};

// Records message boxes and answers OK (or the first button of the box).
class RecordingDialogs final : public Dialogs {
  public:
    Answer message(std::string_view text, std::string_view title, Buttons buttons) override {
        shown.push_back({std::string(text), std::string(title), buttons});
        return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    std::string input(std::string_view, std::string_view, std::string_view) override { return {}; }
    std::vector<ShownMessage> shown;
};

}  // namespace rp::test
