#include "console_db/schema.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace trv::console_db {
namespace {

using jet::column_def;
using jet::index_def;
using jet::parameter_def;
using jet::query_def;
using jet::table_def;
using ft = jet::field_type;

// A search text selects the rows holding it anywhere in one of the columns,
// without regard to ASCII case; it is bound, and instr() gives % and _ no meaning.
std::string search(std::initializer_list<std::string_view> columns) {
    std::string sql = "(coalesce(:lookfor, '') = ''";
    for (const auto column : columns)
        sql.append(" OR instr(upper(").append(column).append("), upper(:lookfor)) > 0");
    return sql + ")";
}

const std::string address_columns =
    "address_id, callsign, IDENT, \"Type\", \"Name\", dynamic, default_pos, note, on_duty";

const std::string address_iconkey =
    "CASE \"Type\" WHEN 1 THEN 'individual' WHEN 2 THEN 'talkgroup' END AS iconkey";

std::string find_addresses(std::string_view where, std::string_view order) {
    return "SELECT " + address_columns + ", " + address_iconkey + " FROM address WHERE " +
           std::string(where) + search({"callsign", "IDENT"}) + " ORDER BY " + std::string(order) +
           ", address_id";
}

std::string find_users(std::string_view order) {
    return "SELECT profile_id, UserName, callsign, logged_on, allow_dr FROM user_profile WHERE " +
           search({"UserName", "callsign"}) + " ORDER BY " + std::string(order) + ", profile_id";
}

enum class need { optional, required };

column_def column(std::string name, ft type, need n = need::required) {
    return {std::move(name), type, 0, n == need::required, {}};
}

column_def text(std::string name, int size, need n = need::optional) {
    return {std::move(name), ft::text, size, n == need::required, {}};
}

// Truth values are never Null: a new row starts False.
column_def truth(std::string name) { return {std::move(name), ft::boolean, 0, true, false}; }

index_def index(std::string name, std::vector<std::string> columns) {
    return {std::move(name), std::move(columns), false};
}

index_def unique(std::string name, std::vector<std::string> columns) {
    return {std::move(name), std::move(columns), true};
}

std::vector<table_def> tables() {
    return {
        {"address",
         {column("address_id", ft::counter), text("callsign", 14, need::required),
          text("IDENT", 50, need::required), column("Type", ft::integer), text("Name", 50), truth("dynamic"),
          column("default_pos", ft::byte, need::optional), text("note", 255), truth("on_duty")},
         // One callsign names one radio: a message must never reach the wrong one.
         {index("i_ident", {"IDENT"}), unique("i_callsign", {"callsign"})}},
        {"fleet",
         // The fleet data source reports a Null column itself, so the plan may hold one.
         {text("fleet_name", 50, need::required), column("fleet_type", ft::integer, need::optional),
          column("digits", ft::integer, need::optional), column("prefix", ft::integer, need::optional),
          column("base_ident", ft::integer, need::optional), column("max_ident", ft::integer, need::optional),
          text("notes", 255)},
         {unique("PrimaryKey", {"fleet_name"}), index("i_fleetbase", {"prefix", "base_ident"})}},
        {"status",
         {column("status_code", ft::byte), text("in_desc", 50), text("out_desc", 50)},
         {unique("PrimaryKey", {"status_code"})}},
        {"event",
         // A party is one address as typed: a dialled number is at most 59 characters.
         {column("time_stamp", ft::date_time), column("event_type", ft::long_integer), text("desc", 255),
          text("from_address", 64), text("to_address", 64)},
         // The log reloads a recent window of a large table.
         {index("i_time_stamp", {"time_stamp"})}},
        {"dynamic_regroup",
         {column("group_id", ft::long_integer), column("member_id", ft::long_integer), column("pos", ft::byte)},
         // A member holds at most one group at a position.
         {unique("PrimaryKey", {"group_id", "member_id", "pos"}), unique("MemberPos", {"member_id", "pos"})}},
        {"user_profile",
         {column("profile_id", ft::counter), text("UserName", 64, need::required), text("callsign", 14),
          truth("logged_on"), truth("allow_dr")},
         {unique("i_user", {"UserName"})}},
        {"tvd_registry", {text("Key", 64, need::required), text("Value", 255)}, {unique("i_key", {"Key"})}},
    };
}

query_def query(std::string name, std::vector<parameter_def> parameters, std::string sql) {
    return {std::move(name), std::move(parameters), std::move(sql), {}, {}};
}

// An updatable dynaset over the address rows of one type.
query_def browse_addresses(std::string name, int type) {
    return {std::move(name), {}, "SELECT * FROM address WHERE \"Type\" = " + std::to_string(type), "address",
            "address_id"};
}

std::vector<query_def> queries() {
    const std::vector<parameter_def> lookfor{{"lookfor", ft::text}};
    return {
        query("find_address_ob_callsign", lookfor, find_addresses("", "callsign")),
        query("find_address_ob_ident", lookfor, find_addresses("", "IDENT")),
        query("drop_address", {{"id", ft::long_integer}}, "DELETE FROM address WHERE address_id = :id"),
        browse_addresses("browse_individuals", 1),
        browse_addresses("browse_talkgroups", 2),
        query("find_individual_ob_callsign", lookfor, find_addresses("\"Type\" = 1 AND ", "callsign")),
        query("find_group_ob_callsign", lookfor, find_addresses("\"Type\" = 2 AND ", "callsign")),
        query("find_group_ob_ident", lookfor,
         "SELECT address_id, callsign, IDENT, dynamic, default_pos AS pos, note FROM address "
         "WHERE \"Type\" = 2 AND " + search({"callsign", "IDENT"}) + " ORDER BY IDENT, address_id"),
        // Every stored regrouping, also of a member whose address row is gone: it
        // shows by its id, so it can still be seen and ungrouped.
        query("dynamic_members", {},
         "SELECT r.group_id, r.member_id, r.pos, COALESCE(a.callsign, CAST(r.member_id AS TEXT)) AS callsign "
         "FROM dynamic_regroup AS r LEFT JOIN address AS a ON a.address_id = r.member_id "
         "ORDER BY r.group_id, r.pos, callsign"),
        query("update_duty_status", {{"cs", ft::text}, {"ds", ft::boolean}},
         "UPDATE address SET on_duty = :ds WHERE callsign = :cs"),
        query("ungroup", {{"gi", ft::long_integer}, {"p", ft::byte}},
         "DELETE FROM dynamic_regroup WHERE group_id = :gi AND pos = :p"),
        query("ind_ungroup", {{"mi", ft::long_integer}, {"p", ft::byte}},
         "DELETE FROM dynamic_regroup WHERE member_id = :mi AND pos = :p"),
        // Stamps are local 'YYYY-MM-DD HH:MM:SS' texts, so the window's start compares
        // as text and the index on time_stamp serves it; an unknown unit selects nothing.
        query("get_events",
         {{"MyAdr", ft::text}, {"MyCallsign", ft::text}, {"TimeUnit", ft::text}, {"TimeVal", ft::long_integer}},
         "SELECT CASE event_type WHEN 1 THEN 'status' WHEN 2 THEN 'text' WHEN 3 THEN 'call' END AS icon_key, "
         "time_stamp, event_type, from_address, to_address, \"desc\" AS \"Desc\" FROM event "
         "WHERE time_stamp >= datetime(now(), '-' || :TimeVal || CASE lower(:TimeUnit) "
         "WHEN 'n' THEN ' minutes' WHEN 'h' THEN ' hours' WHEN 'd' THEN ' days' END) "
         "AND (from_address IN (:MyAdr, :MyCallsign) OR to_address IN (:MyAdr, :MyCallsign)) "
         "ORDER BY time_stamp, rowid"),
        query("find_users_ob_user", lookfor, find_users("UserName")),
        query("find_users_ob_callsign", lookfor, find_users("callsign")),
        query("change_user_profile", {{"id", ft::long_integer}, {"cs", ft::text}, {"dr", ft::boolean}},
         "UPDATE user_profile SET callsign = :cs, allow_dr = :dr WHERE profile_id = :id"),
        query("drop_user_profile", {{"id", ft::long_integer}}, "DELETE FROM user_profile WHERE profile_id = :id"),
        query("unlog_user", {{"id", ft::long_integer}},
         "UPDATE user_profile SET logged_on = 0 WHERE profile_id = :id"),
    };
}

}  // namespace

const jet::schema& schema() {
    static const jet::schema the_schema{std::string(schema_name), 1, tables(), queries()};
    return the_schema;
}

}  // namespace trv::console_db
