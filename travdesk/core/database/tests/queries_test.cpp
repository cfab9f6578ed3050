/*
 * Runs the console's stored queries by name against a small directory and checks what they return
 * or change. The ConsoleQueries fixture seeds five addresses, four regrouping rows and three user
 * profiles through sqlite_db, and every test gets a fresh copy. Search cases are table-driven:
 * each names a query, a lookfor text and one field, and expects that field of every returned row
 * in order. Action cases run a query, compare the records affected and then count rows to confirm
 * the effect. The event tests log rows timed against the fixed clock that sqlite_db supplies.
 */
#include "console_db/schema.h"
#include "sqlite_db.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace trv::console_db {
namespace {

using test::params;
using test::row;
using test::sqlite_db;
using test::value;
using testing::ElementsAreArray;

// Truth values are stored as 1, the only true value the generated boolean check accepts.
constexpr std::int64_t yes = 1;

// Small directory: two individuals, three talkgroups (one with % and _ in it).
class ConsoleQueries : public testing::Test {
protected:
    // Type 1 rows are individuals and Type 2 rows are talkgroups, as the browse and iconkey cases
    // expect; default_pos is what find_group_ob_ident reports as pos.
    ConsoleQueries() {
        db.exec("INSERT INTO address (address_id, callsign, IDENT, \"Type\", \"Name\", dynamic, default_pos, note, on_duty) VALUES "
                "(1, 'zulu', '/0010009', 1, 'Zoe', 1, NULL, NULL, 0),"
                "(2, 'Alpha', '/0010001', 1, 'Al', 0, NULL, 'night shift', 1),"
                "(3, 'TG_1', '/0020003', 2, NULL, 1, 3, NULL, 0),"
                "(4, 'TGX1', '/0020001', 2, NULL, 0, 1, NULL, 0),"
                "(5, 'PCT', '100%', 2, NULL, 1, 16, NULL, 0)");
        // Columns are group, member and position: group 5 holds members 1 and 2 at position 4, and
        // group 3 holds them at position 3.
        db.exec("INSERT INTO dynamic_regroup VALUES (3, 1, 3), (5, 1, 4), (5, 2, 4), (3, 2, 3)");
        // Profile 3 has no callsign, so it sorts first when users are ordered by callsign.
        db.exec("INSERT INTO user_profile (profile_id, UserName, callsign, logged_on, allow_dr) VALUES "
                "(1, 'operator', 'Alpha', 1, 0), (2, 'Admin', 'zulu', 0, 1), (3, 'night_1', NULL, 0, 0)");
    }

    // Takes one field from each returned row in query order; r.at throws for a field the query
    // does not return, which fails the test instead of yielding a default.
    std::vector<value> column(const std::string& query, const std::string& field, const params& p = {}) {
        std::vector<value> out;
        for (const auto& r : db.select(query, p)) out.push_back(r.at(field));
        return out;
    }

