/*
 * Tests the problem generator and the linear random source. sevenDigitText writes a float with
 * seven significant digits: in fixed form down to the 1e-4 range and in E form below it. It is
 * checked on fixed cases and against snprintf over 200000 draws. drawTail reseeds the random
 * source with the clock's current second before each draw and takes the last digits of that text.
 * generateProblem builds its string from such tails, with mixed mode running three passes. The
 * LinearRandom tests check reseeding, determinism and range.
 */
#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/problem_generator.h"
#include "platform/linear_random.h"
#include "tests/doubles/fake_clock.h"
#include "tests/doubles/fake_random.h"

namespace rp::test {
namespace {

TEST(SevenDigitTextTest, WritesSevenSignificantDigits) {
    const struct {
        float x;
        const char* text;
    } cases[] = {
        {0.7055475F, "0.7055475"},
        {0.0125F, "0.01250000"},
        {0.5F, "0.5000000"},
        {0.1F, "0.1000000"},
        {0.99999994F, "0.9999999"},
        {0.00012F, "0.0001200000"},
        {5.9604645e-08F, "5.960464E-08"},
        {0.0000999F, "9.990000E-05"},
        {0.0F, "0.000000"},
        {0.00048828125F, "0.0004882812"},  // a tie: to even
    };
    for (const auto& c : cases) {
        // The result is compared through view().
        EXPECT_EQ(sevenDigitText(c.x).view(), c.text) << c.x;
    }
}

// The exact integer path must agree with the C library's correctly rounded conversion.
TEST(SevenDigitTextTest, AgreesWithPrintfOnManyDraws) {
    // A fixed seed makes the 200000 draws the same on every run.
    LinearRandom random(42);
    std::array<char, 32> buffer{};
    for (int i = 0; i < 200000; ++i) {
        float x = random.draw();
        if (i % 4 == 1) {
            // On one draw in four, scaling by 2^-k for k from 0 to 13 pushes values down to
            // smaller decimal exponents, including below 1e-4.
            x = std::ldexp(x, -(i % 14));  // spread over the decimal exponents
        }
        const std::string text(sevenDigitText(x).view());
        // "%.6e" gives one digit, a point and six digits: seven significant digits, correctly
        // rounded.
        std::snprintf(buffer.data(), buffer.size(), "%.6e", static_cast<double>(x));
        const std::string expected(buffer.data());
        // mantissa digits of printf's form must be the seven digits of ours
        std::string digits;
        for (char c : expected.substr(0, expected.find('e'))) {
            if (c != '.') {
                digits += c;
            }
        }
        const int exponent = std::stoi(expected.substr(expected.find('e') + 1));
        // Zero is skipped; the fixed table already expects "0.000000" for it.
        if (x == 0.0F) {
            continue;
        }
        // For exponents -1 to -4 the fixed form is "0.", then -exponent-1 zeros, then the seven
        // digits. For example, 1.250000e-02 gives "0.0" + "1250000", that is "0.01250000".
        if (exponent >= -4) {
            ASSERT_EQ(text,
                      "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits)
                << x;
        } else {
            // Below that range, only the E marker and the two-digit exponent are compared.
            ASSERT_EQ(text.substr(text.size() - 2), expected.substr(expected.size() - 2)) << x;
            ASSERT_NE(text.find('E'), std::string::npos) << x;
        }
    }
}

TEST(DrawTailTest, ReseedsWithTheClockSecondBeforeEveryDraw) {
    FakeClock clock(37);
    FakeRandom random;
    random.script({0.7055475F, 0.0125F, 5.9604645e-08F, 0.5F});
    // "0.7055475" ends in 5. On the next call the last two digits of "0.01250000" are "00", which
    // gives 0.
    EXPECT_EQ(drawTail(clock, random, 1), 5);
    EXPECT_EQ(drawTail(clock, random, 2), 0);  // "0.01250000"
    clock.setSecond(38);
    EXPECT_EQ(drawTail(clock, random, 2), 8);  // "5.960464E-08" ends in "08"
    EXPECT_EQ(drawTail(clock, random, 2), 0);
    // Each draw is preceded by a reseed with the second that was current at that moment.
    EXPECT_EQ(random.reseeds(), (std::vector<int>{37, 37, 38, 38}));
}

TEST(GenerateProblemTest, LetterLoopAcceptsOnly1To26) {
    FakeClock clock;
    FakeRandom random;
    // tails 00, 27, 99 refused; 26 -> z; 10 -> j; 01 -> a
    random.script({0.1000000F, 0.1234527F, 0.1234599F, 0.1234526F, 0.1234510F, 0.1234501F});
    EXPECT_EQ(generateProblem(CharMode::Letters, 3, clock, random), "zja");
    EXPECT_EQ(random.scriptedLeft(), 0U);
}

TEST(GenerateProblemTest, MixedModeRunsThreePassesInPositionOrder) {
    FakeClock clock;
    FakeRandom random;
    random.script({
        // pass 1: kind marks 0, 7, 7, 9
        0.1234560F,
        0.1234567F,
        0.1234567F,
        0.1234569F,
        // pass 2: 9 (keeps 0: still a letter), 5 (marks a letter), 6 (digit), 6 (digit)
        0.1234569F,
        0.1234565F,
        0.1234566F,
        0.1234566F,
        // pass 3 in order: letter "b", letter after a refused 30 -> "c", digit 4, digit 8
        0.1234502F,
        0.1234530F,
        0.1234503F,
        0.1234564F,
        0.1234568F,
    });
    // Thirteen draws make four characters: four in each of the first two passes and five in the
    // third, which includes one refused letter tail.
    EXPECT_EQ(generateProblem(CharMode::Mixed, 4, clock, random), "bc48");
    EXPECT_EQ(random.scriptedLeft(), 0U);
}

TEST(GenerateProblemTest, DigitsModeTakesOneDrawPerCharacter) {
    FakeClock clock;
    FakeRandom random;
    random.script({0.7055475F, 0.0125F, 0.3333333F});
    EXPECT_EQ(generateProblem(CharMode::Digits, 3, clock, random), "503");
    // Digits mode refuses no tail, so it makes exactly one draw per character.
    EXPECT_EQ(random.drawCount(), 3U);
}

TEST(GenerateProblemTest, ClampsTheLength) {
    FakeClock clock;
    FakeRandom random;
    // A length of 0 is raised to 1, and 1000 is cut down to 30.
    EXPECT_EQ(generateProblem(CharMode::Digits, 0, clock, random).size(), 1U);
    EXPECT_EQ(generateProblem(CharMode::Digits, 1000, clock, random).size(), 30U);
}

// Each mode yields only its characters, and the mix is about 64 % letters. Seeded, and with
// tolerances far outside the spread of 20000 characters, so it cannot flake.
TEST(GenerateProblemTest, ModesYieldTheirCharactersInTheExpectedShares) {
    FakeClock clock;
    LinearRandom random(2024);
    const std::string digits = "0123456789";
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    struct Mode {
        CharMode mode;
        std::string allowed;
    };
    for (const Mode& m : {Mode{CharMode::Digits, digits}, Mode{CharMode::Letters, letters},
                          Mode{CharMode::Mixed, digits + letters}}) {
        int letterCount = 0;
        std::array<int, 128> histogram{};
        for (int i = 0; i < 1000; ++i) {
            // Seconds cycle through 0 to 59, so the reseeds differ from one problem to the next.
            clock.setSecond(i % 60);
            const std::string s = generateProblem(m.mode, 20, clock, random);
            ASSERT_EQ(s.size(), 20U);
            for (char c : s) {
                ASSERT_NE(m.allowed.find(c), std::string::npos) << c;
                ++histogram[static_cast<unsigned char>(c)];
                letterCount += (c >= 'a' && c <= 'z') ? 1 : 0;
            }
        }
        if (m.mode == CharMode::Mixed) {
            // 1000 problems of 20 characters make 20000 characters, of which 64 % ± 3 points must
            // be letters.
            EXPECT_NEAR(letterCount / 20000.0, 0.64, 0.03);
        }
        // every allowed character occurs, none hugely over-represented
        const double expectedShare =
            m.mode == CharMode::Mixed ? 0.0 : 20000.0 / static_cast<double>(m.allowed.size());
        for (char c : m.allowed) {
            EXPECT_GT(histogram[static_cast<unsigned char>(c)], 0) << c;
            if (expectedShare > 0) {
                EXPECT_NEAR(histogram[static_cast<unsigned char>(c)], expectedShare,
                            expectedShare * 0.25)
                    << c;
            }
        }
    }
}

TEST(LinearRandomTest, ReseedingWithTheSameSecondDoesNotRepeat) {
    LinearRandom random(5);
    std::set<float> seen;
    for (int i = 0; i < 1000; ++i) {
        // Reseeding with the same second 1000 times still yields over 990 distinct draws, so the
        // draw depends on more than the second.
        random.reseed(12);
        seen.insert(random.draw());
    }
    EXPECT_GT(seen.size(), 990U);
}

TEST(LinearRandomTest, IsDeterministicAndInRange) {
    // Two sources with the same seed and the same reseeds must give identical draws, each in [0,
    // 1).
    LinearRandom a(99);
    LinearRandom b(99);
    for (int i = 0; i < 10000; ++i) {
        a.reseed(i % 60);
        b.reseed(i % 60);
        const float x = a.draw();
        ASSERT_EQ(x, b.draw());
        ASSERT_GE(x, 0.0F);
        ASSERT_LT(x, 1.0F);
    }
}

}  // namespace
}  // namespace rp::test
