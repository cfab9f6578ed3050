#pragma once
// Numbers of the core's own texts in the console's table (the texts of the
// failures it raises are in the public headers that raise them).

#include <cstdint>

namespace travdesk::core_text {

inline constexpr std::int32_t help_file = 101;
inline constexpr std::int32_t already_running = 2057;
inline constexpr std::int32_t cant_initialize = 2058;
inline constexpr std::int32_t profile_retry = 2061;

}  // namespace travdesk::core_text
