#pragma once
// Reading UTF-8 one character at a time, as the platform's UTF-16 texts were
// read one code unit at a time.

#include <cstddef>
#include <string>
#include <string_view>

namespace trv::text {

struct utf8_char {
    char32_t code;      // U+FFFD where the bytes are not valid UTF-8
    std::size_t size;   // bytes taken (1 for an invalid byte)
    bool valid;
    // A character outside the Basic Multilingual Plane takes two UTF-16 units.
    std::size_t utf16_units() const noexcept { return code > 0xFFFF ? 2 : 1; }
};

// The character that starts at `pos` (< text.size()). Overlong forms,
// surrogates and values above U+10FFFF are invalid.
utf8_char decode_utf8(std::string_view text, std::size_t pos) noexcept;

// Length as the system counts characters: UTF-16 code units (an invalid
// byte counts as one).
std::size_t utf16_length(std::string_view text) noexcept;

// One character as UTF-8.
std::string to_utf8(char32_t code);

}  // namespace trv::text
