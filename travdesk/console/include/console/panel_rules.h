#pragma once
// Pure rules of the main window's status bar and send panel.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace travdesk::console {

// "V" + major + "." + two-digit minor + "." + four-digit revision.
std::string VersionText(int major, int minor, int revision);

// Contact with the network: "Ø", none: "×".
std::string ContactSymbol(bool fPresent);

// Field strength in decimal, a blank and an eight-place gauge of "|" and ".".
std::string FieldStrengthText(std::int16_t wFS);

// The status code that the status field's first two characters give, when
// they read as a number from 0 to 31.
std::optional<std::int16_t> StatusCodeFromField(std::string_view field);

// The text field trimmed of blanks, when it then has 1 to 100 characters.
std::optional<std::string> MessageTextFromField(std::string_view field);

// Blanks trimmed at both ends.
std::string_view TrimBlanks(std::string_view s);

// Whole number of a numeric text (blanks allowed around it, a half going
// to the even neighbour); none when not numeric or outside 32 bits.
std::optional<std::int32_t> WholeNumberOf(std::string_view text);

inline constexpr std::size_t kMaxTextMessage = 100;

}  // namespace travdesk::console
