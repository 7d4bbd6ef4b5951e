#pragma once
// Page tokens carry a page load to its first password check without any state on the server, so
// page loads cost the host nothing to keep. A token is 12 random bytes naming the page, the load
// time (4 bytes, whole seconds on the host's clock since it started) and a 16-byte keyed BLAKE2b
// tag over both, under a key made when the host starts; written as 64 lower-case hex digits. Only
// this host can make a token that checks, and a token ends `lifetime` after its page load.
#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace keeper {

class PageTokens {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using RandomBytes = std::function<void(std::span<unsigned char>)>;
    static constexpr std::size_t kKeyBytes = 32;
    using Key = std::array<unsigned char, kKeyBytes>;

    PageTokens(const Key& key, std::chrono::seconds lifetime, Clock clock, RandomBytes random);
    ~PageTokens();
    PageTokens(const PageTokens&) = delete;
    PageTokens& operator=(const PageTokens&) = delete;

    // A fresh token for a page load.
    [[nodiscard]] std::string issue();

    enum class Verdict { Valid, Malformed, Forged, Expired };
    struct Checked {
        Verdict verdict = Verdict::Malformed;
        std::chrono::steady_clock::time_point expires{};  // when Valid
    };
    [[nodiscard]] Checked check(std::string_view token) const;

    // Bytes from the operating system's CSPRNG, for keys and page names.
    static void randomBytes(std::span<unsigned char> out);

  private:
    static constexpr std::size_t kNameBytes = 12;
    static constexpr std::size_t kTimeBytes = 4;
    static constexpr std::size_t kTagBytes = 16;
    static constexpr std::size_t kTokenBytes = kNameBytes + kTimeBytes + kTagBytes;

    void tag(std::span<const unsigned char> signedPart, std::span<unsigned char> out) const;

    Key key_;
    const std::chrono::seconds lifetime_;
    const Clock clock_;
    const RandomBytes random_;
    const std::chrono::steady_clock::time_point epoch_;
};

}  // namespace keeper
