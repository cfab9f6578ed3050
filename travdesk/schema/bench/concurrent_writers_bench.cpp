// Several consoles logging traffic into one database at once: 1, 2 and 4
// processes, each logged on and appending 5,000 event rows in short
// transactions, with a logon now and then. Prints rows/s and how many calls
// another console's lock refused (which must be 0).
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "console_db/schema.h"
#include "jet/database.h"
#include "jet/engine.h"
#include "jet/error.h"

namespace {

using namespace trv;
using clock_type = std::chrono::steady_clock;

// After the run the event table should hold writers times 5000 rows, and the printed count shows
// any shortfall.
constexpr int rows_per_writer = 5000;
// A logon happens at i = 0, 250, 500 and so on, that is 20 logons for each writer.
constexpr int logon_every = 250;
// Shared by the admin and every console user, so the writers can log on without a per-user
// password.
const char* const password = "bench";

struct files {
    std::filesystem::path workgroup, database;
};

// What one writer saw: calls refused as busy, and any other failures.
struct tally {
    int busy = 0;
    int other = 0;
};

// Creates the workgroup and a database bound to it, then adds users console0 up to
// console(writers-1) to Users so that each child logs on as its own user.
files make_files(const std::filesystem::path& dir, int writers) {
    files f{dir / "bench.mdw", dir / "bench.mdb"};
    jet::workgroup_setup setup;
    setup.admin_name = "Admin";
    setup.admin_pid = "benchadmin";
    // The minimum hash cost keeps the repeated logons cheap.
    setup.cost = jet::hash_cost::minimum();
    jet::create_workgroup(f.workgroup, setup, password);
    jet::create_database(f.database, console_db::schema_name);
    jet::engine engine;
    engine.system_db(f.workgroup);
    auto ws = engine.create_workspace("WSbench", "Admin", password);
    ws->open_database(f.database)->close();  // binds it to the workgroup
    for (int i = 0; i < writers; ++i) {
        const std::string name = "console" + std::to_string(i);
        ws->create_user(name, "benchpid" + std::to_string(i), password);
        ws->add_to_group(name, "Users");
    }
    ws->close();
    return f;
}

// Busy errors are the lock refusals the bench reports, and any other engine error is counted
// apart.
void count(tally& t, const jet::jet_error& e) {
    if (e.kind() == jet::errc::busy) ++t.busy;
    else ++t.other;
}

// Runs in a child process with its own engine, logged on as console<index>. A failed logon or open
// is counted once and the writer adds no rows.
tally write_events(const files& f, int index) {
    tally t;
    jet::engine engine;
    engine.system_db(f.workgroup);
    const std::string user = "console" + std::to_string(index);
    std::shared_ptr<jet::workspace> ws;
    std::shared_ptr<jet::database> db;
    try {
        ws = engine.create_workspace("WSbench", user, password);
        db = ws->open_database(f.database);
    } catch (const jet::jet_error& e) {
        count(t, e);
        return t;
    }
    for (int i = 0; i < rows_per_writer; ++i) {
        try {
            // One short transaction per row keeps each lock brief. A failing row is counted and
            // skipped, so the final count can fall short of 5,000.
            jet::transaction tr(*ws);
            auto event = db->open_table("event", jet::recordset_type::table, {false, true});
            event.add_new();
            // Every writer uses the same one-second steps from one start, so their time stamps
            // coincide row for row.
            event.set_field("time_stamp", jet::date_time{2026, 12, 1, 0, 0, 0}.plus_seconds(i));
            event.set_field("event_type", 1 + i % 3);
            event.set_field("desc", "message " + std::to_string(i) + " of console " + user);
            event.set_field("from_address", user);
            event.set_field("to_address", "/0010001");
            event.update();
            tr.commit();
            if (i % logon_every == 0) engine.create_workspace("WSlogon", user, password)->close();
        } catch (const jet::jet_error& e) {
            count(t, e);
        }
    }
    ws->close();
    return t;
}

// Counts the rows as the admin, in a fresh engine, once every child has exited.
long event_rows(const files& f) {
    jet::engine engine;
    engine.system_db(f.workgroup);
    auto ws = engine.create_workspace("WSbench", "Admin", password);
    auto rs = ws->open_database(f.database)->open_sql("SELECT count(*) AS n FROM event");
    return static_cast<long>(rs.field("n").as_integer());
}

// Runs `writers` processes released together; returns the summed tallies.
tally run_writers(const files& f, int writers, double& seconds) {
    // Every child blocks reading gate until the parent closes its write end, which releases them
    // all at once with end of file. report carries each child's tally back as raw bytes.
    int gate[2], report[2];
    if (pipe(gate) != 0 || pipe(report) != 0) throw std::runtime_error("pipe");
    std::vector<pid_t> children;
    for (int i = 0; i < writers; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            close(gate[1]);
            close(report[0]);
            char c;
            // End of file returns 0 and releases the writer, and only a read error ends the child.
            if (read(gate[0], &c, 1) < 0) _exit(2);
            const tally t = write_events(f, i);
            // A tally of two ints is far below PIPE_BUF, so each report is written in one piece
            // and reports from several children never interleave.
            const bool sent = write(report[1], &t, sizeof t) == static_cast<ssize_t>(sizeof t);
            // _exit keeps the child from running exit handlers or flushing stdio buffers copied
            // from the parent.
            _exit(sent ? 0 : 1);
        }
        children.push_back(pid);
    }
    close(gate[0]);
    // Without closing its own report write end, the parent would wait forever on a child that died
    // without reporting, instead of getting a short read.
    close(report[1]);
    // The clock starts just before the release, so the time spent forking is not counted.
    const auto start = clock_type::now();
    close(gate[1]);
    tally sum;
    for (int i = 0; i < writers; ++i) {
        tally t;
        // A child that sent no full tally counts as one other error.
        if (read(report[0], &t, sizeof t) != static_cast<ssize_t>(sizeof t)) {
            ++sum.other;
            continue;
        }
        sum.busy += t.busy;
        sum.other += t.other;
    }
    for (pid_t pid : children) waitpid(pid, nullptr, 0);
    seconds = std::chrono::duration<double>(clock_type::now() - start).count();
    close(report[0]);
    return sum;
}

}  // namespace

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "trv-bench-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, hence the writable buffer.
    if (!mkdtemp(pattern.data())) return 1;
    const std::filesystem::path root = pattern;
    int status = 0;
    try {
        console_db::register_schema();
        std::printf("writers, each %d event rows in short transactions (a logon every %d):\n",
                    rows_per_writer, logon_every);
        for (int writers : {1, 2, 4}) {
            // Each writer count gets its own directory and a fresh database, so the runs do not
            // add up.
            const auto dir = root / std::to_string(writers);
            std::filesystem::create_directory(dir);
            const files f = make_files(dir, writers);
            double seconds = 0;
            const tally t = run_writers(f, writers, seconds);
            const long rows = event_rows(f);
            std::printf("  %d: %ld of %d rows in %.2f s, %.0f rows/s, busy errors %d, other errors %d\n", writers,
                        rows, writers * rows_per_writer, seconds, static_cast<double>(rows) / seconds, t.busy,
                        t.other);
            std::fflush(stdout);  // each figure as it comes: the whole run takes minutes
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench failed: %s\n", e.what());
        status = 1;
    }
    std::error_code ec;
    // The error_code form keeps a failed cleanup from turning a finished run into an exception.
    std::filesystem::remove_all(root, ec);
    return status;
}
