#pragma once

// Platform edges for the support window tests: message boxes answered from a script, a shell and
// a help window that only record.

#include <QString>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/help_sink.h"
#include "platform/shell.h"

namespace rp::test {

class Dialogs final : public rp::Dialogs {
  public:
    struct Box {
        std::string text;
        std::string title;
        Buttons buttons = Buttons::Ok;
        bool input = false;
    };
    std::deque<Answer> answers;      // for Yes/No boxes; an empty queue answers No
    std::deque<std::string> inputs;  // for input boxes; an empty queue cancels
    std::vector<Box> shown;
    // Called while each box is up, to look at the windows at that moment.
    std::function<void(const Box&)> whileShown;

    Answer message(std::string_view text, std::string_view title, Buttons buttons) override {
        shown.push_back({std::string(text), std::string(title), buttons, false});
        if (whileShown) {
            whileShown(shown.back());
        }
        if (buttons == Buttons::Ok) {
            return Answer::Ok;
        }
        if (answers.empty()) {
            return Answer::No;
        }
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::string input(std::string_view prompt, std::string_view title,
                      std::string_view /*defaultText*/) override {
        shown.push_back({std::string(prompt), std::string(title), Buttons::OkCancel, true});
        if (whileShown) {
            whileShown(shown.back());
        }
        if (inputs.empty()) {
            return {};
        }
        std::string typed = inputs.front();
        inputs.pop_front();
        return typed;
    }
    [[nodiscard]] std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const Box& box : shown) {
            all.push_back(box.text);
        }
        return all;
    }
};

class Shell final : public rp::Shell {
  public:
    std::vector<std::string> opened;
    void open(std::string_view target) override { opened.emplace_back(target); }
};

class Help final : public HelpSink {
  public:
    std::string text = "untouched";
    int writes = 0;
    void setHelpText(std::string_view newText) override {
        text = std::string(newText);
        ++writes;
    }
};

}  // namespace rp::test
