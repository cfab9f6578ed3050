/*
 * Reads up to eight channel states from a status text of '1' and '0' characters, with the
 * rightmost character as channel 1.
 */
#include "console/scada_rules.h"

namespace travdesk::console {

std::array<std::optional<bool>, 8> ScadaStates(std::string_view strStatus) {
    std::array<std::optional<bool>, 8> states;
    for (std::size_t n = 1; n <= 8; ++n) {
        const std::size_t position = 9 - n;  // counted from 1
        // For "101", channels 8, 7 and 6 get on, off and on, and channels 1 to 5 stay unknown.
        if (position > strStatus.size()) continue;
        const char c = strStatus[position - 1];
        if (c == '1') states[n - 1] = true;
        else if (c == '0') states[n - 1] = false;
    }
    return states;
}

}  // namespace travdesk::console
