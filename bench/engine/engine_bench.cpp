// Speed of the training engine's hot paths, and the allocations of the remaining-characters
// indicator (which refreshes on every keystroke). Run: build/bench/engine/engine_bench

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/operations.h"
#include "engine/training_state.h"
#include "platform/linear_random.h"
#include "platform/system_clock.h"

namespace {

std::atomic<std::size_t> allocations{0};

}  // namespace

// Every allocation of this program goes through here, so a benchmark can count its own.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace rp {
namespace {

class SilentFeedback final : public Feedback {
  public:
    void beep() override {}
    void message(std::string_view, std::string_view) override {}
};

struct Production {
    SystemClock clock;
    LinearRandom random = LinearRandom::fromEntropy();
    SilentFeedback feedback;
    Env env{clock, random, feedback};
    TrainingState state = makeTrainingState();
};

void creation(benchmark::State& bench, CharMode mode) {
    Production p;
    p.state.settings.digitCount = "30";
    p.state.settings.charMode = mode;
    for (auto _ : bench) {
        creationpro(p.state, p.env);
        benchmark::DoNotOptimize(p.state.answerKey.data());
    }
}
void BM_CreationDigits30(benchmark::State& s) { creation(s, CharMode::Digits); }
void BM_CreationLetters30(benchmark::State& s) { creation(s, CharMode::Letters); }
void BM_CreationMixed30(benchmark::State& s) { creation(s, CharMode::Mixed); }
BENCHMARK(BM_CreationDigits30)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_CreationLetters30)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_CreationMixed30)->Repetitions(9)->ReportAggregatesOnly(true);

// The check with its judgement. The same answer phase is re-opened for each iteration (only the
// check button's visibility guards the check), so the figure is the check alone.
void BM_Check(benchmark::State& bench) {
    Production p;
    p.state.settings.digitCount = "30";
    (void)startpro(p.state, p.env);
    (void)tick(p.state, p.env, TimerId::EndOfDisplay);
    setAnswerText(p.state, p.state.answerKey);
    for (auto _ : bench) {
        p.state.controls.checkVisible = true;
        check(p.state, p.env);
        if (p.state.timeHistory.size() > 1'000'000) {
            p.state.timeHistory = "!!?";
        }
    }
    benchmark::DoNotOptimize(p.state.correctCount);
}
BENCHMARK(BM_Check);

// One keystroke: the answer changes and the indicator is rewritten. Reports the allocations per
// keystroke beyond the answer text itself (expected 0 once the texts have their capacity).
void BM_RemainingCharactersUpdate(benchmark::State& bench) {
    Production p;
    p.state.settings.digitCount = "30";
    (void)startpro(p.state, p.env);
    (void)tick(p.state, p.env, TimerId::EndOfDisplay);
    const std::string answers[] = {"", "12", "123456789012345678901234567890",
                                   std::string(35, '9')};
    for (const std::string& a : answers) {  // warm up: the texts reach their longest form
        setAnswerText(p.state, a);
    }
    std::size_t i = 0;
    const std::size_t before = allocations.load();
    for (auto _ : bench) {
        setAnswerText(p.state, answers[i++ & 3U]);
        benchmark::DoNotOptimize(p.state.statusText.data());
    }
    const std::size_t after = allocations.load();
    bench.counters["allocs_per_update"] =
        static_cast<double>(after - before) / static_cast<double>(bench.iterations());
}
BENCHMARK(BM_RemainingCharactersUpdate);

}  // namespace
}  // namespace rp

BENCHMARK_MAIN();
