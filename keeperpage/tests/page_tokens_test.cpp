// Page tokens: made by this host only, valid for their lifetime, and unguessable.
#include "keeperpage/host/page_tokens.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <set>

#include "keeperpage/host/web_text.h"

namespace keeper {
namespace {

using namespace std::chrono_literals;

class PageTokensTest : public ::testing::Test {
  protected:
    // libsodium must be set up before any token is issued; an ASSERT in SetUp stops the test.
    void SetUp() override { ASSERT_GE(sodium_init(), 0); }
    // Fills every key byte with `fill`, so key(1) and key(2) are different keys for the forgery
    // check.
    static PageTokens::Key key(unsigned char fill) {
        PageTokens::Key k{};
        k.fill(fill);
        return k;
    }
    std::chrono::steady_clock::time_point now{};
    // Tokens live 30 minutes on the fixture's clock, and their random part comes from
    // PageTokens::randomBytes.
    PageTokens tokens{key(1), 30min, [this] { return now; }, PageTokens::randomBytes};
};

TEST_F(PageTokensTest, FreshTokensCheckUntilTheyExpire) {
    const std::string token = tokens.issue();
    EXPECT_TRUE(wellFormedToken(token)) << token;
    now += 10min;
    const auto checked = tokens.check(token);
    EXPECT_EQ(checked.verdict, PageTokens::Verdict::Valid);
    // The expiry reported is the issue time plus 30 minutes, not the check time: checked at 10
    // minutes, it still reads 30.
    EXPECT_EQ(checked.expires, std::chrono::steady_clock::time_point{} + 30min);
    now += 20min;
    // At exactly 30 minutes the token already reads Expired, so the end of its lifetime is not
    // included.
    EXPECT_EQ(tokens.check(token).verdict, PageTokens::Verdict::Expired);
}

TEST_F(PageTokensTest, OnlyThisHostsTokensCheck) {
    const std::string token = tokens.issue();
    PageTokens other(
        key(2), 30min, [this] { return now; }, PageTokens::randomBytes);
    EXPECT_EQ(other.check(token).verdict, PageTokens::Verdict::Forged) << "another key";
    std::string changed = token;
    // Changing a single character anywhere among these positions, including the first and the last
    // of the 64, makes the tag fail, and the token reads Forged.
    for (const std::size_t at :
         {std::size_t{0}, std::size_t{25}, std::size_t{30}, std::size_t{63}}) {
        changed = token;
        changed[at] = changed[at] == 'a' ? 'b' : 'a';
        EXPECT_EQ(tokens.check(changed).verdict, PageTokens::Verdict::Forged) << at;
    }
    // A later load time written into a token does not survive its tag.
    changed = token;
    changed[31] = changed[31] == 'f' ? 'e' : 'f';
    EXPECT_EQ(tokens.check(changed).verdict, PageTokens::Verdict::Forged);
    // Wrong lengths and non-hex text must never read Valid; only that is checked, not which
    // refusal they get.
    for (const std::string& bad : {std::string(), std::string(64, '0'), token.substr(1),
                                   token + "0", std::string(64, 'G')}) {
        EXPECT_NE(tokens.check(bad).verdict, PageTokens::Verdict::Valid) << bad;
    }
    std::string upper = token;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // Upper-case hex reads Malformed rather than Forged, so the format is checked before the tag
    // and only lower-case hex is taken.
    EXPECT_EQ(tokens.check(upper).verdict, PageTokens::Verdict::Malformed);
}

TEST_F(PageTokensTest, TokensDoNotRepeat) {
    std::set<std::string> seen;
    // 500 issues with no repeat; the fixture draws them from PageTokens::randomBytes.
    for (int i = 0; i < 500; ++i) {
        seen.insert(tokens.issue());
    }
    EXPECT_EQ(seen.size(), 500u);
}

}  // namespace
}  // namespace keeper
