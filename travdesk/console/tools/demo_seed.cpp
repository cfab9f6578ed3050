#include "demo_seed.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace travdesk::demo {
namespace {

namespace jet = trv::jet;
using Row = std::vector<std::pair<std::string, jet::value>>;

void Insert(jet::database& db, const std::string& table, const Row& row) {
    auto rs = db.open_table(table, jet::recordset_type::table);
    rs.add_new();
    for (const auto& [name, v] : row) rs.set_field(name, v);
    rs.update();
    rs.close();
}

}  // namespace

void SeedDemoData(jet::database& db) {
    Insert(db, "tvd_registry", {{"Key", "subscriber_numbering"}, {"Value", "MPT1343"}});
    // The simulated radio's own fleets on prefix 1: units 1000 to 1499, groups
    // 100 to 199, each entry as the fleet plan editor takes it from that radio.
    Insert(db, "fleet", {{"fleet_name", "Demo units"}, {"fleet_type", 1}, {"digits", 3}, {"prefix", 1},
                         {"base_ident", 1000}, {"max_ident", 1499}});
    Insert(db, "fleet", {{"fleet_name", "Demo groups"}, {"fleet_type", 2}, {"digits", 3}, {"prefix", 1},
                         {"base_ident", 100}, {"max_ident", 199}});
    const std::pair<int, std::pair<const char*, const char*>> stati[] = {
        {0, {"Free", "Go ahead"}},        {1, {"On my way", "Come to base"}}, {2, {"Arrived", "Call the base"}},
        {3, {"Busy", "Stand by"}},        {5, {"Need help", "Help is coming"}}, {7, {"On duty", "Report"}},
        {8, {"Off duty", "Go home"}},
    };
    for (const auto& [code, texts] : stati)
        Insert(db, "status", {{"status_code", code}, {"in_desc", texts.first}, {"out_desc", texts.second}});
    // Every address in its numbering's own form, as the record editor stores it.
    // Units 1001 to 1003 and 1007.
    const std::pair<const char*, const char*> cars[] = {{"CAR1", "2012500201"}, {"CAR2", "2012500202"},
                                                        {"CAR3", "2012500203"}, {"VAN7", "2012500207"}};
    // CAR1 and CAR2 take part in dynamic regrouping.
    for (const auto& [callsign, ident] : cars)
        Insert(db, "address", {{"callsign", callsign}, {"IDENT", ident}, {"Type", 1}, {"Name", callsign},
                               {"dynamic", std::string(callsign) == "CAR1" || std::string(callsign) == "CAR2"},
                               {"on_duty", false}});
    // Groups 100 and 101.
    const std::pair<const char*, const char*> groups[] = {{"ALLCARS", "2012050900"}, {"NIGHT", "2012050901"}};
    for (const auto& [callsign, ident] : groups)
        Insert(db, "address", {{"callsign", callsign}, {"IDENT", ident}, {"Type", 2}, {"dynamic", false},
                               {"default_pos", 1}, {"on_duty", false}});
    // Groups 110 and 111: two dynamic groups, at positions 3 and 5; CAR1 stands in NORTH at 3.
    const std::tuple<const char*, const char*, int> dynamicGroups[] = {{"NORTH", "2012050910", 3},
                                                                       {"SOUTH", "2012050911", 5}};
    for (const auto& [callsign, ident, pos] : dynamicGroups)
        Insert(db, "address", {{"callsign", callsign}, {"IDENT", ident}, {"Type", 2}, {"dynamic", true},
                               {"default_pos", pos}, {"on_duty", false}});
    const auto id = [&db](const char* callsign) {
        auto rs = db.open_sql(std::string("SELECT address_id FROM address WHERE callsign = '") + callsign + "'");
        const auto v = rs.field("address_id");
        rs.close();
        return v;
    };
    Insert(db, "dynamic_regroup", {{"group_id", id("NORTH")}, {"member_id", id("CAR1")}, {"pos", 3}});
}

}  // namespace travdesk::demo
