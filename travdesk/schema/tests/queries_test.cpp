/*
 * Checks the schema's stored queries against a small fixed directory that ConsoleQueries writes in
 * each test's constructor. Parameterised suites run each search query with a lookfor text and
 * compare one returned column row by row. Other suites run each action query with its parameters,
 * then compare the records affected and a row count taken afterwards. Separate tests cover the
 * browse dynasets, the dynamic_members join and the event log's time window, which ConsoleEvents
 * reads against the fixture's fixed clock. Every test builds its own database, so one case's
 * actions never reach another.
 */
#include "console_db/schema.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "console_fixture.h"

namespace trv::console_db {
namespace {

using jet::value;
using test::console_database;
using test::field_values;
using testing::ElementsAreArray;

// Small directory: two individuals, three talkgroups (one with % and _ in it),
// four regroupings, three user profiles.
class ConsoleQueries : public testing::Test {
protected:
    // Adding order fixes the ids: zulu is address 1, Alpha 2, TG_1 3, TGX1 4, PCT 5, and the
    // regroup rows below refer to those ids.
    ConsoleQueries() {
        address({"zulu", "/0010009", 1, "Zoe", true, {}, false});
        address({"Alpha", "/0010001", 1, "Al", false, {}, true});
        address({"TG_1", "/0020003", 2, {}, true, 3, false});
        address({"TGX1", "/0020001", 2, {}, false, 1, false});
        address({"PCT", "100%", 2, {}, true, 16, false});
        // Each tuple is group, member, position: members 1 and 2 each sit in group 3 at position 3
        // and in group 5 at position 4.
        for (const auto& [g, m, p] : {std::tuple{3, 1, 3}, {5, 1, 4}, {5, 2, 4}, {3, 2, 3}})
            db.add("dynamic_regroup", {{"group_id", g}, {"member_id", m}, {"pos", p}});
        // Profile ids follow this order (operator 1, Admin 2, night_1 3); night_1 gets a null
        // callsign.
        profile("operator", "Alpha", true, false);
        profile("Admin", "zulu", false, true);
        profile("night_1", {}, false, false);
    }

    // name and pos are values so that a row can leave them null with {}.
    struct address_row {
        const char* callsign;
        const char* ident;
        int type;
        value name;
        bool dynamic;
        value pos;
        bool on_duty;
    };

    // Ids are given in the order of adding: 1 to 5.
    void address(const address_row& r) {
        db.add("address", {{"callsign", r.callsign}, {"IDENT", r.ident}, {"Type", r.type}, {"Name", r.name},
                           {"dynamic", r.dynamic}, {"default_pos", r.pos}, {"on_duty", r.on_duty}});
    }

    void profile(const char* user, value callsign, bool logged_on, bool allow_dr) {
        db.add("user_profile",
               {{"UserName", user}, {"callsign", callsign}, {"logged_on", logged_on}, {"allow_dr", allow_dr}});
    }

