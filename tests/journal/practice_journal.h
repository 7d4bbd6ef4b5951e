/*
 * Builds the answers one by one from a single seeded Mersenne Twister, so every draw depends on
 * all earlier draws in the same order. Any change to the number or order of `unit` and `lateness`
 * calls therefore changes every later answer for the same seed. Each answer's day and its progress
 * through the run set its length and slip rate. Its expected string, from the shown one and
 * reverse mode, decides which typed characters may be swapped and what the verdict is.
 */
#pragma once

// Made-up but lifelike training: answers over many days, longer strings as the days go on,
// memory failing most in the middle of a string, display times a little late. For benchmarks
// and screenshots; the same seed gives the same answers.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "journal/judged_answer.h"

namespace rp::test {

using namespace rp::journal;

inline std::vector<JudgedAnswer> practiceAnswers(int count, int dayCount, unsigned seed = 7) {
    using namespace std::chrono;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::normal_distribution<double> lateness(400, 300);  // microseconds
    const char* alphabets[] = {"0123456789", "abcdefghijklmnopqrstuvwxyz",
                               "0123456789abcdefghijklmnopqrstuvwxyz"};
    const sys_days first = sys_days{year{2026} / 9 / 1};
    std::vector<JudgedAnswer> answers;
    answers.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        JudgedAnswer a;
        // Spreads answers evenly over the days: with 1000 answers over 10 days, answer 250 falls
        // on day 2.
        const int day = i * dayCount / std::max(count, 1);
        // Runs from 0 on the first day to 1 on the last; with one day the divisor is clamped to 1,
        // so progress stays 0.
        const double progress = static_cast<double>(day) / std::max(dayCount - 1, 1);
        a.answeredAt = first + days{day} + hours{19} + seconds{(i % 1000) * 4};
        const double modeDraw = unit(random);
        a.charMode = modeDraw < 0.6 ? journal::CharMode::Digits
                                    : (modeDraw < 0.85 ? journal::CharMode::Letters
                                                       : journal::CharMode::Mixed);
        a.reverseMode = unit(random) < 0.2;
        // Ranges from 4–7 characters on the first day to 12–15 on the last, since `unit` stays
        // below 1.
        a.digitCount = std::clamp(static_cast<int>(4 + progress * 8 + unit(random) * 4), 1, 30);
        const std::string alphabet = alphabets[static_cast<int>(a.charMode)];
        for (int c = 0; c < a.digitCount; ++c) {
            a.shown += alphabet[static_cast<std::size_t>(unit(random) *
                                                         static_cast<double>(alphabet.size()))];
        }
        a.requestedDisplay = milliseconds{std::vector<int>{500, 1000, 2000}[i % 3]};
        // About 3% of answers get no measured time; the normal draw with mean 400 and spread 300
        // µs can also make a display early.
        if (unit(random) < 0.97) {
            a.measuredDisplay = a.requestedDisplay + microseconds{std::lround(lateness(random))};
        }
        std::string expected = a.shown;
        if (a.reverseMode) {
            std::reverse(expected.begin(), expected.end());
        }
        // The middle of a string is forgotten most, the start least (primacy), the end in between.
        std::string typed;
        for (int c = 0; c < a.digitCount; ++c) {
            const double position =
                a.digitCount > 1 ? static_cast<double>(c) / (a.digitCount - 1) : 0;
            // Peaks mid-string and shrinks as progress grows: with 8 characters on day 0 the start
            // slips at 0.024, the middle about 0.192 and the end about 0.072. Long early strings
            // can exceed 1 and always slip.
            const double slip = (0.02 + 0.12 * std::sin(position * 3.14159) + 0.04 * position) *
                                (1.2 - 0.5 * progress) * (a.digitCount / 8.0);
            // A slip types the next character of the alphabet, wrapping at its end; `find` always
            // succeeds because `shown` was drawn from this alphabet.
            typed += unit(random) < slip
                         ? alphabet[(alphabet.find(expected[static_cast<std::size_t>(c)]) + 1) %
                                    alphabet.size()]
                         : expected[static_cast<std::size_t>(c)];
        }
        if (unit(random) < 0.03) {
            typed.resize(typed.size() / 2);  // gave up half way
        }
        a.typed = typed;
        // A rare time-out on the next line overrides this verdict even when the typed text
        // matched.
        a.verdict = typed == expected ? journal::Verdict::Correct : journal::Verdict::Wrong;
        if (unit(random) < 0.005) {
            a.verdict = journal::Verdict::TimedOut;
        }
        // With 8 characters this gives 3100 to under 6300 ms.
        a.answerTime = milliseconds{std::lround(1500 + a.digitCount * 400 * (0.5 + unit(random)))};
        // The first 20 of every 50 answers are places 1 to 20 of a series of 20; the other 30 have
        // no series.
        if (i % 50 < 20) {
            a.series = SeriesPlace{i % 50 + 1, 20};
        }
        answers.push_back(std::move(a));
    }
    return answers;
}

}  // namespace rp::test
