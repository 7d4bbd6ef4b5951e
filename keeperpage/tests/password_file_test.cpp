// The password hash file and reading a new password.
#include "keeperpage/host/password_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sodium.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <sstream>

#include "keeperpage/tests/test_support.h"

namespace keeper {
namespace {

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class PasswordFileTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_GE(sodium_init(), 0); }
    testing::TempDir dir;
    std::filesystem::path file = dir.path() / "etc" / "password-hash";
};

TEST_F(PasswordFileTest, StoresOnlyAPrivateHashThatVerifies) {
    const std::string password = "Kp-Secret7x é ";
    ASSERT_EQ(storePasswordHash(file, password), "");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string text = readAll(file);
    EXPECT_EQ(text.find("Kp-Secret7x"), std::string::npos);
    EXPECT_TRUE(text.starts_with("$argon2id$"));

    const auto loaded = loadPasswordHash(file);
    ASSERT_TRUE(loaded.hash) << loaded.error;
    EXPECT_EQ(crypto_pwhash_str_verify(loaded.hash->c_str(), password.data(), password.size()), 0);
    const std::string trimmed = "Kp-Secret7x é";
    EXPECT_NE(crypto_pwhash_str_verify(loaded.hash->c_str(), trimmed.data(), trimmed.size()), 0);
}

TEST_F(PasswordFileTest, ReplacingAnOpenFileMakesItPrivate) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "old";
    ::chmod(file.c_str(), 0644);
    ASSERT_EQ(storePasswordHash(file, "new one"), "");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(PasswordFileTest, RefusesEmptyAndOverlongPasswords) {
    EXPECT_NE(storePasswordHash(file, ""), "");
    EXPECT_NE(storePasswordHash(file, std::string(kMaxPasswordBytes + 1, 'x')), "");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(storePasswordHash(file, std::string(kMaxPasswordBytes, 'x')), "");
}

TEST_F(PasswordFileTest, LoadingRefusesWhatCannotBeTrusted) {
    ASSERT_EQ(storePasswordHash(file, "secret"), "");
    const auto missing = loadPasswordHash(dir.path() / "none");
    EXPECT_NE(missing.error.find("set-password"), std::string::npos) << missing.error;

    ::chmod(file.c_str(), 0640);
    const auto open = loadPasswordHash(file);
    EXPECT_FALSE(open.hash);
    EXPECT_NE(open.error.find("chmod 600"), std::string::npos) << open.error;
    EXPECT_TRUE(loadPasswordHash(file, file.parent_path()).hash)
        << "a service manager's private credentials directory is trusted";
    ::chmod(file.c_str(), 0600);

    const auto link = dir.path() / "link";
    std::filesystem::create_symlink(file, link);
    EXPECT_FALSE(loadPasswordHash(link).hash);

    std::ofstream(file, std::ios::trunc) << "Kp-Secret7x\n";
    const auto plain = loadPasswordHash(file);
    EXPECT_FALSE(plain.hash) << "a password in the clear is no hash";
    EXPECT_NE(plain.error.find("no argon2id password hash"), std::string::npos);
}

std::FILE* streamOf(const std::string& text) {
    std::FILE* in = std::tmpfile();
    std::fputs(text.c_str(), in);
    std::rewind(in);
    return in;
}

TEST(PasswordInputTest, StreamGivesTheFirstLineWithoutItsLineEnd) {
    const struct {
        std::string input;
        std::optional<std::string> password;
    } cases[] = {
        {"secret\nsecond line\n", "secret"},
        {" blanks kept \r\n", " blanks kept "},
        {"no line end", "no line end"},
        {"", std::nullopt},
        {"\n", std::nullopt},
        {std::string(kMaxPasswordBytes + 5, 'x') + "\n", std::nullopt},
    };
    for (const auto& c : cases) {
        std::FILE* in = streamOf(c.input);
        const auto read = readPasswordFromStream(in);
        std::fclose(in);
        EXPECT_EQ(read.password, c.password) << c.input;
        EXPECT_EQ(read.error.empty(), c.password.has_value()) << read.error;
    }
}

// Reads from the terminal's other side until `text` has been written there.
std::string readUntil(int master, const std::string& text) {
    std::string seen;
    char buffer[256];
    while (seen.find(text) == std::string::npos) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    return seen;
}

TEST(PasswordInputTest, TerminalInputIsNotEchoedAndAskedTwice) {
    for (const bool same : {true, false}) {
        int master = -1;
        int terminal = -1;
        ASSERT_EQ(::openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
        std::FILE* prompts = ::fdopen(::dup(terminal), "w");
        auto reading = std::async(std::launch::async,
                                  [&] { return readPasswordFromTerminal(terminal, prompts); });
        std::string screen = readUntil(master, "password: ");
        ASSERT_EQ(::write(master, "Typed Secret\n", 13), 13);
        screen += readUntil(master, "Repeat the password: ");
        const std::string again = same ? "Typed Secret\n" : "Typed secret\n";
        ASSERT_EQ(::write(master, again.data(), again.size()), static_cast<ssize_t>(again.size()));
        const auto read = reading.get();
        EXPECT_EQ(screen.find("Secret"), std::string::npos) << screen;
        if (same) {
            EXPECT_EQ(read.password, std::optional<std::string>("Typed Secret"));
        } else {
            EXPECT_FALSE(read.password);
            EXPECT_EQ(read.error, "the two passwords differ");
        }
        termios after{};
        ASSERT_EQ(::tcgetattr(terminal, &after), 0);
        EXPECT_NE(after.c_lflag & ECHO, 0u) << "echo is back on";
        std::fclose(prompts);
        ::close(terminal);
        ::close(master);
    }
}

}  // namespace
}  // namespace keeper
