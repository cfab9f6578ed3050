#pragma once
// The MAP27 byte framing: SYN DLE STX, payload with every DLE doubled, DLE ETX,
// then the CRC-16 (low byte first, never doubled). Pure code, no I/O.

#include "radiolink/dl_packet.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace trv::radiolink {

inline constexpr std::uint8_t SYN = 0x16;
inline constexpr std::uint8_t DLE = 0x10;
inline constexpr std::uint8_t STX = 0x02;
inline constexpr std::uint8_t ETX = 0x03;

// CRC-16/USB: reflected polynomial 8005h, initial FFFFh, final complement.
std::uint16_t crc16(std::span<const std::uint8_t> bytes);
// The CRC that a frame carries: over the payload followed by DLE ETX.
inline std::uint16_t frame_crc(const dl_packet& p) { return crc16(p.crc_span()); }

// The bytes of one frame as they go on the wire, appended to `out`.
void append_frame(const dl_packet& p, std::vector<std::uint8_t>& out);
std::vector<std::uint8_t> encode_frame(const dl_packet& p);

// Turns a received byte stream into frames with a good CRC. Frames shorter than
// four bytes, frames with a bad CRC and broken framing are dropped silently.
class frame_reader {
public:
    static constexpr std::uint32_t buffer_size = 8200;

    // Takes one byte; returns the frame it completes, if any.
    std::optional<dl_packet> feed(std::uint8_t byte);
    // A read failed: a frame waiting for its CRC is abandoned.
    void read_failed();

private:
    enum class phase { collect, crc_low, crc_high };

    void collect(std::uint8_t byte);
    std::optional<dl_packet> end_of_frame(std::uint8_t crc_high);

    std::array<std::uint8_t, buffer_size> buffer_{};
    std::uint32_t index_ = 0;
    std::uint32_t payload_length_ = 0;
    std::uint8_t crc_low_ = 0;
    phase phase_ = phase::collect;
    bool syn_seen_ = false;       // only for the byte right after SYN
    bool start_pending_ = false;  // only for the byte right after SYN DLE
    bool dle_pending_ = false;
};

}  // namespace trv::radiolink
