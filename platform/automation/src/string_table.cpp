#include "automation/string_table.h"

#include <algorithm>

namespace trv {

std::optional<std::string_view> string_table::find(long id) const noexcept {
    const auto* it = std::lower_bound(begin(), end(), id,
                                      [](const string_entry& e, long key) { return e.id < key; });
    if (it == end() || it->id != id) return std::nullopt;
    return it->text;
}

}  // namespace trv
