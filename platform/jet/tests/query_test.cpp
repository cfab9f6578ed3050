// Stored queries: parameters, execution, records affected, search texts,
// now() on the engine's clock, and the soundness checks of a schema.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "jet/error.h"
#include "jet_fixture.h"

namespace trv::jet {
namespace {

using test::kind_of;

// Fixture: each test gets a database whose item table holds six rows. The engine clock is fixed,
// so now() inside stored queries gives a known time.
class query_test : public test::files_test {
protected:
    void SetUp() override {
        engine e;
        e.system_db(f.workgroup);
        // The clock reads 12:00 on the same day as most stamps, so the window of "recent" is
        // known. With 30 minutes, a stamp of 11:30:00 is in and 11:29:59 is out.
        e.set_clock([] { return date_time{2026, 12, 15, 12, 0, 0}; });
        ws = e.create_workspace("WS1", test::admin_name, test::admin_password);
        db = ws->open_database(f.database);
        auto rs = db->open_table("item");
        // Each code with '%', '_' or a backslash has a look-alike with an ordinary letter in that
        // place. A search that treated those characters as patterns would match the look-alikes
        // too.
        const std::pair<const char*, date_time> rows[] = {
            {"50%off", {2026, 12, 15, 11, 40, 0}}, {"50xoff", {2026, 12, 15, 11, 10, 0}},
            {"a_b", {2026, 12, 15, 11, 50, 0}},    {"axb", {2026, 12, 14, 23, 59, 59}},
            {"A\\c", {2026, 12, 15, 11, 30, 0}},   {"Abc", {2026, 12, 15, 11, 29, 59}},
        };
        for (const auto& [code, when] : rows) {
            rs.add_new();
            rs.set_field("code", code);
            rs.set_field("stamp", when);
            rs.update();
        }
    }
    // Opens a new recordset on every call, so the same query object can be run again after its
    // parameters change. Codes come back in the query's own order.
    std::vector<std::string> codes(query& q) {
        std::vector<std::string> out;
        for (auto rs = q.open_recordset(); !rs.eof(); rs.move_next()) out.push_back(rs.field("code").as_text());
        return out;
    }
    // Members rather than locals so a test can close them and reopen both.
    std::shared_ptr<workspace> ws;
    std::shared_ptr<database> db;
};

TEST_F(query_test, search_text_is_a_prefix_with_wildcards_taken_literally) {
    auto q = db->query_def("find_items");
    struct search { const char* lookfor; std::vector<std::string> found; };
    // The expected lists are in code order compared without ASCII case. The empty text matches all
    // six rows. "%" matches nothing because it is taken literally. "AB" finding "Abc" shows that
    // the prefix match also ignores case.
    const search searches[] = {
        {"", {"50%off", "50xoff", "A\\c", "a_b", "Abc", "axb"}},
        {"50%", {"50%off"}},
        {"a_", {"a_b"}},
        {"A\\", {"A\\c"}},
        {"AB", {"Abc"}},
        {"%", {}},
        {"zz", {}},
    };
    for (const auto& s : searches) {
        // Labels any failure with the search text that caused it.
        SCOPED_TRACE(s.lookfor);
        q.set_parameter("lookfor", s.lookfor);
        EXPECT_EQ(codes(q), s.found);
    }
}

TEST_F(query_test, execute_reports_records_affected) {
    auto q = db->query_def("set_flag");
    // "ABC" matches the row stored as "Abc", so the parameter is compared without case. That is
    // why exactly one record is affected.
    q.set_parameter("c", "ABC");
    q.set_parameter("f", true);
    q.execute();
    EXPECT_EQ(q.records_affected(), 1);
    // records_affected reports only the latest execute. The run that matches nothing resets it to
    // 0.
    q.set_parameter("c", "nothing");
    q.execute();
    EXPECT_EQ(q.records_affected(), 0);
    // Plain SQL on the same database also finds "Abc" when asked for 'abc'.
    auto rs = db->open_sql("SELECT flag FROM item WHERE code = 'abc'");
    EXPECT_EQ(rs.field("flag"), value(true));
}

TEST_F(query_test, a_stored_query_cannot_write_text_beyond_its_declared_size) {
    auto q = db->query_def("rename_item");
    q.set_parameter("old_code", "abc");
    // Nine characters exceed the declared size of the code column. The query is refused instead of
    // storing the longer text.
    q.set_parameter("new_code", "NINE-CHAR");
    EXPECT_EQ(kind_of([&] { q.execute(); }), errc::field_too_small);
    // The refused run changed nothing: the row still has its old code.
    EXPECT_EQ(db->open_sql("SELECT count(*) AS n FROM item WHERE code = 'abc'").field("n"), value(1LL));
    q.set_parameter("new_code", "EIGHT-CH");
    q.execute();
    EXPECT_EQ(q.records_affected(), 1);
}

TEST_F(query_test, parameters_are_typed_named_and_required) {
    auto q = db->query_def("set_flag");
    // Neither parameter is set yet. Setting "c" alone below still leaves "f" missing.
    EXPECT_EQ(kind_of([&] { q.execute(); }), errc::missing_parameter);
    q.set_parameter("c", "abc");
    EXPECT_EQ(kind_of([&] { q.execute(); }), errc::missing_parameter);
    // A parameter keeps its declared type: text that cannot become a boolean is refused when it is
    // set, not when the query runs.
    EXPECT_EQ(kind_of([&] { q.set_parameter("f", "maybe"); }), errc::type_mismatch);
    EXPECT_EQ(kind_of([&] { q.set_parameter("nope", 1); }), errc::not_found);
    auto recent = db->query_def("recent");
    // A number too large for the parameter is refused as a type mismatch rather than cut down.
    EXPECT_EQ(kind_of([&] { recent.set_parameter("minutes", 3'000'000'000LL); }), errc::type_mismatch);
    // Text that is not a number never reaches the SQL. It fails the type check on set_parameter.
    EXPECT_EQ(kind_of([&] { recent.set_parameter("minutes", "30; drop table item"); }), errc::type_mismatch);
    recent.set_parameter("minutes", "30");  // a number in text is a number
    // "recent" returns rows, so execute refuses it. Likewise, set_flag cannot open a recordset
    // (below) once its parameters are complete. A missing parameter is reported before the wrong
    // kind of call.
    EXPECT_EQ(kind_of([&] { recent.execute(); }), errc::invalid_operation);
    EXPECT_EQ(kind_of([&] { q.open_recordset(); }), errc::missing_parameter);
    q.set_parameter("f", false);
    EXPECT_EQ(kind_of([&] { q.open_recordset(); }), errc::invalid_operation);
    EXPECT_EQ(kind_of([&] { db->query_def("no_such_query"); }), errc::not_found);
    EXPECT_EQ(kind_of([&] { db->open_table("no_such_table"); }), errc::not_found);
    // Parameters are checked even before a dynaset is built.
    EXPECT_EQ(kind_of([&] { db->query_def("recent").open_recordset(recordset_type::dynaset); }),
              errc::missing_parameter);
}

TEST_F(query_test, a_query_run_again_sees_new_rows_and_holds_no_lock_between_runs) {
    auto q = db->query_def("find_items");
    q.set_parameter("lookfor", "a");
    EXPECT_EQ(codes(q), (std::vector<std::string>{"A\\c", "a_b", "Abc", "axb"}));
    // Another console writes between the two runs without waiting for a lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(f.database.c_str(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE needs no other connection to hold a read. It succeeds only because the first
    // run's statement was finished, and the other connection sets no busy timeout.
    EXPECT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO item (code) VALUES ('ab'); COMMIT", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    // The new row "ab" sorts between "a_b" and "Abc" and is seen without reopening the query.
    EXPECT_EQ(codes(q), (std::vector<std::string>{"A\\c", "a_b", "ab", "Abc", "axb"}));
    q.set_parameter("lookfor", "50");
    EXPECT_EQ(codes(q), (std::vector<std::string>{"50%off", "50xoff"}));
    // The kept statement goes with the connection; a database opened again prepares anew.
    db->close();
    ws->close();
    ws = test::logon(f.workgroup, test::admin_name, test::admin_password);
    db = ws->open_database(f.database);
    auto again = db->query_def("find_items");
    again.set_parameter("lookfor", "ab");
    // "a_b" is not matched by "ab" because '_' is literal.
    EXPECT_EQ(codes(again), (std::vector<std::string>{"ab", "Abc"}));
}

TEST_F(query_test, now_follows_the_engine_clock) {
    auto q = db->query_def("recent");
    q.set_parameter("minutes", 30);
    // Rows come in stamp order: 11:30, 11:40, 11:50. "Abc" at 11:29:59 falls just outside the 30
    // minutes.
    EXPECT_EQ(codes(q), (std::vector<std::string>{"A\\c", "50%off", "a_b"}));
    q.set_parameter("minutes", 24 * 60);
    // A day back from 12:00 reaches 12:00 the day before, so "axb" at 23:59:59 is included and all
    // six rows match.
    EXPECT_EQ(codes(q).size(), 6u);
}

TEST(schema_test, unsound_schemas_are_refused) {
    auto base = [] {
        schema s;
        s.name = "unsound";
        // One table: a counter id, a text name of size 10, and an index on name. One query reads
        // it with a single named text parameter p.
        s.tables = {{"t", {{"id", field_type::counter}, {"name", field_type::text, 10}}, {{"i", {"name"}}}}};
        s.queries = {{"q", {{"p", field_type::text}}, "SELECT id FROM t WHERE name = :p"}};
        return s;
    };
    // The base is accepted, so each refusal below comes from its single change.
    EXPECT_NO_THROW(register_schema(base()));
    // "ID" duplicates "id", so column names are compared without case. "jet_meta" is refused as a
    // table name.
    const std::pair<const char*, std::function<void(schema&)>> faults[] = {
        {"text without size", [](schema& s) { s.tables[0].columns[1].size = 0; }},
        {"text over 255", [](schema& s) { s.tables[0].columns[1].size = 256; }},
        {"index on unknown column", [](schema& s) { s.tables[0].indexes[0].columns = {"nope"}; }},
        {"quote in a name", [](schema& s) { s.tables[0].columns[1].name = "na\"me"; }},
        {"duplicate column", [](schema& s) { s.tables[0].columns[1].name = "ID"; }},
        {"reserved table", [](schema& s) { s.tables[0].name = "jet_meta"; }},
        {"two statements", [](schema& s) { s.queries[0].sql += "; DELETE FROM t"; }},
        {"undeclared parameter", [](schema& s) { s.queries[0].parameters.clear(); }},
        {"unused parameter", [](schema& s) { s.queries[0].parameters.push_back({"x", field_type::text}); }},
        {"bad SQL", [](schema& s) { s.queries[0].sql = "SELEC id FROM t"; }},
        {"positional parameter", [](schema& s) { s.queries[0].sql = "SELECT id FROM t WHERE name = ?"; }},
        {"dynaset without key", [](schema& s) { s.queries[0].base_table = "t"; s.queries[0].key_column = "name"; }},
    };
    for (const auto& [what, spoil] : faults) {
        SCOPED_TRACE(what);
        // A new copy for each fault, so one change cannot leak into the next case.
        schema s = base();
        spoil(s);
        EXPECT_EQ(kind_of([&] { register_schema(s); }), errc::invalid_operation);
    }
}

}  // namespace
}  // namespace trv::jet
