/*
 * Maps each error kind to a fixed English message and throws it as a jet_error. A jet_error is an
 * automation error numbered 3000 plus the kind's value, and it keeps the kind so callers can test
 * it without parsing text. raise joins the standard message with an optional detail and throws.
 */
#include "jet/error.h"

#include <utility>

namespace trv::jet {

namespace {

// Each kind has one fixed sentence; details are appended by raise, not here.
const char* standard_text(errc kind) {
    switch (kind) {
    case errc::logon_failed: return "Not a valid account name or password.";
    case errc::no_permission: return "You don't have the necessary permissions for this operation.";
    case errc::not_found: return "Item not found in this collection.";
    case errc::already_exists: return "The account or membership already exists.";
    case errc::last_admin: return "The last member of the Admins group cannot be removed.";
    case errc::builtin_group: return "The Admins and Users groups cannot be deleted.";
    case errc::invalid_name: return "Not a valid account name.";
    case errc::invalid_password: return "Not a valid password.";
    case errc::file_in_use: return "The file is already in use by another console.";
    case errc::no_such_file: return "The file does not exist.";
    case errc::not_our_file: return "The file is not a database or workgroup of this system.";
    case errc::file_exists: return "The file already exists; it was not changed.";
    case errc::io_error: return "The file cannot be read or written.";
    case errc::busy: return "The data is locked by another console; try again.";
    case errc::no_current_record: return "No current record.";
    case errc::not_updatable: return "The recordset or field cannot be updated.";
    case errc::no_edit: return "Update without AddNew or Edit.";
    case errc::field_too_small: return "The field is too small for the data.";
    case errc::type_mismatch: return "Data type mismatch.";
    case errc::duplicate_key: return "The change would create a duplicate value in a unique index.";
    case errc::required_field: return "A required field is empty.";
    case errc::missing_parameter: return "A parameter of the query has no value.";
    case errc::record_changed: return "The record was deleted by another console.";
    case errc::invalid_operation: return "Invalid operation.";
    case errc::no_transaction: return "Commit or rollback without a transaction.";
    case errc::object_closed: return "The object is closed.";
    case errc::database_error: return "Database error.";
    }
    // Reached only for a value outside the listed kinds, since the switch has no default.
    return "Database error.";
}

}  // namespace

// The automation number is offset from the kind: a kind whose underlying value is 7 gets number
// 3007.
jet_error::jet_error(errc kind, std::string description)
    : trv::automation_error(3000 + static_cast<std::uint32_t>(kind), std::move(description)),
      kind_(kind) {}

void raise(errc kind, const std::string& detail) {
    std::string text = standard_text(kind);
    // For example, raise(errc::not_found, "table Orders") throws "Item not found in this
    // collection. (table Orders)". An empty detail adds nothing.
    if (!detail.empty()) text += " (" + detail + ")";
    // raise never returns; each call ends in this throw.
    throw jet_error(kind, std::move(text));
}

}  // namespace trv::jet
