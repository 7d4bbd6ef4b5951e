/*
 * Checks the engine's number-text helpers against tables of inputs and expected outputs.
 * numberToText and numberToPaddedText share one table. The padded form puts a space in front of
 * non-negative values and drops the zero before the decimal point, while negative values keep only
 * their minus sign. textToNumber reads the number at the front of a text and gives 0 for anything
 * it cannot read or that is not finite; isWholeTextNumber accepts a text only when all of it is
 * one number. elapsedText, accuracyRate and roundToSignificant are each checked on their own small
 * cases.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/number_text.h"

namespace rp::test {
namespace {

// One table row: a value with the plain and padded texts it must produce.
struct NumberCase {
    double value;
    const char* plain;
    const char* padded;
};

TEST(NumberTextTest, WritesPlainAndPaddedForms) {
    // At most 15 significant digits are printed, so 0.1 + 0.2 comes out as "0.3" and 1.0/3 as
    // fifteen threes. The fifteen-digit 123456789012345 stays in fixed form, but 1e15 switches to
    // "1E+15". 0.0001 stays fixed while 0.00001 becomes "1E-05". Negative zero, infinity and NaN
    // all print as "0".
    const NumberCase cases[] = {NumberCase{0.5, "0.5", " .5"},
                                NumberCase{-0.5, "-0.5", "-.5"},
                                NumberCase{0.1, "0.1", " .1"},
                                NumberCase{1.9, "1.9", " 1.9"},
                                NumberCase{100, "100", " 100"},
                                NumberCase{-100, "-100", "-100"},
                                NumberCase{3, "3", " 3"},
                                NumberCase{-2, "-2", "-2"},
                                NumberCase{0, "0", " 0"},
                                NumberCase{-0.0, "0", " 0"},
                                NumberCase{66.66, "66.66", " 66.66"},
                                NumberCase{28.99, "28.99", " 28.99"},
                                NumberCase{0.1 + 0.2, "0.3", " .3"},
                                NumberCase{1.0 / 3, "0.333333333333333", " .333333333333333"},
                                NumberCase{2.0 / 3, "0.666666666666667", " .666666666666667"},
                                NumberCase{123456789012345, "123456789012345", " 123456789012345"},
                                NumberCase{1e15, "1E+15", " 1E+15"},
                                NumberCase{1.5e16, "1.5E+16", " 1.5E+16"},
                                NumberCase{0.0001, "0.0001", " .0001"},
                                NumberCase{0.00001, "1E-05", " 1E-05"},
                                NumberCase{-1.25e-7, "-1.25E-07", "-1.25E-07"},
                                NumberCase{12.5, "12.5", " 12.5"},
                                NumberCase{std::numeric_limits<double>::infinity(), "0", " 0"},
                                NumberCase{std::numeric_limits<double>::quiet_NaN(), "0", " 0"}};
    for (const NumberCase& c : cases) {
        // Each failure is labelled with the row's plain text, so the failing row can be found.
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(numberToText(c.value), c.plain);
        EXPECT_EQ(numberToPaddedText(c.value), c.padded);
    }
}

struct ParseCase {
    const char* text;
    double value;
};

TEST(TextToNumberTest, ReadsTheNumberAtTheFront) {
    // Only a leading number after whitespace is read: "2abc" gives 2, "1.2.3" gives 1.2, and "2e"
    // and "2e+" give 2 because an exponent needs digits. Overflow ("1e999"), underflow ("1e-999")
    // and the words nan and inf all give 0. In "0x10" only the 0 before the x is read.
    const ParseCase cases[] = {
        ParseCase{" 1.0", 1},    ParseCase{"", 0},
        ParseCase{"   ", 0},     ParseCase{"2abc", 2},
        ParseCase{"abc", 0},     ParseCase{"05", 5},
        ParseCase{"5.0", 5},     ParseCase{"-3.5x", -3.5},
        ParseCase{"+4", 4},      ParseCase{".5", 0.5},
        ParseCase{"5.", 5},      ParseCase{".", 0},
        ParseCase{"-", 0},       ParseCase{"-0", 0},
        ParseCase{"-.0", 0},     ParseCase{"1e3", 1000},
        ParseCase{"1E-2", 0.01}, ParseCase{"2e", 2},
        ParseCase{"2e+", 2},     ParseCase{"1.2.3", 1.2},
        ParseCase{"1e999", 0},   ParseCase{"-1e999", 0},
        ParseCase{"1e-999", 0},  ParseCase{"nan", 0},
        ParseCase{"inf", 0},     ParseCase{"-inf", 0},
        ParseCase{"0x10", 0},    ParseCase{"\xEF\xBC\x95", 0},  // full-width 5
        ParseCase{"\t7", 7},     ParseCase{"1 2", 1},
        ParseCase{"0.01", 0.01}, ParseCase{"60.5", 60.5}};
    for (const ParseCase& c : cases) {
        const double v = textToNumber(c.text);
        EXPECT_EQ(v, c.value) << "text: \"" << c.text << "\"";
        // EXPECT_EQ counts -0.0 as equal to 0.0, so the sign is checked on its own; "-0" and "-.0"
        // must come back as positive zero.
        EXPECT_FALSE(std::signbit(v) && v == 0) << "negative zero from " << c.text;
    }
}

TEST(TextToNumberTest, SurvivesLongAndForeignTexts) {
    // Five thousand nines overflow a double, so the result falls back to 0.
    EXPECT_EQ(textToNumber(std::string(5000, '9')), 0);  // overflows: not finite
    // This value underflows and also gives 0.
    EXPECT_EQ(textToNumber("0." + std::string(5000, '0') + "1"), 0);
    // Leading zeros do not limit the reading: 400 zeros followed by 7 still read as 7.
    EXPECT_EQ(textToNumber(std::string(400, '0') + "7"), 7);
    std::string japanese;
    for (int i = 0; i < 40; ++i) {
        // Forty multibyte characters with no digit among them read as 0.
        japanese += "あ";
    }
    EXPECT_EQ(textToNumber(japanese), 0);
}

struct WholeCase {
    const char* text;
    bool number;
};

TEST(WholeTextNumberTest, AcceptsOnlyTextsThatAreOneNumber) {
    // Whitespace around the number is allowed, but a second token or trailing letters are not.
    // textToNumber would read "5abc" as 5, yet here it is refused.
    const WholeCase cases[] = {WholeCase{"5", true},
                               WholeCase{" 5 ", true},
                               WholeCase{"5.0", true},
                               WholeCase{"5abc", false},
                               WholeCase{"", false},
                               WholeCase{" ", false},
                               WholeCase{".", false},
                               WholeCase{"1e999", false},
                               WholeCase{"nan", false},
                               WholeCase{"5 5", false},
                               WholeCase{"\xEF\xBC\x95", false}};
    for (const WholeCase& c : cases) {
        EXPECT_EQ(isWholeTextNumber(c.text), c.number) << c.text;
    }
}

TEST(ElapsedTextTest, RunsThroughTenthsAndWholeSeconds) {
    const struct {
        int tenths;
        const char* text;
    } cases[] = {{0, "0"},    {1, "0.1"},     {9, "0.9"},    {10, " 1.0"},  {11, "1.1"},
                 {99, "9.9"}, {100, " 10.0"}, {101, "10.1"}, {999, "99.9"}, {1000, " 100.0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(elapsedText(c.tenths), c.text) << c.tenths;
    }
}

TEST(AccuracyRateTest, TruncatesInTheFixedOrder) {
    const struct {
        int correct;
        int wrong;
        double rate;
        const char* padded;
    } cases[] = {{29, 71, 28.99, " 28.99"}, {57, 43, 56.99, " 56.99"}, {1, 199, 0.5, " .5"},
                 {2, 1, 66.66, " 66.66"},   {1, 0, 100, " 100"},       {0, 1, 0, " 0"},
                 {1, 1, 50, " 50"}};
    for (const auto& c : cases) {
        EXPECT_EQ(accuracyRate(c.correct, c.wrong), c.rate) << c.correct << "/" << c.wrong;
        EXPECT_EQ(numberToPaddedText(accuracyRate(c.correct, c.wrong)), c.padded);
    }
    // With no answers at all the rate is 0.
    EXPECT_EQ(accuracyRate(0, 0), 0);
}

TEST(RoundToSignificantTest, KeepsTenthsExact) {
    double v = 1.9;
    // Nineteen steps of 0.1 down from 1.9 must end exactly on 0.0. Rounding to 15 significant
    // digits after each step keeps the floating-point error from building up.
    for (int i = 0; i < 19; ++i) {
        v = roundToSignificant(v - 0.1, 15);
    }
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(roundToSignificant(v - 0.1, 15), -0.1);
    // The sum 0.1 + 0.2 rounds back to exactly 0.3.
    EXPECT_EQ(roundToSignificant(0.30000000000000004, 15), 0.3);
}

}  // namespace
}  // namespace rp::test
