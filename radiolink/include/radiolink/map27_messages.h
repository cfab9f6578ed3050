#pragma once
// MAP27 message types and the encoders of the messages this control sends.
// Encoders are pure: they check their arguments and return the bytes; the
// network layer queues them. Texts are single-byte code-page text.

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace trv::radiolink {

enum map27_type : std::uint8_t {
    msg_status = 0x80,
    msg_sst = 0x81,  // short data, one segment
    msg_mst = 0x82,  // short data, several segments
    msg_disconnect = 0x86,
    msg_call = 0xA4,
    msg_emergency_call = 0xA5,
    msg_cancel = 0xA6,
    msg_radio_query = 0xB0,
    msg_numbering = 0xB1,
    msg_operating_condition = 0xB2,
    msg_protocol_error = 0xB4,
    msg_network_info = 0xB5,
};

// What the host asks the radio with a radio query.
enum radio_query_reason : std::uint8_t {
    query_numbering = 1,
    query_operating_condition = 3,
    query_network_info = 4,
};

// External call types of CallX.
enum CallTypeEnum : std::int32_t {
    ctPSTN = 1,
    ctPABX = 2,
};

inline constexpr std::uint16_t pstn_gateway_ident = 8101;
inline constexpr std::uint16_t pabx_gateway_ident = 8102;

// Argument errors of the encoders.
struct incorrect_ext_number : std::invalid_argument {
    incorrect_ext_number() : std::invalid_argument("incorrect external number") {}
};
struct incorrect_call_type : std::invalid_argument {
    incorrect_call_type() : std::invalid_argument("incorrect call type") {}
};
struct zero_group_name : std::invalid_argument {
    zero_group_name() : std::invalid_argument("empty group name") {}
};

using map27_bytes = std::vector<std::uint8_t>;

map27_bytes encode_radio_query(std::uint16_t reason);
map27_bytes encode_status(std::uint16_t prefix, std::uint16_t ident, std::uint16_t status);
// Empty when the text is empty: nothing is to be sent.
map27_bytes encode_text(std::uint16_t prefix, std::uint16_t ident, std::string_view text, bool eight_bit);
map27_bytes encode_call(std::uint16_t prefix, std::uint16_t ident, bool emergency, bool priority,
                        bool replies_allowed);
// The gateway ident of a call type; incorrect_call_type for any other value.
std::uint16_t gateway_ident(std::int32_t call_type);
// Checks the digits, then the call type, then each digit character.
map27_bytes encode_call_x(std::int32_t call_type, std::string_view digits, bool emergency, bool priority,
                          bool replies_allowed);
// `position` is the host's position minus one; only its low four bits count.
map27_bytes encode_regroup(std::uint16_t prefix, std::uint16_t ident, std::int32_t position,
                           std::uint16_t group_prefix, std::uint16_t group_ident);
map27_bytes encode_group_name(std::uint16_t prefix, std::uint16_t ident, std::int32_t position,
                              std::string_view name, bool delete_name);
map27_bytes encode_cancel(std::uint16_t prefix, std::uint16_t ident);
map27_bytes encode_disconnect(std::uint16_t prefix, std::uint16_t ident);
map27_bytes encode_off_hook(bool on);
map27_bytes encode_transmit(bool on);

}  // namespace trv::radiolink
