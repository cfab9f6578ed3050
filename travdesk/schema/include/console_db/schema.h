#pragma once
// The console database: its tables, indexes and stored queries, compiled in
// and registered with the database engine under one name.

#include <string_view>

#include "jet/schema.h"

namespace trv::console_db {

inline constexpr std::string_view schema_name = "travdesk";

// Workgroup groups the console relies on.
inline constexpr std::string_view admins_group = "Admins";
inline constexpr std::string_view users_group = "Users";

const jet::schema& schema();

// Makes the schema known to the engine, so that console databases open and
// new ones can be created; calling it again is harmless.
void register_schema();

}  // namespace trv::console_db
