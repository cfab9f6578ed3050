/*
 * Maps between Unicode and single-byte code pages held in constant tables, with one code_page
 * object wrapping each table, and picks the user's page from the locale variables. Bytes below 80h
 * stand for themselves; each table gives the characters of bytes 80h..FFh and a 256-bit letter
 * set. A locale name is cut down to its codeset, normalized and turned into a page number. A
 * number with no table falls back to page 1252.
 */
#include "text/code_page.h"

#include "text/ascii_case.h"
#include "text/utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace trv::text {

struct code_page_data {
    int number;
    std::array<char16_t, 128> high;  // characters of bytes 80h..FFh; 0: none
    // One bit per byte value: bit byte%32 of word byte/32, so byte B5h (181) is bit 21 of word 5.
    std::array<std::uint32_t, 8> letters;
};

namespace {

constexpr code_page_data tables[] = {
#include "code_page_tables.inc"
};

// Builds, at compile time, one code_page for each table in table order; find_code_page hands out
// pointers into page_list, so each page keeps one address and operator== can compare addresses.
template <std::size_t... I>
constexpr std::array<code_page, sizeof...(I)> pages_of(std::index_sequence<I...>)
{
    return {code_page(tables[I])...};
}
constexpr auto page_list = pages_of(std::make_index_sequence<std::size(tables)>{});

constexpr int default_page = 1252;

// "ISO-8859-15" -> "ISO885915": case, hyphens and underscores do not matter.
std::string normalized(std::string_view codeset)
{
    std::string out;
    for (const char ch : codeset)
        if (ch != '-' && ch != '_')
            out += ascii_upper(ch);
    return out;
}

// Gives 0 when the prefix is absent, nothing follows it, or the rest is not wholly decimal digits
// ("CP12X" stops at X). Because 0 also means "none", "CP0" counts as no number.
int number_after(std::string_view name, std::string_view prefix)
{
    if (!name.starts_with(prefix) || name.size() == prefix.size())
        return 0;
    name.remove_prefix(prefix.size());
    int n = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    return ec == std::errc{} && end == name.data() + name.size() ? n : 0;
}

// Gives a page number, or 0 for an unrecognized name; the number may still lack a table. Example:
// "ISO-8859-2" normalizes to "ISO88592", gives 2 and then 28590+2=28592. ISO numbers other than
// 1..9, 13 and 15 give 0.
int page_of_codeset(std::string_view codeset)
{
    const std::string name = normalized(codeset);
    if (name == "KOI8R")
        return 20866;
    if (name == "KOI8U")
        return 21866;
    if (const int iso = number_after(name, "ISO8859"); iso != 0)
        return iso <= 9 ? 28590 + iso : iso == 13 ? 28603 : iso == 15 ? 28605 : 0;
    if (const int cp = number_after(name, "CP"); cp != 0)
        return cp;
    return number_after(name, "WINDOWS");
}

}  // namespace

int code_page::number() const noexcept { return data_->number; }

// The c > 0xFFFF test also stops a value such as 10000h, which truncates to 0 as a char16_t, from
// matching an empty slot. A match at slot i gives byte 80h+i, so the euro sign in slot 0 of 1252
// gives 80h.
char code_page::from_unicode(char32_t c) const noexcept
{
    if (c < 0x80)
        return static_cast<char>(c);
    const auto& high = data_->high;
    const auto* found = std::find(high.begin(), high.end(), static_cast<char16_t>(c));
    if (c > 0xFFFF || found == high.end())
        return '?';
    return static_cast<char>(0x80 + (found - high.begin()));
}

std::string code_page::from_utf8(std::string_view text) const
{
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto ch = decode_utf8(text, pos);
        pos += ch.size;
        out.append(ch.utf16_units(), ch.valid ? from_unicode(ch.code) : '?');
    }
    return out;
}

std::string code_page::to_utf8(std::string_view bytes) const
{
    std::string out;
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        char32_t c = byte;
        if (byte >= 0x80 && data_->high[byte - 0x80] != 0)
            c = data_->high[byte - 0x80];
        // Qualified because the member to_utf8 hides the free function. An unassigned byte such as
        // 81h becomes U+0081 and then C2 81.
        out += text::to_utf8(c);
    }
    return out;
}

bool code_page::is_letter(unsigned char byte) const noexcept
{
    return (data_->letters[byte / 32] >> (byte % 32)) & 1u;
}

const code_page* find_code_page(int number) noexcept
{
    for (const auto& page : page_list)
        if (page.number() == number)
            return &page;
    return nullptr;
}

// The tables must hold page 1252, because this pointer is dereferenced unchecked.
const code_page& windows_1252() noexcept { return *find_code_page(default_page); }

// The codeset runs from the first '.' up to any '@': "de_DE.iso885915@euro" gives "iso885915" and
// then 28605. A name without a dot, such as "de_DE@euro", gives 1252. "UTF-8" matches no prefix.
const code_page& code_page_of_locale(std::string_view locale) noexcept
{
    const auto dot = locale.find('.');
    if (dot == std::string_view::npos)
        return windows_1252();
    auto codeset = locale.substr(dot + 1);
    codeset = codeset.substr(0, codeset.find('@'));
    const code_page* page = find_code_page(page_of_codeset(codeset));
    return page != nullptr ? *page : windows_1252();
}

// The first non-empty variable decides even when its codeset is unknown, so LC_ALL="C" gives 1252
// whatever LANG says. The environment is read again on every call.
const code_page& ansi_code_page()
{
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return code_page_of_locale(value);
    }
    return windows_1252();
}

}  // namespace trv::text
