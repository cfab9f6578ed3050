#pragma once
// What the network layer's receive thread hands to the control on the host's
// thread: one numbered message with two packed words, and for texts and
// numbering reports a record of its own.

#include <cstdint>
#include <string>
#include <variant>

namespace trv::radiolink {

inline constexpr std::uint32_t WM_USER = 0x0400;

enum map27_window_message : std::uint32_t {
    WM_MAP27_OPERATING_CONDITION = WM_USER + 0,
    WM_MAP27_STATUS = WM_USER + 1,
    WM_MAP27_TEXT = WM_USER + 2,
    WM_MAP27_NUMBERING = WM_USER + 4,
    WM_MAP27_ACK = WM_USER + 5,
    WM_MAP27_CLEARED = WM_USER + 6,
    WM_MAP27_PROTOCOL_ERROR = WM_USER + 7,
    WM_MAP27_SETUP_PROGRESS = WM_USER + 8,
    WM_MAP27_RECEIVE_PROGRESS = WM_USER + 9,
    WM_MAP27_INCOMING_CALL = WM_USER + 10,
    WM_MAP27_NETWORK_INFO = WM_USER + 11,
};

struct text_record {
    std::uint8_t prefix = 0;
    std::uint16_t ident = 0;
    std::string text;  // code-page bytes as decoded
    std::uint32_t length() const noexcept { return static_cast<std::uint32_t>(text.size() + 1); }
    bool operator==(const text_record&) const = default;
};

struct numbering_record {
    std::uint8_t prefix = 0;
    std::uint16_t own_ident = 0;
    std::uint16_t base_ident = 0;
    std::uint16_t top_ident = 0;
    std::uint16_t group_base_ident = 0;
    std::uint16_t top_group_ident = 0;
    bool short_units = false;
    bool short_groups = false;
    bool operator==(const numbering_record&) const = default;
};

struct window_message {
    std::uint32_t message = 0;
    std::uint32_t wparam = 0;
    std::uint32_t lparam = 0;
    std::variant<std::monostate, text_record, numbering_record> record;
    bool operator==(const window_message&) const = default;
};

}  // namespace trv::radiolink
