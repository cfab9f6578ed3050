/*
 * Checks rules that the database itself enforces, and an index that the log query uses. A
 * parameterised suite writes one bad row per case into a fresh database and expects a given jet
 * error kind. Single tests check the values new rows start with, seeks that ignore case, and the
 * size reported for event.desc. The last test opens the file directly with SQLite and checks that
 * the get_events plan reads through the time stamp index.
 */
#include "console_db/schema.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "console_fixture.h"
#include "jet/error.h"

namespace trv::console_db {
namespace {

using test::console_database;
using test::field_values;

// Stored in upper case so that the duplicate case below differs from it only in case.
const field_values alpha{{"callsign", "ALPHA"}, {"IDENT", "/0010001"}, {"Type", 1}};

// Each row must be refused by the database, whatever program writes it.
struct refused_case {
    const char* what;
    const char* table;
    field_values fields;
    jet::errc kind;
};

void PrintTo(const refused_case& c, std::ostream* os) { *os << c.what; }

class ConsoleSchemaRefuses : public testing::TestWithParam<refused_case> {};

// Each case starts from an address, a regroup row and the registry key "k", so the duplicate cases
// have a row to collide with.
TEST_P(ConsoleSchemaRefuses, Row) {
    const auto& c = GetParam();
    console_database db;
    db.add("address", alpha);
    db.add("dynamic_regroup", {{"group_id", 5}, {"member_id", 1}, {"pos", 2}});
    db.add("tvd_registry", {{"Key", "k"}, {"Value", "1"}});
    try {
        db.add(c.table, c.fields);
        // Reaching this line means the row was stored and no error was thrown.
        ADD_FAILURE() << "stored";
    } catch (const jet::jet_error& e) {
        EXPECT_EQ(e.kind(), c.kind) << e.description();
    }
}

// The callsign case is 15 characters long, and the desc case is 256 characters, one over the 255
// that desc reports. 256 is one more than a byte holds. 40000 is above the largest signed 16-bit
// value, 32767. Member 1 already holds position 2 in group 5, and "K" differs from "k" only in
// case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleSchemaRefuses,
    testing::Values(
        refused_case{"callsign over its size", "address",
                     {{"callsign", "ABCDEFGHIJKLMNO"}, {"IDENT", "/1"}, {"Type", 1}}, jet::errc::field_too_small},
        refused_case{"a callsign that differs only in case", "address",
                     {{"callsign", "alpha"}, {"IDENT", "/2"}, {"Type", 1}}, jet::errc::duplicate_key},
        refused_case{"an address without a callsign", "address", {{"IDENT", "/3"}, {"Type", 1}},
                     jet::errc::required_field},
        refused_case{"desc over its size", "event",
                     {{"time_stamp", test::fixture_now}, {"event_type", 2}, {"desc", std::string(256, 'x')}},
                     jet::errc::field_too_small},
        refused_case{"a status code that is not a byte", "status", {{"status_code", 256}}, jet::errc::type_mismatch},
        refused_case{"a 16-bit field out of range", "fleet",
                     {{"fleet_name", "F"}, {"fleet_type", 1}, {"digits", 2}, {"prefix", 40000}, {"base_ident", 0},
                      {"max_ident", 10}},
                     jet::errc::type_mismatch},
        refused_case{"a second group for a member at one position", "dynamic_regroup",
                     {{"group_id", 6}, {"member_id", 1}, {"pos", 2}}, jet::errc::duplicate_key},
        refused_case{"a second row for a registry key differing in case", "tvd_registry", {{"Key", "K"}},
                     jet::errc::duplicate_key}));

TEST(ConsoleSchema, NewRowsStartFalseAndTextSeeksIgnoreAsciiCase) {
    console_database db;
    db.add("address", alpha);
    db.add("tvd_registry", {{"Key", "subscriber_numbering"}, {"Value", "CORVANE"}});
    auto registry = db.db().open_table("tvd_registry", jet::recordset_type::table, {true, false});
    registry.index("i_key");
    // The key was stored as "subscriber_numbering", so this mixed-case seek succeeds only if the
    // i_key index ignores case.
    registry.seek("=", {"SUBSCRIBER_Numbering"});
    ASSERT_FALSE(registry.no_match());
    EXPECT_EQ(registry.field("Value").as_text(), "CORVANE");

    auto address = db.db().open_table("address");
    address.index("i_callsign");
    address.seek("=", {"alpha"});
    ASSERT_FALSE(address.no_match());
    // alpha sets neither dynamic, on_duty nor note, so these read back the values that new rows
    // start with.
    EXPECT_FALSE(address.field("dynamic").as_bool());
    EXPECT_FALSE(address.field("on_duty").as_bool());
    EXPECT_TRUE(address.field("note").is_null());
}

TEST(ConsoleSchema, LogWriterCanReadTheSizeOfDesc) {
    console_database db;
    auto event = db.db().open_table("event", jet::recordset_type::table, {false, true});
    EXPECT_EQ(event.field_def("desc").size, 255);
}

TEST(ConsoleSchema, EventLogWindowIsReadThroughTheTimeStampIndex) {
    console_database db;
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.path().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Gives this raw connection a zero-argument now() that answers the fixture's time as text, so
    // SQL that calls now() can be prepared here.
    sqlite3_create_function(raw, "now", 0, SQLITE_UTF8, nullptr,
                            [](sqlite3_context* ctx, int, sqlite3_value**) {
                                sqlite3_result_text(ctx, "2026-12-15 12:00:00", -1, SQLITE_STATIC);
                            }, nullptr, nullptr);
    const auto sql = "EXPLAIN QUERY PLAN " + schema().query("get_events")->sql;
    sqlite3_stmt* plan = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, sql.c_str(), -1, &plan, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    std::string details;
    while (sqlite3_step(plan) == SQLITE_ROW)
        details += reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)) + std::string("\n");
    sqlite3_finalize(plan);
    sqlite3_close(raw);
    EXPECT_THAT(details, testing::HasSubstr("i_time_stamp")) << details;
}

}  // namespace
}  // namespace trv::console_db
