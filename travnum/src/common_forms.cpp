/*
 * Holds the address forms both schemes share: blank trimming and digit tests, typed telephone
 * numbers turned into dial digits through the module's digit map, tests for the gateway,
 * short-PSTN and all-call addresses, and the raw "/PPPIIII" form. Failures go through
 * RaiseNumberingError, which never returns, so a line after a check runs only when the check
 * passed.
 */
#include "common_forms.h"

#include "text/ascii_case.h"
#include "text/utf8.h"

#include <algorithm>
#include <cstdio>

namespace travnum {
namespace {

// ASCII goes through ascii_upper; the Latin-1 lower-case letters 0xE0 to 0xFE, except the division
// sign 0xF7, move down 0x20, so 'ñ' matches an 'Ñ' in the digit map; anything else is returned
// unchanged.
char32_t to_upper(char32_t c) {
    if (c < 0x80) return static_cast<char32_t>(trv::text::ascii_upper(static_cast<char>(c)));
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // Latin-1 letters
    return c;
}

std::size_t length(std::string_view s) { return trv::text::utf16_length(s); }

}  // namespace

std::string_view trim_blanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool is_numeric(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::int32_t numeric_value(std::string_view digits) {
    std::int32_t n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
}

std::string ConvertTelephoneNumber(library_module& module, std::string_view number) {
    const std::size_t typed = length(number);
    // The typed length, dashes included, is checked before any character is read, so 60 characters
    // fail on length even when none of them could be dialled.
    if (typed < 3 || typed > 59) module.RaiseNumberingError(err::telephone_length);
    std::string digits;
    for (std::size_t pos = 0; pos < number.size();) {
        const auto ch = trv::text::decode_utf8(number, pos);
        pos += ch.size;
        const char32_t c = ch.code;
        if ((c >= U'0' && c <= U'9') || c == U'*' || c == U'#') {
            digits += static_cast<char>(c);
            continue;
        }
        if (c == U'-') continue;
        const auto& map = module.DigitMap();
        const auto entry = !ch.valid
                               ? map.end()
                               : std::find_if(map.begin(), map.end(), [&](const std::string& letters) {
                                     return letters.find(trv::text::to_utf8(to_upper(c))) != std::string::npos;
                                 });
        // The first map entry holding the upper-cased letter wins and its index is the digit: 'c'
        // is in entry 2 of the default map. Invalid UTF-8 skips the lookup and fails here.
        if (entry == map.end()) module.RaiseNumberingError(err::telephone_letter);
        digits += static_cast<char>('0' + (entry - map.begin()));
    }
    // The dial digits are limited to 3 to 30 as well: "12-" passes the typed check with three
    // characters but yields only two digits.
    if (digits.size() < 3 || digits.size() > 30) module.RaiseNumberingError(err::telephone_length);
    return digits;
}

bool IsPstnAddress(const TMap27Address& a) { return a.PFIX == 0 && a.IDENT == pstn_gateway_ident && a.ADESC == 1; }

bool IsPabxAddress(const TMap27Address& a) { return a.PFIX == 0 && a.IDENT == pabx_gateway_ident && a.ADESC == 1; }

bool IsShortPstnAddress(const TMap27Address& a) {
    return a.PFIX == 0 && a.ADESC == 0 && a.IDENT >= first_short_pstn_ident && a.IDENT <= last_short_pstn_ident;
}

bool IsAllCallAddress(const TMap27Address& a) { return a.ADESC == 0 && a.IDENT == all_call_ident; }

void ParseMpt1327Address(library_module& module, std::string_view text, TMap27Address& tResult) {
    if (length(text) != 8 || text.front() != '/') module.RaiseNumberingError(err::unreadable);
    if (text.size() != 8) module.RaiseNumberingError(err::raw_format);  // a character beyond ASCII
    const auto prefix = text.substr(1, 3);
    const auto ident = text.substr(4, 4);
    if (!is_numeric(prefix) || !is_numeric(ident)) module.RaiseNumberingError(err::raw_format);
    // Prefix and ident stay in tResult even when the range test below fails; only acceptance sets
    // ADESC.
    tResult.PFIX = static_cast<std::int16_t>(numeric_value(prefix));
    tResult.IDENT = static_cast<std::int16_t>(numeric_value(ident));
    // Accepted are idents up to 8100 at prefixes 0 to 127, the short-PSTN idents only at prefix 0,
    // and the all-call at any prefix.
    const bool accepted =
        tResult.PFIX <= 127 && (tResult.IDENT <= 8100 ||
                                (tResult.PFIX == 0 && tResult.IDENT >= first_short_pstn_ident &&
                                 tResult.IDENT <= last_short_pstn_ident) ||
                                tResult.IDENT == all_call_ident);
    if (!accepted) module.RaiseNumberingError(err::prefix_or_ident_range);
    tResult.ADESC = 0;
}

std::string FormatMpt1327Address(const TMap27Address& a) {
    char text[16];
    std::snprintf(text, sizeof text, "/%03d%04d", static_cast<int>(a.PFIX), static_cast<int>(a.IDENT));
    return text;
}

}  // namespace travnum
