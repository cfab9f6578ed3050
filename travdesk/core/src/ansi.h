#pragma once
// UTF-8 to the Western ANSI code page, for the console's own text checks.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace travdesk::ansi {

// Each UTF-16 code unit of `text` as its code-page byte; "?" where the page
// has no such character (a surrogate half never has one).
std::string Encode(std::string_view text);

// The characters of `text` one by one, each as its UTF-8 bytes; a byte that
// is not valid UTF-8 counts as one character of its own.
std::vector<std::string_view> Characters(std::string_view text);

// Length in UTF-16 code units, as names and callsigns are measured.
std::size_t Utf16Length(std::string_view text);

// The first `units` UTF-16 code units of `text`, never half a character.
std::string CutToUtf16Units(std::string_view text, std::size_t units);

}  // namespace travdesk::ansi
