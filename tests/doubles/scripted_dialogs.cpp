/*
 * Records each box through show(), which then runs the whileShown hook, and only after that takes
 * an answer from the matching queue. Message boxes draw from the answer queue and input boxes from
 * the input queue, so the two never consume each other's entries. Queued answers are used in
 * order, whatever kind of buttons the box has.
 */
#include "tests/doubles/scripted_dialogs.h"

namespace rp::test {

void ScriptedDialogs::show(Asked asked) {
    asked_.push_back(std::move(asked));
    if (whileShown_) {
        whileShown_(asked_.back());
    }
}

Answer ScriptedDialogs::message(std::string_view text, std::string_view title, Buttons buttons) {
    // The box is recorded before its answer is taken, so the hook sees it while it is still
    // unanswered.
    show(Asked{std::string(text), std::string(title), buttons, false, {}});
    if (!answers_.empty()) {
        const Answer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    // An empty queue answers as if the box were closed: Ok for an OK box, No or Cancel otherwise.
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
    show(Asked{std::string(prompt), std::string(title), Buttons::OkCancel, true,
               std::string(defaultText)});
    // With no input queued the box counts as cancelled and yields an empty string.
    if (inputs_.empty()) {
        return {};
    }
    std::string text = std::move(inputs_.front());
    inputs_.pop_front();
    return text;
}

std::vector<std::string> ScriptedDialogs::texts() const {
    std::vector<std::string> all;
    all.reserve(asked_.size());
    for (const Asked& asked : asked_) {
        all.push_back(asked.text);
    }
    return all;
}

}  // namespace rp::test
