#pragma once
// How the database opens recordsets; private to the engine.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "jet/database.h"
#include "sqlite_util.h"

namespace trv::jet {

recordset make_table_recordset(std::shared_ptr<connection> c, const table_def& t, recordset_type type,
                               recordset_options options);
// Runs `sql` and keeps its rows; a dynaset names its base table and the
// result column holding the base table's key. `engine_sql` (the engine's own
// or a stored query) keeps its statement on the connection for the next use.
recordset make_query_recordset(std::shared_ptr<connection> c, std::string_view sql,
                               const parameter_list& params, recordset_type type,
                               recordset_options options, const table_def* base,
                               std::string_view key_column, bool engine_sql);

}  // namespace trv::jet
