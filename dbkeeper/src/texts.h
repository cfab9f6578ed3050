#pragma once
// The library's own texts, through its string source (satellite prefix "TRVB").

#include <cstdint>
#include <string>

#include "dbkeeper/db_session.h"

namespace trv::dbkeeper {

// Text ids of the string table.
enum text_id : std::int32_t {
    txt_cant_create_session = 2,
    txt_file_not_selected = 3,
    txt_please_select = 4,
    txt_workgroup_file = 5,
    txt_workgroup_filter = 6,
    txt_database_file = 7,
    txt_database_filter = 8,
    txt_logon_button = 9,
    txt_cancel_button = 10,
    txt_name_label = 11,
    txt_password_label = 12,
    txt_cant_create_logon_window = 13,
    txt_already_open = 14,
    txt_logon_cancelled = 15,
    txt_exclusive = 16,
    txt_cant_create_workspace = 17,
    txt_cant_open_database = 18,
    txt_logon_first = 19,
};

// Loads the string source on first use.
std::string text(text_id id);

[[noreturn]] void raise(db_error kind, text_id id);

}  // namespace trv::dbkeeper
