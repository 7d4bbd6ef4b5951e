#pragma once

// Checks of the training record's standing rules, for long runs and random walks: each broken rule
// is returned as one line of text, so a failing run says what broke instead of only that it did.

#include <string>
#include <vector>

#include "engine/training_state.h"

namespace rp::test {

// Returns one description per broken rule; empty when the record is sound. The rules: the key and
// the reversed key have the same length and one is the other reversed; answeredCount is
// correctCount + wrongCount and no counter is negative; timeHistory is "!!", then one answer time
// followed by "#" per entry, then "?"; at most one of the two marks is shown; the history holds
// answeredCount entries, the counts by mode add up to answeredCount and the length mismatches do
// not exceed it; the answer time lies within 0..100 s; the controls, flags, display and verdict
// follow the phase (phaseOf); a series has 0..500 problems left, and at least one while it runs.
[[nodiscard]] std::vector<std::string> invariantViolations(const TrainingState& state);

}  // namespace rp::test
