#pragma once
// The failures the radio agent raises, by name: the texts describing them
// and their error numbers (80040000h + text).

#include "core/texts.h"

#include <cstdint>

namespace travdesk::agent_text {
inline constexpr std::int32_t numbering_not_configured = 204;
inline constexpr std::int32_t no_address_conversion = 205;
}  // namespace travdesk::agent_text

namespace travdesk::agent_error {
inline constexpr std::uint32_t numbering_not_configured = AppErrorNumber(agent_text::numbering_not_configured);
inline constexpr std::uint32_t no_address_conversion = AppErrorNumber(agent_text::no_address_conversion);
}  // namespace travdesk::agent_error
