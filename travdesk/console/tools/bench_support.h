#pragma once
// What the console benchmarks share besides their timing rule: a database
// of their own and the process's resident memory.

#include "console_db/schema.h"
#include "jet/database.h"
#include "jet/engine.h"
#include "testsupport/temp_home.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

namespace travdesk::console {

struct BenchDatabase {
    std::shared_ptr<trv::jet::workspace> ws;
    std::shared_ptr<trv::jet::database> db;
};

// A new workgroup and an empty console database in `dir`, opened by the
// workgroup's administrator; `clock` is the engine's idea of now, when given.
inline BenchDatabase OpenBenchDatabase(const std::filesystem::path& dir, trv::jet::clock_function clock = {}) {
    namespace jet = trv::jet;
    const auto workgroup = dir / "bench.mdw";
    const auto database = dir / "bench.mdb";
    jet::workgroup_setup setup;
    setup.admin_name = "Admin";
    setup.admin_pid = "bench";
    setup.cost = jet::hash_cost::minimum();
    jet::create_workgroup(workgroup, setup, "bench");
    trv::console_db::register_schema();
    jet::create_database(database, trv::console_db::schema_name);
    jet::engine engine;
    engine.system_db(workgroup);
    if (clock) engine.set_clock(std::move(clock));
    auto ws = engine.create_workspace("WSbench", "Admin", "bench");
    auto db = ws->open_database(database);
    return {std::move(ws), std::move(db)};
}

// VmRSS of /proc/self/status, in kB; -1 when it cannot be read.
inline long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The frame of every console benchmark: the offscreen platform unless another
// is asked for, a private home for `run` (which makes its QApplication), and a
// failure printed under the benchmark's name.
template <class Run>
int RunConsoleBench(const char* name, Run run) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    try {
        const trv::test::temp_home home;
        run(home.root());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 1;
    }
}

}  // namespace travdesk::console
