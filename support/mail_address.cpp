/*
 * Decides whether a string is one plain mail address by running the checks in a fixed order and
 * returning the first that fails; checkDomain then checks the part after the single at sign, label
 * by label. The order sets which error a caller sees, so an address holding both a tab and a space
 * reports ControlChar.
 */
#include "support/mail_address.h"

namespace rp {
namespace {

constexpr std::string_view kSpecials = "<>()[]\\,;:\"";

bool isLabelChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// Splits on dots and checks each label; a leading, trailing or doubled dot leaves an empty label
// and fails, so "host.org." is refused.
AddressCheck checkDomain(std::string_view domain) {
    if (domain.empty() || domain.size() > 253 || domain.find('.') == std::string_view::npos) {
        return AddressCheck::BadDomain;
    }
    std::size_t start = 0;
    while (start <= domain.size()) {
        std::size_t end = domain.find('.', start);
        if (end == std::string_view::npos) {
            end = domain.size();
        }
        const std::string_view label = domain.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
            return AddressCheck::BadDomain;
        }
        for (char c : label) {
            if (!isLabelChar(c)) {
                return AddressCheck::BadDomain;
            }
        }
        start = end + 1;
    }
    return AddressCheck::Ok;
}

}  // namespace

AddressCheck checkMailAddress(std::string_view address) {
    if (address.empty()) {
        return AddressCheck::Empty;
    }
    for (char ch : address) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            return AddressCheck::ControlChar;
        }
    }
    for (char ch : address) {
        if (static_cast<unsigned char>(ch) >= 0x80) {
            return AddressCheck::NotAscii;
        }
    }
    // The length limit counts bytes, which equal characters here because non-ASCII was refused
    // above.
    if (address.size() > 254) {
        return AddressCheck::TooLong;
    }
    if (address.find(' ') != std::string_view::npos) {
        return AddressCheck::Whitespace;
    }
    if (address.find_first_of(kSpecials) != std::string_view::npos) {
        return AddressCheck::SpecialChar;
    }
    const std::size_t at = address.find('@');
    // Searching again after the first at sign catches a second one, so exactly one is required.
    if (at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos) {
        return AddressCheck::NotOneAt;
    }
    const std::string_view local = address.substr(0, at);
    if (local.size() > 64) {
        return AddressCheck::TooLong;
    }
    if (local.empty() || local.front() == '.' || local.back() == '.' ||
        local.find("..") != std::string_view::npos) {
        return AddressCheck::BadLocalPart;
    }
    return checkDomain(address.substr(at + 1));
}

}  // namespace rp
