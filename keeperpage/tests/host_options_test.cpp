// The host's command line and configuration file.
#include "keeperpage/host/host_options.h"

#include <gtest/gtest.h>

#include <fstream>

#include "keeperpage/tests/test_support.h"

namespace keeper {
namespace {

TEST(HostOptionsTest, CommandLineOverridesConfigurationFile) {
    testing::TempDir dir;
    const auto config = dir.path() / "keeperpage.conf";
    std::ofstream(config)
        << "# comment\n\n  port = 9000  \nsupport-host = https://help.example.org\n"
           "max-pages=5\nidle-minutes = 2\n";
    const auto parsed = parseHostOptions(
        {"serve", "--config", config.string(), "--port=9100", "--address", "127.0.0.2"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->command, HostCommand::Serve);
    EXPECT_EQ(parsed.options->port, 9100);
    EXPECT_EQ(parsed.options->address, "127.0.0.2");
    EXPECT_EQ(parsed.options->supportHost, "https://help.example.org");
    EXPECT_EQ(parsed.options->maxPages, 5u);
    EXPECT_EQ(parsed.options->idle, std::chrono::minutes(2));
}

TEST(HostOptionsTest, DefaultsNeedNoConfigurationFile) {
    const auto parsed = parseHostOptions({"set-password", "--config", "/dev/null"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->command, HostCommand::SetPassword);
    EXPECT_EQ(parsed.options->address, "127.0.0.1");
    EXPECT_EQ(parsed.options->supportHost, "https://support.example.com");
}

TEST(HostOptionsTest, ErrorsNameTheProblem) {
    testing::TempDir dir;
    const auto config = dir.path() / "bad.conf";
    std::ofstream(config) << "port = 80\nlisten here\n";
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"launch"}, "unknown command"},
        {{"--config", (dir.path() / "missing.conf").string()}, "cannot read"},
        {{"--config", config.string()}, "bad.conf:2"},
        {{"--config", "/dev/null", "--port", "70000"}, "port"},
        {{"--config", "/dev/null", "--port"}, "needs a value"},
        {{"--config", "/dev/null", "--colour", "red"}, "unknown setting"},
        {{"--config", "/dev/null", "--max-checks", "0"}, "max-checks"},
        {{"--config", "/dev/null", "--support-host", "https://x.example.com/"}, "support-host"},
        {{"--config", "/dev/null", "stray"}, "unexpected argument"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseHostOptions(c.arguments);
        EXPECT_FALSE(parsed.options) << c.arguments.front();
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
}

TEST(HostOptionsTest, SupportHostIsSchemeHostAndPortOnly) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"https://support.example.com", true},
        {"http://127.0.0.1:8080", true},
        {"https://support.example.com/", false},
        {"https://support.example.com/vlt_suppprt", false},
        {"ftp://support.example.com", false},
        {"support.example.com", false},
        {"https://", false},
        {"https://user@host.example.com", false},
        {"https://host.example.com:0", false},
        {"https://host.example.com:99999", false},
        {"https://host.example.com?x=1", false},
        {"https://host.example.com\"onload=", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validSupportHost(c.text), c.valid) << c.text;
    }
}

}  // namespace
}  // namespace keeper
