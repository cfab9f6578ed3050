#pragma once
// Syntax rules for names and callsigns.

#include <functional>
#include <string_view>

namespace travdesk {

// Whether one character (its UTF-8 bytes) is a letter of the user's ANSI
// code page. The console's default asks the character-check component.
using LetterTest = std::function<bool(std::string_view character)>;
void SetLetterTest(LetterTest test);  // an empty test restores the default

bool StartsWithDigit(std::string_view text);

// A letter, then letters, digits, blanks and "_"; no length limit.
bool IsValidName(std::string_view text);

// As a name, and at most 14 characters.
bool IsValidCallsign(std::string_view text);

inline constexpr std::size_t kMaxCallsignLength = 14;

}  // namespace travdesk
