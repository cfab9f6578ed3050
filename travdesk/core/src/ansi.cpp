/*
 * Implements the character views on the platform's ANSI code page and UTF-8 decoder, stepping
 * through the text by each character's byte length as decode_utf8 reports it.
 */
#include "ansi.h"

#include "text/code_page.h"
#include "text/utf8.h"

namespace travdesk::ansi {

std::string Encode(std::string_view text) { return trv::text::ansi_code_page().from_utf8(text); }

std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto d = trv::text::decode_utf8(text, pos);
        out.push_back(text.substr(pos, d.size));
        pos += d.size;
    }
    return out;
}

std::string CutToUtf16Units(std::string_view text, std::size_t units) {
    std::size_t taken = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto d = trv::text::decode_utf8(text, pos);
        // Stops before a character that would overrun the limit: with units 1, a leading two-unit
        // character yields an empty string.
        if (taken + d.utf16_units() > units) break;
        taken += d.utf16_units();
        pos += d.size;
    }
    return std::string(text.substr(0, pos));
}

}  // namespace travdesk::ansi
