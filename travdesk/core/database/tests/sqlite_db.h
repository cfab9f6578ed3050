#pragma once
// A bare SQLite connection that builds the console schema and runs its stored
// queries by name, standing in for the engine in these tests.

#include "console_db/schema.h"

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace trv::console_db::test {

using value = std::variant<std::monostate, std::int64_t, std::string>;
using row = std::map<std::string, value>;
using params = std::map<std::string, value>;

class sqlite_db {
public:
    sqlite_db();
    ~sqlite_db();
    sqlite_db(const sqlite_db&) = delete;
    sqlite_db& operator=(const sqlite_db&) = delete;

    void exec(const std::string& sql);
    std::vector<row> select(const std::string& query, const params& values = {});
    // Runs an action query; returns the records affected.
    int execute(const std::string& query, const params& values = {});
    // Runs plain SQL with positional values; throws on any SQLite error.
    std::vector<row> sql(const std::string& text, const std::vector<value>& values = {});

private:
    std::vector<row> run(const std::string& text, const params& named, const std::vector<value>& positional);
    sqlite3* db_ = nullptr;
};

std::string create_table_sql(const jet::table_def& table);
std::vector<std::string> create_index_sql(const jet::table_def& table);
const jet::query_def* find_query(const std::string& name);

}  // namespace trv::console_db::test
