#include "tests/doubles/scripted_dialogs.h"

namespace rp::test {

Answer ScriptedDialogs::message(std::string_view text, std::string_view title, Buttons buttons) {
    asked_.push_back(Asked{std::string(text), std::string(title), buttons, false, {}});
    if (!answers_.empty()) {
        const Answer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::OkCancel:
            return Answer::Cancel;
    }
    return Answer::Cancel;
}

std::string ScriptedDialogs::input(std::string_view prompt, std::string_view title,
                                   std::string_view defaultText) {
    asked_.push_back(Asked{std::string(prompt), std::string(title), Buttons::OkCancel, true,
                           std::string(defaultText)});
    if (inputs_.empty()) {
        return {};
    }
    std::string text = std::move(inputs_.front());
    inputs_.pop_front();
    return text;
}

}  // namespace rp::test
