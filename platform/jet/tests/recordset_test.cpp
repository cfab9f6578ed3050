// Table recordsets (index, seek, walk, edit), dynasets, snapshots,
// append-only tables and field checks.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "jet/error.h"
#include "jet_fixture.h"

namespace trv::jet {
namespace {

using test::kind_of;

// One seed row: a code and its level.
struct item_row {
    const char* code;
    int level;
};

// Fixture: five rows whose codes differ in case ("Alpha" and "alpha") and whose levels repeat.
// Index order and the case rules show in every walk.
class recordset_test : public test::files_test {
protected:
    void SetUp() override {
        ws = test::logon(f.workgroup, test::admin_name, test::admin_password);
        db = ws->open_database(f.database);
        auto rs = db->open_table("item");
        // Insertion order: a table walked without an index comes back in this order.
        for (const item_row& r : std::vector<item_row>{{"delta", 2}, {"Alpha", 1}, {"charlie", 1},
                                                       {"BRAVO", 2}, {"alpha", 3}}) {
            rs.add_new();
            rs.set_field("code", r.code);
            rs.set_field("level", r.level);
            rs.update();
        }
    }
    // Starts at move_first every time, so the result follows whatever index is current.
    std::vector<std::string> walk(recordset& rs) {
        std::vector<std::string> out;
        for (rs.move_first(); !rs.eof(); rs.move_next()) out.push_back(rs.field("code").as_text());
        return out;
    }
    std::shared_ptr<workspace> ws;
    std::shared_ptr<database> db;
};

TEST_F(recordset_test, table_walks_in_index_order_with_text_compared_without_case) {
    auto rs = db->open_table("item");
    // With no index set, rows walk in insertion order. With i_code they sort without ASCII case.
    // With i_level_code, level comes first: 1 (Alpha, charlie), 2 (BRAVO, delta), 3 (alpha).
    EXPECT_EQ(walk(rs), (std::vector<std::string>{"delta", "Alpha", "charlie", "BRAVO", "alpha"}));
    rs.index("i_code");
    EXPECT_EQ(walk(rs), (std::vector<std::string>{"Alpha", "alpha", "BRAVO", "charlie", "delta"}));
    rs.index("i_level_code");
    EXPECT_EQ(walk(rs), (std::vector<std::string>{"Alpha", "charlie", "BRAVO", "delta", "alpha"}));
    // And backwards.
    std::vector<std::string> back;
    for (rs.move_last(); !rs.bof(); rs.move_previous()) back.push_back(rs.field("code").as_text());
    EXPECT_EQ(back, (std::vector<std::string>{"alpha", "delta", "BRAVO", "charlie", "Alpha"}));
    // Past bof, moving further back is an error, not a no-op.
    EXPECT_EQ(kind_of([&] { rs.move_previous(); }), errc::no_current_record);
}

TEST_F(recordset_test, rows_with_null_keys_walk_first_and_are_not_lost) {
    auto rs = db->open_table("item");
    for (const char* code : {"nul2", "nul1"}) {
        rs.add_new();
        rs.set_field("code", code);  // level stays Null
        rs.update();
    }
    rs.index("i_level_code");
    // Rows with a Null level come before level 1. Between the two, code decides: "nul1" before
    // "nul2", even though "nul2" was added first.
    EXPECT_EQ(walk(rs), (std::vector<std::string>{"nul1", "nul2", "Alpha", "charlie", "BRAVO", "delta", "alpha"}));
    std::vector<std::string> back;
    for (rs.move_last(); !rs.bof(); rs.move_previous()) back.push_back(rs.field("code").as_text());
    EXPECT_EQ(back, (std::vector<std::string>{"alpha", "delta", "BRAVO", "charlie", "Alpha", "nul2", "nul1"}));
    // A null key matches the Null level, and "NUL2" finds "nul2" without case.
    rs.seek("=", {nullptr, "NUL2"});
    EXPECT_EQ(rs.field("code").as_text(), "nul2");
    // "<" with a prefix of 1 lands on the nearest row below every level-1 row, which is the last
    // Null row.
    rs.seek("<", {1});
    EXPECT_EQ(rs.field("code").as_text(), "nul2");
}

TEST_F(recordset_test, walk_sees_rows_written_meanwhile_by_another_console) {
    auto rs = db->open_table("item");
    rs.index("i_code");
    // The recordset is positioned but holds no open read. The other connection below writes
    // without setting any busy wait.
    rs.move_first();  // "Alpha"
    // No read stays open: another connection without any busy wait can write.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(f.database.c_str(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "INSERT INTO item (code) VALUES ('Amber')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "DELETE FROM item WHERE code = 'BRAVO'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    std::vector<std::string> rest;
    for (rs.move_next(); !rs.eof(); rs.move_next()) rest.push_back(rs.field("code").as_text());
    // The walk goes on from the current key. It picks up "Amber", inserted after "alpha", and
    // skips the deleted "BRAVO", so the rows are not a list read up front.
    EXPECT_EQ(rest, (std::vector<std::string>{"alpha", "Amber", "charlie", "delta"}));
}

TEST_F(recordset_test, seek_finds_by_index_key_prefix) {
    // Opened with the same options the read-only recordset in a later test uses. Seek only reads.
    auto rs = db->open_table("item", recordset_type::table, {true, false});
    rs.index("i_level_code");
    struct seek_case {
        const char* op;
        std::vector<value> keys;
        const char* found;  // nullptr: no match
    };
    // Keys may cover just a leading part of the index. {"=", {2}} lands on the first level-2 row,
    // BRAVO. ">" {3} finds nothing, because every row with level 3 equals the prefix rather than
    // exceeding it. "<" {1} finds nothing, because no row has a Null level here.
    const seek_case cases[] = {
        {"=", {1, "CHARLIE"}, "charlie"},
        {"=", {2}, "BRAVO"},
        {"=", {1, "bravo"}, nullptr},
        {">=", {1, "b"}, "charlie"},
        {">", {1, "charlie"}, "BRAVO"},
        {">", {3}, nullptr},
        {"<", {2, "c"}, "BRAVO"},
        {"<=", {1, "Charlie"}, "charlie"},
        {"<", {1}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.keys[0].as_text());
        rs.seek(c.op, c.keys);
        EXPECT_EQ(rs.no_match(), c.found == nullptr);
        if (c.found) EXPECT_EQ(rs.field("code").as_text(), c.found);
        else EXPECT_EQ(kind_of([&] { rs.field("code"); }), errc::no_current_record);
    }
    // Three keys for a two-column index are refused.
    EXPECT_EQ(kind_of([&] { rs.seek("=", {"x", 1, 2}); }), errc::invalid_operation);
    // Text cannot be a key for the level column.
    EXPECT_EQ(kind_of([&] { rs.seek("=", {"not a level"}); }), errc::type_mismatch);
    EXPECT_EQ(kind_of([&] { rs.index("no_such_index"); }), errc::not_found);
}

TEST_F(recordset_test, letters_beyond_ascii_compare_with_their_case) {
    auto rs = db->open_table("item");
    rs.add_new();
    rs.set_field("code", "école");
    rs.update();
    rs.index("i_code");
    // Case is ignored only for ASCII letters. "É" and "é" differ, so the upper-case form finds
    // nothing.
    rs.seek("=", {"ÉCOLE"});
    EXPECT_TRUE(rs.no_match());
    rs.seek("=", {"école"});
    EXPECT_FALSE(rs.no_match());
}

TEST_F(recordset_test, edit_update_and_delete_on_a_table) {
    auto rs = db->open_table("item");
    rs.index("i_code");
    rs.seek("=", {"charlie"});
    rs.edit();
    rs.set_field("code", "zulu");
    rs.set_field("note", "moved");
    EXPECT_EQ(rs.field("code").as_text(), "zulu");  // the edit buffer shows the change
    rs.update();
    // After update the recordset stays on the edited row, now filed under "zulu".
    EXPECT_EQ(rs.field("note").as_text(), "moved");
    rs.move_next();
    EXPECT_TRUE(rs.eof());  // "zulu" is now last in index order
    rs.seek("=", {"BRAVO"});
    rs.delete_current();
    // After delete_current there is no current record. Yet move_next still steps from where the
    // deleted row stood.
    EXPECT_EQ(kind_of([&] { rs.field("code"); }), errc::no_current_record);
    rs.move_next();
    EXPECT_EQ(rs.field("code").as_text(), "delta");  // the row after the deleted one
    EXPECT_EQ(walk(rs), (std::vector<std::string>{"Alpha", "alpha", "delta", "zulu"}));
}

TEST_F(recordset_test, new_rows_get_defaults_counters_and_nulls) {
    auto rs = db->open_table("item");
    rs.move_first();
    const auto first = rs.field("item_id").as_integer();
    rs.add_new();
    // add_new fills the buffer with defaults: note is Null, flag is false.
    EXPECT_TRUE(rs.field("note").is_null());
    EXPECT_EQ(rs.field("flag"), value(false));
    rs.set_field("code", "echo");
    rs.set_field("stamp", date_time{2026, 12, 15, 8, 5, 0});
    rs.update();
    EXPECT_EQ(rs.field("item_id").as_integer(), first);  // the current row stays
    const auto added = rs.last_modified();
    // The five seed rows took counters 1 to 5, so the added row gets 6.
    EXPECT_EQ(added, 6);
    // The primary key index lets a seek find a row by its counter.
    rs.index("PrimaryKey");
    rs.seek("=", {added});
    EXPECT_EQ(rs.field("code").as_text(), "echo");
    EXPECT_TRUE(rs.field("note").is_null());
    EXPECT_EQ(rs.field("stamp"), value(date_time{2026, 12, 15, 8, 5, 0}));
    EXPECT_EQ(rs.field("flag").as_bool(), false);
}

TEST_F(recordset_test, counters_are_not_reused_after_delete) {
    auto rs = db->open_table("item");
    rs.move_last();
    const auto last = rs.field("item_id").as_integer();
    rs.delete_current();
    rs.add_new();
    rs.set_field("code", "new");
    rs.update();
    // The deleted highest counter is skipped: the new row gets one past it, not the freed number.
    EXPECT_EQ(rs.last_modified(), last + 1);
}

TEST_F(recordset_test, field_values_are_checked_against_the_declaration) {
    auto rs = db->open_table("item");
    rs.add_new();
    const std::pair<const char*, std::function<void()>> bad[] = {
        {"text over size", [&] { rs.set_field("code", "123456789"); }},
        {"byte over 255", [&] { rs.set_field("level", 256); }},
        {"byte below 0", [&] { rs.set_field("level", -1); }},
        {"text in byte", [&] { rs.set_field("level", "high"); }},
        {"text in date", [&] { rs.set_field("stamp", "yesterday"); }},
        {"counter", [&] { rs.set_field("item_id", 99); }},
        {"unknown field", [&] { rs.set_field("nothing", 1); }},
    };
    // One expected error per entry of bad, in the same order.
    const errc expected[] = {errc::field_too_small, errc::type_mismatch, errc::type_mismatch,
                             errc::type_mismatch, errc::type_mismatch, errc::not_updatable,
                             errc::not_found};
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        SCOPED_TRACE(bad[i].first);
        EXPECT_EQ(kind_of(bad[i].second), expected[i]);
    }
    EXPECT_NO_THROW(rs.set_field("code", "12345678"));
    EXPECT_NO_THROW(rs.set_field("code", "ñññññññ€"));  // 8 characters, more bytes
    // The size counts characters, not bytes, which is why the eight multi-byte characters above
    // fit.
    EXPECT_EQ(rs.field_def("code").size, 8);
    // A Null is accepted into the buffer. The required-field check happens only on update.
    rs.set_field("code", nullptr);
    EXPECT_EQ(kind_of([&] { rs.update(); }), errc::required_field);
    rs.cancel_update();
    // Once cancel_update runs, no edit is pending: both update and set_field are refused until
    // add_new or edit.
    EXPECT_EQ(kind_of([&] { rs.update(); }), errc::no_edit);
    EXPECT_EQ(kind_of([&] { rs.set_field("code", "x"); }), errc::no_edit);
}

TEST_F(recordset_test, append_only_and_read_only_recordsets_refuse_the_rest) {
    // Append-only: it can add rows, but moving and editing are refused.
    auto append = db->open_table("item", recordset_type::table, {false, true});
    EXPECT_EQ(kind_of([&] { append.move_first(); }), errc::invalid_operation);
    EXPECT_EQ(kind_of([&] { append.edit(); }), errc::not_updatable);
    append.add_new();
    append.set_field("code", "appended");
    append.update();
    auto read = db->open_table("item", recordset_type::table, {true, false});
    EXPECT_EQ(kind_of([&] { read.add_new(); }), errc::not_updatable);
    EXPECT_EQ(kind_of([&] { read.edit(); }), errc::not_updatable);
    EXPECT_EQ(kind_of([&] { read.delete_current(); }), errc::not_updatable);
    // With no index, the appended row walks last, so the read-only recordset sees it.
    read.move_last();
    EXPECT_EQ(read.field("code").as_text(), "appended");
    auto dynaset = db->open_table("item", recordset_type::dynaset, {false, true});
    dynaset.add_new();
    dynaset.set_field("code", "again");
    dynaset.update();
    // An append-only dynaset refuses find_first as it refuses moving.
    EXPECT_EQ(kind_of([&] { dynaset.find_first("code", "again"); }), errc::invalid_operation);
}

TEST_F(recordset_test, dynaset_finds_edits_adds_and_deletes) {
    auto q = db->query_def("browse_items");
    auto rs = q.open_recordset(recordset_type::dynaset);
    // find_first compares without case and reports a miss through no_match.
    rs.find_first("code", "CHARLIE");
    ASSERT_FALSE(rs.no_match());
    const auto id = rs.field("item_id").as_integer();
    rs.edit();
    rs.set_field("note", "found");
    rs.update();
    // Searching by item_id finds the same row again and shows the edit was stored.
    rs.find_first("item_id", id);
    EXPECT_EQ(rs.field("note").as_text(), "found");
    rs.find_first("code", "nothing");
    EXPECT_TRUE(rs.no_match());
    EXPECT_EQ(rs.field("item_id").as_integer(), id);  // position unchanged
    rs.find_first("code", "alpha");
    // The second match in the dynaset's order is the row stored as "alpha".
    rs.find_next("code", "alpha");
    EXPECT_EQ(rs.field("code").as_text(), "alpha");
    rs.add_new();
    rs.set_field("code", "foxtrot");
    rs.update();
    rs.find_first("code", "foxtrot");
    EXPECT_FALSE(rs.no_match());
    // last_modified gives the counter of the row the dynaset just added.
    EXPECT_EQ(rs.field("item_id").as_integer(), rs.last_modified());
    rs.delete_current();
    auto table = db->open_table("item");
    table.index("i_code");
    // The delete through the dynaset reached the table, while the earlier edit of "charlie"
    // stayed.
    table.seek("=", {"foxtrot"});
    EXPECT_TRUE(table.no_match());
    table.seek("=", {"charlie"});
    EXPECT_EQ(table.field("note").as_text(), "found");
}

// Rows a query keeps are turned into values only when read: every field must
// read as the table recordset reads the same column, whatever SQLite stores
// there, and a dynaset's edit must give back the others unchanged.
TEST_F(recordset_test, query_rows_read_as_the_table_reads_them_whatever_is_stored) {
    // Each row stores values the column does not declare: a number in note, text in flag and
    // level, text and numbers in stamp, and a blob in note.
    const char* const odd_rows[] = {
        "INSERT INTO item (code, note, flag, level, stamp) VALUES ('raw1', 42, 'yes', 'high', 'not a date')",
        "INSERT INTO item (code, note, flag, level, stamp) VALUES ('raw2', '', 2, 3.5, 20261215)",
        "INSERT INTO item (code, note, flag, level, stamp) VALUES ('raw3', NULL, NULL, NULL, '2026-12-15 10:00:00')",
        "INSERT INTO item (code, note, flag, level, stamp) VALUES ('raw4', x'414243', 0.0, 7, 1.5)",
    };
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(f.database.c_str(), &other), SQLITE_OK);
    for (const char* sql : odd_rows) ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(other);

