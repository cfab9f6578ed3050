/*
 * Wraps the "fleet" table of the session's database: it lists fleet names in index order, reads
 * one row by name into a ShownFleetEntry, and adds, edits or deletes rows. All methods share one
 * recordset, so every call moves its current index and row. Update and Delete rely on SeekName to
 * place the cursor before they edit or delete. Add, Update and Delete first require admin rights,
 * and Write is their shared tail that fills the fields and commits.
 */
#include "admin/fleet_plan_table.h"

#include "admin/admin_rights.h"
#include "dialog_support.h"

namespace travdesk::admin {

namespace {
using trv::jet::value;
}

FleetPlanTable::FleetPlanTable(IDbSession& session) : session_(session), rs_(DbOf(session).open_table("fleet")) {}

std::vector<std::string> FleetPlanTable::Names() {
    std::vector<std::string> names;
    // Names switches to the "i_fleetbase" index, so the names come back in that index's order;
    // SeekName switches back to "PrimaryKey" before each lookup.
    rs_.index("i_fleetbase");
    for (rs_.move_first(); !rs_.eof(); rs_.move_next()) names.push_back(rs_.field("fleet_name").as_text());
    return names;
}

bool FleetPlanTable::SeekName(const std::string& name) {
    rs_.index("PrimaryKey");
    // This is an exact-match seek on the primary key; no_match then tells whether the cursor sits
    // on that row.
    rs_.seek("=", {value(name)});
    return !rs_.no_match();
}

std::optional<ShownFleetEntry> FleetPlanTable::Find(const std::string& name) {
    if (!SeekName(name)) return std::nullopt;
    ShownFleetEntry e;
    e.name = rs_.field("fleet_name").as_text();
    const auto type = rs_.field("fleet_type");
    // A fleet_type other than integer 1 or 2 leaves kind at its default.
    if (type.is_integer() && type.as_integer() == 1) e.kind = FleetKind::units;
    if (type.is_integer() && type.as_integer() == 2) e.kind = FleetKind::groups;
    e.prefix = rs_.field("prefix").as_text();
    e.baseIdent = rs_.field("base_ident").as_text();
    e.maxIdent = rs_.field("max_ident").as_text();
    const auto digits = rs_.field("digits");
    // A digits value of 2 maps to index 0; any other value, including a non-integer, maps to index
    // 1.
    e.digitsIndex = digits.is_integer() && digits.as_integer() == 2 ? 0 : 1;
    e.notes = rs_.field("notes").as_text();
    return e;
}

void FleetPlanTable::Write(const PlanEntryValues& entry) {
    rs_.set_field("fleet_name", entry.name);
    rs_.set_field("fleet_type", entry.fleetType);
    rs_.set_field("digits", entry.digits);
    rs_.set_field("prefix", int{entry.prefix});
    rs_.set_field("base_ident", int{entry.baseIdent});
    rs_.set_field("max_ident", int{entry.maxIdent});
    // When there are no notes, the field is given an empty value.
    rs_.set_field("notes", entry.notes ? value(*entry.notes) : value());
    try {
        // This commits the add_new or edit that the caller started; Write never starts one itself.
        rs_.update();
    } catch (...) {
        rs_.cancel_update();  // the next change starts afresh
        throw;
    }
}

void FleetPlanTable::Add(const PlanEntryValues& entry) {
    RequireAdminRights(session_);
    rs_.add_new();
    Write(entry);
}

bool FleetPlanTable::Update(const std::string& key, const PlanEntryValues& entry) {
    RequireAdminRights(session_);
    if (!SeekName(key)) return false;
    rs_.edit();
    Write(entry);
    return true;
}

bool FleetPlanTable::Delete(const std::string& key) {
    RequireAdminRights(session_);
    if (!SeekName(key)) return false;
    rs_.delete_current();
    return true;
}

void FleetPlanTable::Close() { rs_.close(); }

}  // namespace travdesk::admin
