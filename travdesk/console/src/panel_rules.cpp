/*
 * Small text helpers for the panels: they format the version, contact and field-strength texts,
 * and check the status code and text message typed into the send panel.
 */
#include "console/panel_rules.h"

#include "core/settings.h"
#include "text/utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace travdesk::console {

namespace {

// The first n characters of a UTF-8 text.
std::string_view FirstChars(std::string_view text, std::size_t n) {
    // Advances by each decoded sequence's byte size and stops at n characters or at the end; e.g.
    // n 2 on "ä7x" gives "ä7", three bytes.
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n && pos < text.size(); ++i) pos += trv::text::decode_utf8(text, pos).size;
    return text.substr(0, pos);
}

}  // namespace

std::string VersionText(int major, int minor, int revision) {
    char buf[32];
    // e.g. 2, 5 and 17 give "V2.05.0017".
    std::snprintf(buf, sizeof buf, "V%d.%02d.%04d", major, minor, revision);
    return buf;
}

// One of two single-character symbols, chosen by whether contact is present.
std::string ContactSymbol(bool fPresent) { return fPresent ? "\u00D8" : "\u00D7"; }

std::string FieldStrengthText(std::int16_t wFS) {
    // Rounds half to even, as the gauge always did (15 gives none, 47 two).
    const auto bars = static_cast<int>(std::nearbyint((wFS + 1) / 32.0));
    std::string gauge(8, '.');
    for (int i = 0; i < std::clamp(bars, 0, 8); ++i) gauge[static_cast<std::size_t>(i)] = '|';
    // e.g. 255 gives 8 bars, "255 ||||||||"; a negative value gives none, and '.' fills the unused
    // places of the 8.
    return std::to_string(wFS) + " " + gauge;
}

std::string_view TrimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    // Only spaces are trimmed, not tabs; an all-space text gives an empty view.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::optional<std::int32_t> WholeNumberOf(std::string_view text) {
    // Below every 32-bit number, so it can only mean "not one".
    constexpr std::int64_t kNotANumber = std::numeric_limits<std::int64_t>::min();
    const auto n = setting_text::ReadInteger(std::string(text), kNotANumber,
                                             std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max());
    // Getting the fallback back is read as no number.
    if (n == kNotANumber) return std::nullopt;
    return static_cast<std::int32_t>(n);
}

std::optional<std::int16_t> StatusCodeFromField(std::string_view field) {
    // Only the first two characters count, so "07 - Arrived" gives 7; anything outside 0 to 31
    // gives none.
    const auto code = WholeNumberOf(FirstChars(field, 2));
    if (!code || *code < 0 || *code > 31) return std::nullopt;
    return static_cast<std::int16_t>(*code);
}

std::optional<std::string> MessageTextFromField(std::string_view field) {
    const auto text = TrimBlanks(field);
    const auto length = trv::text::utf16_length(text);
    // Length is counted in UTF-16 units after trimming; empty or all-blank text, or text over
    // kMaxTextMessage, is refused.
    if (length < 1 || length > kMaxTextMessage) return std::nullopt;
    return std::string(text);
}

}  // namespace travdesk::console
