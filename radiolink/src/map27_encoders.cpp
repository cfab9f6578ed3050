/*
 * Builds the bytes of each MAP27 request the host can make. Addressed messages start with the
 * type, a 7-bit prefix and a 13-bit ident split over two bytes. header() follows these with a
 * plain-address byte; cancel and disconnect put their own byte there, and external calls put a
 * gateway-address byte counting the digit bytes. Text and the packed short-data requests carry a
 * coding byte whose low three bits give the last byte's valid bits minus one, the same rule
 * map27_decoder reads. Bad digits, unknown call types and empty group names throw.
 */
#include "bit_packing.h"
#include "radiolink/map27_messages.h"

#include <algorithm>

namespace trv::radiolink {
namespace {

constexpr std::uint8_t plain_address = 0x00;
constexpr std::uint8_t gateway_address = 0x10;  // plus the number of digit bytes
constexpr std::uint8_t coding_7bit = 0xB7;
constexpr std::uint8_t coding_8bit = 0xF7;
constexpr std::uint8_t coding_packed = 0xE0;    // plus the valid bits of the last byte minus one

std::uint8_t low(unsigned v) { return static_cast<std::uint8_t>(v & 0xFFu); }

// Type, 7-bit prefix, 13-bit ident.
map27_bytes address(std::uint8_t type, std::uint16_t prefix, std::uint16_t ident) {
    // The prefix keeps its low 7 bits and the ident its low 13: the top five go in byte 2, the low
    // eight in byte 3. E.g. ident 0x1234 becomes 0x12, 0x34, and 0x3234 becomes the same.
    return {type, low(prefix & 0x7Fu), low((ident >> 8) & 0x1Fu), low(ident)};
}

map27_bytes header(std::uint8_t type, std::uint16_t prefix, std::uint16_t ident) {
    auto m = address(type, prefix, ident);
    m.push_back(plain_address);
    return m;
}

std::uint8_t call_flags(bool emergency, bool priority, bool replies_allowed) {
    // 0x20 is set when replies are not allowed, and 0x08 when the call is neither emergency nor
    // priority; an ordinary call that allows replies gives 0x08.
    std::uint8_t flags = replies_allowed ? 0x00 : 0x20;
    if (!emergency && !priority) flags |= 0x08;
    return flags;
}

// Each dialled character becomes one nibble of the digit bytes.
std::uint8_t digit_value(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c == '*') return 0x0B;
    if (c == '#') return 0x0C;
    throw incorrect_ext_number();
}

// Short data carrying packed bits: coding byte, bit count, then the bytes.
map27_bytes packed_short_data(std::uint16_t prefix, std::uint16_t ident, const std::vector<std::uint8_t>& packed,
                              unsigned bits) {
    auto m = header(msg_sst, prefix, ident);
    const unsigned tail = bits % 8;
    // A tail of zero means the last byte is full, so 7 is used (eight valid bits minus one).
    // Regroup's 34 bits leave a tail of 2, giving coding byte 0xE1.
    m.push_back(tail == 0 ? low(coding_packed + 7) : low(coding_packed + tail - 1));
    // The bit count takes one byte; low() keeps only its low 8 bits.
    m.push_back(low(bits));
    m.insert(m.end(), packed.begin(), packed.end());
    return m;
}

}  // namespace

map27_bytes encode_radio_query(std::uint16_t reason) { return {msg_radio_query, low(reason)}; }

map27_bytes encode_status(std::uint16_t prefix, std::uint16_t ident, std::uint16_t status) {
    auto m = header(msg_status, prefix, ident);
    m.push_back(low(status & 0x1Fu));
    return m;
}

map27_bytes encode_text(std::uint16_t prefix, std::uint16_t ident, std::string_view text, bool eight_bit) {
    // An empty message tells request() that there is nothing to send.
    if (text.empty()) return {};
    // Up to 22 characters (8-bit) or 25 (7-bit) go as single-segment short data, longer text as
    // multi-segment; characters past 88 or 100 are cut off.
    const std::size_t one_segment = eight_bit ? 22 : 25;
    const std::size_t longest = eight_bit ? 88 : 100;
    const std::size_t length = std::min(text.size(), longest);
    auto m = header(text.size() <= one_segment ? msg_sst : msg_mst, prefix, ident);
    m.push_back(eight_bit ? coding_8bit : coding_7bit);
    for (char c : text.substr(0, length)) m.push_back(static_cast<std::uint8_t>(c));
    return m;
}

