#pragma once
// A password held in locked memory that is wiped when it goes.

#include <cstddef>
#include <string_view>

namespace trv::jet {

class secret {
public:
    explicit secret(std::size_t capacity = 256);
    explicit secret(std::string_view text);  // copies, for tests and short-lived use
    ~secret();
    secret(secret&& other) noexcept;
    secret& operator=(secret&& other) noexcept;
    secret(const secret&) = delete;
    secret& operator=(const secret&) = delete;

    // Appends a byte; false when full.
    bool push_back(char c) noexcept;
    void pop_back() noexcept;
    void clear() noexcept;

    std::string_view view() const noexcept { return {data_, size_}; }
    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    std::size_t capacity() const noexcept { return capacity_; }

    // Compares in constant time with respect to the contents.
    bool equals(const secret& other) const noexcept;

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace trv::jet
