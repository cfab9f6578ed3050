/*
 * Looks up texts by numeric id with a binary search, which needs the entries sorted by ascending
 * id. `load_text` turns a missing id into a resource-not-found automation error.
 */
#include "automation/string_table.h"

#include "automation/error.h"

#include <algorithm>

namespace trv {

std::optional<std::string_view> string_table::find(long id) const noexcept {
    const auto* it = std::lower_bound(begin(), end(), id,
                                      [](const string_entry& e, long key) { return e.id < key; });
    if (it == end() || it->id != id) return std::nullopt;
    return it->text;
}

std::string load_text(const string_table& table, long id) {
    const auto text = table.find(id);
    if (!text) throw automation_error(resource_not_found_error, "Text " + std::to_string(id) + " is not in the string table.");
    return std::string(*text);
}

}  // namespace trv
