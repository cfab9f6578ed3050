#pragma once
// Failures of the database engine. Each carries a kind and an English
// description that callers may show as it stands; a description never holds
// a password, and logon failures never say whether the name or the password
// was wrong.

#include <cstdint>
#include <string>

#include "automation/error.h"

namespace trv::jet {

// The automation number of an engine error is 3000 + the kind's value.
enum class errc : std::uint32_t {
    logon_failed = 1,        // unknown account, wrong password, or another workgroup
    no_permission,       // the logged-on user may not do this
    not_found,           // no such user, group, table, index, field or query
    already_exists,      // account name or group membership already there
    last_admin,          // the last member of "Admins" cannot go
    builtin_group,       // "Admins" and "Users" cannot be deleted
    invalid_name,        // account name empty, too long or with control characters
    invalid_password,    // password too long
    file_in_use,         // shared/exclusive conflict with another console
    no_such_file,        // the path does not exist or is not a regular file
    not_our_file,        // not a database / workgroup of this system
    file_exists,         // creation refused: the path already exists
    io_error,            // the file cannot be read or written
    busy,                // locked by another console beyond the busy timeout
    no_current_record,   // no row is current (eof, bof, deleted, after seek failed)
    not_updatable,       // read-only, append-only, snapshot or no base table
    no_edit,             // update without add_new or edit
    field_too_small,     // text longer than the declared size
    type_mismatch,       // value of the wrong type for a field or parameter
    duplicate_key,       // a unique index refused the row
    required_field,      // a required field was left Null
    missing_parameter,   // a parameter of the query was not set
    record_changed,      // the row was deleted by another console
    invalid_operation,   // wrong kind of recordset or query for the call
    no_transaction,      // commit or rollback without a transaction
    object_closed,       // workspace, database or recordset already closed
    database_error,      // any other failure of the storage
};

class jet_error : public trv::automation_error {
public:
    jet_error(errc kind, std::string description);
    errc kind() const noexcept { return kind_; }

private:
    errc kind_;
};

// Throws jet_error with the standard description of the kind, followed by
// the detail (a name of ours, never a value given by the user) when given.
[[noreturn]] void raise(errc kind, const std::string& detail = {});

}  // namespace trv::jet