map27_bytes encode_call(std::uint16_t prefix, std::uint16_t ident, bool emergency, bool priority,
                        bool replies_allowed) {
    auto m = header(emergency ? msg_emergency_call : msg_call, prefix, ident);
    m.push_back(call_flags(emergency, priority, replies_allowed));
    return m;
}

std::uint16_t gateway_ident(std::int32_t call_type) {
    switch (call_type) {
        case ctPSTN: return pstn_gateway_ident;
        case ctPABX: return pabx_gateway_ident;
        default: throw incorrect_call_type();
    }
}

map27_bytes encode_call_x(std::int32_t call_type, std::string_view digits, bool emergency, bool priority,
                          bool replies_allowed) {
    // Fewer than 3 or more than 30 digits throws before any byte is built.
    if (digits.size() < 3 || digits.size() > 30) throw incorrect_ext_number();
    // Two digits per byte, rounded up: 5 digits need 3 bytes.
    const std::size_t n = (digits.size() + 1) / 2;
    // An unknown call type throws here through gateway_ident.
    auto m = address(emergency ? msg_emergency_call : msg_call, 0, gateway_ident(call_type));
    m.push_back(low(gateway_address + static_cast<unsigned>(n)));
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        // An odd count fills the last low nibble with 0x0F; e.g. "123" gives 0x12, 0x3F.
        const std::uint8_t second = i + 1 < digits.size() ? digit_value(digits[i + 1]) : 0x0F;
        m.push_back(low(static_cast<unsigned>(digit_value(digits[i]) << 4) | second));
    }
    m.push_back(call_flags(emergency, priority, replies_allowed));
    return m;
}

map27_bytes encode_regroup(std::uint16_t prefix, std::uint16_t ident, std::int32_t position,
                           std::uint16_t group_prefix, std::uint16_t group_ident) {
    // 6+1+3+1+3+7+13 = 34 bits in 5 bytes, the last with 2 valid bits.
    constexpr unsigned bits = 34;
    std::vector<std::uint8_t> packed(5);
    const auto slot = static_cast<std::uint32_t>(position);
    std::size_t at = 0;
    // Bit 3 of position chooses this field's value; the low three bits of position go in the 3-bit
    // field below.
    at += put_field(packed, at, (slot & 8u) ? 0x22u : 0x02u, 6);
    at += put_field(packed, at, 0, 1);
    at += put_field(packed, at, 1, 3);
    at += put_field(packed, at, 0, 1);
    at += put_field(packed, at, slot & 7u, 3);
    at += put_field(packed, at, group_prefix, 7);
    put_field(packed, at, group_ident, 13);
    return packed_short_data(prefix, ident, packed, bits);
}

map27_bytes encode_group_name(std::uint16_t prefix, std::uint16_t ident, std::int32_t position,
                              std::string_view name, bool delete_name) {
    // An empty name is allowed only when deleting.
    if (name.empty() && !delete_name) throw zero_group_name();
    // At most 14 characters, which fits the 4-bit length field.
    const auto length = static_cast<unsigned>(std::min<std::size_t>(name.size(), 14));
    // 15 header bits (6+1+4+4) plus 7 per character: a 3-character name gives 36 bits in 5 bytes,
    // a tail of 4 and coding byte 0xE3.
    const unsigned bits = 7 * length + 15;
    std::vector<std::uint8_t> packed((bits + 7) / 8);
    std::size_t at = 0;
    at += put_field(packed, at, 5, 6);
    at += put_field(packed, at, delete_name ? 1u : 0u, 1);
    at += put_field(packed, at, length, 4);
    at += put_field(packed, at, static_cast<std::uint32_t>(position) & 0x0Fu, 4);
    for (char c : name.substr(0, length)) at += put_field(packed, at, static_cast<std::uint8_t>(c) & 0x7Fu, 7);
    return packed_short_data(prefix, ident, packed, bits);
}

map27_bytes encode_cancel(std::uint16_t prefix, std::uint16_t ident) {
    auto m = address(msg_cancel, prefix, ident);
    // This byte takes the place of the plain-address byte that header() would add.
    m.push_back(0x08);
    return m;
}

map27_bytes encode_disconnect(std::uint16_t prefix, std::uint16_t ident) {
    auto m = address(msg_disconnect, prefix, ident);
    m.push_back(0x07);
    return m;
}

map27_bytes encode_off_hook(bool on) { return {msg_operating_condition, low(on ? 0x02u : 0x00u)}; }

map27_bytes encode_transmit(bool on) { return {msg_operating_condition, low(on ? 0x03u : 0x02u)}; }

}  // namespace trv::radiolink
