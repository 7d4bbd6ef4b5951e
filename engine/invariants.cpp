/*
 * Checks a TrainingState against rules the engine keeps between operations and describes each
 * broken rule in one text; an empty vector means every rule held. The rules are that reversedKey
 * mirrors answerKey, answeredCount equals correctCount plus wrongCount, no counter is negative,
 * timeHistory is framed as judge writes it, and the correct and wrong marks are not shown
 * together.
 */
#include "engine/invariants.h"

#include <algorithm>
#include <string_view>

namespace rp {
namespace {

// An answer time as elapsedText writes it: optional blank, digits, optional "." and one digit.
bool isHistoryEntry(std::string_view entry) {
    // " 1.0", "1.5" and "0" pass; "", "1.", "1.25" and "a" fail.
    if (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
    const auto point = entry.find('.');
    const std::string_view whole = entry.substr(0, point);
    if (whole.empty() ||
        !std::all_of(whole.begin(), whole.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    if (point == std::string_view::npos) return true;
    const std::string_view tenth = entry.substr(point + 1);
    return tenth.size() == 1 && tenth.front() >= '0' && tenth.front() <= '9';
}

bool isHistoryFramed(std::string_view history) {
    // "!!?" is framed with no entries; "!! 1.0#1.5#?" holds two, each ended by '#'.
    if (history.size() < 3 || !history.starts_with("!!") || !history.ends_with("?")) return false;
    std::string_view entries = history.substr(2, history.size() - 3);
    while (!entries.empty()) {
        const auto hash = entries.find('#');
        if (hash == std::string_view::npos || !isHistoryEntry(entries.substr(0, hash))) {
            return false;
        }
        entries.remove_prefix(hash + 1);
    }
    return true;
}

}  // namespace

std::vector<std::string> invariantViolations(const TrainingState& state) {
    std::vector<std::string> broken;
    // clearpro and defaultpro empty reversedKey and leave answerKey: the next problem sets both.
    if (state.reversedKey.empty()) {
    } else if (state.answerKey.size() != state.reversedKey.size()) {
        // Lengths are compared first, so the std::equal below never reads past reversedKey.
        broken.emplace_back("answerKey \"" + state.answerKey + "\" and reversedKey \"" +
                            state.reversedKey + "\" differ in length");
    } else if (!std::equal(state.answerKey.begin(), state.answerKey.end(),
                           state.reversedKey.rbegin())) {
        // answerKey read forward is compared byte by byte with reversedKey read backward.
        broken.emplace_back("reversedKey \"" + state.reversedKey + "\" is not answerKey \"" +
                            state.answerKey + "\" reversed");
    }
    if (state.answeredCount != state.correctCount + state.wrongCount) {
        broken.emplace_back("answeredCount " + std::to_string(state.answeredCount) +
                            " is not correctCount " + std::to_string(state.correctCount) +
                            " + wrongCount " + std::to_string(state.wrongCount));
    }
    if (state.correctCount < 0 || state.wrongCount < 0 || state.lengthMismatchCount < 0 ||
        state.digitsProblemCount < 0 || state.lettersProblemCount < 0 ||
        state.mixedProblemCount < 0) {
        broken.emplace_back("a counter is negative");
    }
    if (!isHistoryFramed(state.timeHistory)) {
        broken.emplace_back("timeHistory \"" + state.timeHistory +
                            "\" is not \"!!\" entries \"?\"");
    }
    if (state.correctMarkVisible && state.wrongMarkVisible) {
        broken.emplace_back("both the correct and the wrong mark are shown");
    }
    return broken;
}

}  // namespace rp
