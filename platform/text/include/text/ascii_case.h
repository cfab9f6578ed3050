#pragma once
// Case folding of names, keys and keywords: only the ASCII letters A-Z and
// a-z change, under every locale. The C library's toupper and strcasecmp
// follow the locale: under a Turkish one "i" does not become "I", so "file"
// and "FILE" would differ.

#include <string>
#include <string_view>

namespace trv::text {

constexpr char ascii_upper(char c) noexcept { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char ascii_lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string ascii_upper(std::string_view s);
std::string ascii_lower(std::string_view s);

// Equal but for the case of ASCII letters.
bool iequals(std::string_view a, std::string_view b) noexcept;

}  // namespace trv::text
