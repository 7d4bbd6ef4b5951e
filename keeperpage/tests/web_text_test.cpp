// What the host writes into pages, responses and log lines.
#include "keeperpage/host/web_text.h"

#include <gtest/gtest.h>

namespace keeper {
namespace {

TEST(WebTextTest, ActionsBecomeJsonThatIsSafeInsideHtml) {
    const std::vector<PageAction> actions = {
        {PageAction::Kind::Message, "a \"quote\" \\ <b>&'\n"},
        {PageAction::Kind::Hide, "Text1"},
        {PageAction::Kind::Open, "https://support.example.com/vlt_suppprt/index.htm"},
        {PageAction::Kind::Focus, "Text1"},
        {PageAction::Kind::Message, "管理者"},
    };
    EXPECT_EQ(actionsJson(actions),
              "[{\"op\":\"message\",\"text\":\"a \\\"quote\\\" \\\\ \\u003cb\\u003e\\u0026\\u0027"
              "\\u000a\"},{\"op\":\"hide\",\"control\":\"Text1\"},{\"op\":\"open\",\"address\":"
              "\"https://support.example.com/vlt_suppprt/index.htm\"},{\"op\":\"focus\","
              "\"control\":\"Text1\"},{\"op\":\"message\",\"text\":\"管理者\"}]");
    // The quote characters become &quot; and the numeric &#39;, so the result fits inside either
    // kind of attribute quote.
    EXPECT_EQ(htmlEscape("<a href=\"x\">'&'</a>"),
              "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
}

TEST(WebTextTest, Utf8Validation) {
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"管理者é😀", true},
        {"\xC3", false},              // cut short
        {"\xC0\xAF", false},          // overlong "/"
        {"\xED\xA0\x80", false},      // surrogate half
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\x80", false},              // stray continuation byte
        {"\xFF", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validUtf8(c.text), c.valid) << c.text;
    }
}

// In these cases logSafe percent-encodes CR, LF, '%', '"' and each byte of non-ASCII text, so one
// value cannot start a new log line. With a limit of 10, it keeps ten characters and marks the cut
// with "...".
TEST(WebTextTest, LogLinesCannotBeForged) {
    EXPECT_EQ(logSafe("/a\r\nkeeperpage-host: forged"), "/a%0D%0Akeeperpage-host: forged");
    EXPECT_EQ(logSafe("/%41\"é"), "/%2541%22%C3%A9");
    EXPECT_EQ(logSafe(std::string(300, 'a'), 10), "aaaaaaaaaa...");
}

// A known name is replaced at every occurrence. An unknown name and an unclosed "{{" stay as
// written.
TEST(WebTextTest, TemplateFillsKnownNamesOnly) {
    EXPECT_EQ(fillTemplate("<{{token}}|{{other}}|{{token}}|{{", {{"token", "T"}}),
              "<T|{{other}}|T|{{");
}

// The cases show a token must be exactly 64 characters of lowercase hexadecimal. Uppercase
// letters, a length of 63, and a non-hex 'g' are each rejected.
TEST(WebTextTest, TokenShape) {
    EXPECT_TRUE(wellFormedToken(std::string(64, 'a')));
    EXPECT_FALSE(wellFormedToken(std::string(64, 'A')));
    EXPECT_FALSE(wellFormedToken(std::string(63, 'a')));
    EXPECT_FALSE(wellFormedToken(std::string(63, 'a') + "g"));
}

}  // namespace
}  // namespace keeper
