// 10,000 problems through the training engine in virtual time: automatic series of 500 armed as
// the settings dialog's OK arms them, with seeded random settings changes, clears, defaults, menu
// starts and answers of every kind (right, wrong, wrong length, none until the time-out) between
// and during the problems. After every operation and tick the record must keep its standing rules,
// agree with what a user saw and did, and hold no text or timer that keeps growing.
//
// A failure names the seed and the last actions; RECALLPAD_LONGRUN_SEED=<n> repeats that run.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/longrun/long_run.h"

namespace rp::test::longrun {
namespace {

std::string perPhase(const std::array<int, 4>& counts) {
    return "idle " + std::to_string(counts[0]) + ", presenting " + std::to_string(counts[1]) +
           ", answering " + std::to_string(counts[2]) + ", pausing " + std::to_string(counts[3]);
}

bool inEveryPhase(const std::array<int, 4>& counts, int least) {
    return std::all_of(counts.begin(), counts.end(), [least](int n) { return n >= least; });
}

// Runs a profile and prints what it covered; returns the run for the coverage checks.
std::unique_ptr<LongRun> runProfile(const Profile& profile) {
    const std::uint64_t seed = seedFromEnvironment();
    auto run = std::make_unique<LongRun>(seed, profile);
    const std::string failure = run->run();
    EXPECT_EQ(failure, "");
    std::printf(
        "seed %llu: %d problems, %d series ended (%d of %d in %d checks), %d clears, %d "
        "time-outs, %d refused starts, %lld ticks, %.1f h virtual time\n",
        static_cast<unsigned long long>(seed), profile.problems, run->seriesEnded(),
        run->fullSeries(), profile.seriesProblems, profile.seriesProblems, run->clears(),
        run->timeOuts(), run->refusedStarts(), static_cast<long long>(run->ticks()),
        static_cast<double>(run->virtualMs()) / 3.6e6);
    std::printf("longest history %zu bytes\n", run->longestHistory());
    std::printf("starts while %s\nclears while %s\ndefaults while %s\n",
                perPhase(run->startsIn()).c_str(), perPhase(run->clearsIn()).c_str(),
                perPhase(run->defaultsIn()).c_str());
    return run;
}

TEST(LongRunTest, TenThousandProblemsInSeriesOf500KeepEveryRule) {
    const auto run = runProfile(kLongSeries);
    // The run must have met what it sets out to cover.
    EXPECT_GE(run->seriesEnded(), 5);
    EXPECT_GE(run->fullSeries(), 3);
    EXPECT_GE(run->clears(), 1);
    EXPECT_GE(run->timeOuts(), 20);
    EXPECT_GE(run->refusedStarts(), 3);
    EXPECT_TRUE(inEveryPhase(run->startsIn(), 5));
}

TEST(LongRunTest, BusyShortSeriesKeepEveryRule) {
    const auto run = runProfile(kBusyShortSeries);
    EXPECT_GE(run->fullSeries(), 20);
    EXPECT_TRUE(inEveryPhase(run->startsIn(), 5));
    EXPECT_TRUE(inEveryPhase(run->clearsIn(), 3));
    EXPECT_TRUE(inEveryPhase(run->defaultsIn(), 3));
}

}  // namespace
}  // namespace rp::test::longrun
