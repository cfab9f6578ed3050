/*
 * Starts the module: the string table loads under "TRVN" and the digit map is read from the
 * settings once, at construction, so later setting changes reach only a new module.
 */
#include "library.h"

#include "automation/error.h"
#include "settings/settings.h"

namespace travnum {

extern const trv::string_table strings;

digit_map default_digit_map() { return {"", "", "ABC", "DEF", "GHI", "JKL", "MNO", "PQRS", "TUV", "WXYZ"}; }

// Each of DIGIT0 to DIGIT9 falls back to its default letters when unset.
digit_map read_digit_map() {
    digit_map map = default_digit_map();
    for (std::size_t j = 0; j < map.size(); ++j)
        map[j] = trv::settings::get_setting("travnum", "Telephone Digit Map", "DIGIT" + std::to_string(j), map[j]);
    return map;
}

library_module::library_module()
    : StringSourceImpl(strings), StringSource(StringSourceImpl.LoadStringSource("TRVN")), digit_map_(read_digit_map()) {}

void library_module::RaiseNumberingError(int id) { trv::raise_object_error(static_cast<std::uint32_t>(id), text(id)); }

library_module& the_module() {
    static library_module module;
    return module;
}

}  // namespace travnum
