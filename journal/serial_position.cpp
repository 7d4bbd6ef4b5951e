/*
 * Splits UTF-8 text into characters and compares an expected answer with a typed one character by
 * character, both for the serial-position curve (which positions were wrong, as flags or a bit
 * mask) and for marking an answer on screen. Malformed bytes never stop the split: each one stands
 * alone as a one-byte character, so every function accepts any byte string. SerialPositionTally
 * adds up wrong counts per position, either from one mask per answer or from counts already
 * summed, and wrongShare turns them into shares.
 */
#include "journal/serial_position.h"

#include <algorithm>
#include <stdexcept>

namespace rp::journal {
namespace {

// Length of the UTF-8 sequence that starts with `lead`, or 1 for a byte that cannot start one.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    // Stray continuation bytes (0x80 to 0xBF), 0xC0, 0xC1 and bytes above 0xF4 all fall through to
    // here.
    return 1;
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::vector<std::string_view> utf8Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    characters.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = sequenceLength(static_cast<unsigned char>(text[at]));
        // A sequence cut off by the end of the text keeps only its lead byte.
        if (at + length > text.size()) {
            length = 1;
        }
        for (std::size_t i = 1; i < length; ++i) {
            if (!isContinuation(static_cast<unsigned char>(text[at + i]))) {
                // Example: "\xC3A" splits into "\xC3" and "A", because the lead byte stands alone
                // and the next byte starts the following character.
                length = 1;
                break;
            }
        }
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

std::string expectedAnswer(std::string_view shown, bool reverseMode) {
    if (!reverseMode) {
        return std::string(shown);
    }
    std::vector<std::string_view> characters = utf8Characters(shown);
    // Reversing by characters keeps each multi-byte character's bytes in order, so "é1" becomes
    // "1é".
    std::reverse(characters.begin(), characters.end());
    std::string reversed;
    reversed.reserve(shown.size());
    for (std::string_view character : characters) {
        reversed += character;
    }
    return reversed;
}

std::vector<bool> wrongPositions(std::string_view expected, std::string_view typed) {
    const std::vector<std::string_view> want = utf8Characters(expected);
    const std::vector<std::string_view> got = utf8Characters(typed);
    std::vector<bool> wrong(want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        // Typed characters past the expected length are ignored and missing ones count as wrong.
        // Example: expected "1234" and typed "124" give false, false, true, true.
        wrong[i] = i >= got.size() || got[i] != want[i];
    }
    return wrong;
}

std::uint64_t wrongMask(std::string_view expected, std::string_view typed) {
    const std::vector<bool> wrong = wrongPositions(expected, typed);
    // Bit i stands for position i+1, and positions past kMaskPositions are dropped; the example
    // above gives the mask 12.
    const std::size_t positions = std::min<std::size_t>(wrong.size(), kMaskPositions);
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < positions; ++i) {
        if (wrong[i]) {
            mask |= std::uint64_t{1} << i;
        }
    }
    return mask;
}

double SerialPositionCurve::wrongShare(int position) const {
    // Example: with 10 answers and 3 wrong at position 2, wrongShare(2) is 0.3; position 0 or one
    // past digitCount gives 0.
    if (answers == 0 || position < 1 || position > static_cast<int>(wrongCounts.size())) {
        return 0;
    }
    return static_cast<double>(wrongCounts[static_cast<std::size_t>(position - 1)]) /
           static_cast<double>(answers);
}

SerialPositionTally::SerialPositionTally(int digitCount) {
    if (digitCount < 1 || digitCount > kMaskPositions) {
        throw std::invalid_argument("digit count outside the positions a mask holds");
    }
    curve_.digitCount = digitCount;
    curve_.wrongCounts.assign(static_cast<std::size_t>(digitCount), 0);
}

void SerialPositionTally::addMask(std::uint64_t mask) {
    ++curve_.answers;
    for (std::size_t i = 0; i < curve_.wrongCounts.size(); ++i) {
        if ((mask >> i) & 1U) {
            ++curve_.wrongCounts[i];
        }
    }
}

void SerialPositionTally::addCounts(std::int64_t answers,
                                    const std::vector<std::int64_t>& wrongAt) {
    curve_.answers += answers;
    // Counts beyond the tally's digit count are ignored, and a shorter list leaves the remaining
    // positions unchanged.
    const std::size_t positions = std::min(wrongAt.size(), curve_.wrongCounts.size());
    for (std::size_t i = 0; i < positions; ++i) {
        curve_.wrongCounts[i] += wrongAt[i];
    }
}

std::vector<MarkedCharacter> markAnswer(std::string_view expected, std::string_view typed) {
    const std::vector<std::string_view> want = utf8Characters(expected);
    const std::vector<std::string_view> got = utf8Characters(typed);
    std::vector<MarkedCharacter> marked;
    marked.reserve(std::max(want.size(), got.size()));
    // Example: expected "123" and typed "1x34" are marked Right, Wrong, Right, Extra.
    for (std::size_t i = 0; i < got.size(); ++i) {
        MarkedCharacter::Kind kind = MarkedCharacter::Kind::Extra;
        if (i < want.size()) {
            kind = got[i] == want[i] ? MarkedCharacter::Kind::Right : MarkedCharacter::Kind::Wrong;
        }
        marked.push_back({std::string(got[i]), kind});
    }
    // Example: expected "123" and typed "1" are marked Right, then "2" and "3" as Missing.
    for (std::size_t i = got.size(); i < want.size(); ++i) {
        marked.push_back({std::string(want[i]), MarkedCharacter::Kind::Missing});
    }
    return marked;
}

}  // namespace rp::journal