    console_database db;
};

struct search_case {
    const char* query;
    const char* lookfor;
    const char* field;
    std::vector<value> expected;  // the field of every row, in order
};

// Names a failing parameter in test output as query('lookfor').field.
void PrintTo(const search_case& c, std::ostream* os) { *os << c.query << "('" << c.lookfor << "')." << c.field; }

class ConsoleSearch : public ConsoleQueries, public testing::WithParamInterface<search_case> {};

// Only the lookfor parameter is set; each case's expected list fixes both which rows come back and
// their order.
TEST_P(ConsoleSearch, RowsInOrder) {
    const auto& c = GetParam();
    EXPECT_THAT(db.column(c.query, c.field, {{"lookfor", c.lookfor}}), ElementsAreArray(c.expected));
}

// The expected orders sort letters without regard to case: Alpha before PCT, zulu last, TG_1
// before TGX1, and a null callsign first. The search also matches text in fields other than the
// ordering one. "/002" finds TG_1 and TGX1 by IDENT, "LU" finds zulu's row, and "ZUL" finds Admin
// through its profile callsign. Because "G_" skips TGX1, "%" finds only PCT and "%" finds no user,
// _ and % match only themselves. Type 1 rows are individuals and type 2 rows talkgroups.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleSearch,
    testing::Values(
        search_case{"find_address_ob_callsign", "", "callsign", {"Alpha", "PCT", "TG_1", "TGX1", "zulu"}},
        search_case{"find_address_ob_callsign", "", "address_id", {2, 5, 3, 4, 1}},
        search_case{"find_address_ob_ident", "", "IDENT", {"/0010001", "/0010009", "/0020001", "/0020003", "100%"}},
        search_case{"find_address_ob_callsign", "ALP", "callsign", {"Alpha"}},
        search_case{"find_address_ob_callsign", "/002", "callsign", {"TG_1", "TGX1"}},
        search_case{"find_address_ob_ident", "LU", "IDENT", {"/0010009"}},
        search_case{"find_address_ob_callsign", "G_", "callsign", {"TG_1"}},
        search_case{"find_address_ob_callsign", "%", "callsign", {"PCT"}},
        search_case{"find_address_ob_callsign", "nobody", "callsign", {}},
        search_case{"find_address_ob_callsign", "", "iconkey",
                    {"individual", "talkgroup", "talkgroup", "talkgroup", "individual"}},
        search_case{"find_address_ob_callsign", "", "dynamic", {false, true, true, false, true}},
        search_case{"find_individual_ob_callsign", "", "callsign", {"Alpha", "zulu"}},
        search_case{"find_individual_ob_callsign", "", "iconkey", {"individual", "individual"}},
        search_case{"find_individual_ob_callsign", "", "on_duty", {true, false}},
        search_case{"find_individual_ob_callsign", "", "Name", {"Al", "Zoe"}},
        search_case{"find_individual_ob_callsign", "TG", "callsign", {}},
        search_case{"find_group_ob_callsign", "", "callsign", {"PCT", "TG_1", "TGX1"}},
        search_case{"find_group_ob_callsign", "_", "callsign", {"TG_1"}},
        search_case{"find_group_ob_ident", "", "IDENT", {"/0020001", "/0020003", "100%"}},
        search_case{"find_group_ob_ident", "", "pos", {1, 3, 16}},
        search_case{"find_group_ob_ident", "", "dynamic", {false, true, true}},
        search_case{"find_users_ob_user", "", "UserName", {"Admin", "night_1", "operator"}},
        search_case{"find_users_ob_callsign", "", "UserName", {"night_1", "operator", "Admin"}},
        search_case{"find_users_ob_user", "", "profile_id", {2, 3, 1}},
        search_case{"find_users_ob_user", "ZUL", "UserName", {"Admin"}},
        search_case{"find_users_ob_user", "t_", "UserName", {"night_1"}},
        search_case{"find_users_ob_user", "%", "UserName", {}},
        search_case{"find_users_ob_user", "", "allow_dr", {true, false, false}},
        search_case{"find_users_ob_user", "", "logged_on", {false, false, true}}));

// A null lookfor works like an empty one and returns all five addresses.
TEST_F(ConsoleQueries, NullSearchTextSelectsEveryRow) {
    EXPECT_EQ(db.column("find_address_ob_callsign", "callsign", {{"lookfor", value{}}}).size(), 5u);
}

// Individuals are the Type 1 addresses and talkgroups the Type 2 ones; the order of these rows is
// not checked.
TEST_F(ConsoleQueries, BrowseOpensUpdatableIndividualsAndTalkgroups) {
    EXPECT_THAT(db.column("browse_individuals", "callsign"), testing::UnorderedElementsAre("zulu", "Alpha"));
    EXPECT_THAT(db.column("browse_talkgroups", "callsign"), testing::UnorderedElementsAre("TG_1", "TGX1", "PCT"));

    // The address editor adds through the dynaset and finds rows by id.
    auto set = db.db().query_def("browse_individuals").open_recordset(jet::recordset_type::dynaset);
    set.add_new();
    for (const auto& [f, v] : field_values{{"callsign", "Bravo"}, {"IDENT", "/0010002"}, {"Type", 1}, {"Name", "Bo"}})
        set.set_field(f, v);
    set.update();
    // The value last_modified returns is searched for as address_id, so this relies on it being
    // the new row's id.
    const auto id = set.last_modified();
    set.find_first("address_id", id);
    ASSERT_FALSE(set.no_match());
    set.edit();
    set.set_field("note", "radio 7");
    set.update();
    // The stored callsign is "Bravo" but the check asks for 'BRAVO', so this count relies on the
    // comparison ignoring case.
    EXPECT_EQ(db.count("address WHERE callsign = 'BRAVO' AND note = 'radio 7'"), 1);
}

// Expected rows run by group and then by member callsign, not by member id, so in group 3 Alpha
// (member 2) comes before zulu (member 1).
TEST_F(ConsoleQueries, DynamicMembersCarryTheMemberCallsign) {
    std::vector<std::string> seen;
    auto rs = db.db().query_def("dynamic_members").open_recordset();
    for (; !rs.eof(); rs.move_next())
        seen.push_back(rs.field("group_id").as_text() + "/" + rs.field("member_id").as_text() + "/" +
                       rs.field("pos").as_text() + "/" + rs.field("callsign").as_text());
    EXPECT_THAT(seen, ElementsAreArray({"3/2/3/Alpha", "3/1/3/zulu", "5/2/4/Alpha", "5/1/4/zulu"}));
}

// A member with no address row shows its id in place of a callsign and sorts ahead of the named
// members of its group.
TEST_F(ConsoleQueries, DynamicMembersKeepAMemberWithoutAnAddressRowShownByItsId) {
    db.add("dynamic_regroup", {{"group_id", 3}, {"member_id", 77}, {"pos", 3}});  // no address 77
    db.add("dynamic_regroup", {{"group_id", 5}, {"member_id", 6}, {"pos", 4}});   // nor 6
    std::vector<std::string> seen;
    auto rs = db.db().query_def("dynamic_members").open_recordset();
    for (; !rs.eof(); rs.move_next())
        seen.push_back(rs.field("group_id").as_text() + "/" + rs.field("member_id").as_text() + "/" +
                       rs.field("pos").as_text() + "/" + rs.field("callsign").as_text());
    EXPECT_THAT(seen, ElementsAreArray({"3/77/3/77", "3/2/3/Alpha", "3/1/3/zulu", "5/6/4/6", "5/2/4/Alpha",
                                        "5/1/4/zulu"}));
}

struct action_case {
    const char* query;
    field_values parameters;
    long affected;
    const char* check;  // rows that must exist afterwards, counted
    long check_count;
};

void PrintTo(const action_case& c, std::ostream* os) { *os << c.query << " then " << c.check; }

class ConsoleActions : public ConsoleQueries, public testing::WithParamInterface<action_case> {};

// count runs after execute on the same database, so check sees the action's effect.
TEST_P(ConsoleActions, RecordsAffectedAndEffect) {
    const auto& c = GetParam();
    EXPECT_EQ(db.execute(c.query, c.parameters), c.affected);
    EXPECT_EQ(db.count(c.check), c.check_count);
}

// Only Alpha starts on duty, so the on-duty count starts at 1. "ZULU" reaches zulu despite case,
// while "A%" reaches no row. An unknown id or position affects 0 rows and leaves every count at
// its starting value. ungroup of group 5 at position 4 removes both of its rows, leaving 2 of 4.
// ind_ungroup of member 1 at position 3 leaves that member only its group 5 row.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleActions,
    testing::Values(
        action_case{"drop_address", {{"id", 4}}, 1, "address", 4},
        action_case{"drop_address", {{"id", 99}}, 0, "address", 5},
        action_case{"update_duty_status", {{"cs", "ZULU"}, {"ds", true}}, 1, "address WHERE on_duty <> 0", 2},
        action_case{"update_duty_status", {{"cs", "Alpha"}, {"ds", false}}, 1, "address WHERE on_duty <> 0", 0},
        action_case{"update_duty_status", {{"cs", "nobody"}, {"ds", true}}, 0, "address WHERE on_duty <> 0", 1},
        action_case{"update_duty_status", {{"cs", "A%"}, {"ds", true}}, 0, "address WHERE on_duty <> 0", 1},
        action_case{"ungroup", {{"gi", 5}, {"p", 4}}, 2, "dynamic_regroup", 2},
        action_case{"ungroup", {{"gi", 5}, {"p", 3}}, 0, "dynamic_regroup", 4},
        action_case{"ind_ungroup", {{"mi", 1}, {"p", 3}}, 1, "dynamic_regroup WHERE member_id = 1", 1},
        action_case{"ind_ungroup", {{"mi", 1}, {"p", 9}}, 0, "dynamic_regroup", 4},
        action_case{"change_user_profile", {{"id", 3}, {"cs", "TGX1"}, {"dr", true}}, 1,
                    "user_profile WHERE profile_id = 3 AND callsign = 'TGX1' AND allow_dr <> 0", 1},
        action_case{"change_user_profile", {{"id", 9}, {"cs", "X"}, {"dr", false}}, 0,
                    "user_profile WHERE callsign = 'X'", 0},
        action_case{"drop_user_profile", {{"id", 2}}, 1, "user_profile", 2},
        action_case{"drop_user_profile", {{"id", 9}}, 0, "user_profile", 3},
        action_case{"unlog_user", {{"id", 1}}, 1, "user_profile WHERE logged_on <> 0", 0},
        action_case{"unlog_user", {{"id", 9}}, 0, "user_profile WHERE logged_on <> 0", 1}));