    // The reference reading: the same row found through the table recordset by its code.
    const auto as_table_reads = [&](const std::string& code) {
        auto table = db->open_table("item");
        table.index("i_code");
        table.seek("=", {code});
        std::vector<value> row;
        for (const auto& field : table.fields()) row.push_back(table.field(field.name));
        return row;
    };
    // Reads every field in the recordset's own field order, so two rows compare position by
    // position.
    const auto row_of = [](recordset& rs) {
        std::vector<value> row;
        for (const auto& field : rs.fields()) row.push_back(rs.field(field.name));
        return row;
    };
    auto q = db->query_def("browse_items");
    auto snapshot = q.open_recordset(recordset_type::snapshot);
    // "Alpha" is an ordinary row, checked beside the odd ones.
    for (const std::string code : {"raw1", "raw2", "raw3", "raw4", "Alpha"}) {
        snapshot.find_first("code", code);
        ASSERT_FALSE(snapshot.no_match()) << code;
        EXPECT_EQ(row_of(snapshot), as_table_reads(code)) << code;
    }

    auto dynaset = q.open_recordset(recordset_type::dynaset);
    for (const std::string code : {"raw1", "raw2", "raw4"}) {
        dynaset.find_first("code", code);
        auto expected = row_of(dynaset);
        dynaset.edit();
        dynaset.set_field("note", "changed");
        dynaset.update();
        // Position 2 in the field order is note, the only field the edit changed.
        expected[2] = value("changed");
        EXPECT_EQ(row_of(dynaset), expected) << code;
        // After the edit the other fields still read as the table reads them, so the untouched
        // stored values were written back unchanged.
        EXPECT_EQ(row_of(dynaset), as_table_reads(code)) << code;
    }
}

