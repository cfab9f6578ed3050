#pragma once
// One link frame's payload: the 4-byte frame header (type, then three bytes
// whose meaning depends on the type) and the data after it. Held in a buffer
// followed by DLE ETX, so the CRC runs over payload + 10h 03h in one pass.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace trv::radiolink {

class dl_packet {
public:
    struct cannot_create : std::runtime_error {
        cannot_create() : std::runtime_error("dl_packet: a frame holds at least 4 bytes") {}
    };

    static constexpr std::uint8_t LR = 0x01;
    static constexpr std::uint8_t LA = 0x02;
    static constexpr std::uint8_t LT = 0x04;
    static constexpr std::uint32_t header_length = 4;

    // A frame of `length` zero bytes; throws cannot_create below 4 bytes.
    explicit dl_packet(std::uint32_t length);
    // A frame holding a copy of `payload`; throws cannot_create below 4 bytes.
    explicit dl_packet(std::span<const std::uint8_t> payload);
    // A frame of the header bytes followed by `data`.
    dl_packet(std::uint8_t type, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3,
              std::span<const std::uint8_t> data = {});

    std::uint32_t length() const noexcept { return static_cast<std::uint32_t>(buffer_.size() - 2); }
    std::uint32_t data_length() const noexcept { return length() - header_length; }
    std::uint8_t type() const noexcept { return buffer_[0]; }

    // Payload byte i; throws std::out_of_range past the payload.
    std::uint8_t at(std::uint32_t i) const { return buffer_.at(checked(i)); }
    void set(std::uint32_t i, std::uint8_t value) { buffer_.at(checked(i)) = value; }

    std::span<const std::uint8_t> payload() const noexcept { return {buffer_.data(), length()}; }
    std::span<std::uint8_t> payload() noexcept { return {buffer_.data(), length()}; }
    std::span<const std::uint8_t> data() const noexcept { return payload().subspan(header_length); }
    // Payload followed by 10h 03h: what the CRC covers.
    std::span<const std::uint8_t> crc_span() const noexcept { return buffer_; }

private:
    std::uint32_t checked(std::uint32_t i) const {
        if (i >= length()) throw std::out_of_range("dl_packet: past the payload");
        return i;
    }

    std::vector<std::uint8_t> buffer_;
};

}  // namespace trv::radiolink
