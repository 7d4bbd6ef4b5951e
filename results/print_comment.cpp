/*
 * Counts UTF-8 code points for the limit on the results-page comment. characterCount reads each
 * lead byte and takes the whole sequence only when every announced continuation byte is present
 * and well formed. Otherwise it advances one byte and counts that byte as one character.
 * commentFits compares the resulting count with the limit.
 */
#include "results/print_comment.h"

namespace rp {

namespace {

// Number of continuation bytes a UTF-8 lead byte announces, or -1 for a byte that cannot lead.
int continuationBytes(unsigned char lead) {
    if (lead < 0x80) {
        return 0;
    }
    // 0xC0, 0xC1, 0xF5 to 0xFF and the continuation bytes 0x80 to 0xBF all fall through to -1.
    // Each of them then counts as a character of its own.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 1;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 2;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 3;
    }
    return -1;
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

}  // namespace

std::size_t characterCount(std::string_view utf8) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const int more = continuationBytes(static_cast<unsigned char>(utf8[i]));
        std::size_t length = 1;
        // The whole sequence must lie inside the text. For a three-byte lead with only one byte
        // after it, i + 2 < 2 fails. The lead then counts alone, and the following byte counts as
        // one more character.
        if (more > 0 && i + static_cast<std::size_t>(more) < utf8.size()) {
            bool complete = true;
            for (int k = 1; k <= more; ++k) {
                complete = complete && isContinuation(static_cast<unsigned char>(
                                           utf8[i + static_cast<std::size_t>(k)]));
            }
            if (complete) {
                length += static_cast<std::size_t>(more);
            }
        }
        i += length;
        ++count;
    }
    return count;
}

bool commentFits(std::string_view utf8) { return characterCount(utf8) <= kCommentMaxCharacters; }

}  // namespace rp
