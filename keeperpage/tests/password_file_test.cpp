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

// Reads the whole file as text; a file that cannot be opened gives an empty string.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every test gets its own temporary folder; the hash file sits one folder down, so storing it must
// also make "etc".
class PasswordFileTest : public ::testing::Test {
  protected:
    // libsodium must be set up before crypto_pwhash_str_verify is called.
    void SetUp() override { ASSERT_GE(sodium_init(), 0); }
    testing::TempDir dir;
    std::filesystem::path file = dir.path() / "etc" / "password-hash";
};

TEST_F(PasswordFileTest, StoresOnlyAPrivateHashThatVerifies) {
    // The trailing blank and the accented letter show that the password is hashed byte for byte,
    // with nothing trimmed or normalised.
    const std::string password = "Kp-Secret7x é ";
    // An empty string from storePasswordHash means it succeeded; any other string is the error.
    ASSERT_EQ(storePasswordHash(file, password), "");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // Only the permission bits are compared: owner read and write, nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string text = readAll(file);
    EXPECT_EQ(text.find("Kp-Secret7x"), std::string::npos);
    EXPECT_TRUE(text.starts_with("$argon2id$"));

    const auto loaded = loadPasswordHash(file);
    ASSERT_TRUE(loaded.hash) << loaded.error;
    EXPECT_EQ(crypto_pwhash_str_verify(loaded.hash->c_str(), password.data(), password.size()), 0);
    // Without the trailing blank the password must fail to verify, so storing does not trim the
    // input.
    const std::string trimmed = "Kp-Secret7x é";
    EXPECT_NE(crypto_pwhash_str_verify(loaded.hash->c_str(), trimmed.data(), trimmed.size()), 0);
}

TEST_F(PasswordFileTest, ReplacingAnOpenFileMakesItPrivate) {
    std::filesystem::create_directories(file.parent_path());
    // The existing file has other content and mode 0644; after storing it must be 0600, so the
    // mode is set and not kept from the old file.
    std::ofstream(file) << "old";
    ::chmod(file.c_str(), 0644);
    ASSERT_EQ(storePasswordHash(file, "new one"), "");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(PasswordFileTest, RefusesEmptyAndOverlongPasswords) {
    // Empty and over-long passwords are refused before anything reaches the disk, while exactly
    // kMaxPasswordBytes is accepted.
    EXPECT_NE(storePasswordHash(file, ""), "");
    EXPECT_NE(storePasswordHash(file, std::string(kMaxPasswordBytes + 1, 'x')), "");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(storePasswordHash(file, std::string(kMaxPasswordBytes, 'x')), "");
}

TEST_F(PasswordFileTest, LoadingRefusesWhatCannotBeTrusted) {
    ASSERT_EQ(storePasswordHash(file, "secret"), "");
    // The error for a missing file points the user to set-password.
    const auto missing = loadPasswordHash(dir.path() / "none");
    EXPECT_NE(missing.error.find("set-password"), std::string::npos) << missing.error;

    ::chmod(file.c_str(), 0640);
    // A group-readable file (0640) is refused, and the error names the chmod that fixes it.
    const auto open = loadPasswordHash(file);
    EXPECT_FALSE(open.hash);
    EXPECT_NE(open.error.find("chmod 600"), std::string::npos) << open.error;
    // Naming the file's own folder as the trusted folder makes the same 0640 file acceptable.
    EXPECT_TRUE(loadPasswordHash(file, file.parent_path()).hash)
        << "a service manager's private credentials directory is trusted";
    ::chmod(file.c_str(), 0600);

    const auto link = dir.path() / "link";
    std::filesystem::create_symlink(file, link);
    // A symbolic link is refused even though it points at a valid 0600 hash file.
    EXPECT_FALSE(loadPasswordHash(link).hash);

    // The same file holding plain text instead of a hash is refused for having no argon2id hash.
    std::ofstream(file, std::ios::trunc) << "Kp-Secret7x\n";
    const auto plain = loadPasswordHash(file);
    EXPECT_FALSE(plain.hash) << "a password in the clear is no hash";
    EXPECT_NE(plain.error.find("no argon2id password hash"), std::string::npos);
}

// A hash file with `text` in it, mode 0600, in the test's folder.
std::filesystem::path hashFile(const testing::TempDir& dir, const std::string& name,
                               const std::string& text) {
    const auto file = dir.path() / name;
    // A newline is written after the text, so the loader must take a hash followed by a line end,
    // as the accepted largest case shows.
    std::ofstream(file) << text << "\n";
    ::chmod(file.c_str(), 0600);
    return file;
}

TEST_F(PasswordFileTest, OnlyRegularFilesAreRead) {
    const auto fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Each kind of non-regular path has its own reason in the error after the path.
    const struct {
        std::filesystem::path file;
        std::string error;
    } cases[] = {
        // Opening a named pipe used to wait for a writer for ever, past SIGTERM.
        {fifo, "is a named pipe, not a regular file"},
        {"/dev/zero", "is a device, not a regular file"},
        {dir.path(), "is a folder, not a regular file"},
    };
    for (const auto& c : cases) {
        const auto loaded = loadPasswordHash(c.file);
        EXPECT_FALSE(loaded.hash) << c.file;
        // The error must read "the password file <path> <reason>", with single blanks in between.
        EXPECT_NE(loaded.error.find("the password file " + c.file.string() + " " + c.error),
                  std::string::npos)
            << loaded.error;
    }
}

TEST_F(PasswordFileTest, TheFileMustBelongToRootOrTheHostsUser) {
    ASSERT_EQ(storePasswordHash(file, "secret"), "");
    // Handing a file to another user needs root, so the rest of the test runs only as root.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another user needs root";
    }
    // A file owned by some other user id is refused, and the error names that id.
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    const auto foreign = loadPasswordHash(file);
    EXPECT_FALSE(foreign.hash);
    EXPECT_NE(foreign.error.find("belongs to user 65534; it must belong to root"),
              std::string::npos)
        << foreign.error;
    // The same file owned by root is accepted.
    ASSERT_EQ(::chown(file.c_str(), 0, 0), 0);
    EXPECT_TRUE(loadPasswordHash(file).hash);
}