    sqlite_db db;
};

value text(const char* s) { return std::string(s); }
value number(std::int64_t n) { return n; }

struct search_case;
void PrintTo(const search_case& c, std::ostream* os);

struct search_case {
    const char* query;
    const char* lookfor;
    const char* field;
    std::vector<value> expected;  // the field of every row, in order
};

// gtest prints each case through this overload in failure messages instead of dumping its bytes.
void PrintTo(const search_case& c, std::ostream* os) { *os << c.query << "('" << c.lookfor << "')." << c.field; }

class ConsoleSearch : public ConsoleQueries, public testing::WithParamInterface<search_case> {};

TEST_P(ConsoleSearch, RowsInOrder) {
    const auto& c = GetParam();
    // lookfor is always bound as text here; the null case is tested separately below.
    EXPECT_THAT(column(c.query, c.field, {{"lookfor", text(c.lookfor)}}), ElementsAreArray(c.expected))
        << c.query << " lookfor '" << c.lookfor << "'";
}

// An empty lookfor returns every row, ordered without regard to ASCII case, so TG_1 comes before
// TGX1 ('_' sorts above 'X' but below 'x'). '/002' finds TG_1 and TGX1 by their IDENT, 'ALP' finds
// Alpha whatever the case, and 'G_' and '%' match only the literal characters, so TGX1 and the
// individuals stay out. find_users_ob_callsign puts night_1 first because a NULL callsign sorts
// before any text; 'ZUL' finds Admin through its callsign; and 't_' skips operator, whose "to"
// would match a wildcard.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleSearch,
    testing::Values(
        search_case{"find_address_ob_callsign", "", "callsign",
                    {text("Alpha"), text("PCT"), text("TG_1"), text("TGX1"), text("zulu")}},
        search_case{"find_address_ob_ident", "", "IDENT",
                    {text("/0010001"), text("/0010009"), text("/0020001"), text("/0020003"), text("100%")}},
        search_case{"find_address_ob_callsign", "ALP", "callsign", {text("Alpha")}},
        search_case{"find_address_ob_callsign", "/002", "callsign", {text("TG_1"), text("TGX1")}},
        search_case{"find_address_ob_callsign", "G_", "callsign", {text("TG_1")}},
        search_case{"find_address_ob_callsign", "%", "callsign", {text("PCT")}},
        search_case{"find_address_ob_callsign", "nobody", "callsign", {}},
        search_case{"find_address_ob_callsign", "", "iconkey",
                    {text("individual"), text("talkgroup"), text("talkgroup"), text("talkgroup"), text("individual")}},
        search_case{"find_individual_ob_callsign", "", "callsign", {text("Alpha"), text("zulu")}},
        search_case{"find_individual_ob_callsign", "", "iconkey", {text("individual"), text("individual")}},
        search_case{"find_individual_ob_callsign", "", "on_duty", {number(yes), number(0)}},
        search_case{"find_individual_ob_callsign", "", "Name", {text("Al"), text("Zoe")}},
        search_case{"find_individual_ob_callsign", "TG", "callsign", {}},
        search_case{"find_group_ob_callsign", "", "callsign", {text("PCT"), text("TG_1"), text("TGX1")}},
        search_case{"find_group_ob_callsign", "_", "callsign", {text("TG_1")}},
        search_case{"find_group_ob_ident", "", "IDENT", {text("/0020001"), text("/0020003"), text("100%")}},
        search_case{"find_group_ob_ident", "", "pos", {number(1), number(3), number(16)}},
        search_case{"find_group_ob_ident", "", "dynamic", {number(0), number(yes), number(yes)}},
        search_case{"find_users_ob_user", "", "UserName", {text("Admin"), text("night_1"), text("operator")}},
        search_case{"find_users_ob_callsign", "", "UserName", {text("night_1"), text("operator"), text("Admin")}},
        search_case{"find_users_ob_user", "ZUL", "UserName", {text("Admin")}},
        search_case{"find_users_ob_user", "t_", "UserName", {text("night_1")}},
        search_case{"find_users_ob_user", "%", "UserName", {}},
        search_case{"find_users_ob_user", "", "allow_dr", {number(yes), number(0), number(0)}}));

// An unbound, null lookfor applies no filter, so all five addresses come back.
TEST_F(ConsoleQueries, SearchTextNullSelectsEveryRow) {
    EXPECT_EQ(db.select("find_address_ob_callsign", {{"lookfor", value{}}}).size(), 5u);
}

// The browse queries split the addresses by Type, and both name address and address_id as the
// table and key that their rows map back to.
TEST_F(ConsoleQueries, BrowseSplitsIndividualsFromTalkgroups) {
    EXPECT_THAT(column("browse_individuals", "address_id"), testing::UnorderedElementsAre(number(1), number(2)));
    EXPECT_THAT(column("browse_talkgroups", "address_id"),
                testing::UnorderedElementsAre(number(3), number(4), number(5)));
    for (const char* name : {"browse_individuals", "browse_talkgroups"}) {
        EXPECT_EQ(test::find_query(name)->base_table, "address");
        EXPECT_EQ(test::find_query(name)->key_column, "address_id");
    }
}

