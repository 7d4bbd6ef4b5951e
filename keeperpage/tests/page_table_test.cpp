// The pages that have had a check: made by a token's first check, idle expiry, the bound on their
// number, and no fresh start for a page that was pushed out.
#include "keeperpage/host/page_table.h"

#include <gtest/gtest.h>

#include "keeperpage/tests/test_support.h"

namespace keeper {
namespace {

using namespace std::chrono_literals;

// Each test moves time by changing `now`, which the table reads only through the clock lambda, so
// stepping `now` forward is what ages pages and tokens.
class PageTableTest : public ::testing::Test {
  protected:
    PageTable makeTable(std::size_t maxPages) {
        // The lambda captures `this`, so a table made here must not outlive the fixture; the tests
        // below treat {10min, maxPages} as a 10-minute lifetime and a cap on how many pages are
        // kept.
        return PageTable(library.factory(), settings, {10min, maxPages}, [this] { return now; });
    }
    // A page that has its first check now; its token stays valid for 10 minutes.
    std::shared_ptr<Page> attach(PageTable& table, const std::string& token) {
        return table.attach(token, now + 10min).page;
    }
    // A wrong check's actions tell how many wrong passwords the page has counted before.
    static bool freshCount(Page& page) { return page.check("wrong").actions.size() == 2; }

    testing::LoadedLibrary library;
    AmbientSettings settings{testing::quickHash("right"), "https://support.example.com"};
    std::chrono::steady_clock::time_point now{};
};

// show() answers with the page's first actions without making a page, so a hundred views leave the
// table at size 0.
TEST_F(PageTableTest, ShowingAPageKeepsNothing) {
    auto table = makeTable(10);
    for (int i = 0; i < 100; ++i) {
        const auto shown = table.show();
        ASSERT_EQ(shown.result, com::kOk);
        EXPECT_EQ(shown.actions, (std::vector<PageAction>{{PageAction::Kind::Focus, "Text1"}}));
    }
    EXPECT_EQ(table.size(), 0u);
}

TEST_F(PageTableTest, EachTokenGetsItsOwnDocumentOnItsFirstCheck) {
    auto table = makeTable(10);
    // A token that has never been attached reads New before anything is made for it.
    EXPECT_EQ(table.state("a"), PageTable::State::New);
    const auto first = table.attach("a", now + 10min);
    ASSERT_TRUE(first.page);
    EXPECT_EQ(first.state, PageTable::State::New);
    // These two wrong checks give `a` a count, so `b` still showing a fresh count below shows that
    // it got its own document rather than `a`'s.
    ASSERT_TRUE(freshCount(*first.page));
    ASSERT_TRUE(freshCount(*first.page));
    // Attaching a known token hands back the same shared page and reports Live instead of New.
    const auto again = table.attach("a", now + 10min);
    EXPECT_EQ(again.page, first.page);
    EXPECT_EQ(again.state, PageTable::State::Live);
    EXPECT_EQ(table.state("a"), PageTable::State::Live);
    const auto second = attach(table, "b");
    ASSERT_TRUE(second);
    EXPECT_TRUE(freshCount(*second)) << "another token counts from zero";
    EXPECT_EQ(table.size(), 2u);
}

TEST_F(PageTableTest, IdlePagesExpireAndUseKeepsThemAlive) {
    auto table = makeTable(10);
    ASSERT_TRUE(attach(table, "idle"));
    ASSERT_TRUE(attach(table, "used"));
    // At 9 minutes both tokens are still valid; attaching "used" again gives it a new expiry, so
    // at 10 minutes only "idle" has lapsed and is dropped entirely, reading New rather than Gone.
    now += 9min;
    EXPECT_EQ(table.state("used"), PageTable::State::Live);
    ASSERT_TRUE(attach(table, "used"));
    now += 1min;
    EXPECT_EQ(table.state("idle"), PageTable::State::New) << "expired with its token: forgotten";
    EXPECT_EQ(table.state("used"), PageTable::State::Live);
    EXPECT_EQ(table.size(), 1u);
}

TEST_F(PageTableTest, FullTablePushesOutThePageUnusedLongestForGood) {
    auto table = makeTable(3);
    // With a cap of 3, the 1-second steps give each page its own last-use time.
    for (const char* token : {"p0", "p1", "p2"}) {
        ASSERT_TRUE(attach(table, token));
        now += 1s;
    }
    ASSERT_TRUE(attach(table, "p0"));  // now p1 is the one unused longest
    // p1 gets three wrong checks, and then p0 and p2 are used after it at the same `now`, so the
    // order of use alone leaves p1 as the one pushed out when p3 needs a slot.
    const auto locked = attach(table, "p1");
    for (int i = 0; i < 3; ++i) {
        (void)locked->check("wrong");
    }
    ASSERT_TRUE(attach(table, "p0"));
    ASSERT_TRUE(attach(table, "p2"));
    ASSERT_TRUE(attach(table, "p3"));
    EXPECT_EQ(table.size(), 3u);
    // A pushed-out page reads Gone, and attaching its still-valid token gives no page, so its
    // wrong-check count cannot be reset by a fresh document.
    EXPECT_EQ(table.state("p1"), PageTable::State::Gone);
    const auto back = table.attach("p1", now + 10min);
    EXPECT_FALSE(back.page) << "its token must not bring back an unlocked page";
    EXPECT_EQ(back.state, PageTable::State::Gone);
    // Once its token's 10 minutes are over, the Gone entry is forgotten and reads New.
    now += 10min;
    EXPECT_EQ(table.state("p1"), PageTable::State::New) << "its token has expired by now";
}

TEST_F(PageTableTest, DroppedPageInUseLivesUntilReleased) {
    // With a cap of 1, attaching "next" pushes out "held", but the test's shared pointer keeps
    // that page alive and usable.
    auto table = makeTable(1);
    const auto held = attach(table, "held");
    ASSERT_TRUE(attach(table, "next"));
    EXPECT_EQ(table.state("held"), PageTable::State::Gone);
    EXPECT_TRUE(freshCount(*held)) << "a check already running on it may finish";
}

}  // namespace
}  // namespace keeper
