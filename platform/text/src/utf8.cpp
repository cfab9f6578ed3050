/*
 * Decodes and encodes UTF-8 one character at a time. The decoder checks lead and continuation
 * bits, available length, overlong forms, surrogates and the U+10FFFF limit. It reports any
 * failure as a one-byte U+FFFD, so every scan that adds size moves forward. utf16_length and
 * code_page::from_utf8 both walk text this way.
 */
#include "text/utf8.h"

namespace trv::text {

namespace {
// A size of 1 makes a broken sequence cost one unit per byte: a trailing E2 82 fails as a whole
// and then as 82 alone, giving 2.
constexpr utf8_char invalid{0xFFFD, 1, false};
}

utf8_char decode_utf8(std::string_view text, std::size_t pos) noexcept
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80)
        return {lead, 1, true};
    // smallest is the lowest code each length may carry; anything below it is an overlong form.
    std::size_t size = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        size = 2, code = lead & 0x1Fu, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        size = 3, code = lead & 0x0Fu, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        // Leads F5h..F7h pass this mask and are caught by the U+10FFFF check below; F4 90 80 80
        // decodes to 110000h.
        size = 4, code = lead & 0x07u, smallest = 0x10000;
    } else {
        return invalid;
    }
    if (text.size() - pos < size)
        return invalid;
    for (std::size_t i = 1; i < size; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if ((b & 0xC0) != 0x80)
            return invalid;
        // Example: E2 82 AC gives 2, then 2<<6|02h = 82h, then 82h<<6|2Ch = 20ACh.
        code = (code << 6) | (b & 0x3Fu);
    }
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return invalid;
    return {code, size, true};
}

std::size_t utf16_length(std::string_view text) noexcept
{
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto ch = decode_utf8(text, pos);
        units += ch.utf16_units();
        pos += ch.size;
    }
    return units;
}

// The branch is chosen by the code's range; E9h goes to C0h|(E9h>>6) = C3h and 80h|(E9h&3Fh) =
// A9h.
std::string to_utf8(char32_t code)
{
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

}  // namespace trv::text
