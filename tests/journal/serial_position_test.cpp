// The serial-position computation: which positions of a string an answer got wrong, in the
// order the answer is typed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journal/serial_position.h"

namespace rp::test {

using namespace rp::journal;
namespace {

// `wrong` lists what the test expects; `reverse` makes the expected answer the shown string
// reversed.
struct PositionCase {
    const char* name;
    std::string shown;
    bool reverse;
    std::string typed;
    std::vector<int> wrong;  // 1-based positions
};

// Turns per-position flags into 1-based positions, e.g. {false, true, true} gives {2, 3}.
std::vector<int> positionsOf(const std::vector<bool>& wrong) {
    std::vector<int> positions;
    for (std::size_t i = 0; i < wrong.size(); ++i) {
        if (wrong[i]) {
            positions.push_back(static_cast<int>(i) + 1);
        }
    }
    return positions;
}

class WrongPositions : public ::testing::TestWithParam<PositionCase> {};

// The flag vector's length follows the characters of `shown`, not `typed`. The mask sets bit p−1
// for each wrong position p, so {3} gives 4.
TEST_P(WrongPositions, ComparesInTypingOrder) {
    const PositionCase& c = GetParam();
    const std::string expected = expectedAnswer(c.shown, c.reverse);
    const std::vector<bool> wrong = wrongPositions(expected, c.typed);
    EXPECT_EQ(wrong.size(), utf8Characters(c.shown).size());
    EXPECT_EQ(positionsOf(wrong), c.wrong);

    std::uint64_t mask = 0;
    for (int p : c.wrong) {
        mask |= std::uint64_t{1} << (p - 1);
    }
    EXPECT_EQ(wrongMask(expected, c.typed), mask);
}

// The comparison is by position with no alignment. Leaving out one character makes every later
// position wrong, extra typed characters add nothing, and a missing tail counts as wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrongPositions,
    ::testing::Values(
        PositionCase{"all_right", "12345", false, "12345", {}},
        PositionCase{"one_wrong", "12345", false, "12045", {3}},
        PositionCase{"reverse_all_right", "12345", true, "54321", {}},
        PositionCase{"reverse_fourth_typed_wrong", "12345", true, "54311", {4}},
        PositionCase{"reverse_typed_as_shown", "12345", true, "12345", {1, 2, 4, 5}},
        PositionCase{"short_answer_misses_the_end", "12345", false, "123", {4, 5}},
        PositionCase{"reverse_short_answer", "abcde", true, "ed", {3, 4, 5}},
        PositionCase{"extra_characters_are_no_positions", "123", false, "12345", {}},
        PositionCase{"left_out_character_shifts_the_rest", "12345", false, "1345", {2, 3, 4, 5}},
        PositionCase{"nothing_typed", "a1b2", false, "", {1, 2, 3, 4}},
        PositionCase{"wide_character_is_one_position",
                     "abc",
                     false,
                     "\xE3\x81\x82"
                     "bc",
                     {1}},
        PositionCase{"wide_character_in_the_middle",
                     "abc",
                     false,
                     "a\xE3\x81\x82"
                     "c",
                     {2}},
        PositionCase{"malformed_byte_is_one_character",
                     "abc",
                     false,
                     "\xFF"
                     "bc",
                     {1}},
        PositionCase{"truncated_sequence_is_one_character", "abc", false, "ab\xE3", {3}},
        PositionCase{"case_matters", "abc", false, "aBc", {2}}),
    [](const auto& row) { return std::string(row.param.name); });

// Four characters come from sequences of one, three, four and one bytes.
TEST(SerialPosition, SplitsUtf8IntoCharacters) {
    const auto characters = utf8Characters("a\xE3\x81\x82\xF0\x9F\x98\x80z");
    ASSERT_EQ(characters.size(), 4u);
    EXPECT_EQ(characters[1], "\xE3\x81\x82");
    EXPECT_EQ(characters[2], "\xF0\x9F\x98\x80");
}

// Reversing bytes would split the three-byte sequence; here it stays whole and only the order of
// characters changes.
TEST(SerialPosition, ReversesByCharacterNotByByte) {
    EXPECT_EQ(expectedAnswer("a\xE3\x81\x82z", true),
              "z\xE3\x81\x82"
              "a");
    EXPECT_EQ(expectedAnswer("a\xE3\x81\x82z", false), "a\xE3\x81\x82z");
}

// Seventy wrong positions are cut to the lowest `kMaskPositions` bits, all of which are set.
TEST(SerialPosition, MaskKeepsOnlyTheFirstPositions) {
    const std::string shown(70, 'a');
    const std::uint64_t mask = wrongMask(shown, "");
    EXPECT_EQ(mask, (std::uint64_t{1} << kMaskPositions) - 1);
}

TEST(SerialPosition, TimeOutsStayOutOfTheCurve) {
    EXPECT_TRUE(countsInCurve(Verdict::Correct));
    EXPECT_TRUE(countsInCurve(Verdict::Wrong));
    EXPECT_FALSE(countsInCurve(Verdict::TimedOut));
}

// The masks flag nothing, {3, 4}, {3, 4} and {1}, giving counts {1, 0, 2, 2}. `addCounts` then
// adds 6 answers all wrong at position 1, so position 1 becomes 7 of 10.
TEST(SerialPosition, TallySharesWrongAnswersPerPosition) {
    SerialPositionTally tally(4);
    tally.addMask(wrongMask("1234", "1234"));
    tally.addMask(wrongMask("1234", "1299"));
    tally.addMask(wrongMask("1234", "12"));
    tally.addMask(wrongMask("1234", "0234"));
    const SerialPositionCurve& curve = tally.curve();
    EXPECT_EQ(curve.answers, 4);
    EXPECT_EQ(curve.wrongCounts, (std::vector<std::int64_t>{1, 0, 2, 2}));
    EXPECT_DOUBLE_EQ(curve.wrongShare(1), 0.25);
    EXPECT_DOUBLE_EQ(curve.wrongShare(3), 0.5);
    EXPECT_DOUBLE_EQ(curve.wrongShare(5), 0);  // no such position

    tally.addCounts(6, {6, 0, 0, 0});
    EXPECT_EQ(tally.curve().answers, 10);
    EXPECT_DOUBLE_EQ(tally.curve().wrongShare(1), 0.7);
}

// A tally must hold between 1 and `kMaskPositions` positions; zero or one more than the mask's
// width throws.
TEST(SerialPosition, TallyRefusesDigitCountsAMaskCannotHold) {
    EXPECT_THROW(SerialPositionTally(0), std::invalid_argument);
    EXPECT_THROW(SerialPositionTally(kMaskPositions + 1), std::invalid_argument);
}

using Kind = MarkedCharacter::Kind;

struct MarkCase {
    const char* name;
    std::string expected;
    std::string typed;
    std::vector<MarkedCharacter> marks;
};

class MarkAnswer : public ::testing::TestWithParam<MarkCase> {};

// One mark per position of the longer string: missing positions carry the expected character,
// extra ones the typed character.
TEST_P(MarkAnswer, MarksEachTypedCharacter) {
    EXPECT_EQ(markAnswer(GetParam().expected, GetParam().typed), GetParam().marks);
}

// A comma and a quote are compared and marked like any other character.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkAnswer,
    ::testing::Values(
        MarkCase{
            "right", "123", "123", {{"1", Kind::Right}, {"2", Kind::Right}, {"3", Kind::Right}}},
        MarkCase{
            "wrong", "123", "193", {{"1", Kind::Right}, {"9", Kind::Wrong}, {"3", Kind::Right}}},
        MarkCase{"missing_end",
                 "123",
                 "1",
                 {{"1", Kind::Right}, {"2", Kind::Missing}, {"3", Kind::Missing}}},
        MarkCase{
            "extra", "12", "123", {{"1", Kind::Right}, {"2", Kind::Right}, {"3", Kind::Extra}}},
        MarkCase{"empty", "ab", "", {{"a", Kind::Missing}, {"b", Kind::Missing}}},
        MarkCase{"comma_and_quote", "ab", ",\"", {{",", Kind::Wrong}, {"\"", Kind::Wrong}}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace rp::test
