#pragma once
// Packs fields into consecutive bits, most significant bit first, as the
// regroup and group-name commands carry them.

#include <cstddef>
#include <cstdint>
#include <span>

namespace trv::radiolink {

// Writes the low `count` bits of `value` (1 to 8) at bit `offset` of `buffer`,
// touching at most two bytes; other bits stay as they are. Returns the bits
// written: 0 when count is 0 or above 8 or the bits would pass the end.
unsigned put_bits(std::span<std::uint8_t> buffer, std::size_t offset, std::uint8_t value, unsigned count);

// Writes the low `count` bits of `value` (up to 32), most significant first;
// returns the bits written, which the caller adds to its offset.
unsigned put_field(std::span<std::uint8_t> buffer, std::size_t offset, std::uint32_t value, unsigned count);

}  // namespace trv::radiolink