TEST_F(PasswordFileTest, OnlyArgon2idWithinItsLimitsIsTaken) {
    ASSERT_EQ(storePasswordHash(file, "secret"), "");
    const std::string good = loadPasswordHash(file).hash.value();
    // New hashes are argon2id, version 19, with 65536 KiB of memory, 2 passes and 1 lane.
    ASSERT_TRUE(good.starts_with("$argon2id$v=19$m=65536,t=2,p=1$")) << good;
    // Keeps "$salt$hash" from the stored hash: the find lands on "p=1$" and +3 steps onto its '$',
    // so "...p=1$abc$def" gives "$abc$def".
    const std::string tail = good.substr(good.find("p=1$") + 3);  // "$salt$hash"
    // An argon2i hash of the same password, made with the smallest settings, is refused because
    // only argon2id is taken.
    char argon2i[crypto_pwhash_argon2i_STRBYTES];
    ASSERT_EQ(crypto_pwhash_argon2i_str(argon2i, "secret", 6, crypto_pwhash_argon2i_OPSLIMIT_MIN,
                                        crypto_pwhash_argon2i_MEMLIMIT_MIN),
              0);
    // The cases cover values too large for 32 bits, values just over the limits (m=262145, t=9),
    // more lanes, zero passes, another version, a missing salt and hash, a negative value and
    // another algorithm; each error names the parameter at fault.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {argon2i, "no argon2id password hash"},
        {"$argon2id$v=19$m=65536,t=4294967295,p=1" + tail, "t=4294967295 passes"},
        {"$argon2id$v=19$m=4294967295,t=2,p=1" + tail, "m=4294967295 KiB"},
        {"$argon2id$v=19$m=262145,t=2,p=1" + tail, "m=262145 KiB"},
        {"$argon2id$v=19$m=65536,t=9,p=1" + tail, "t=9 passes"},
        {"$argon2id$v=19$m=65536,t=2,p=4" + tail, "p=4 lanes"},
        {"$argon2id$v=19$m=65536,t=0,p=1" + tail, "t=0 passes"},
        {"$argon2id$v=16$m=65536,t=2,p=1" + tail, "no argon2id password hash"},
        {"$argon2id$v=19$m=65536,t=2,p=1", "no argon2id password hash"},
        {"$argon2id$v=19$m=-1,t=2,p=1" + tail, "no argon2id password hash"},
        {"$scrypt$ln=16,r=8,p=1$c2FsdA$aGFzaA", "no argon2id password hash"},
    };
    // Each case is written to its own numbered file.
    int number = 0;
    for (const auto& c : cases) {
        const auto loaded =
            loadPasswordHash(hashFile(dir, "case" + std::to_string(number++), c.text));
        EXPECT_FALSE(loaded.hash) << c.text;
        EXPECT_NE(loaded.error.find(c.error), std::string::npos) << loaded.error;
    }
    // m=262144 KiB and t=8 are the limits themselves and are accepted, so the bounds are
    // inclusive.
    const std::string largest = "$argon2id$v=19$m=262144,t=8,p=1" + tail;
    EXPECT_TRUE(loadPasswordHash(hashFile(dir, "largest", largest)).hash)
        << "the limits themselves";
}

// checkNewPassword gives an empty string for an accepted password. UTF-8 text, blanks included, is
// accepted; invalid UTF-8, encoded surrogates, NUL, tab and other C0 controls, DEL and C1 controls
// are refused.
TEST(NewPasswordTest, OnlyTextThePageCanSendIsTaken) {
    const struct {
        std::string password;
        bool taken;
    } cases[] = {
        {"Kp-Secret7x", true},
        {"pass phrase with blanks ", true},
        {"日本語のパスワード", true},
        {"é", true},
        {"", false},
        {std::string(kMaxPasswordBytes + 1, 'x'), false},
        {"\xff\xfe", false},      // not UTF-8
        {"caf\xe9", false},       // Latin-1
        {"\xed\xa0\x80", false},  // a surrogate
        {std::string("a\0b", 3), false},
        {"tab\there", false},
        {"\x1b[31mred", false},
        {"del\x7f", false},
        {"next\xc2\x85line", false},  // U+0085, a C1 control
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkNewPassword(c.password).empty(), c.taken)
            << ::testing::PrintToString(c.password);
    }
}

