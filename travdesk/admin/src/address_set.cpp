/*
 * Wraps one dynaset over the browse query for individuals or for talkgroups, opened in the
 * constructor. Find positions the set on an id, and Current reads the row there. Store either adds
 * a row or edits the row the set is on. Current and an editing Store therefore depend on a
 * successful Find just before.
 */
#include "address_set.h"

#include "admin/admin_rights.h"
#include "dialog_support.h"

namespace travdesk::admin {

using trv::jet::value;

AddressSet::AddressSet(IDbSession& session, AddressKind kind)
    : session_(session),
      rs_(DbOf(session).query_def(kind == AddressKind::talkgroup ? "browse_talkgroups" : "browse_individuals")
              .open_recordset(trv::jet::recordset_type::dynaset)),
      kind_(kind) {}

bool AddressSet::Find(std::int32_t addressId) {
    // After a failed search the position is whatever the recordset leaves, so callers must go by
    // the result.
    rs_.find_first("address_id", addressId);
    return !rs_.no_match();
}

ShownAddress AddressSet::Current() const {
    ShownAddress shown;
    shown.callsign = rs_.field("callsign").as_text();
    shown.IDENT = rs_.field("IDENT").as_text();
    shown.dynamic = rs_.field("dynamic").as_bool();
    shown.note = rs_.field("note").as_text();
    // Only the kind's own field is read. The other keeps its default: an empty name, or position
    // 1.
    if (kind_ == AddressKind::individual) shown.Name = rs_.field("Name").as_text();
    else shown.default_pos = static_cast<int>(rs_.field("default_pos").as_integer());
    return shown;
}

void AddressSet::Store(const AddressFields& fields, bool asNew) {
    // The rights check runs before add_new or edit, so a refusal leaves no pending edit behind.
    RequireAdminRights(session_);
    if (asNew) rs_.add_new();
    else rs_.edit();
    try {
        rs_.set_field("callsign", fields.callsign);
        rs_.set_field("IDENT", fields.IDENT);
        rs_.set_field("dynamic", fields.dynamic);
        // A missing note is written as null, not as an empty string.
        rs_.set_field("note", fields.note ? value(*fields.note) : value());
        rs_.set_field("Type", fields.Type);
        if (fields.Name) rs_.set_field("Name", *fields.Name);
        if (fields.default_pos) rs_.set_field("default_pos", static_cast<int>(*fields.default_pos));
        rs_.update();
    } catch (...) {
        // Cancelling before rethrowing drops the half-filled buffer, so the next add_new or edit
        // starts clean.
        rs_.cancel_update();
        throw;
    }
}

}  // namespace travdesk::admin
