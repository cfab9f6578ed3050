// Several consoles on one database and workgroup at the same moment, each a
// process of its own: row writes and logons lose nothing to another's lock,
// and account rules hold when two administrators act at once.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "jet/error.h"
#include "jet_fixture.h"

namespace trv::jet {
namespace {

using test::admin_name;
using test::admin_password;
using test::kind_of;
using test::logon;
using test::user_name;
using test::user_password;

// Runs `work` in `count` child processes released at the same moment; the
// result is each child's exit status (its own report, 0 to 125).
std::vector<int> run_together(int count, const std::function<int(int index)>& work) {
    int gate[2];
    if (pipe(gate) != 0) throw std::runtime_error("pipe");
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("fork");
        if (pid == 0) {
            close(gate[1]);
            char c;
            if (read(gate[0], &c, 1) < 0) _exit(126);  // returns 0 when the parent opens the gate
            int result = 125;
            try {
                result = std::clamp(work(i), 0, 125);
            } catch (...) {
            }
            _exit(result);
        }
        children.push_back(pid);
    }
    close(gate[0]);
    close(gate[1]);
    std::vector<int> results;
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        results.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
    }
    return results;
}

long item_count(database& db) {
    auto rs = db.open_sql("SELECT count(*) AS c FROM item");
    return static_cast<long>(rs.field("c").as_integer());
}

void add_item(database& db, const std::string& code) {
    auto rs = db.open_table("item");
    rs.add_new();
    rs.set_field("code", code);
    rs.update();
}

class concurrency_test : public test::files_test {};

TEST_F(concurrency_test, a_row_transaction_leaves_the_workgroup_to_other_consoles) {
    auto writer = logon(f.workgroup, user_name, user_password);
    auto db = writer->open_database(f.database);
    transaction t(*writer);
    add_item(*db, "A1");
    // Meanwhile another console logs on and changes an account at once.
    auto admin = logon(f.workgroup, admin_name, admin_password);
    EXPECT_NO_THROW(admin->open_database(f.database));
    EXPECT_NO_THROW(admin->create_user("carl", "CARLPID00001", "c-pw"));
    t.commit();
    EXPECT_EQ(item_count(*db), 1);
}

// Whether another program could start writing `file` at once (no waiting).
bool writable_now(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    const bool free = sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    return free;
}

TEST_F(concurrency_test, a_transaction_locks_the_database_at_once_and_the_workgroup_only_for_accounts) {
    auto ws = logon(f.workgroup, admin_name, admin_password);
    auto db = ws->open_database(f.database);
    transaction t(*ws);
    // Taken at the start, so no later read has to become a write while
    // another console writes.
    EXPECT_FALSE(writable_now(f.database));
    EXPECT_TRUE(writable_now(f.workgroup));
    ws->create_group("Crew", "CREWPID00001");
    EXPECT_FALSE(writable_now(f.workgroup));
    t.commit();
    EXPECT_TRUE(writable_now(f.database));
    EXPECT_TRUE(writable_now(f.workgroup));
}

// A clock that moves only while a waiting call pauses, so that waiting for
// a lock costs the test no real time.
struct virtual_clock {
    std::chrono::microseconds now{0};
    // Another console's move part way through a wait, made once when the
    // clock reaches `move_at`.
    std::function<void()> move;
    std::chrono::microseconds move_at{0};

    wait_clock waits() {
        return {[this] { return std::chrono::duration_cast<std::chrono::milliseconds>(now); },
                [this](std::chrono::microseconds pause) {
                    now += pause;
                    if (move && now >= move_at) std::exchange(move, nullptr)();
                }};
    }
};

