#pragma once
// The fleet plan's rows as the editor reads and writes them, through one
// open table. Changes go to the row of a name looked up again at that
// moment, so an entry that another console removed is never mistaken for
// the row that happens to be current.

#include "admin/fleet_plan_rules.h"
#include "jet/database.h"

#include <optional>
#include <string>
#include <vector>

namespace travdesk {
class IDbSession;
}

namespace travdesk::admin {

// A stored entry as the editor's boxes show it.
struct ShownFleetEntry {
    std::string name;
    FleetKind kind = FleetKind::none;  // none: a stored type that is neither 1 nor 2
    std::string prefix, baseIdent, maxIdent;
    int digitsIndex = 1;               // 0 "2-digit" for a stored 2, else 1 "3-digit"
    std::string notes;
};

// Add, Update and Delete refuse (text 2290) unless the session's user is
// still a member of "Admins".
class FleetPlanTable {
public:
    // The table of the session's database.
    explicit FleetPlanTable(IDbSession& session);

    // Every name, by prefix and base ident.
    std::vector<std::string> Names();
    std::optional<ShownFleetEntry> Find(const std::string& name);
    void Add(const PlanEntryValues& entry);
    // False when no row has the name `key` any more.
    bool Update(const std::string& key, const PlanEntryValues& entry);
    bool Delete(const std::string& key);
    void Close();

private:
    bool SeekName(const std::string& name);
    void Write(const PlanEntryValues& entry);

    IDbSession& session_;
    trv::jet::recordset rs_;
};

}  // namespace travdesk::admin
