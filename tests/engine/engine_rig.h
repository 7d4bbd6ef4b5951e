#pragma once

// A training engine with fake platform edges and virtual time, for scenario tests.

#include <string_view>

#include "engine/operations.h"
#include "engine/training_state.h"
#include "tests/doubles/fake_feedback.h"
#include "tests/doubles/fake_random.h"
#include "tests/doubles/virtual_time.h"

namespace rp::test {

struct EngineRig {
    TrainingState state = makeTrainingState();
    FakeRandom random{7};
    FakeFeedback feedback;
    int seriesEnded = 0;
    VirtualTime time{state.timers, [this](TimerId id) {
                         if (tick(state, env, id) == TickOutcome::SeriesEnded) {
                             ++seriesEnded;
                         }
                     }};
    Env env{time, random, feedback};

    TickOutcome start() { return startpro(state, env); }
    void check() { rp::check(state, env); }
    void type(std::string_view text) { setAnswerText(state, text); }
    void advance(std::int64_t ms) { time.advance(ms); }

    // Start, wait out the display, type the key (or `answer`) and check.
    void answerCorrectly() {
        time.advance(displayMs());
        type(state.settings.reverseMode ? state.reversedKey : state.answerKey);
        check();
    }
    [[nodiscard]] int displayMs() const { return state.timer(TimerId::EndOfDisplay).intervalMs; }
    [[nodiscard]] TrainingPhase phase() const { return phaseOf(state); }
};

}  // namespace rp::test
