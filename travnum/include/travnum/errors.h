#pragma once
// The numbering library's failures by name: each is the automation error
// 80040000h + n described by the library's text n.

#include "automation/error.h"

#include <cstdint>

namespace travnum {

namespace err {
inline constexpr int fpp_range = 101, mep_range = 102, not_digits = 103, empty = 104,
                     not_supported = 106, no_large_fleets = 107, prefix_negative = 108,
                     prefix_not_zero = 109, prefix_above_9 = 110, prefix_above_99 = 111,
                     prefix_above_127 = 112, not_large_fleet = 113, no_small_fleets = 114,
                     telephone_length = 117, telephone_letter = 118, own_numbers_missing = 119,
                     short_range = 120, fleet_range = 121, unit_2_range = 122, unit_3_range = 123,
                     dialled_prefix_range = 124, not_an_address = 125, raw_format = 126,
                     prefix_or_ident_range = 127, not_in_fleet_plan = 128, ident_outside_fleet = 129,
                     mpt1343_not_configured = 130, cvn_not_configured = 131, unreadable = 132,
                     not_small_or_mini_fleet = 133;
}  // namespace err

// The error number of failure n.
constexpr std::uint32_t error_number(int n) { return trv::vb_object_error + static_cast<std::uint32_t>(n); }

}  // namespace travnum
