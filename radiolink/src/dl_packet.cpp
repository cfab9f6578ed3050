/*
 * Builds a frame buffer that holds the payload followed by two fixed trailing bytes.
 */
#include "radiolink/dl_packet.h"

#include <algorithm>
#include <new>

namespace trv::radiolink {

dl_packet::dl_packet(std::uint32_t length) {
    // Every packet holds at least a type byte and three header bytes.
    if (length < header_length) throw cannot_create();
    try {
        // The length is widened before 2 is added, so a length near the 32-bit maximum cannot
        // wrap, and a failed allocation becomes cannot_create.
        buffer_.resize(std::size_t{length} + 2);
    } catch (const std::bad_alloc&) {
        throw cannot_create();
    }
    buffer_[length] = 0x10;
    buffer_[length + 1] = 0x03;
}

dl_packet::dl_packet(std::span<const std::uint8_t> payload)
    : dl_packet(static_cast<std::uint32_t>(payload.size())) {
    std::copy(payload.begin(), payload.end(), buffer_.begin());
}

dl_packet::dl_packet(std::uint8_t type, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3,
                     std::span<const std::uint8_t> data)
    : dl_packet(static_cast<std::uint32_t>(header_length + data.size())) {
    buffer_[0] = type;
    buffer_[1] = b1;
    buffer_[2] = b2;
    buffer_[3] = b3;
    std::copy(data.begin(), data.end(), buffer_.begin() + header_length);
}

}  // namespace trv::radiolink
