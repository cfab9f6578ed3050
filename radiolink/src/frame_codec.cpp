#include "radiolink/frame_codec.h"

namespace trv::radiolink {
namespace {

constexpr std::array<std::uint16_t, 256> make_crc_table() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned n = 0; n < 256; ++n) {
        auto c = static_cast<std::uint16_t>(n);
        for (int bit = 0; bit < 8; ++bit)
            c = static_cast<std::uint16_t>((c & 1) ? (c >> 1) ^ 0xA001 : c >> 1);
        table[n] = c;
    }
    return table;
}

constexpr auto crc_table = make_crc_table();

}  // namespace

std::uint16_t crc16(std::span<const std::uint8_t> bytes) {
    std::uint16_t crc = 0xFFFF;
    for (std::uint8_t b : bytes) crc = static_cast<std::uint16_t>((crc >> 8) ^ crc_table[(crc ^ b) & 0xFF]);
    return static_cast<std::uint16_t>(~crc);
}

void append_frame(const dl_packet& p, std::vector<std::uint8_t>& out) {
    out.insert(out.end(), {SYN, DLE, STX});
    for (std::uint8_t b : p.payload()) {
        if (b == DLE) out.push_back(DLE);
        out.push_back(b);
    }
    const std::uint16_t crc = frame_crc(p);
    out.insert(out.end(), {DLE, ETX, static_cast<std::uint8_t>(crc & 0xFF), static_cast<std::uint8_t>(crc >> 8)});
}

std::vector<std::uint8_t> encode_frame(const dl_packet& p) {
    std::vector<std::uint8_t> out;
    out.reserve(p.length() + 8);
    append_frame(p, out);
    return out;
}

std::optional<dl_packet> frame_reader::feed(std::uint8_t byte) {
    switch (phase_) {
    case phase::crc_low:
        crc_low_ = byte;
        phase_ = phase::crc_high;
        return std::nullopt;
    case phase::crc_high:
        phase_ = phase::collect;
        return end_of_frame(byte);
    case phase::collect:
        break;
    }
    if (index_ >= buffer_size - 1) index_ = 0;  // an over-long partial frame is lost
    collect(byte);
    return std::nullopt;
}

void frame_reader::read_failed() {
    // The frame is abandoned; what follows is collected until the next start.
    phase_ = phase::collect;
}

void frame_reader::collect(std::uint8_t byte) {
    // SYN and "start" belong to the very next byte only; a 16h in the payload
    // followed later by a doubled DLE and an 02h is data, not a frame start.
    const bool after_syn = syn_seen_;
    const bool start = start_pending_;
    syn_seen_ = false;
    start_pending_ = false;

    buffer_[index_] = byte;
    auto keep = [this] { ++index_; };
    auto discard = [this] {
        index_ = 0;
        dle_pending_ = false;
    };

    switch (byte) {
    case SYN:
        keep();
        syn_seen_ = true;
        break;
    case DLE:
        if (after_syn) {
            start_pending_ = true;
            dle_pending_ = true;
            keep();
        } else if (dle_pending_) {
            dle_pending_ = false;  // the second of a doubled DLE
        } else {
            keep();
            dle_pending_ = true;
        }
        break;
    case STX:
        if (start) {
            discard();  // a frame's payload begins
        } else if (dle_pending_) {
            discard();  // DLE STX without SYN before it
        } else {
            keep();
        }
        break;
    case ETX:
        if (dle_pending_) {
            dle_pending_ = false;
            // The kept DLE is not payload (an over-long reset may have dropped it).
            payload_length_ = index_ > 0 ? index_ - 1 : 0;
            index_ = payload_length_;
            phase_ = phase::crc_low;
        } else {
            keep();
        }
        break;
    default:
        if (dle_pending_) {
            discard();
        } else {
            keep();
        }
        break;
    }
}

std::optional<dl_packet> frame_reader::end_of_frame(std::uint8_t crc_high) {
    // A short frame leaves the index where it is, as does a failed CRC read.
    if (payload_length_ < dl_packet::header_length) return std::nullopt;
    dl_packet p{std::span<const std::uint8_t>(buffer_.data(), payload_length_)};
    index_ = 0;
    const auto received = static_cast<std::uint16_t>(crc_low_ | (crc_high << 8));
    if (frame_crc(p) != received) return std::nullopt;
    return p;
}

}  // namespace trv::radiolink