// In each group the expected order puts Alpha (member 2) before zulu (member 1); std::get throws
// if a column arrives NULL or as another type.
TEST_F(ConsoleQueries, DynamicMembersCarryTheMemberCallsign) {
    const auto rows = db.select("dynamic_members");
    std::vector<std::string> seen;
    for (const auto& r : rows)
        seen.push_back(std::to_string(std::get<std::int64_t>(r.at("group_id"))) + "/" +
                       std::to_string(std::get<std::int64_t>(r.at("member_id"))) + "/" +
                       std::to_string(std::get<std::int64_t>(r.at("pos"))) + "/" +
                       std::get<std::string>(r.at("callsign")));
    EXPECT_THAT(seen, ElementsAreArray({"3/2/3/Alpha", "3/1/3/zulu", "5/2/4/Alpha", "5/1/4/zulu"}));
}

// The check is a FROM clause whose row count is compared afterwards, so one case tests both the
// reported count and the actual effect.
struct action_case {
    const char* query;
    params values;
    int affected;
    const char* check_sql;  // a count that must come out as check_count afterwards
    std::int64_t check_count;
};

void PrintTo(const action_case& c, std::ostream* os) { *os << c.query << " then " << c.check_sql; }

class ConsoleActions : public ConsoleQueries, public testing::WithParamInterface<action_case> {};

TEST_P(ConsoleActions, RecordsAffectedAndEffect) {
    const auto& c = GetParam();
    // execute returns sqlite3_changes, the number of rows touched by the statement just run.
    EXPECT_EQ(db.execute(c.query, c.values), c.affected) << c.query;
    const auto rows = db.sql(std::string("SELECT count(*) AS n FROM ") + c.check_sql);
    EXPECT_EQ(rows.at(0).at("n"), number(c.check_count)) << c.check_sql;
}

// Ids or callsigns that don't exist change nothing and report 0. 'ZULU' still puts zulu on duty
// because the callsign comparison ignores case, which raises the on-duty count from 1 to 2.
// Ungrouping group 5 at position 4 removes both its members (4 rows become 2), while ind_ungroup
// of member 1 at position 3 leaves only that member's position-4 row.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleActions,
    testing::Values(
        action_case{"drop_address", {{"id", number(4)}}, 1, "address", 4},
        action_case{"drop_address", {{"id", number(99)}}, 0, "address", 5},
        action_case{"update_duty_status", {{"cs", text("ZULU")}, {"ds", number(yes)}}, 1,
                    "address WHERE on_duty <> 0", 2},
        action_case{"update_duty_status", {{"cs", text("Alpha")}, {"ds", number(0)}}, 1,
                    "address WHERE on_duty <> 0", 0},
        action_case{"update_duty_status", {{"cs", text("nobody")}, {"ds", number(yes)}}, 0,
                    "address WHERE on_duty <> 0", 1},
        action_case{"ungroup", {{"gi", number(5)}, {"p", number(4)}}, 2, "dynamic_regroup", 2},
        action_case{"ungroup", {{"gi", number(5)}, {"p", number(3)}}, 0, "dynamic_regroup", 4},
        action_case{"ind_ungroup", {{"mi", number(1)}, {"p", number(3)}}, 1,
                    "dynamic_regroup WHERE member_id = 1", 1},
        action_case{"ind_ungroup", {{"mi", number(1)}, {"p", number(9)}}, 0, "dynamic_regroup", 4},
        action_case{"change_user_profile", {{"id", number(3)}, {"cs", text("TGX1")}, {"dr", number(yes)}}, 1,
                    "user_profile WHERE profile_id = 3 AND callsign = 'TGX1' AND allow_dr = 1", 1},
        action_case{"change_user_profile", {{"id", number(9)}, {"cs", text("X")}, {"dr", number(0)}}, 0,
                    "user_profile WHERE callsign = 'X'", 0},
        action_case{"drop_user_profile", {{"id", number(2)}}, 1, "user_profile", 2},
        action_case{"drop_user_profile", {{"id", number(9)}}, 0, "user_profile", 3},
        action_case{"unlog_user", {{"id", number(1)}}, 1, "user_profile WHERE logged_on <> 0", 0},
        action_case{"unlog_user", {{"id", number(9)}}, 0, "user_profile WHERE logged_on <> 0", 1}));

