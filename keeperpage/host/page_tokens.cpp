/*
 * Issues and checks signed page tokens. issue puts random name bytes first, then the seconds since
 * epoch_, then a tag over both, and writes the lot as hex. check undoes this and refuses, in
 * order, a wrong length or case, a bad tag, then a lapsed time. epoch_ is the clock's first
 * reading, so times count from when the object was built.
 */
#include "keeperpage/host/page_tokens.h"

#include <sodium.h>

#include <algorithm>

namespace keeper {

PageTokens::PageTokens(const Key& key, std::chrono::seconds lifetime, Clock clock,
                       RandomBytes random)
    : key_(key),
      lifetime_(lifetime),
      clock_(std::move(clock)),
      random_(std::move(random)),
      epoch_(clock_()) {}

// Zeroes the object's copy of the key before its storage is released.
PageTokens::~PageTokens() { sodium_memzero(key_.data(), key_.size()); }

void PageTokens::randomBytes(std::span<unsigned char> out) {
    randombytes_buf(out.data(), out.size());
}

void PageTokens::tag(std::span<const unsigned char> signedPart,
                     std::span<unsigned char> out) const {
    crypto_generichash(out.data(), out.size(), signedPart.data(), signedPart.size(), key_.data(),
                       key_.size());
}

std::string PageTokens::issue() {
    std::array<unsigned char, kTokenBytes> bytes{};
    random_(std::span(bytes).first(kNameBytes));
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(clock_() - epoch_);
    // Times before epoch_ are clamped to 0; e.g. 300 s is written as bytes 00 00 01 2C, most
    // significant first.
    const auto issued = static_cast<std::uint32_t>(std::max<std::int64_t>(seconds.count(), 0));
    for (std::size_t i = 0; i < kTimeBytes; ++i) {
        bytes[kNameBytes + i] = static_cast<unsigned char>(issued >> (8 * (kTimeBytes - 1 - i)));
    }
    tag(std::span(bytes).first(kNameBytes + kTimeBytes), std::span(bytes).last(kTagBytes));
    std::array<char, kTokenBytes * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    return hex.data();
}

PageTokens::Checked PageTokens::check(std::string_view token) const {
    const auto lowerHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    // sodium_hex2bin also takes capitals, so this test gives each token a single spelling.
    if (token.size() != kTokenBytes * 2 || !std::all_of(token.begin(), token.end(), lowerHex)) {
        return {Verdict::Malformed, {}};
    }
    std::array<unsigned char, kTokenBytes> bytes{};
    std::size_t length = 0;
    if (sodium_hex2bin(bytes.data(), bytes.size(), token.data(), token.size(), nullptr, &length,
                       nullptr) != 0 ||
        length != bytes.size()) {
        return {Verdict::Malformed, {}};
    }
    std::array<unsigned char, kTagBytes> expected{};
    tag(std::span(bytes).first(kNameBytes + kTimeBytes), expected);
    // The tag is compared in constant time and before the time field is read, so an altered time
    // is refused as Forged.
    if (sodium_memcmp(expected.data(), bytes.data() + kNameBytes + kTimeBytes, kTagBytes) != 0) {
        return {Verdict::Forged, {}};
    }
    std::uint32_t issued = 0;
    for (std::size_t i = 0; i < kTimeBytes; ++i) {
        issued = (issued << 8) | bytes[kNameBytes + i];
    }
    // E.g. issued 300 with a 600 s lifetime expires 900 s after epoch_, and from that instant on
    // the token is Expired.
    const auto expires = epoch_ + std::chrono::seconds(issued) + lifetime_;
    if (clock_() >= expires) {
        return {Verdict::Expired, {}};
    }
    return {Verdict::Valid, expires};
}

}  // namespace keeper
