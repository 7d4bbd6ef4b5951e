#pragma once

// Where in a string memory fails: the answer compared with the expected answer character by
// character, in the order the answer is typed.
//
// The expected answer is the string shown, reversed in reverse mode. Position p (1-based) of an
// answer is wrong when the typed character p differs from the expected one or is missing; typed
// characters beyond the expected length are not positions of the string and are not counted.
// Characters are Unicode code points of the UTF-8 text; a malformed byte counts as one character.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "journal/judged_answer.h"

namespace rp::journal {

// The most positions a wrong-position mask holds (the trainer shows at most 30 characters).
inline constexpr int kMaskPositions = 62;

// Splits UTF-8 text into its characters.
[[nodiscard]] std::vector<std::string_view> utf8Characters(std::string_view text);

// The answer the user is asked to type: `shown`, or `shown` reversed character by character.
[[nodiscard]] std::string expectedAnswer(std::string_view shown, bool reverseMode);

// Element p-1 is true when position p of `expected` was typed wrong or not at all.
[[nodiscard]] std::vector<bool> wrongPositions(std::string_view expected, std::string_view typed);

// The same as a bit mask: bit p-1 set when position p is wrong. Positions past kMaskPositions are
// left out.
[[nodiscard]] std::uint64_t wrongMask(std::string_view expected, std::string_view typed);

// Whether an answer with this verdict takes part in the serial-position curve. A time-out does
// not: the user stopped answering rather than misremembered, and the characters never typed
// would count as forgotten.
[[nodiscard]] constexpr bool countsInCurve(Verdict verdict) { return verdict != Verdict::TimedOut; }

// The share of wrong characters at each position over a set of answers of one digit count.
struct SerialPositionCurve {
    int digitCount = 0;
    std::int64_t answers = 0;
    std::vector<std::int64_t> wrongCounts;  // element p-1: answers wrong at position p

    // Returns the share (0..1) of answers wrong at position p (1-based); 0 without answers.
    [[nodiscard]] double wrongShare(int position) const;
};

// Adds answers up into a curve. REQUIRES: 1 <= digitCount <= kMaskPositions.
class SerialPositionTally {
  public:
    explicit SerialPositionTally(int digitCount);

    // Adds one answer given its wrong-position mask (see wrongMask).
    void addMask(std::uint64_t mask);
    // Adds `answers` answers at once, `wrongAt[p-1]` of them wrong at position p.
    void addCounts(std::int64_t answers, const std::vector<std::int64_t>& wrongAt);

    [[nodiscard]] const SerialPositionCurve& curve() const { return curve_; }

  private:
    SerialPositionCurve curve_;
};

// One character of a typed answer as the latest-answers list shows it.
struct MarkedCharacter {
    enum class Kind { Right, Wrong, Missing, Extra };
    std::string text;  // the typed character; for Missing the expected one
    Kind kind = Kind::Right;
    friend bool operator==(const MarkedCharacter&, const MarkedCharacter&) = default;
};

// The typed answer character by character with its mistakes: Wrong where it differs from the
// expected character, Extra past the expected length, and a Missing entry for each expected
// character that was not typed.
[[nodiscard]] std::vector<MarkedCharacter> markAnswer(std::string_view expected,
                                                      std::string_view typed);

}  // namespace rp::journal
