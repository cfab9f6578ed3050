/*
 * Builds a throwaway console database for tests and gives them short ways to use it. The
 * constructor creates a workgroup file and a database file under a temporary home. It then opens
 * the database through an engine workspace as the administrator, with the engine's clock pinned to
 * fixture_now. The helpers add rows, read one column of a stored query, run action queries and
 * count rows, all through that one open database. The destructor closes the workspace.
 */
#include "console_fixture.h"

#include "console_db/schema.h"

namespace trv::console_db::test {

// home_ is declared before workgroup_ and database_, so its root exists when their paths are built
// from it; reordering those members would break the initializers.
console_database::console_database()
    : workgroup_(home_.root() / "site.mdw"), database_(home_.root() / "site.mdb") {
    jet::workgroup_setup setup;
    setup.admin_name = "Admin";
    setup.admin_pid = "admin-pid";
    // The minimum hash cost keeps workgroup creation cheap, since every test builds a new fixture.
    setup.cost = jet::hash_cost::minimum();
    jet::create_workgroup(workgroup_, setup, "admin pass");
    // register_schema runs before create_database, which is handed schema_name.
    register_schema();
    jet::create_database(database_, schema_name);
    // A clock that always answers fixture_now makes the time-window queries give the same rows on
    // every run.
    engine_.system_db(workgroup_);
    engine_.set_clock([] { return fixture_now; });
    // Logs on with the administrator name and password that create_workgroup was given.
    ws_ = engine_.create_workspace("WStest", "Admin", "admin pass");
    db_ = ws_->open_database(database_);
}

console_database::~console_database() { ws_->close(); }

void console_database::add(const std::string& table, const field_values& fields) {
    auto rs = db_->open_table(table);
    // Fields are set between add_new and update; fields left out of the list keep the table's
    // defaults, which the schema tests read back.
    rs.add_new();
    for (const auto& [name, v] : fields) rs.set_field(name, v);
    rs.update();
}

std::vector<jet::value> console_database::column(const std::string& query, const std::string& field,
                                                 const field_values& parameters) {
    auto q = db_->query_def(query);
    for (const auto& [name, v] : parameters) q.set_parameter(name, v);
    // Rows are read once from first to last, so a forward-only recordset is enough; a query with
    // no rows gives an empty vector.
    auto rs = q.open_recordset(jet::recordset_type::forward_only);
    std::vector<jet::value> out;
    for (; !rs.eof(); rs.move_next()) out.push_back(rs.field(field));
    return out;
}

long console_database::execute(const std::string& query, const field_values& parameters) {
    auto q = db_->query_def(query);
    for (const auto& [name, v] : parameters) q.set_parameter(name, v);
    q.execute();
    return q.records_affected();
}

long console_database::count(const std::string& sql) {
    // sql is appended after FROM, so a caller may pass a table name followed by a WHERE clause, as
    // the action tests do.
    auto rs = db_->open_sql("SELECT count(*) AS n FROM " + sql);
    return static_cast<long>(rs.field("n").as_integer());
}

}  // namespace trv::console_db::test
