// Opening databases: workgroup binding, shared and exclusive opening seen
// across processes, transactions over the database and the workgroup.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "jet/error.h"
#include "jet_fixture.h"

namespace trv::jet {
namespace {

using test::kind_of;
using test::admin_name;
using test::admin_password;
using test::logon;
using test::user_name;
using test::user_password;

// Every test reaches its files through the fixture's `f` (the workgroup and database paths), and
// makes any extra files under `home.root()`.
class database_test : public test::files_test {};

// Counts rows through program SQL: the single result row carries the count in column "c", read as
// an integer and narrowed to long.
long item_count(database& db) {
    auto rs = db.open_sql("SELECT count(*) AS c FROM item");
    return static_cast<long>(rs.field("c").as_integer());
}

// Adds one row with only "code" set through a table recordset; nothing is written until update(),
// and outside a transaction that call writes on its own.
void add_item(database& db, const char* code) {
    auto rs = db.open_table("item");
    rs.add_new();
    rs.set_field("code", code);
    rs.update();
}

// One workspace transaction spans both files, so row writes and account changes are rolled back as
// a unit.
TEST_F(database_test, rollback_undoes_rows_and_accounts_together) {
    auto ws = logon(f.workgroup, admin_name, admin_password);
    auto db = ws->open_database(f.database);
    ws->begin_trans();
    add_item(*db, "A1");
    ws->create_user("carl", "CARLPID00001", "c-pw");
    ws->add_to_group("carl", "Users");
    ws->remove_from_group(user_name, "Operators");
    EXPECT_EQ(item_count(*db), 1);
    // After the rollback the depth must be 0: carl is gone, only the fixture's two accounts
    // remain, and ann is back in Operators.
    ws->rollback();
    EXPECT_EQ(ws->transaction_depth(), 0);
    EXPECT_EQ(item_count(*db), 0);
    EXPECT_EQ(ws->users(), (std::vector<std::string>{"Boss", "ann"}));
    EXPECT_EQ(ws->groups_of_user(user_name), (std::vector<std::string>{"Users", "Operators"}));
    ws->close();
    // Seen from a fresh logon too: nothing reached either file.
    EXPECT_EQ(kind_of([&] { logon(f.workgroup, "carl", "c-pw"); }), errc::logon_failed);
    auto again = logon(f.workgroup, admin_name, admin_password);
    EXPECT_EQ(item_count(*again->open_database(f.database)), 0);
}

// The outer commit keeps A1 and carl. The inner level's rollback drops only A2, so the final count
// is 1.
TEST_F(database_test, commit_keeps_rows_and_accounts_together) {
    auto ws = logon(f.workgroup, admin_name, admin_password);
    auto db = ws->open_database(f.database);
    ws->begin_trans();
    add_item(*db, "A1");
    ws->begin_trans();  // a nested level rolled back alone
    add_item(*db, "A2");
    ws->rollback();
    ws->create_user("carl", "CARLPID00001", "c-pw");
    ws->commit_trans();
    // No level is left open after the commit, so a second commit is refused with no_transaction
    // rather than ignored.
    EXPECT_EQ(kind_of([&] { ws->commit_trans(); }), errc::no_transaction);
    ws->close();
    EXPECT_NO_THROW(logon(f.workgroup, "carl", "c-pw"));
    auto again = logon(f.workgroup, admin_name, admin_password);
    EXPECT_EQ(item_count(*again->open_database(f.database)), 1);
}

TEST_F(database_test, transaction_guard_rolls_back_unless_committed) {
    auto ws = logon(f.workgroup, admin_name, admin_password);
    auto db = ws->open_database(f.database);
    try {
        transaction t(*ws);
        add_item(*db, "A1");
        ws->create_user("carl", "CARLPID00001", "c-pw");
        // The guard is destroyed while the exception unwinds, and it rolls back both the row and
        // the new account.
        throw std::runtime_error("a step failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ws->transaction_depth(), 0);
    EXPECT_EQ(item_count(*db), 0);
    EXPECT_EQ(ws->users(), (std::vector<std::string>{"Boss", "ann"}));
    {
        transaction outer(*ws);
        add_item(*db, "A2");
        {
            transaction inner(*ws);  // left without commit: only this level goes
            add_item(*db, "A3");
        }
        // The inner guard's destructor closed only its own level, so one level is still open and
        // A2 survives while A3 does not.
        EXPECT_EQ(ws->transaction_depth(), 1);
        outer.commit();
        // Committing a guard whose level is already committed is refused with no_transaction.
        EXPECT_EQ(kind_of([&] { outer.commit(); }), errc::no_transaction);
    }
    EXPECT_EQ(ws->transaction_depth(), 0);
    EXPECT_EQ(item_count(*db), 1);
}

TEST_F(database_test, transaction_guard_outlives_a_closed_workspace_quietly) {
    auto ws = logon(f.workgroup, admin_name, admin_password);
    auto db = ws->open_database(f.database);
    {
        transaction t(*ws);
        add_item(*db, "A1");
        ws->close();  // rolls back; the guard's destructor then has nothing to do
    }
    auto again = logon(f.workgroup, admin_name, admin_password);
    EXPECT_EQ(item_count(*again->open_database(f.database)), 0);
}

TEST_F(database_test, closing_with_an_open_transaction_rolls_back) {
    auto ws = logon(f.workgroup, admin_name, admin_password);
    auto db = ws->open_database(f.database);
    ws->begin_trans();
    add_item(*db, "A1");
    ws->close();
    // Closing the workspace also closes the database it opened, so the recordset call fails with
    // object_closed. A fresh logon then sees no row.
    EXPECT_EQ(kind_of([&] { item_count(*db); }), errc::object_closed);
    auto again = logon(f.workgroup, admin_name, admin_password);
    EXPECT_EQ(item_count(*again->open_database(f.database)), 0);
}

TEST_F(database_test, program_sql_reads_the_database_rows_only) {
    const char* refused[] = {
        "INSERT INTO item (code) VALUES ('X1') RETURNING item_id",
        "UPDATE item SET code = 'X2' RETURNING code",
        "DELETE FROM item RETURNING code",
        ("INSERT INTO wg.memberships (group_id, user_id) SELECT g.account_id, u.account_id FROM wg.accounts g,"
         " wg.accounts u WHERE g.name = 'Admins' AND u.name = 'ann' RETURNING group_id"),
        "DELETE FROM wg.memberships RETURNING user_id",
        "SELECT name, password_hash FROM accounts",
        "SELECT * FROM wg.accounts",
        "SELECT count(*) AS n FROM wg.memberships",
        "SELECT sql FROM wg.sqlite_master",
        "SELECT name FROM pragma_table_info('accounts', 'wg')",
        "PRAGMA wg.table_info(accounts)",
        "SELECT (SELECT password_hash FROM accounts LIMIT 1) AS h FROM item",
    };
    // Exactly one row exists before the loop, so a count of 1 afterwards shows that no refused
    // write slipped through.
    add_item(*logon(f.workgroup, admin_name, admin_password)->open_database(f.database), "A1");
    for (const char* who : {user_name, admin_name}) {
        auto ws = logon(f.workgroup, who, who == user_name ? user_password : admin_password);
        auto db = ws->open_database(f.database);
        for (const char* sql : refused) {
            SCOPED_TRACE(std::string(who) + ": " + sql);
            EXPECT_NE(kind_of([&] { db->open_sql(sql); }), errc{});
        }
        EXPECT_EQ(item_count(*db), 1);
        EXPECT_EQ(db->open_sql("SELECT code FROM item").field("code"), value("A1"));
        ws->close();
    }
    // The memberships are unchanged, which shows that neither the refused INSERT nor the refused
    // DELETE on wg.memberships took effect.
    auto ws = logon(f.workgroup, admin_name, admin_password);
    EXPECT_EQ(ws->users_of_group("Admins"), std::vector<std::string>{admin_name});
    EXPECT_EQ(ws->users_of_group("Users"), (std::vector<std::string>{admin_name, user_name}));
    // The account calls themselves still work on the open database.
    auto db = ws->open_database(f.database);
    EXPECT_EQ(ws->groups_of_user(user_name), (std::vector<std::string>{"Users", "Operators"}));
    ws->remove_from_group(user_name, "Operators");
    EXPECT_EQ(ws->groups_of_user(user_name), std::vector<std::string>{"Users"});
}

TEST_F(database_test, database_of_another_workgroup_is_refused_as_a_failed_logon) {
    const auto other = home.root() / "other.mdw";
    // A second workgroup with the same administrator name and password. The database stays bound
    // to the fixture's workgroup, so equal names and passwords are not enough. A byte copy of the
    // right file passes.
    create_workgroup(other, {admin_name, "ADMINPID0001", {}, hash_cost::minimum()}, admin_password);
    auto ws = logon(other, admin_name, admin_password);  // same name and password, other file
    EXPECT_EQ(kind_of([&] { ws->open_database(f.database); }), errc::logon_failed);
    // A copy of our own workgroup file is still our workgroup.
    const auto copy = home.root() / "copy.mdw";
    std::filesystem::copy_file(f.workgroup, copy);
    EXPECT_NO_THROW(logon(copy, user_name, user_password)->open_database(f.database));
}

TEST_F(database_test, unbound_database_is_bound_by_the_first_administrator_only) {
    const auto fresh = home.root() / "fresh.mdb";
    create_database(fresh, "jet-test");
    auto ann = logon(f.workgroup, user_name, user_password);
    // A plain user cannot open a database that no workgroup has bound yet. The administrator's
    // open at the next step binds it, and after that the user's open succeeds.
    EXPECT_EQ(kind_of([&] { ann->open_database(fresh); }), errc::logon_failed);
    logon(f.workgroup, admin_name, admin_password)->open_database(fresh);
    EXPECT_NO_THROW(ann->open_database(fresh));
}

TEST_F(database_test, missing_or_foreign_files_are_refused_and_never_created) {
    auto ws = logon(f.workgroup, admin_name, admin_password);
    const auto missing = home.root() / "missing.mdb";
    // A missing path must not be created by the attempt. Junk content and the workgroup file
    // itself are both refused as not_our_file, not as I/O errors.
    EXPECT_EQ(kind_of([&] { ws->open_database(missing); }), errc::no_such_file);
    EXPECT_FALSE(std::filesystem::exists(missing));
    const auto junk = home.root() / "junk.mdb";
    std::ofstream(junk) << "not a database, only words that fill more than a header would";
    EXPECT_EQ(kind_of([&] { ws->open_database(junk); }), errc::not_our_file);
    EXPECT_EQ(kind_of([&] { ws->open_database(f.workgroup); }), errc::not_our_file);
    EXPECT_NO_THROW(ws->open_database(f.database));
}

// Changes a file behind the engine's back, as another program could.
std::string run_raw(const std::filesystem::path& path, const char* sql) {
    // Returns the first column of the last row the callback saw, or empty when there are no rows
    // or the value is NULL. Results of the open and exec calls are not checked.
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    std::string result;
    sqlite3_exec(
        raw, sql,
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            return 0;
        },
        &result, nullptr);
    sqlite3_close(raw);
    return result;
}

TEST_F(database_test, files_with_our_marks_but_missing_tables_are_refused_at_open) {
    struct damage { const char* what; bool workgroup; const char* sql; };
    const damage cases[] = {
        {"a table", false, "DROP TABLE item"},
        {"an index", false, "DROP INDEX item__i_code"},
        {"a column", false, "ALTER TABLE item DROP COLUMN note"},
        {"the accounts", true, "DROP TABLE accounts"},
        {"the memberships", true, "DROP TABLE memberships"},
        {"a hash column", true, "ALTER TABLE accounts DROP COLUMN password_hash"},
    };
    int n = 0;
    for (const auto& d : cases) {
        SCOPED_TRACE(d.what);
        // Each case damages its own numbered copy, so damage from an earlier case never carries
        // into a later one.
        const auto copy = home.root() / ("damaged" + std::to_string(++n));
        std::filesystem::copy_file(d.workgroup ? f.workgroup : f.database, copy);
        run_raw(copy, d.sql);
        // A damaged workgroup must be refused both at logon and by reset_password. Either path
        // would otherwise write to a file without its account tables.
        if (d.workgroup) {
            EXPECT_EQ(kind_of([&] { logon(copy, admin_name, admin_password); }), errc::not_our_file);
            EXPECT_EQ(kind_of([&] { reset_password(copy, admin_name, "new-pw"); }), errc::not_our_file);
        } else {
            auto ws = logon(f.workgroup, admin_name, admin_password);
            EXPECT_EQ(kind_of([&] { ws->open_database(copy); }), errc::not_our_file);
        }
    }
}

TEST_F(database_test, files_in_write_ahead_log_mode_are_set_back_or_refused) {
    run_raw(f.database, "PRAGMA journal_mode = WAL");
    run_raw(f.workgroup, "PRAGMA journal_mode = WAL");
    {
        auto ann = logon(f.workgroup, user_name, user_password);
        try {
            // The options here mean not exclusive and read-only, matching the read-only test
            // below. Such an open cannot switch the journal mode back, so it must fail with
            // io_error and a message naming write-ahead-log.
            ann->open_database(f.database, {false, true});
            ADD_FAILURE() << "a read-only open of a WAL file";
        } catch (const jet_error& e) {
            EXPECT_EQ(e.kind(), errc::io_error);
            EXPECT_NE(std::string(e.what()).find("write-ahead-log"), std::string::npos) << e.what();
        }
    }
    auto ws = logon(f.workgroup, admin_name, admin_password);
    auto db = ws->open_database(f.database);
    add_item(*db, "A1");
    ws->close();
    // A writable open and close must leave both files back in the "delete" journal mode, with the
    // row kept.
    EXPECT_EQ(run_raw(f.database, "PRAGMA journal_mode"), "delete");
    EXPECT_EQ(run_raw(f.workgroup, "PRAGMA journal_mode"), "delete");
    EXPECT_EQ(item_count(*logon(f.workgroup, user_name, user_password)->open_database(f.database)), 1);
}

TEST_F(database_test, workgroup_removed_after_logon_is_not_recreated_on_open) {
    auto ws = logon(f.workgroup, admin_name, admin_password);
    std::filesystem::rename(f.workgroup, home.root() / "moved.mdw");
    // The open must fail after the workgroup is moved, and the old path must still not exist
    // afterwards, so the failure did not create an empty workgroup there.
    EXPECT_NE(kind_of([&] { ws->open_database(f.database); }), errc{});
    EXPECT_FALSE(std::filesystem::exists(f.workgroup));
}

// A second console in a child process: opens the database as told, reports
// whether that worked through a pipe, then holds it until told to end.
class console_process {
public:
    // Two pipes: the child reports 'y' or 'n' on up, then blocks reading down until the parent
    // closes it. Holding `db` keeps the database open for that whole time.
    console_process(const test::files& f, bool exclusive) {
        int up[2], down[2];
        if (pipe(up) != 0 || pipe(down) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            close(up[0]);
            close(down[1]);
            // The report starts as 'n', so any throw from the logon or the open reaches the parent
            // as a failure.
            char result = 'n';
            std::shared_ptr<database> db;
            try {
                auto ws = logon(f.workgroup, user_name, user_password);
                db = ws->open_database(f.database, {exclusive, false});
                result = 'y';
                char go;
                if (write(up[1], &result, 1) != 1) _exit(2);
                if (read(down[0], &go, 1) < 0) _exit(2);  // returns 0 at the parent's close
                ws->close();
                _exit(0);
            } catch (...) {
                if (write(up[1], &result, 1) != 1) _exit(2);
                _exit(1);
            }
        }
        close(up[1]);
        close(down[0]);
        from_ = up[0];
        to_ = down[1];
        char c = 0;
        // This blocks until the child reports. If the child ends without writing, read returns 0
        // and the open counts as failed.
        opened_ = read(from_, &c, 1) == 1 && c == 'y';
    }
    ~console_process() {
        // Closing to_ first unblocks the child's read; waitpid then waits for it to close its
        // workspace and exit. Only after that can the next step assume the database is free.
        close(to_);  // the child ends when it sees the pipe close
        close(from_);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    bool opened() const { return opened_; }

private:
    pid_t pid_ = -1;
    int from_ = -1, to_ = -1;
    bool opened_ = false;
};

TEST_F(database_test, shared_and_exclusive_opening_across_processes) {
    struct row { bool other_exclusive; bool mine_exclusive; bool mine_opens; };
    // Only shared beside shared may open; any exclusive side makes the other open fail with
    // file_in_use. Each row's child is reaped at the end of its iteration, so rows never overlap.
    const row rows[] = {
        {false, false, true},
        {false, true, false},
        {true, false, false},
        {true, true, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string("other ") + (r.other_exclusive ? "exclusive" : "shared") + ", mine " +
                     (r.mine_exclusive ? "exclusive" : "shared"));
        console_process other(f, r.other_exclusive);
        ASSERT_TRUE(other.opened());
        auto ws = logon(f.workgroup, admin_name, admin_password);
        const errc got = kind_of([&] { ws->open_database(f.database, {r.mine_exclusive, false}); });
        EXPECT_EQ(got, r.mine_opens ? errc{} : errc::file_in_use);
    }
    // Once the other console has gone, exclusive works.
    auto ws = logon(f.workgroup, admin_name, admin_password);
    EXPECT_TRUE(ws->open_database(f.database, {true, false})->exclusive());
}

TEST_F(database_test, closing_the_database_releases_the_exclusive_hold) {
    auto ws = logon(f.workgroup, admin_name, admin_password);
    auto db = ws->open_database(f.database, {true, false});
    {
        // This child is reaped when the block ends, before db->close(), so its refused open shows
        // the exclusive hold still in force.
        console_process other(f, false);
        EXPECT_FALSE(other.opened());
    }
    db->close();
    console_process other(f, false);
    EXPECT_TRUE(other.opened());
}

TEST_F(database_test, read_only_opening_reads_and_refuses_writes) {
    {
        auto ws = logon(f.workgroup, admin_name, admin_password);
        add_item(*ws->open_database(f.database), "A1");
    }
    auto ws = logon(f.workgroup, user_name, user_password);
    auto db = ws->open_database(f.database, {false, true});
    EXPECT_EQ(item_count(*db), 1);
    // Both the recordset write and the stored action query must be refused with not_updatable on a
    // read-only open.
    EXPECT_EQ(kind_of([&] { add_item(*db, "A2"); }), errc::not_updatable);
    auto q = db->query_def("set_flag");
    q.set_parameter("c", "A1");
    q.set_parameter("f", true);
    EXPECT_EQ(kind_of([&] { q.execute(); }), errc::not_updatable);
}

TEST_F(database_test, database_outlives_the_callers_last_hold_on_its_workspace) {
    auto ws = logon(f.workgroup, admin_name, admin_password);
    std::weak_ptr<workspace> seen = ws;
    auto db = ws->open_database(f.database);
    // This drops the caller's only shared pointer. The database still works and the weak pointer
    // has not expired, so the database holds the workspace alive.
    ws.reset();
    add_item(*db, "A1");
    EXPECT_EQ(item_count(*db), 1);
    ASSERT_FALSE(seen.expired());
    // Closing the workspace reached through the weak pointer also closes the database that kept it
    // alive.
    seen.lock()->close();
    EXPECT_FALSE(db->is_open());
}

TEST_F(database_test, a_workspace_opens_one_database_at_a_time) {
    auto ws = logon(f.workgroup, admin_name, admin_password);
    auto db = ws->open_database(f.database);
    // A second open is refused as invalid_operation even for the same file; only after the first
    // database is closed does opening again succeed.
    EXPECT_EQ(kind_of([&] { ws->open_database(f.database); }), errc::invalid_operation);
    db->close();
    EXPECT_NO_THROW(ws->open_database(f.database));
}

}  // namespace
}  // namespace trv::jet
