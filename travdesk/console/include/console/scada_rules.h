#pragma once
// The telemetry unit's codes and state strings, without widgets.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace travdesk::console {

// Status codes sent to the unit.
inline constexpr std::int16_t kScadaAllOff = 8;
inline constexpr std::int16_t kScadaAllOn = 18;
inline constexpr std::int16_t kScadaQuerySensors = 9;
inline constexpr std::int16_t kScadaQueryControls = 19;

// The code that switches control `number` (0 to 7) away from its present state.
constexpr std::int16_t ScadaSwitchCode(int number, bool isOn) {
    return static_cast<std::int16_t>(isOn ? number : 10 + number);
}

// The states of items 0 to 7 from a state string whose last character is
// item 0 and whose eighth from the end is item 7: true on, false off, none
// undetermined (any other character, or none at that place).
std::array<std::optional<bool>, 8> ScadaStates(std::string_view strStatus);

}  // namespace travdesk::console
