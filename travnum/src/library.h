#pragma once
// The library's module state: its string source and the telephone digit
// map, set up once by the start procedure.

#include "stringsource/string_source.h"
#include "travnum/errors.h"

#include <array>
#include <cstdint>
#include <string>

namespace travnum {

// Texts that are not failures.
namespace text_id {
inline constexpr int mpt1343_name = 115, cvn_name = 116;
}  // namespace text_id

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
