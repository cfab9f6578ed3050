#pragma once
// The address directory's reading and deletion, apart from its window.

#include "core/modmain.h"
#include "core/unreadable_rows.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace travdesk::admin {

struct DirectoryRow {
    std::int32_t address_id = 0;
    std::string callsign;
    std::string IDENT;
    std::string iconkey;  // "individual" or "talkgroup"
    bool dynamic = false;
};

// The picture of a row: its iconkey, with "_dynamic" for a dynamic entry.
std::string SmallIconKey(const DirectoryRow& row);

// Every entry the search text selects (an empty one selects all), ordered by
// callsign or by address. A failure at a row ends the walk there and reaches
// the caller; the rows before it have been handed over. A row that
// `unreadable` leaves out is passed over.
void ReadDirectory(trv::jet::database& db, bool byCallsign, const std::string& lookfor,
                   const std::function<void(const DirectoryRow&)>& onRow, UnreadableRows& unreadable);

struct DirectoryItem {
    std::int32_t address_id = 0;
    std::string callsign;
};

struct DeletionResult {
    bool changed = false;                // at least one entry was deleted
    std::optional<std::string> failure;  // the description of the failure that ended it
};

// Deletes the items, in order, as the administrator confirms them: several
// items are confirmed one by one or all at once, as the administrator
// chooses; a single one always on its own. An entry in a stored dynamic
// regrouping is refused with a message and the others go on. Each deletion
// is refused (text 2290, which ends them) unless the session's user is still
// a member of "Admins".
DeletionResult DeleteAddresses(const StartupState& state, const std::vector<DirectoryItem>& items);

}  // namespace travdesk::admin
