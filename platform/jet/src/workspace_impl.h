#pragma once
// State of a workspace shared between the workgroup and database sources.

#include <memory>
#include <string>

#include "jet/engine.h"
#include "sqlite_util.h"

namespace trv::jet {

struct workspace::impl {
    std::string name;
    std::string user;        // as stored
    std::int64_t user_id = 0;
    std::filesystem::path workgroup_path;
    std::string workgroup_identity;
    hash_cost cost{};
    clock_function clock;
    wait_clock waits = wait_clock::steady();
    std::shared_ptr<connection> wg_conn;  // the workgroup as "main"
    std::shared_ptr<connection> db_conn;  // the open database, workgroup as "wg"

    // Where account operations run: the database's connection while one is
    // open (so they join its transactions), else the workgroup's own.
    connection& active();
    bool is_admin(connection& c);
};

// Refuses (not_our_file) a workgroup on `schema_name` without its tables.
void check_workgroup_tables(connection& c, const std::string& schema_name);

}  // namespace trv::jet