// Another program's transaction on a file, holding its lock until released:
// "BEGIN IMMEDIATE" holds the write lock, "BEGIN; SELECT ..." a read lock.
class held_lock {
public:
    held_lock(const std::filesystem::path& file, const char* sql) {
        sqlite3_open_v2(file.c_str(), &raw_, SQLITE_OPEN_READWRITE, nullptr);
        hold(sql);
    }
    ~held_lock() { sqlite3_close(raw_); }
    void hold(const char* sql) {
        EXPECT_EQ(sqlite3_exec(raw_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw_);
    }
    void release() { sqlite3_exec(raw_, "ROLLBACK", nullptr, nullptr, nullptr); }

private:
    sqlite3* raw_ = nullptr;
};

TEST_F(concurrency_test, a_call_waiting_for_a_held_lock_gives_up_within_the_busy_time_out_and_works_after) {
    using namespace std::chrono_literals;
    virtual_clock clock;
    engine e;
    e.system_db(f.workgroup);
    e.set_wait_clock(clock.waits());
    auto ws = e.create_workspace("WS", user_name, user_password);
    auto db = ws->open_database(f.database);
    add_item(*db, "A1");
    const auto set_flag = [&] {
        auto q = db->query_def("set_flag");  // a stored action query, kept prepared
        q.set_parameter("c", value("A1"));
        q.set_parameter("f", value(true));
        q.execute();
    };
    const auto edit_item = [&] {
        auto rs = db->open_table("item");
        rs.edit();
        rs.set_field("note", value("edited"));
        rs.update();
    };
    const auto written_in_a_transaction = [&] {
        transaction t(*ws);
        add_item(*db, "T1");
        t.commit();
    };
    const char* const write_lock = "BEGIN IMMEDIATE";
    const char* const read_lock = "BEGIN; SELECT count(*) FROM item";
    struct held_call {
        const char* what;
        std::filesystem::path file;
        const char* lock;
        std::function<void()> call;
        // What the other console holds instead from 4 s into the wait on.
        const char* later_lock = nullptr;
    };
    const held_call calls[] = {
        {"kept action query", f.database, write_lock, set_flag},
        {"add_new and update outside a transaction", f.database, write_lock, [&] { add_item(*db, "B1"); }},
        {"edit and update outside a transaction", f.database, write_lock, edit_item},
        {"begin_trans", f.database, write_lock, [&] { transaction t(*ws); }},
        {"commit while another console reads", f.database, read_lock, written_in_a_transaction},
        // The lock is got at 4 s, then the commit waits for the reader.
        {"account change while another console writes, then reads the workgroup", f.workgroup, write_lock,
         [&] { ws->new_password(user_name, user_password, user_password); }, "BEGIN; SELECT count(*) FROM accounts"},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.what);
        held_lock other(c.file, c.lock);
        const auto before = clock.now;
        if (c.later_lock) {
            clock.move_at = before + 4s;
            clock.move = [&] {
                other.release();
                other.hold(c.later_lock);
            };
        }
        try {
            c.call();
            ADD_FAILURE() << "not refused";
        } catch (const jet_error& err) {
            EXPECT_EQ(err.kind(), errc::busy);
            EXPECT_STREQ(err.what(), "The data is locked by another console; try again.");
        }
        clock.move = nullptr;
        const auto waited = clock.now - before;
        EXPECT_GT(waited, 4990ms) << "the busy time-out is waited for";  // the clock reads whole ms
        EXPECT_LT(waited, 5100ms) << "every try of one call shares one deadline";
        EXPECT_EQ(ws->transaction_depth(), 0);
        other.release();
        EXPECT_NO_THROW(c.call());
    }
    EXPECT_EQ(item_count(*db), 3);  // A1, B1, T1
}

// Each child: a console that logs on, writes `transactions` rows in short
// transactions and logs on again now and then; reports its refused calls.
int write_rows(const test::files& f, int index, int transactions) {
    int refused = 0;
    auto ws = logon(f.workgroup, user_name, user_password);
    auto db = ws->open_database(f.database);
    for (int i = 0; i < transactions; ++i) {
        try {
            transaction t(*ws);
            add_item(*db, std::to_string(index) + "-" + std::to_string(i));
            t.commit();
            if (i % 20 == 0) logon(f.workgroup, admin_name, admin_password)->close();
        } catch (const jet_error&) {
            ++refused;
        }
    }
    ws->close();
    return refused;
}

TEST_F(concurrency_test, four_consoles_writing_at_once_lose_no_row) {
    constexpr int consoles = 4;
    constexpr int transactions = 300;
    const auto refused = run_together(consoles, [&](int i) { return write_rows(f, i, transactions); });
    EXPECT_EQ(refused, std::vector<int>(consoles, 0));
    auto ws = logon(f.workgroup, admin_name, admin_password);
    EXPECT_EQ(item_count(*ws->open_database(f.database)), consoles * transactions);
}

// Two administrators remove each other from "Admins" at the same moment,
// round after round: exactly one of them must be refused each time.
TEST_F(concurrency_test, two_administrators_cannot_both_leave_admins) {
    {
        auto ws = logon(f.workgroup, admin_name, admin_password);
        ws->add_to_group(user_name, "Admins");
    }
    const std::string names[] = {admin_name, user_name};
    const std::string passwords[] = {admin_password, user_password};
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto results = run_together(2, [&](int i) {
            auto ws = logon(f.workgroup, names[i], passwords[i]);
            const errc got = kind_of([&] { ws->remove_from_group(names[1 - i], "Admins"); });
            return got == errc{} ? 0 : got == errc::last_admin || got == errc::no_permission ? 1 : 2;
        });
        ASSERT_EQ(results[0] + results[1], 1) << results[0] << " " << results[1];
        const int stayed = results[0] == 0 ? 0 : 1;
        auto survivor = logon(f.workgroup, names[stayed], passwords[stayed]);
        ASSERT_EQ(survivor->users_of_group("Admins"), std::vector<std::string>{names[stayed]});
        survivor->add_to_group(names[1 - stayed], "Admins");
    }
}

}  // namespace
}  // namespace trv::jet
