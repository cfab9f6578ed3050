// Fills a new console database with demo data for the run script, and writes
// the per-user settings that point the console at it:
//   travdesk-demo seed DATABASE WORKGROUP ADMIN   (password on standard input)
//   travdesk-demo map-port NAME DEVICE
#include "console_db/schema.h"
#include "core/modmain.h"
#include "jet/database.h"
#include "jet/engine.h"
#include "jet/secret.h"
#include "serial/port_name.h"
#include "settings/settings.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace jet = trv::jet;
using Row = std::vector<std::pair<std::string, jet::value>>;

jet::secret ReadPassword() {
    jet::secret password;
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar())
        if (!password.push_back(static_cast<char>(c))) throw std::runtime_error("password too long");
    return password;
}

void Insert(jet::database& db, const std::string& table, const Row& row) {
    auto rs = db.open_table(table, jet::recordset_type::table);
    rs.add_new();
    for (const auto& [name, v] : row) rs.set_field(name, v);
    rs.update();
    rs.close();
}

void Seed(const std::string& database, const std::string& workgroup, const std::string& admin) {
    trv::console_db::register_schema();
    const auto password = ReadPassword();
    jet::engine engine;
    engine.system_db(workgroup);
    auto ws = engine.create_workspace("demo", admin, password.view());
    auto db = ws->open_database(database);

    Insert(*db, "tvd_registry", {{"Key", "subscriber_numbering"}, {"Value", "MPT1343"}});
    // The simulated radio's own fleet: prefix 1, units 1000 to 1499.
    Insert(*db, "fleet", {{"fleet_name", "Demo units"}, {"fleet_type", 1}, {"digits", 3}, {"prefix", 1},
                          {"base_ident", 1000}, {"max_ident", 1499}});
    const std::pair<int, std::pair<const char*, const char*>> stati[] = {
        {0, {"Free", "Go ahead"}},        {1, {"On my way", "Come to base"}}, {2, {"Arrived", "Call the base"}},
        {3, {"Busy", "Stand by"}},        {5, {"Need help", "Help is coming"}}, {7, {"On duty", "Report"}},
        {8, {"Off duty", "Go home"}},
    };
    for (const auto& [code, texts] : stati)
        Insert(*db, "status", {{"status_code", code}, {"in_desc", texts.first}, {"out_desc", texts.second}});
    // Units 1001 to 1003 and 1007 of that fleet, in its numbering's own form.
    const std::pair<const char*, const char*> cars[] = {{"CAR1", "2012500201"}, {"CAR2", "2012500202"},
                                                        {"CAR3", "2012500203"}, {"VAN7", "2012500207"}};
    // CAR1 and CAR2 take part in dynamic regrouping.
    for (const auto& [callsign, ident] : cars)
        Insert(*db, "address", {{"callsign", callsign}, {"IDENT", ident}, {"Type", 1}, {"Name", callsign},
                                {"dynamic", std::string(callsign) == "CAR1" || std::string(callsign) == "CAR2"},
                                {"on_duty", false}});
    const std::pair<const char*, const char*> groups[] = {{"ALLCARS", "/0010100"}, {"NIGHT", "/0010101"}};
    for (const auto& [callsign, ident] : groups)
        Insert(*db, "address", {{"callsign", callsign}, {"IDENT", ident}, {"Type", 2}, {"dynamic", false},
                                {"default_pos", 1}, {"on_duty", false}});
    // Two dynamic groups, at positions 3 and 5; CAR1 stands in NORTH at 3.
    const std::tuple<const char*, const char*, int> dynamicGroups[] = {{"NORTH", "/0010110", 3},
                                                                       {"SOUTH", "/0010111", 5}};
    for (const auto& [callsign, ident, pos] : dynamicGroups)
        Insert(*db, "address", {{"callsign", callsign}, {"IDENT", ident}, {"Type", 2}, {"dynamic", true},
                                {"default_pos", pos}, {"on_duty", false}});
    const auto id = [&db](const char* callsign) {
        auto rs = db->open_sql(std::string("SELECT address_id FROM address WHERE callsign = '") + callsign + "'");
        const auto v = rs.field("address_id");
        rs.close();
        return v;
    };
    Insert(*db, "dynamic_regroup", {{"group_id", id("NORTH")}, {"member_id", id("CAR1")}, {"pos", 3}});
    db->close();
    ws->close();

    const auto& app = travdesk::modMain::AppTitle;
    trv::settings::save_setting(app, "DB", "systemdb", workgroup);
    trv::settings::save_setting(app, "DB", "jetdb", database);
    trv::settings::save_setting(app, "DB", "lastuser", admin);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 4 && args[0] == "seed") {
            Seed(args[1], args[2], args[3]);
        } else if (args.size() == 3 && args[0] == "map-port") {
            trv::serial::map_port(args[1], args[2]);
        } else {
            std::cerr << "usage: travdesk-demo seed DATABASE WORKGROUP ADMIN | map-port NAME DEVICE\n";
            return 2;
        }
    } catch (const std::exception& e) {
        std::cerr << "travdesk-demo: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
