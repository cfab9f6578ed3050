/*
 * Decodes one MAP27 message from the radio into a window_message. needed() first works out from
 * the type byte how many bytes that type's decoder reads. decode_map27 turns away empty input,
 * types needed() does not know, and messages shorter than that count. In addressed messages, an
 * extension of variable length follows the 13-bit ident; its length is the low nibble of byte 4,
 * so every later field is indexed with extension(m). Simple types are packed into two 32-bit
 * words; short data and numbering fill a record carried in the message.
 */
#include "map27_decoder.h"

#include "radiolink/map27_messages.h"

namespace trv::radiolink {
namespace {

using bytes = std::span<const std::uint8_t>;

// Puts the low 16 bits of `high` above the low 16 bits of `low16` and drops any higher bits; e.g.
// word(0x1234, 0xABCD) is 0x1234ABCD.
std::uint32_t word(unsigned high, unsigned low16) { return (high & 0xFFFFu) << 16 | (low16 & 0xFFFFu); }
// Takes the low byte first: pair(0x34, 0x12) is 0x1234.
std::uint32_t pair(std::uint8_t low8, std::uint8_t high8) { return static_cast<std::uint32_t>(high8 << 8 | low8); }

// Count of extension bytes after the address, 0 to 15, so the byte after the address sits at 5 +
// extension.
std::size_t extension(bytes m) { return m[4] & 0x0Fu; }
// Takes the low five bits of byte 2 and all of byte 3; e.g. bytes 0xE1, 0x02 give 0x0102.
std::uint16_t ident13(bytes m) { return static_cast<std::uint16_t>((m[2] & 0x1Fu) << 8 | m[3]); }
std::uint16_t be16(bytes m, std::size_t i) { return static_cast<std::uint16_t>(m[i] << 8 | m[i + 1]); }

window_message packed(std::uint32_t id, std::uint32_t wparam, std::uint32_t lparam) {
    return {id, wparam, lparam, {}};
}

// For base 0xC0 the answer types are 0xC0, 0xD0 and 0xE0.
bool is_answer(std::uint8_t type, std::uint8_t base) {
    return type == base || type == base + 0x10 || type == base + 0x20;
}

window_message short_data(bytes m) {
    const std::size_t start = 6 + extension(m);
    const std::uint8_t coding = m[5 + extension(m)];
    text_record r{m[1], ident13(m), {}};
    // When the coding byte's high nibble is 0x0B, as in coding_7bit (0xB7) from the encoders, each
    // byte is masked to 7 bits; otherwise bytes are kept as they are.
    for (std::size_t i = start; i < m.size(); ++i)
        r.text.push_back(static_cast<char>((coding >> 4) == 0x0B ? m[i] & 0x7Fu : m[i]));
    // The low three bits of the coding byte give the last byte's valid bits minus one. A value of
    // 7 means 8 valid bits and no change. A value of 2 means 3 valid bits, and the last byte is
    // shifted right by 5 to keep only those.
    const unsigned valid_bits = (coding & 7u) + 1;
    if (valid_bits < 8) {
        auto& last = reinterpret_cast<unsigned char&>(r.text.back());
        last = static_cast<unsigned char>(last >> (8 - valid_bits));
    }
    return {WM_MAP27_TEXT, 0, 0, std::move(r)};
}

window_message numbering(bytes m) {
    numbering_record r;
    r.prefix = m[1];
    r.own_ident = be16(m, 2);
    // Bit 7 of bytes 4 and 8 is a flag read below, so the base idents take only the low seven bits
    // of their high byte.
    r.base_ident = static_cast<std::uint16_t>((m[4] & 0x7Fu) << 8 | m[5]);
    r.top_ident = be16(m, 6);
    r.group_base_ident = static_cast<std::uint16_t>((m[8] & 0x7Fu) << 8 | m[9]);
    r.top_group_ident = be16(m, 10);
    r.short_units = (m[4] & 0x80u) == 0;
    r.short_groups = (m[8] & 0x80u) == 0;
    return {WM_MAP27_NUMBERING, 0, 0, r};
}

// The message type and the byte after the address, as the answers carry them.
std::uint32_t type_and_field(bytes m) { return pair(m[0], m[5 + extension(m)]); }
// Ident in the high half; prefix, without its top bit, in the low half.
std::uint32_t masked_address(bytes m) { return word(ident13(m), m[1] & 0x7Fu); }

// Bytes a message needs before it can be read; 0 for a type not decoded.
std::size_t needed(bytes m) {
    const std::uint8_t type = m[0];
    // Before byte 4 exists the extension cannot be read, so 5 is asked for and the message fails
    // the size check; otherwise the address needs 6 + extension bytes.
    const auto addressed = [&] { return m.size() < 5 ? std::size_t{5} : 6 + extension(m); };
    switch (type) {
        case msg_status: case msg_disconnect: case msg_cancel: case msg_call: case msg_emergency_call:
            return addressed();
        // Short data needs the coding byte after the address as well.
        case msg_sst: case msg_mst: return addressed() + 1;
        case msg_numbering: return 12;
        case msg_operating_condition: return 4;
        case msg_protocol_error: return 2;
        case msg_network_info: return 5;
        default: break;
    }
    if (is_answer(type, 0xC0) || is_answer(type, 0xC4) || is_answer(type, 0xC5)) return addressed();
    return 0;
}

}  // namespace

std::optional<window_message> decode_map27(bytes m) {
    if (m.empty()) return std::nullopt;
    const std::size_t need = needed(m);
    if (need == 0 || m.size() < need) return std::nullopt;
    const std::uint8_t type = m[0];
    switch (type) {
        // lparam holds the ident in its high half; its low half holds the status byte after the
        // address, with the prefix byte above it.
        case msg_status: return packed(WM_MAP27_STATUS, 0, word(ident13(m), pair(m[5 + extension(m)], m[1])));
        case msg_sst: case msg_mst: return short_data(m);
        case msg_operating_condition:
            // Bytes 1 to 3, least significant first.
            return packed(WM_MAP27_OPERATING_CONDITION, 0, static_cast<std::uint32_t>(m[3] << 16 | m[2] << 8 | m[1]));
        case msg_numbering: return numbering(m);
        case msg_disconnect: case msg_cancel: return packed(WM_MAP27_CLEARED, type_and_field(m), 0);
        case msg_protocol_error: return packed(WM_MAP27_PROTOCOL_ERROR, m[1], 0);
        case msg_call: case msg_emergency_call:
            return packed(WM_MAP27_INCOMING_CALL, type_and_field(m), masked_address(m));
        // Bytes 3 and 4 form the high half and bytes 1 and 2 the low half, each big-endian.
        case msg_network_info: return packed(WM_MAP27_NETWORK_INFO, 0, word(be16(m, 3), be16(m, 1)));
        default: break;
    }
    if (is_answer(type, 0xC0)) return packed(WM_MAP27_ACK, type_and_field(m), masked_address(m));
    if (is_answer(type, 0xC4)) return packed(WM_MAP27_SETUP_PROGRESS, type_and_field(m), 0);
    // needed() lets through only the 0xC5 answer types besides those handled above, so only they
    // reach here.
    return packed(WM_MAP27_RECEIVE_PROGRESS, type_and_field(m), 0);
}

}  // namespace trv::radiolink
