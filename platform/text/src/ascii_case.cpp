/*
 * ASCII case folding of whole strings and a case-blind comparison, each built on the character
 * overloads, so the result never depends on the C library's locale.
 */
#include "text/ascii_case.h"

#include <algorithm>

namespace trv::text {

std::string ascii_upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = ascii_upper(c);
    return out;
}

std::string ascii_lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = ascii_lower(c);
    return out;
}

// std::equal with both ranges compares lengths first, so "abc" and "abcd" differ and two empty
// strings are equal.
bool iequals(std::string_view a, std::string_view b) noexcept {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

}  // namespace trv::text
