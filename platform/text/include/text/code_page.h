#pragma once
// The user's "ANSI code page": Windows-1252 unless the locale's codeset names
// another single-byte page this layer knows. Conversion is strict: a character
// the page lacks becomes "?". Letters are those of the page's own table, never
// of the C library's locale.

#include <string>
#include <string_view>

namespace trv::text {

struct code_page_data;

class code_page {
public:
    explicit constexpr code_page(const code_page_data& data) noexcept : data_(&data) {}

    int number() const noexcept;
    // The page's byte for a character, or '?' when it has none (a surrogate
    // half never has one).
    char from_unicode(char32_t c) const noexcept;
    // Each UTF-16 code unit of a UTF-8 text as one byte of the page; an
    // invalid byte of the text gives one '?'.
    std::string from_utf8(std::string_view text) const;
    // Bytes of the page as UTF-8; a byte the page leaves unassigned keeps
    // its own value as a character, so nothing is lost.
    std::string to_utf8(std::string_view bytes) const;
    // The page's letter table.
    bool is_letter(unsigned char byte) const noexcept;

    friend bool operator==(const code_page& a, const code_page& b) noexcept { return a.data_ == b.data_; }

private:
    const code_page_data* data_;
};

// nullptr for a page this layer does not know.
const code_page* find_code_page(int number) noexcept;
const code_page& windows_1252() noexcept;

// The page a locale name's codeset names ("ru_RU.CP1251", "pl_PL.ISO-8859-2",
// "ru_UA.KOI8-U"); 1252 for none, UTF-8 and any page not known here.
const code_page& code_page_of_locale(std::string_view locale) noexcept;

// The page of the first non-empty of LC_ALL, LC_CTYPE and LANG.
const code_page& ansi_code_page();

}  // namespace trv::text
