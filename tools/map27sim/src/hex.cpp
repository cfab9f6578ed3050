/*
 * Formats bytes as uppercase two-digit hex separated by single spaces, e.g. {0x0A, 0xFF} as "0A
 * FF"; an empty vector gives an empty string.
 */
#include "map27sim/hex.h"

namespace trv::map27sim {

std::string to_hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string s;
    for (std::uint8_t b : bytes) {
        if (!s.empty()) s += ' ';
        s += digits[b >> 4];
        s += digits[b & 0x0F];
    }
    return s;
}

}  // namespace trv::map27sim