// Stamps are written relative to the engine's clock, as the console writes them.
class ConsoleEvents : public ConsoleQueries {
protected:
    // age is a SQLite datetime modifier such as '-5 minutes', applied to the fixed now().
    void log(const char* age, std::int64_t type, const char* from, const char* to, const char* desc) {
        db.sql("INSERT INTO event (time_stamp, event_type, from_address, to_address, \"desc\") "
               "VALUES (datetime(now(), ?), ?, ?, ?, ?)",
               {text(age), number(type), text(from), text(to), text(desc)});
    }

    // Asks for the events of address /0010001 or callsign ALPHA within the last count units; the
    // callsign is given in upper case so the match must ignore case.
    std::vector<value> descs(const char* unit, std::int64_t count) {
        return column("get_events", "Desc",
                      {{"MyAdr", text("/0010001")}, {"MyCallsign", text("ALPHA")}, {"TimeUnit", text(unit)},
                       {"TimeVal", number(count)}});
    }
};

// A 30-minute window keeps the -20 and -5 minute rows that are from or to Alpha, oldest first, and
// drops "not mine" even though it is recent. One hour adds the -45 row, matched by IDENT in
// from_address; one day adds the -3 hour row, matched in to_address; three days adds the -2 day
// row. The unit 'x' is none of n, h or d and returns nothing.
TEST_F(ConsoleEvents, WindowOwnRadioAndOrder) {
    log("-5 minutes", 2, "zulu", "Alpha", "five minutes ago");
    log("-20 minutes", 1, "ALPHA", "TG_1", "twenty minutes ago");
    log("-10 minutes", 3, "other", "someone", "not mine");
    log("-45 minutes", 2, "/0010001", "zulu", "three quarters ago");
    log("-3 hours", 3, "zulu", "/0010001", "three hours ago");
    log("-2 days", 1, "Alpha", "x", "two days ago");

    EXPECT_THAT(descs("n", 30), ElementsAreArray({text("twenty minutes ago"), text("five minutes ago")}));
    EXPECT_THAT(descs("h", 1), ElementsAreArray({text("three quarters ago"), text("twenty minutes ago"),
                                                 text("five minutes ago")}));
    EXPECT_THAT(descs("d", 1), ElementsAreArray({text("three hours ago"), text("three quarters ago"),
                                                 text("twenty minutes ago"), text("five minutes ago")}));
    EXPECT_EQ(descs("d", 3).size(), 5u);
    EXPECT_TRUE(descs("x", 30).empty());
}

// MyAdr is empty, so these rows are found by callsign alone; each of the three event types must
// give its own icon_key.
TEST_F(ConsoleEvents, IconKeyFollowsEventType) {
    log("-1 minutes", 1, "Alpha", "a", "s");
    log("-2 minutes", 2, "Alpha", "a", "t");
    log("-3 minutes", 3, "Alpha", "a", "c");
    EXPECT_THAT(column("get_events", "icon_key",
                       {{"MyAdr", text("")}, {"MyCallsign", text("Alpha")}, {"TimeUnit", text("n")},
                        {"TimeVal", number(30)}}),
                ElementsAreArray({text("call"), text("text"), text("status")}));
}

}  // namespace
}  // namespace trv::console_db
