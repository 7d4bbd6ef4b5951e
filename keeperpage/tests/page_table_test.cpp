// The live pages: fresh documents per load, idle expiry and the bound on their number.
#include "keeperpage/host/page_table.h"

#include <gtest/gtest.h>

#include <set>

#include "keeperpage/host/web_text.h"
#include "keeperpage/tests/test_support.h"

namespace keeper {
namespace {

using namespace std::chrono_literals;

class PageTableTest : public ::testing::Test {
  protected:
    PageTable makeTable(std::size_t maxPages) {
        return PageTable(
            library.factory(), settings, {10min, maxPages}, [this] { return now; },
            [this] { return "token" + std::to_string(++issued); });
    }
    // A wrong check's actions tell how many wrong passwords the page has counted before.
    static bool freshCount(Page& page) { return page.check("wrong").actions.size() == 2; }

    testing::LoadedLibrary library;
    AmbientSettings settings{testing::quickHash("right"), "https://support.example.com"};
    std::chrono::steady_clock::time_point now{};
    int issued = 0;
};

TEST_F(PageTableTest, EveryLoadGetsItsOwnDocument) {
    auto table = makeTable(10);
    const auto first = table.open().page;
    const auto second = table.open().page;
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->token(), second->token());
    ASSERT_TRUE(freshCount(*first));
    ASSERT_TRUE(freshCount(*first));
    EXPECT_TRUE(freshCount(*second)) << "the second load counts from zero";
    EXPECT_EQ(table.find(first->token()), first);
    EXPECT_EQ(table.find("token99"), nullptr);
}

TEST_F(PageTableTest, IdlePagesExpireAndUseKeepsThemAlive) {
    auto table = makeTable(10);
    const std::string idle = table.open().page->token();
    const std::string used = table.open().page->token();
    now += 9min;
    ASSERT_NE(table.find(used), nullptr);
    now += 1min;
    EXPECT_EQ(table.find(idle), nullptr) << "ten minutes without use";
    EXPECT_NE(table.find(used), nullptr) << "used a minute ago";
    EXPECT_EQ(table.size(), 1u);
    now += 10min;
    EXPECT_EQ(table.find(used), nullptr);
    EXPECT_EQ(table.size(), 0u);
}

TEST_F(PageTableTest, FullTableDropsThePageUnusedLongest) {
    auto table = makeTable(3);
    std::vector<std::string> tokens;
    for (int i = 0; i < 3; ++i) {
        tokens.push_back(table.open().page->token());
        now += 1s;
    }
    ASSERT_NE(table.find(tokens[0]), nullptr);  // now tokens[1] is the least recently used
    const auto fourth = table.open().page;
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.find(tokens[1]), nullptr);
    EXPECT_NE(table.find(tokens[0]), nullptr);
    EXPECT_NE(table.find(tokens[2]), nullptr);
    EXPECT_NE(table.find(fourth->token()), nullptr);
}

TEST_F(PageTableTest, DroppedPageInUseLivesUntilReleased) {
    auto table = makeTable(1);
    const auto held = table.open().page;
    const auto next = table.open().page;
    EXPECT_EQ(table.find(held->token()), nullptr);
    EXPECT_TRUE(freshCount(*held)) << "a check already running on it may finish";
}

TEST(RandomTokenTest, TokensAreLongRandomHex) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string token = randomToken();
        EXPECT_TRUE(wellFormedToken(token)) << token;
        seen.insert(token);
    }
    EXPECT_EQ(seen.size(), 200u);
}

}  // namespace
}  // namespace keeper