TEST_F(PasswordFileTest, RefusedPasswordsWriteNothing) {
    // Refused passwords write nothing, not even the parent folder.
    for (const std::string& refused : {std::string("a\0b", 3), std::string("\xff")}) {
        EXPECT_NE(storePasswordHash(file, refused), "");
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
    }
}

TEST_F(PasswordFileTest, FoldersAreMadeWithFixedModesWhateverTheUmask) {
    // The same folder and file modes must come out under umask 0 and under umask 077.
    for (const ::mode_t mask : {::mode_t{0}, ::mode_t{077}}) {
        const auto top = dir.path() / ("made" + std::to_string(mask));
        const auto target = top / "keeperpage" / "password-hash";
        // The umask is put back right after the call, so a failing assert below cannot leave the
        // changed mask in place.
        const ::mode_t saved = ::umask(mask);
        const std::string error = storePasswordHash(target, "secret");
        ::umask(saved);
        ASSERT_EQ(error, "");
        const auto mode = [](const std::filesystem::path& path) {
            struct stat info {};
            EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
            // Masking with 07777 keeps the setuid, setgid and sticky bits, so those must be clear
            // as well.
            return info.st_mode & 07777;
        };
        EXPECT_EQ(mode(top), 0755u) << "umask " << mask;
        EXPECT_EQ(mode(top / "keeperpage"), 0700u) << "umask " << mask;
        EXPECT_EQ(mode(target), 0600u) << "umask " << mask;
    }
}

// Writes the text to a temporary file and rewinds it, so reading starts at the first byte; the
// caller closes it.
std::FILE* streamOf(const std::string& text) {
    std::FILE* in = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), in);
    std::rewind(in);
    return in;
}

// Only the first line is taken, and its LF or CR LF is stripped; an empty input, an empty line, an
// over-long line, a NUL or invalid UTF-8 gives no password.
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
        {std::string("with\0nul\n", 9), std::nullopt},
        {"\xc3(\n", std::nullopt},
    };
    for (const auto& c : cases) {
        std::FILE* in = streamOf(c.input);
        const auto read = readPasswordFromStream(in);
        std::fclose(in);
        EXPECT_EQ(read.password, c.password) << c.input;
        // The error is empty exactly when a password was read.
        EXPECT_EQ(read.error.empty(), c.password.has_value()) << read.error;
    }
}

// Reads from the terminal's other side until `text` has been written there.
std::string readUntil(int master, const std::string& text) {
    std::string seen;
    char buffer[256];
    // Also stops when read returns 0 or -1, handing back whatever was seen.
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
    // One run repeats the same password and one repeats it with a letter in another case.
    for (const bool same : {true, false}) {
        int master = -1;
        int terminal = -1;
        // `master` is the test's side of the pseudo-terminal, where it types and reads the screen;
        // `terminal` is the side the reader uses.
        ASSERT_EQ(::openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
        // Prompts go through a duplicate descriptor, so fclose(prompts) below leaves `terminal`
        // open for tcgetattr.
        std::FILE* prompts = ::fdopen(::dup(terminal), "w");
        // The reader runs on its own thread because it blocks until the test types on `master`.
        auto reading = std::async(std::launch::async,
                                  [&] { return readPasswordFromTerminal(terminal, prompts); });
        // Typing starts only after the prompt has appeared on the screen.
        std::string screen = readUntil(master, "password: ");
        ASSERT_EQ(::write(master, "Typed Secret\n", 13), 13);
        screen += readUntil(master, "Repeat the password: ");
        const std::string again = same ? "Typed Secret\n" : "Typed secret\n";
        ASSERT_EQ(::write(master, again.data(), again.size()), static_cast<ssize_t>(again.size()));
        const auto read = reading.get();
        // Nothing typed appears on the screen, so both answers were read without echo.
        EXPECT_EQ(screen.find("Secret"), std::string::npos) << screen;
        if (same) {
            EXPECT_EQ(read.password, std::optional<std::string>("Typed Secret"));
        } else {
            EXPECT_FALSE(read.password);
            EXPECT_EQ(read.error, "the two passwords differ");
        }
        termios after{};
        ASSERT_EQ(::tcgetattr(terminal, &after), 0);
        // Echo is on again after reading, also when the two passwords differ.
        EXPECT_NE(after.c_lflag & ECHO, 0u) << "echo is back on";
        std::fclose(prompts);
        ::close(terminal);
        ::close(master);
    }
}

}  // namespace
}  // namespace keeper
