#pragma once
// Numbers of the administration dialogs' texts in the console's table.

#include <cstdint>

namespace travdesk::admin_text {

inline constexpr std::int32_t rights_required = 2290;

}  // namespace travdesk::admin_text
