/*
 * Writes bit fields into a byte buffer most significant bit first, bit offset 0 being the top bit
 * of byte 0; put_field splits fields of up to 32 bits into put_bits calls of at most eight bits.
 */
#include "bit_packing.h"

namespace trv::radiolink {

unsigned put_bits(std::span<std::uint8_t> buffer, std::size_t offset, std::uint8_t value, unsigned count) {
    if (count == 0 || count > 8 || buffer.empty() || offset + count > buffer.size() * 8) return 0;
    // The bits, left-aligned in a 16-bit window that starts at the byte of `offset`.
    const unsigned shift = static_cast<unsigned>(offset % 8);
    const unsigned mask = (1u << count) - 1u;
    const unsigned window_bits = (value & mask) << (16 - count - shift);
    const unsigned window_mask = mask << (16 - count - shift);
    const std::size_t first = offset / 8;
    buffer[first] = static_cast<std::uint8_t>((buffer[first] & ~(window_mask >> 8)) | (window_bits >> 8));
    // Example: offset 6, count 4 gives window mask 3C0h, so the low two bits of byte 0 and the top
    // two of byte 1; byte 1 is touched only when the mask reaches it.
    if ((window_mask & 0xFFu) != 0)
        buffer[first + 1] = static_cast<std::uint8_t>((buffer[first + 1] & ~window_mask) | (window_bits & 0xFFu));
    return count;
}

unsigned put_field(std::span<std::uint8_t> buffer, std::size_t offset, std::uint32_t value, unsigned count) {
    if (count > 32) return 0;
    const std::uint64_t bits = value;  // a shift by 32 stays defined
    const unsigned top = count % 8;
    // A 12-bit field writes its top 4 bits, then the low 8; for a multiple of 8, top is 0 and this
    // call writes nothing.
    unsigned written = put_bits(buffer, offset, static_cast<std::uint8_t>(bits >> (count - top)), top);
    for (unsigned left = count - top; left >= 8; left -= 8)
        written += put_bits(buffer, offset + written, static_cast<std::uint8_t>(bits >> (left - 8)), 8);
    return written;
}

}  // namespace trv::radiolink
