// After password checks through the real server, no copy of the typed password is left anywhere
// in the process's memory: the request buffers, the body, the document's text box and whatever
// hashing touched are wiped. The whole address space is read back through /proc/self/mem, which
// is what a core dump would hold.
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>

#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

#include "keeperpage/host/http_host.h"
#include "keeperpage/tests/test_support.h"

namespace keeper {
namespace {

using namespace std::chrono_literals;

// The password is kept in two halves and put together only where the server must see it, so
// finding the whole of it in memory means a copy was left behind.
constexpr std::string_view kFront = "Wiped-Pass";
constexpr std::string_view kBack = "word-q7Z3x";

// The password's hash, made in a child process so that hashing leaves nothing in this one.
std::string hashInChild() {
    int ends[2];
    if (::pipe(ends) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        std::string password;
        password.append(kFront).append(kBack);
        char hash[crypto_pwhash_STRBYTES] = {};
        const bool made =
            sodium_init() >= 0 &&
            crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_MIN,
                              crypto_pwhash_MEMLIMIT_MIN) == 0;
        const auto written = ::write(ends[1], hash, made ? std::strlen(hash) : 0);
        ::_exit(written > 0 ? 0 : 1);
    }
    ::close(ends[1]);
    char hash[crypto_pwhash_STRBYTES] = {};
    const auto n = ::read(ends[0], hash, sizeof hash - 1);
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return n > 0 ? std::string(hash, static_cast<std::size_t>(n)) : std::string();
}

// Places in this process's memory holding the whole password.
std::vector<std::string> copiesInMemory() {
    std::vector<std::string> found;
    std::ifstream maps("/proc/self/maps");
    std::ifstream memory("/proc/self/mem", std::ios::binary);
    std::vector<char> chunk((1 << 20) + 64);
    std::string line;
    while (std::getline(maps, line)) {
        unsigned long start = 0;
        unsigned long end = 0;
        char perms[5] = {};
        if (std::sscanf(line.c_str(), "%lx-%lx %4s", &start, &end, perms) != 3 || perms[0] != 'r' ||
            line.find("[vvar]") != std::string::npos ||
            line.find("[vsyscall]") != std::string::npos || end - start > (512ul << 20)) {
            continue;  // unreadable, the kernel's, or a sanitizer's reserved shadow
        }
        for (unsigned long at = start; at < end;) {
            const auto want = std::min<unsigned long>(chunk.size(), end - at);
            memory.clear();
            memory.seekg(static_cast<std::streamoff>(at));
            memory.read(chunk.data(), static_cast<std::streamsize>(want));
            const auto got = static_cast<std::size_t>(memory.gcount());
            if (got == 0) {
                break;
            }
            const std::string_view view(chunk.data(), got);
            for (auto hit = view.find(kFront); hit != std::string_view::npos;
                 hit = view.find(kFront, hit + 1)) {
                if (view.substr(hit + kFront.size()).starts_with(kBack)) {
                    std::ostringstream where;
                    where << std::hex << (at + hit) << " in " << line;
                    found.push_back(where.str());
                }
            }
            // Step back a little so a copy across two chunks is seen whole.
            at += got > kFront.size() + kBack.size() ? got - kFront.size() - kBack.size() : got;
        }
    }
    return found;
}

TEST(SecretMemoryTest, NoCopyOfThePasswordStaysAfterChecks) {
    ASSERT_GE(sodium_init(), 0);
    const std::string hash = hashInChild();
    ASSERT_TRUE(hash.starts_with("$argon2id$")) << hash;
    ASSERT_TRUE(copiesInMemory().empty()) << "the test itself holds no copy to begin with";

    testing::LoadedLibrary library;
    const AmbientSettings settings{hash, "http://support.example.com"};
    const auto now = [] { return std::chrono::steady_clock::now(); };
    PageTable pages(library.factory(), settings, {30min, 10}, now);
    PageTokens tokens(PageTokens::Key{3}, 30min, now, PageTokens::randomBytes);
    HttpHost::Settings limits;
    limits.maxChecks = 2;
    limits.threads = 2;
    HttpHost host(
        pages, tokens, loadPageAssets(KEEPERPAGE_PAGE_DIR).assets.value(), limits,
        [](std::string_view) {}, now);
    std::string error;
    const int port = host.start("127.0.0.1", 0, &error);
    ASSERT_GT(port, 0) << error;

    const auto page = testing::request(port, "GET", "/");
    std::smatch match;
    static const std::regex pattern(R"re(name="keeperpage-token" content="([0-9a-f]{64})")re");
    ASSERT_TRUE(std::regex_search(page.body, match, pattern));
    const std::string token = match[1].str();

    // The request is put together in one buffer that is wiped once sent.
    // With `leave`, the client resets the connection at once instead of reading its answer.
    const auto check = [&](bool right, bool leave = false) {
        const std::string head = "POST /check HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                 "\r\nX-Keeper-Token: " + token +
                                 "\r\nContent-Type: text/plain;charset=UTF-8\r\nContent-Length: " +
                                 std::to_string(kFront.size() + kBack.size()) + "\r\n\r\n";
        std::string request;
        request.reserve(head.size() + kFront.size() + kBack.size());
        request.append(head).append(kFront).append(right ? kBack : "wrong-tail");
        const int fd = testing::connectTo(port);
        const auto sent = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        sodium_memzero(request.data(), request.size());
        EXPECT_EQ(sent, static_cast<ssize_t>(head.size() + kFront.size() + kBack.size()));
        if (leave) {
            const linger abort{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
            ::close(fd);
            return std::string();
        }
        std::string answer(4096, '\0');
        const auto n = ::recv(fd, answer.data(), answer.size(), 0);
        ::close(fd);
        answer.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return answer;
    };
    EXPECT_NE(check(true).find("vlt_suppprt/index.htm"), std::string::npos);
    EXPECT_NE(check(false).find("incorrect"), std::string::npos);
    EXPECT_NE(check(true).find("vlt_suppprt/index.htm"), std::string::npos);
    // A client gone before its answer: its connection is dropped, never reset for another
    // request.
    (void)check(true, true);
    for (int i = 0; i < 300 && host.connections().open != 0; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_EQ(host.connections().open, 0u);

    const auto copies = copiesInMemory();
    EXPECT_TRUE(copies.empty()) << copies.size() << " copies, the first at "
                                << (copies.empty() ? "" : copies.front());
    host.stop();

    std::string planted;
    planted.append(kFront).append(kBack);
    EXPECT_EQ(copiesInMemory().size(), 1u) << "the scan finds a copy where there is one";
    sodium_memzero(planted.data(), planted.size());
}

}  // namespace
}  // namespace keeper