TEST_F(recordset_test, dynaset_edit_of_a_row_deleted_elsewhere_is_refused) {
    auto rs = db->open_table("item", recordset_type::dynaset);
    // The dynaset is positioned on "delta" before another recordset deletes that row.
    rs.find_first("code", "delta");
    auto other = db->open_table("item");
    other.index("i_code");
    other.seek("=", {"delta"});
    other.delete_current();
    rs.edit();
    rs.set_field("note", "late");
    // The update is refused as record_changed rather than writing nothing without notice.
    EXPECT_EQ(kind_of([&] { rs.update(); }), errc::record_changed);
}

TEST_F(recordset_test, forward_only_reads_once_and_snapshots_do_not_change) {
    auto rs = db->open_sql("SELECT code FROM item WHERE level = :l ORDER BY code", recordset_type::forward_only,
                           {{"l", 1}});
    // The first row is current as soon as the recordset opens. Only "Alpha" and "charlie" have
    // level 1.
    EXPECT_EQ(rs.field("code").as_text(), "Alpha");
    rs.move_next();
    EXPECT_EQ(kind_of([&] { rs.move_previous(); }), errc::invalid_operation);
    EXPECT_EQ(kind_of([&] { rs.move_first(); }), errc::invalid_operation);
    EXPECT_EQ(kind_of([&] { rs.edit(); }), errc::not_updatable);
    rs.move_next();
    EXPECT_TRUE(rs.eof());
    // Moving past eof on a forward-only recordset is an error.
    EXPECT_EQ(kind_of([&] { rs.move_next(); }), errc::no_current_record);
    auto empty = db->open_sql("SELECT code FROM item WHERE level = 9", recordset_type::snapshot);
    // An empty result is at eof and bof at once.
    EXPECT_TRUE(empty.eof());
    EXPECT_TRUE(empty.bof());
    // A dynaset over SQL with no table to write back to is refused.
    EXPECT_EQ(kind_of([&] { db->open_sql("SELECT 1", recordset_type::dynaset); }), errc::invalid_operation);
}

TEST_F(recordset_test, closed_recordsets_and_databases_refuse_calls) {
    auto rs = db->open_table("item");
    rs.close();
    EXPECT_EQ(kind_of([&] { rs.move_next(); }), errc::object_closed);
    auto other = db->open_table("item");
    // Closing the database also closes the recordsets opened from it.
    db->close();
    EXPECT_EQ(kind_of([&] { other.field("code"); }), errc::object_closed);
    EXPECT_EQ(kind_of([&] { db->open_table("item"); }), errc::object_closed);
    // A second close of the database throws nothing.
    EXPECT_NO_THROW(db->close());
}

}  // namespace
}  // namespace trv::jet
