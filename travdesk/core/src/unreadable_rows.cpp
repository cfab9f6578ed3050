/*
 * Keeps the latest failure reason per place; LeftOut is true only if that same reason was already
 * stored there.
 */
#include "core/unreadable_rows.h"

namespace travdesk {

bool UnreadableRows::LeftOut(std::size_t place, const std::string& why) {
    const auto [failure, first] = failures_.try_emplace(place, why);
    if (!first && failure->second == why) return true;
    failure->second = why;
    return false;
}

}  // namespace travdesk
