#pragma once
// The library's module state: its string source and the telephone digit
// map, set up once by the start procedure.

#include "stringsource/string_source.h"

#include <array>
#include <cstdint>
#include <string>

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
inline constexpr int mpt1343_name = 115, cvn_name = 116;
}  // namespace err

// Entry j lists the letters that dial digit j.
using digit_map = std::array<std::string, 10>;

digit_map default_digit_map();
// The "Telephone Digit Map" section of the per-user settings of "travnum".
digit_map read_digit_map();

class library_module {
public:
    // The start procedure: string source with prefix "TRVN", digit map from settings.
    library_module();
    library_module(const library_module&) = delete;
    library_module& operator=(const library_module&) = delete;

    std::string text(int id) { return StringSource.LoadString(id); }
    const digit_map& DigitMap() const noexcept { return digit_map_; }
    // 80040000h + id with text id as its description.
    [[noreturn]] void RaiseNumberingError(int id);

private:
    trv::CStringSourceImpl StringSourceImpl;
    trv::IStringSource& StringSource;
    digit_map digit_map_;
};

// The module of this process, started on first use.
library_module& the_module();

}  // namespace travnum
