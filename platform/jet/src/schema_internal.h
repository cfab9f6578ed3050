#pragma once
// Schema helpers private to the engine.

#include <string>
#include <vector>

#include "jet/schema.h"

namespace trv::jet {

// CREATE TABLE and CREATE INDEX statements for a schema's tables.
std::vector<std::string> create_statements(const schema& s);

// The SQLite name of a schema index: index names are per table in the
// schema, but database-wide in SQLite.
std::string sqlite_index_name(const table_def& t, const index_def& i);

}  // namespace trv::jet
