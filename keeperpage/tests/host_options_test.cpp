// The host's command line and configuration file.
#include "keeperpage/host/host_options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "keeperpage/tests/test_support.h"

namespace keeper {
namespace {

TEST(HostOptionsTest, CommandLineOverridesConfigurationFile) {
    testing::TempDir dir;
    const auto config = dir.path() / "keeperpage.conf";
    // Spaces around keys and values are trimmed, and blank and "#" lines are skipped.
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

TEST(HostOptionsTest, DefaultsNeedNoConfigurationFileAndHoldNoSupportSite) {
    testing::TempDir dir;
    const auto empty = dir.path() / "empty.conf";
    // An empty configuration file leaves every value at its default.
    std::ofstream{empty};
    const auto parsed = parseHostOptions({"set-password", "--config", empty.string()});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->command, HostCommand::SetPassword);
    EXPECT_EQ(parsed.options->address, "127.0.0.1");
    EXPECT_EQ(parsed.options->supportHost, "") << "no support site is built in";
    EXPECT_EQ(parsed.options->publicName, "");
    EXPECT_EQ(parsed.options->connectionsPerAddress, 32u);
    EXPECT_EQ(parsed.options->failedChecksPerMinute, 10u);
}

TEST(HostOptionsTest, ConfigurationMustBeARegularFile) {
    testing::TempDir dir;
    const auto fifo = dir.path() / "fifo.conf";
    // A named pipe with no writer, used as the configuration file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto huge = dir.path() / "huge.conf";
    // 100000 bytes, above the size cap; the exact cap is not asserted.
    std::ofstream(huge) << std::string(100000, '#');
    const struct {
        std::string config;
        std::string error;
    } cases[] = {
        {fifo.string(), "is a named pipe, not a regular file"},
        {"/dev/null", "is a device, not a regular file"},
        {dir.path().string(), "is a folder, not a regular file"},
        {huge.string(), "is larger than"},
    };
    for (const auto& c : cases) {
        // A named pipe with no writer would have held the program up for ever.
        const auto parsed = parseHostOptions({"serve", "--config", c.config});
        EXPECT_FALSE(parsed.options) << c.config;
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
        // Every error names the configuration file it is about.
        EXPECT_NE(parsed.error.find("the configuration file " + c.config), std::string::npos)
            << parsed.error;
    }
}

TEST(HostOptionsTest, ErrorsNameTheProblem) {
    testing::TempDir dir;
    const auto config = dir.path() / "bad.conf";
    std::ofstream(config) << "port = 80\nlisten here\n";
    const std::string empty = (dir.path() / "empty.conf").string();
    std::ofstream{empty};
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"launch"}, "unknown command"},
        {{"--config", (dir.path() / "missing.conf").string()}, "cannot open"},
        {{"--config", config.string()}, "bad.conf:2"},
        {{"--config", empty, "--port", "70000"}, "port"},
        {{"--config", empty, "--port"}, "needs a value"},
        {{"--config", empty, "--colour", "red"}, "unknown setting"},
        {{"--config", empty, "--max-checks", "0"}, "max-checks"},
        {{"--config", empty, "--support-host", "https://x.example.com/"}, "support-host"},
        {{"--config", empty, "stray"}, "unexpected argument"},
        {{"--config", empty, "--public-name", "evil.example/x"}, "public-name"},
        {{"--config", empty, "--connections-per-address", "0"}, "connections-per-address"},
        {{"--config", empty, "--failed-checks-per-minute", "x"}, "failed-checks-per-minute"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseHostOptions(c.arguments);
        EXPECT_FALSE(parsed.options) << c.arguments.front();
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
}

// Only a host name with an optional port is taken. An empty port, port 0, a scheme, a path, a user
// part or a leading dot is refused.
TEST(HostOptionsTest, PublicNameIsAHostNameAndPortOnly) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"admin.example.com", true},
        {"admin.example.com:8443", true},
        {"127.0.0.1", true},
        {"", false},
        {"admin.example.com:", false},
        {"admin.example.com:0", false},
        {"https://admin.example.com", false},
        {"admin.example.com/x", false},
        {"user@admin.example.com", false},
        {".example.com", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validPublicName(c.text), c.valid) << c.text;
    }
}

// Only http or https, a host and an optional port are taken. A trailing slash, a path, another
// scheme, a missing scheme or host, a user part, port 0 or 99999, a query, a quote and a
// javascript address are refused.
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
