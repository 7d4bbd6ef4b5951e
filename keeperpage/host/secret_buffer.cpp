/*
 * Keeps possibly secret bytes in one block allocated at construction: append copies into it
 * without ever reallocating and reports a partial fit, and the destructor wipes the block.
 */
#include "keeperpage/host/secret_buffer.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>

namespace keeper {

SecretBuffer::SecretBuffer(std::size_t capacity)
    : capacity_(capacity), bytes_(std::make_unique<char[]>(capacity)) {}

SecretBuffer::~SecretBuffer() { wipe(); }

bool SecretBuffer::append(std::string_view bytes) {
    const std::size_t room = capacity_ - size_;
    // Copies only what fits: with capacity 8 and size 6, appending 5 bytes copies 2 and returns
    // false.
    const std::size_t taken = std::min(room, bytes.size());
    if (taken > 0) {
        std::memcpy(bytes_.get() + size_, bytes.data(), taken);
        size_ += taken;
    }
    return taken == bytes.size();
}

void SecretBuffer::wipe() {
    sodium_memzero(bytes_.get(), capacity_);
    size_ = 0;
}

}  // namespace keeper
