// Fills a new console database with demo data for the run script, and writes
// the per-user settings that point the console at it:
//   travdesk-demo seed DATABASE WORKGROUP ADMIN   (password on standard input)
//   travdesk-demo point DATABASE WORKGROUP ADMIN  (only when no workgroup is named yet)
//   travdesk-demo map-port NAME DEVICE
#include "console_db/schema.h"
#include "core/modmain.h"
#include "jet/database.h"
#include "jet/engine.h"
#include "jet/secret.h"
#include "serial/port_name.h"
#include "settings/settings.h"
#include "demo_seed.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace jet = trv::jet;

jet::secret ReadPassword() {
    jet::secret password;
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar())
        if (!password.push_back(static_cast<char>(c))) throw std::runtime_error("password too long");
    return password;
}

void PointConsoleAt(const std::string& database, const std::string& workgroup, const std::string& admin) {
    const auto& app = travdesk::modMain::AppTitle;
    trv::settings::save_setting(app, "DB", "systemdb", workgroup);
    trv::settings::save_setting(app, "DB", "jetdb", database);
    trv::settings::save_setting(app, "DB", "lastuser", admin);
}

void Seed(const std::string& database, const std::string& workgroup, const std::string& admin) {
    trv::console_db::register_schema();
    const auto password = ReadPassword();
    jet::engine engine;
    engine.system_db(workgroup);
    auto ws = engine.create_workspace("demo", admin, password.view());
    auto db = ws->open_database(database);
    travdesk::demo::SeedDemoData(*db);
    db->close();
    ws->close();
    PointConsoleAt(database, workgroup, admin);
}

// A second console beside the first one has settings of its own: it is
// pointed at the demo too, unless it names a workgroup already.
void PointUnlessPointed(const std::string& database, const std::string& workgroup, const std::string& admin) {
    const auto named = trv::settings::get_setting(travdesk::modMain::AppTitle, "DB", "systemdb");
    if (named.find_first_not_of(" \t") == std::string::npos) PointConsoleAt(database, workgroup, admin);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 4 && args[0] == "seed") {
            Seed(args[1], args[2], args[3]);
        } else if (args.size() == 4 && args[0] == "point") {
            PointUnlessPointed(args[1], args[2], args[3]);
        } else if (args.size() == 3 && args[0] == "map-port") {
            trv::serial::map_port(args[1], args[2]);
        } else {
            std::cerr << "usage: travdesk-demo seed DATABASE WORKGROUP ADMIN | point DATABASE WORKGROUP ADMIN | map-port NAME DEVICE\n";
            return 2;
        }
    } catch (const std::exception& e) {
        std::cerr << "travdesk-demo: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
