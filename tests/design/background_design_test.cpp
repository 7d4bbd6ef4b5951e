/*
 * Checks the design table: design 1 shows none of the four pictures and each later design shows
 * exactly one. Each design's number text is its own digit, number texts map back only on an exact
 * match of "1" to "5", and the program starts at design 2.
 */
#include "design/background_design.h"

#include <gtest/gtest.h>

namespace rp::test {
namespace {

struct DesignRow {
    int design;
    std::array<bool, 4> shown;  // Image1..Image4
};

TEST(DesignTable, EachDesignShowsExactlyItsPicture) {
    // Design k from 2 to 5 shows only picture k-1.
    const DesignRow rows[] = {
        {1, {false, false, false, false}}, {2, {true, false, false, false}},
        {3, {false, true, false, false}},  {4, {false, false, true, false}},
        {5, {false, false, false, true}},
    };
    for (const DesignRow& row : rows) {
        EXPECT_EQ(designImageVisibility(row.design), row.shown) << "design " << row.design;
        EXPECT_EQ(designNumberText(row.design), std::to_string(row.design));
    }
}

TEST(DesignTable, NumberTextIsComparedLiterally) {
    // Padding, a leading zero, a decimal, an out-of-range digit and the empty text all yield no
    // design.
    const std::pair<std::string_view, std::optional<int>> cases[] = {
        {"1", 1},
        {"2", 2},
        {"3", 3},
        {"4", 4},
        {"5", 5},
        {"0", std::nullopt},
        {"6", std::nullopt},
        {" 2", std::nullopt},
        {"2 ", std::nullopt},
        {"02", std::nullopt},
        {"2.0", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, design] : cases) {
        EXPECT_EQ(designFromNumberText(text), design) << '"' << text << '"';
    }
}

TEST(DesignTable, StartsWithTheSecondDesign) {
    EXPECT_EQ(kInitialDesign, 2);
    EXPECT_EQ(designImageVisibility(kInitialDesign),
              (std::array<bool, 4>{true, false, false, false}));
}

}  // namespace
}  // namespace rp::test
