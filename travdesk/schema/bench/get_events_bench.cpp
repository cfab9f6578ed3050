// One million logged events: how fast the engine appends them, and how long
// a 30-minute window takes through get_events, beside the same SQL on bare SQLite,
// the two taken in turn.
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console_db/schema.h"
#include "jet/database.h"
#include "jet/engine.h"

namespace {

using namespace trv;
using clock_type = std::chrono::steady_clock;

constexpr int rows = 1'000'000;
constexpr int runs = 50;
const jet::date_time start{2026, 12, 1, 0, 0, 0};
// The clock is later fixed at end, so the 30-minute window covers the last 1800 rows, from i =
// 998200 to 999999.
const jet::date_time end = start.plus_seconds(rows);  // one event a second

double seconds_since(clock_type::time_point t) {
    return std::chrono::duration<double>(clock_type::now() - t).count();
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    // With 50 runs this takes the upper of the two middle times, times[25].
    return times[times.size() / 2];
}

// Median times in milliseconds of `runs` calls of each, taken in turn, so
// that a load coming and going weighs on both alike; `rows_read` counts the last.
std::pair<double, double> median_ms(const std::function<long()>& first, long& first_rows,
                                    const std::function<long()>& second, long& second_rows) {
    // The two series are kept apart, and each call is timed on its own.
    std::vector<double> first_times, second_times;
    for (int i = 0; i < runs; ++i) {
        auto t = clock_type::now();
        first_rows = first();
        first_times.push_back(seconds_since(t) * 1000.0);
        t = clock_type::now();
        second_rows = second();
        second_times.push_back(seconds_since(t) * 1000.0);
    }
    return {median(first_times), median(second_times)};
}

long engine_window(jet::database& db) {
    auto q = db.query_def("get_events");
    q.set_parameter("MyAdr", "/0010001");
    q.set_parameter("MyCallsign", "ALPHA");
    q.set_parameter("TimeUnit", "n");
    q.set_parameter("TimeVal", 30);
    // A forward-only recordset, with Desc read on each row, so fetching the text counts as it does
    // for column 5 on the SQLite side.
    auto rs = q.open_recordset(jet::recordset_type::forward_only);
    long n = 0;
    for (; !rs.eof(); rs.move_next()) {
        rs.field("Desc");
        ++n;
    }
    return n;
}

long sqlite_window(sqlite3* raw) {
    sqlite3_stmt* stmt = nullptr;
    // Prepared on every call, so the parse cost is part of each timing; column 5 of this query is
    // Desc.
    sqlite3_prepare_v2(raw, console_db::schema().query("get_events")->sql.c_str(), -1, &stmt, nullptr);
    // SQLITE_STATIC is enough because the bound texts are string literals.
    sqlite3_bind_text(stmt, sqlite3_bind_parameter_index(stmt, ":MyAdr"), "/0010001", -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, sqlite3_bind_parameter_index(stmt, ":MyCallsign"), "ALPHA", -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, sqlite3_bind_parameter_index(stmt, ":TimeUnit"), "n", -1, SQLITE_STATIC);
    sqlite3_bind_int(stmt, sqlite3_bind_parameter_index(stmt, ":TimeVal"), 30);
    long n = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        sqlite3_column_text(stmt, 5);
        ++n;
    }
    sqlite3_finalize(stmt);
    return n;
}

}  // namespace

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "trv-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const std::filesystem::path dir = pattern;
    const auto workgroup = dir / "bench.mdw";
    const auto database = dir / "bench.mdb";
    int status = 0;
    try {
        jet::workgroup_setup setup;
        setup.admin_name = "Admin";
        setup.admin_pid = "bench";
        setup.cost = jet::hash_cost::minimum();
        jet::create_workgroup(workgroup, setup, "bench");
        console_db::register_schema();
        jet::create_database(database, console_db::schema_name);

        jet::engine engine;
        engine.system_db(workgroup);
        // get_events compares against now(), so a fixed clock gives every run the same window.
        engine.set_clock([] { return end; });
        auto ws = engine.create_workspace("WSbench", "Admin", "bench");
        auto db = ws->open_database(database);

        const char* parties[] = {"ALPHA", "zulu", "/0010001", "other"};
        auto t = clock_type::now();
        {
            // All million rows go in one transaction, so the insert rate leaves out per-commit
            // cost.
            jet::transaction filling(*ws);
            auto event = db->open_table("event", jet::recordset_type::table, {false, true});
            for (int i = 0; i < rows; ++i) {
                event.add_new();
                event.set_field("time_stamp", start.plus_seconds(i));
                event.set_field("event_type", 1 + i % 3);
                event.set_field("desc", "message " + std::to_string(i));
                // The four parties cycle so that every row has ALPHA or /0010001 at one end, and
                // both runs should count all 1800 rows of the window.
                event.set_field("from_address", parties[i % 4]);
                event.set_field("to_address", parties[(i + 1) % 4]);
                event.update();
            }
            filling.commit();
        }
        const double insert_s = seconds_since(t);
        std::printf("inserts through the engine: %d rows in %.2f s, %.0f rows/s\n", rows, insert_s, rows / insert_s);

        long engine_rows = 0, sqlite_rows = 0;
        sqlite3* raw = nullptr;
        // A read-only second connection on the same file, opened only after the fill has
        // committed.
        sqlite3_open_v2(database.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
        const std::string now_text = end.to_text();
        // Bare SQLite has no now(), so this registers one that returns the same end text, giving
        // both sides the same window. now_text outlives the connection, and SQLITE_TRANSIENT
        // copies each result.
        sqlite3_create_function(raw, "now", 0, SQLITE_UTF8, const_cast<char*>(now_text.c_str()),
                                [](sqlite3_context* ctx, int, sqlite3_value**) {
                                    sqlite3_result_text(ctx, static_cast<const char*>(sqlite3_user_data(ctx)), -1,
                                                        SQLITE_TRANSIENT);
                                }, nullptr, nullptr);
        const auto [engine_ms, sqlite_ms] = median_ms([&] { return engine_window(*db); }, engine_rows,
                                                      [&] { return sqlite_window(raw); }, sqlite_rows);
        sqlite3_close(raw);

        std::printf("get_events, 30 minutes of %d rows (median of %d):\n", rows, runs);
        std::printf("  through the engine: %.3f ms, %ld rows\n", engine_ms, engine_rows);
        std::printf("  bare SQLite:        %.3f ms, %ld rows\n", sqlite_ms, sqlite_rows);
        // Above 1, the engine takes longer than bare SQLite for the same query.
        std::printf("  ratio engine/SQLite: %.2f\n", engine_ms / sqlite_ms);
        ws->close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench failed: %s\n", e.what());
        status = 1;
    }
    std::filesystem::remove_all(dir);
    return status;
}
