#pragma once
// Bytes as spaced upper-case hex ("01 FF 01 01"), for frame logs.

#include <cstdint>
#include <string>
#include <vector>

namespace trv::map27sim {

std::string to_hex(const std::vector<std::uint8_t>& bytes);

}  // namespace trv::map27sim
