#pragma once
// Character-wise views of UTF-8 texts for the console's own text checks,
// on the platform's text layer.

#include <string>
#include <string_view>
#include <vector>

namespace travdesk::ansi {

// `text` in the user's ANSI code page, one byte per UTF-16 code unit.
std::string Encode(std::string_view text);

// The characters of `text` one by one, each as its UTF-8 bytes; a byte that
// is not valid UTF-8 counts as one character of its own.
std::vector<std::string_view> Characters(std::string_view text);

// The first `units` UTF-16 code units of `text`, never half a character.
std::string CutToUtf16Units(std::string_view text, std::size_t units);

}  // namespace travdesk::ansi
