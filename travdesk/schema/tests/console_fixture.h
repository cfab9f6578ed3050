#pragma once
// A console database bound to a fresh workgroup, opened by its administrator,
// with the engine's clock standing at a fixed local time.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "jet/database.h"
#include "jet/engine.h"
#include "testsupport/temp_home.h"

namespace trv::jet {
inline void PrintTo(const value& v, std::ostream* os) { *os << (v.is_null() ? "Null" : "'" + v.as_text() + "'"); }
}  // namespace trv::jet

namespace trv::console_db::test {

using field_values = std::vector<std::pair<std::string, jet::value>>;

// Noon of the fixture's day; the log's window is reckoned from it.
inline const jet::date_time fixture_now{2026, 12, 15, 12, 0, 0};

class console_database {
public:
    console_database();
    ~console_database();

    jet::database& db() { return *db_; }
    const std::filesystem::path& path() const noexcept { return database_; }

    // Adds one row through a table recordset.
    void add(const std::string& table, const field_values& fields);
    // One field of every row a select query returns, in order.
    std::vector<jet::value> column(const std::string& query, const std::string& field,
                                   const field_values& parameters = {});
    // Runs an action query and gives the records affected.
    long execute(const std::string& query, const field_values& parameters);
    long count(const std::string& sql);

private:
    trv::test::temp_home home_;
    std::filesystem::path workgroup_;
    std::filesystem::path database_;
    jet::engine engine_;
    std::shared_ptr<jet::workspace> ws_;
    std::shared_ptr<jet::database> db_;
};

}  // namespace trv::console_db::test
