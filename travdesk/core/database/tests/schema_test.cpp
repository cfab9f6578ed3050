/*
 * Checks the console schema on fresh in-memory SQLite copies built by sqlite_db. Every stored
 * query must declare exactly the :name parameters its SQL uses and must compile against the
 * tables. The constraints derived from field types and indexes must refuse out-of-range, missing
 * or duplicate data. Text must compare without regard to ASCII case, and the event-window query
 * must read through the time-stamp index.
 */
#include "console_db/schema.h"
#include "sqlite_db.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace trv::console_db {
namespace {

using test::sqlite_db;
using test::value;

TEST(ConsoleSchema, EveryQueryDeclaresExactlyTheParametersItsSqlUses) {
    // Matches :name, where the name is made of letters and underscores.
    static const std::regex parameter(":([A-Za-z_]+)");
    for (const auto& q : schema().queries) {
        std::set<std::string> used;
        for (auto it = std::sregex_iterator(q.sql.begin(), q.sql.end(), parameter); it != std::sregex_iterator(); ++it)
            used.insert((*it)[1].str());
        std::set<std::string> declared;
        for (const auto& p : q.parameters) declared.insert(p.name);
        // Sets are compared, so a parameter used twice counts once and the declaration order does
        // not matter.
        EXPECT_EQ(used, declared) << q.name;
    }
}

TEST(ConsoleSchema, EveryQueryCompilesAgainstTheTables) {
    sqlite_db db;
    for (const auto& q : schema().queries)
        EXPECT_NO_THROW(db.sql("EXPLAIN " + q.sql)) << q.name;
}

// Each statement must be refused by the file itself, whatever program writes it.
struct refused_case {
    const char* what;
    const char* sql;
};

void PrintTo(const refused_case& c, std::ostream* os) { *os << c.what; }

class ConsoleSchemaRefuses : public testing::TestWithParam<refused_case> {};

TEST_P(ConsoleSchemaRefuses, Statement) {
    sqlite_db db;
    // ALPHA and the (5, 1, 2) regrouping row give the duplicate cases a row to clash with.
    db.exec("INSERT INTO address (callsign, IDENT, \"Type\", dynamic, on_duty) VALUES ('ALPHA', '/0010001', 1, 0, 0)");
    db.exec("INSERT INTO dynamic_regroup VALUES (5, 1, 2)");
    EXPECT_THROW(db.exec(GetParam().sql), std::runtime_error) << GetParam().what;
}

// 'ABCDEFGHIJKLMNO' is 15 characters and printf('%.256c', 'x') gives 256. The value 256 exceeds a
// byte and 40000 exceeds 32767. 'alpha' and 'K' clash with other rows only through
// case-insensitive comparison.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleSchemaRefuses,
    testing::Values(
        refused_case{"callsign over its size",
                     "INSERT INTO address (callsign, IDENT, \"Type\", dynamic, on_duty) VALUES ('ABCDEFGHIJKLMNO', '/1', 1, 0, 0)"},
        refused_case{"a callsign that differs only in case",
                     "INSERT INTO address (callsign, IDENT, \"Type\", dynamic, on_duty) VALUES ('alpha', '/2', 1, 0, 0)"},
        refused_case{"desc over its size",
                     "INSERT INTO event VALUES ('2026-12-15 10:00:00', 2, printf('%.256c', 'x'), 'A', 'B')"},
        refused_case{"a status code that is not a byte", "INSERT INTO status VALUES (256, 'in', 'out')"},
        refused_case{"a truth value other than True or False",
                     "UPDATE address SET dynamic = 2"},
        refused_case{"a 16-bit field out of range",
                     "INSERT INTO fleet VALUES ('F', 1, 2, 40000, 0, 10, NULL)"},
        refused_case{"a second group for a member at one position", "INSERT INTO dynamic_regroup VALUES (6, 1, 2)"},
        refused_case{"two rows for one registry key differing in case",
                     "INSERT INTO tvd_registry VALUES ('k', '1'), ('K', '2')"},
        refused_case{"an address without a callsign",
                     "INSERT INTO address (IDENT, \"Type\", dynamic, on_duty) VALUES ('/3', 1, 0, 0)"}));

TEST(ConsoleSchema, TextComparesWithoutRegardToAsciiCase) {
    sqlite_db db;
    db.exec("INSERT INTO tvd_registry VALUES ('subscriber_numbering', 'CORVANE')");
    // The key stored in lower case is found by a mixed-case parameter because text columns are
    // created COLLATE NOCASE.
    const auto rows = db.sql("SELECT \"Value\" FROM tvd_registry WHERE \"Key\" = ?", {std::string("SUBSCRIBER_Numbering")});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("Value"), value(std::string("CORVANE")));
}

TEST(ConsoleSchema, EventLogWindowIsReadThroughTheTimeStampIndex) {
    sqlite_db db;
    // The plan's detail text names indexes as table.index, the form that create_index_sql gives
    // them.
    const auto plan = db.sql("EXPLAIN QUERY PLAN " + test::find_query("get_events")->sql);
    std::string details;
    for (const auto& step : plan) details += std::get<std::string>(step.at("detail")) + "\n";
    EXPECT_THAT(details, testing::HasSubstr("event.i_time_stamp")) << details;
}

}  // namespace
}  // namespace trv::console_db
