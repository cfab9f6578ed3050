#include "ansi.h"

#include <array>
#include <utility>

namespace travdesk::ansi {

namespace {

struct Decoded {
    char32_t code;
    std::size_t size;  // bytes taken
    bool valid;
};

Decoded DecodeOne(std::string_view s, std::size_t pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) return {b0, 1, true};
    std::size_t n = 0;
    char32_t code = 0;
    if ((b0 & 0xE0) == 0xC0) n = 2, code = b0 & 0x1Fu;
    else if ((b0 & 0xF0) == 0xE0) n = 3, code = b0 & 0x0Fu;
    else if ((b0 & 0xF8) == 0xF0) n = 4, code = b0 & 0x07u;
    else return {0xFFFD, 1, false};
    if (pos + n > s.size()) return {0xFFFD, 1, false};
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) return {0xFFFD, 1, false};
        code = (code << 6) | (b & 0x3Fu);
    }
    return {code, n, true};
}

// The page's characters 80h to 9Fh (zero: a C1 control kept as its own byte).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char ToPage(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == code) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

std::string Encode(std::string_view text) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto d = DecodeOne(text, pos);
        pos += d.size;
        if (d.code > 0xFFFF) out += "??";  // a surrogate pair: two units, neither in the page
        else out += d.valid ? ToPage(d.code) : '?';
    }
    return out;
}

std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto d = DecodeOne(text, pos);
        out.push_back(text.substr(pos, d.size));
        pos += d.size;
    }
    return out;
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto d = DecodeOne(text, pos);
        pos += d.size;
        units += d.code > 0xFFFF ? 2 : 1;
    }
    return units;
}

std::string CutToUtf16Units(std::string_view text, std::size_t units) {
    std::size_t taken = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto d = DecodeOne(text, pos);
        const std::size_t width = d.code > 0xFFFF ? 2 : 1;
        if (taken + width > units) break;
        taken += width;
        pos += d.size;
    }
    return std::string(text.substr(0, pos));
}

}  // namespace travdesk::ansi
