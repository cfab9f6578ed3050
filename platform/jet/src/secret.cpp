/*
 * Holds sensitive text in libsodium's guarded memory with a capacity fixed at construction.
 * Characters are appended one at a time, the buffer is wiped when cleared or freed, and equals
 * compares contents in time that does not depend on where they differ.
 */
#include "jet/secret.h"

#include <sodium.h>

#include <new>
#include <utility>

namespace trv::jet {

void ensure_sodium();

secret::secret(std::size_t capacity) : capacity_(capacity) {
    ensure_sodium();
    // A zero capacity still allocates one byte, so data_ is not null; push_back then refuses every
    // character.
    data_ = static_cast<char*>(sodium_malloc(capacity_ ? capacity_ : 1));
    if (!data_) throw std::bad_alloc();
}

secret::secret(std::string_view text) : secret(text.size()) {
    for (char c : text) push_back(c);
}

secret::~secret() {
    if (data_) sodium_free(data_);  // wipes before it frees
}

secret::secret(secret&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

secret& secret::operator=(secret&& other) noexcept {
    if (this != &other) {
        if (data_) sodium_free(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

// Returns false when full instead of growing, so the text is never copied into a new buffer.
bool secret::push_back(char c) noexcept {
    if (!data_ || size_ >= capacity_) return false;
    data_[size_++] = c;
    return true;
}

void secret::pop_back() noexcept {
    if (size_ > 0) data_[--size_] = '\0';
}

// The whole capacity is zeroed, not just the first size_ bytes.
void secret::clear() noexcept {
    if (data_) sodium_memzero(data_, capacity_);
    size_ = 0;
}

// Sizes are compared openly first; only the content comparison takes constant time.
bool secret::equals(const secret& other) const noexcept {
    if (size_ != other.size_) return false;
    if (size_ == 0) return true;
    return sodium_memcmp(data_, other.data_, size_) == 0;
}

}  // namespace trv::jet
