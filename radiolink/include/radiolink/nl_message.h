#pragma once
// The link message between the data link and the network layer.
// Down (network layer to data link): data, credit.
// Up (data link to network layer): data, link up, link down, accepted, rejected.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace trv::radiolink {

enum nl_kind : std::uint32_t {
    NL_DATA = 1,
    NL_CREDIT = 2,
    NL_LINK_UP = 3,
    NL_LINK_DOWN = 4,
    NL_ACCEPTED = 5,
    NL_REJECTED = 6,
};

// Reasons carried by NL_REJECTED.
enum nl_reject_reason : std::uint8_t {
    NL_TOO_LONG = 1,       // longer than (N1 + 1) x 16 bytes
    NL_NO_CREDIT = 2,      // no send credit
    NL_LINK_NOT_UP = 3,
};

struct nl_message {
    std::uint32_t kind = 0;
    std::vector<std::uint8_t> data;  // NL_DATA: one MAP27 message
    std::uint8_t value = 0;          // NL_CREDIT: the credit; NL_REJECTED: the reason

    std::uint32_t data_length() const noexcept { return static_cast<std::uint32_t>(data.size()); }

    static std::unique_ptr<nl_message> make(std::uint32_t kind, std::uint8_t value = 0) {
        auto m = std::make_unique<nl_message>();
        m->kind = kind;
        m->value = value;
        return m;
    }
    static std::unique_ptr<nl_message> make_data(std::span<const std::uint8_t> bytes) {
        auto m = make(NL_DATA);
        m->data.assign(bytes.begin(), bytes.end());
        return m;
    }
};

}  // namespace trv::radiolink