class ConsoleEvents : public ConsoleQueries {
protected:
    // The stamp is minutes_ago minutes before fixture_now; 45 gives 2700 seconds earlier, and a
    // negative value gives a stamp after it.
    void log(int minutes_ago, int type, const char* from, const char* to, const char* desc) {
        db.add("event", {{"time_stamp", test::fixture_now.plus_seconds(-60 * minutes_ago)}, {"event_type", type},
                         {"desc", desc}, {"from_address", from}, {"to_address", to}});
    }

    // The defaults are Alpha's IDENT and its callsign in upper case; TimeUnit is a one-letter unit
    // and TimeVal a count of that unit.
    std::vector<value> events(const char* field, const char* unit, int count, const char* my_address = "/0010001",
                              const char* my_callsign = "ALPHA") {
        return db.column("get_events", field,
                         {{"MyAdr", my_address}, {"MyCallsign", my_callsign}, {"TimeUnit", unit}, {"TimeVal", count}});
    }
};

TEST_F(ConsoleEvents, WindowOwnRadioAndOrder) {
    log(5, 2, "zulu", "Alpha", "five minutes ago");
    log(20, 1, "ALPHA", "TG_1", "twenty minutes ago");
    log(10, 3, "other", "someone", "not mine");
    log(45, 2, "/0010001", "zulu", "three quarters ago");
    log(31, 2, "Alpha", "zulu", "just outside half an hour");
    log(180, 3, "zulu", "/0010001", "three hours ago");
    log(2 * 24 * 60, 1, "Alpha", "x", "two days ago");
    log(-1, 1, "Alpha", "x", "in a minute");

    // Thirty minutes keeps the rows stamped 20 and 5 minutes ago and the future one, oldest first.
    // It drops the 31-minute row and the row that neither names Alpha nor comes from or goes to
    // it. An hour adds the 45- and 31-minute rows. One day adds the 180-minute row, for 6, and
    // three days add the two-day row, for 7. An unknown unit "x" gives nothing. The earliest row
    // in ten minutes is stamped 300 seconds before fixture_now.
    EXPECT_THAT(events("Desc", "n", 30), ElementsAreArray({"twenty minutes ago", "five minutes ago", "in a minute"}));
    EXPECT_THAT(events("Desc", "h", 1), ElementsAreArray({"three quarters ago", "just outside half an hour",
                                                          "twenty minutes ago", "five minutes ago", "in a minute"}));
    EXPECT_EQ(events("Desc", "d", 1).size(), 6u);
    EXPECT_EQ(events("Desc", "d", 3).size(), 7u);
    EXPECT_TRUE(events("Desc", "x", 30).empty());
    EXPECT_THAT(events("time_stamp", "n", 10).front(), value(test::fixture_now.plus_seconds(-300)));
}

TEST_F(ConsoleEvents, IconKeyFollowsEventType) {
    log(1, 1, "Alpha", "a", "s");
    log(2, 2, "Alpha", "a", "t");
    log(3, 3, "Alpha", "a", "c");
    // With an empty address, rows are matched by the mixed-case callsign alone. Event types 1, 2
    // and 3 show as call, text and status, and the oldest row comes first.
    EXPECT_THAT(events("icon_key", "n", 30, "", "Alpha"), ElementsAreArray({"call", "text", "status"}));
    EXPECT_THAT(events("event_type", "n", 30, "", "Alpha"), ElementsAreArray({3, 2, 1}));
}

}  // namespace
}  // namespace trv::console_db
