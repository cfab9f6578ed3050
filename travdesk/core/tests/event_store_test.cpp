/*
 * Tests the event log and the dynamic regroup store against a real console database. LogEvent must
 * write one row, cutting each text to its field by characters. StoreRegroup and StoreUngroup must
 * apply the pending record held in startup, and IsInRegrouping must find a number either as group
 * or as member. Database failures are staged through the session's failingCalls and checked in the
 * recording prompt's errors.
 */
#include "core/event_store.h"

#include "automation/error.h"

#include "core_testing/console_db_fixture.h"

#include <gmock/gmock.h>

namespace {

using namespace travdesk;
using travdesk::test::ConsoleDbTest;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using trv::jet::value;

class EventLogTest : public ConsoleDbTest {
protected:
    std::vector<std::vector<value>> Events() {
        // Ordering by description gives a fixed row order when one test logs several events.
        return Rows("select * from event order by \"desc\"",
                    {"event_type", "desc", "from_address", "to_address"});
    }
};

TEST_F(EventLogTest, WritesOneRow) {
    LogEvent(startup, std::chrono::system_clock::now(), 1, "5", "DISP1", "TAXI 7");
    EXPECT_THAT(Events(), ElementsAre(ElementsAre(value(1), value("5"), value("DISP1"), value("TAXI 7"))));
    EXPECT_THAT(Prompt().errors, IsEmpty());
}

TEST_F(EventLogTest, LongDescriptionIsCutToTheFieldSize) {
    std::string text;
    // This builds 300 letters cycling a..z, so the stored value must be exactly the first 255.
    for (int i = 0; i < 300; ++i) text += static_cast<char>('a' + i % 26);
    LogEvent(startup, std::chrono::system_clock::now(), 2, text, "A", "B");
    // Characters, not bytes: "é" is one of the 255.
    LogEvent(startup, std::chrono::system_clock::now(), 2, std::string(254, 'x') + "éz", "A", "B");
    const auto rows = Events();
    ASSERT_THAT(rows, SizeIs(2));
    // The row of letters starting with 'a' sorts before the 'x' row.
    EXPECT_EQ(rows[0][1].as_text(), text.substr(0, 255));
    EXPECT_EQ(rows[1][1].as_text(), std::string(254, 'x') + "é");
    EXPECT_THAT(Prompt().errors, IsEmpty());
}

TEST_F(EventLogTest, AFailureIsShownExactlyOnce) {
    // The one failing call is LogEvent's own read of the database, so it shows the object-not-set
    // text once.
    Session().failingCalls = 1;
    LogEvent(startup, std::chrono::system_clock::now(), 1, "5", "A", "B");
    EXPECT_THAT(Prompt().errors, ElementsAre("Object variable or With block variable not set"));

}

TEST_F(EventLogTest, EveryTextIsCutToItsFieldSoTheRowStillSaysWhoSentIt) {
    // The parties' fields hold 64 characters; "ñ" is one of them.
    const std::string from = std::string(63, 'f') + "ñ" + "gh";
    const std::string to = std::string(70, 't');
    LogEvent(startup, std::chrono::system_clock::now(), 2, std::string(300, 'd'), from, to);
    EXPECT_THAT(Events(), ElementsAre(ElementsAre(value(2), value(std::string(255, 'd')),
                                                  value(std::string(63, 'f') + "ñ"), value(std::string(64, 't')))));
    EXPECT_THAT(Prompt().errors, IsEmpty());
}

class RegroupStoreTest : public ConsoleDbTest {
protected:
    // Positions are stored as unsigned bytes, so pos values must fit 0..255.
    void Member(std::int32_t group, std::int32_t member, std::uint8_t pos) {
        Insert("dynamic_regroup", {{"group_id", group}, {"member_id", member}, {"pos", pos}});
    }
    std::vector<std::vector<value>> Regroups() {
        return Rows("select * from dynamic_regroup order by member_id, pos, group_id",
                    {"group_id", "member_id", "pos"});
    }
    // A dynamic_regroup row: group, member, position.
    using Stored = std::tuple<int, int, int>;
    // Expected rows must be listed in the order Regroups sorts them: member, then position, then
    // group.
    static std::vector<std::vector<value>> Values(const std::vector<Stored>& rows) {
        std::vector<std::vector<value>> out;
        for (const auto& [g, m, p] : rows) out.push_back({value(g), value(m), value(p)});
        return out;
    }

    // The whole record is reset first, so no field from an earlier case carries over.
    void Pending(bool samePos, std::int32_t oldGroup, std::int32_t newGroup, std::int32_t member,
                 std::uint8_t pos) {
        auto& p = startup.PendingRegroup;
        p = {};
        p.PENDING = true;
        p.SAME_POS = samePos;
        p.OLD_GROUP_ID = oldGroup;
        p.NEW_GROUP_ID = newGroup;
        p.MEMBER_ID = member;
        p.POS = pos;
    }
};

TEST_F(RegroupStoreTest, StoreRegroupPaths) {
    const struct {
        const char* name;
        std::vector<Stored> before;
        bool pending, samePos;
        std::int32_t oldGroup;
        bool stored;
        std::vector<Stored> after;
        // Member 300 is the default; only the last case sets 301.
        std::int32_t member = 300;
    } cases[] = {
        {"nothing pending stores nothing", {}, false, false, 0, false, {}},
        {"a new member at a position gets a row", {{27, 300, 3}}, true, false, 0, true, {{26, 300, 2}, {27, 300, 3}}},
        {"a member holding another group at the position is moved, another position left alone",
         {{27, 300, 2}, {28, 300, 5}}, true, false, 0, true, {{26, 300, 2}, {28, 300, 5}}},
        {"the same position moves the existing row", {{27, 300, 2}}, true, true, 27, true, {{26, 300, 2}}},
        // Another console ungrouped the member from group 27 meanwhile ...
        {"the same position without the row stores what the radio acknowledged", {{27, 300, 3}}, true, true, 27,
         true, {{26, 300, 2}, {27, 300, 3}}},
        // ... or put it into a third group there: the acknowledged group replaces it.
        {"the same position in a third group stores what the radio acknowledged", {{28, 301, 2}}, true, true, 27,
         true, {{26, 301, 2}}, 301},
    };
    // Every case empties the table, loads its rows, and stages group 26 at position 2. For
    // example, with {27,300,3} the member gains {26,300,2}, and its row at position 3 stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawSql("delete from dynamic_regroup");
        for (const auto& [g, m, p] : c.before) Member(g, m, static_cast<std::uint8_t>(p));
        Pending(c.samePos, c.oldGroup, 26, c.member, 2);
        // Pending always marks the record pending, so the case's flag overrides it for the
        // "nothing pending" case.
        startup.PendingRegroup.PENDING = c.pending;
        EXPECT_EQ(StoreRegroup(startup), c.stored);
        EXPECT_EQ(Regroups(), Values(c.after));
        EXPECT_THAT(Prompt().errors, IsEmpty());
    }
}

TEST_F(RegroupStoreTest, DatabaseFailureIsShownOnce) {
    Pending(false, 0, 26, 300, 2);
    // Only StoreRegroup's one database call fails; the failure must reach the user as exactly one
    // error.
    Session().failingCalls = 1;
    EXPECT_FALSE(StoreRegroup(startup));
    EXPECT_THAT(Prompt().errors, SizeIs(1));
}

TEST_F(RegroupStoreTest, StoreUngroupPaths) {
    // Group 26 holds 300 at position 2 and 301 at positions 2 and 3; group 27 holds 302 at
    // position 2.
    const std::vector<Stored> four{{26, 300, 2}, {26, 301, 2}, {26, 301, 3}, {27, 302, 2}};
    const struct {
        const char* name;
        bool pending, wholeGroup;
        std::vector<Stored> after;
        bool stored;
    } cases[] = {
        // The pending record names group 26 and member 302: the other query would remove other rows.
        {"the whole group goes at the position only", true, true, {{26, 301, 3}, {27, 302, 2}}, true},
        {"one member goes at the position only", true, false, {{26, 300, 2}, {26, 301, 2}, {26, 301, 3}}, true},
        {"nothing pending removes nothing", false, false, four, false},
    };
    // The whole-group case removes group 26's rows at position 2. The one-member case removes
    // member 302 at position 2, which is group 27's row even though the record names group 26.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawSql("delete from dynamic_regroup");
        for (const auto& [g, m, p] : four) Member(g, m, static_cast<std::uint8_t>(p));
        auto& p = startup.PendingUngroup;
        p = {};
        p.PENDING = c.pending;
        p.WHOLE_GROUP = c.wholeGroup;
        p.GROUP_ID = 26;
        p.MEMBER_ID = 302;
        p.POS = 2;
        EXPECT_EQ(StoreUngroup(startup), c.stored);
        EXPECT_EQ(Regroups(), Values(c.after));
        if (c.pending) {
            // A second run finds nothing to remove and must still report success.
            EXPECT_TRUE(StoreUngroup(startup)) << "nothing left to remove is still success";
        }
        EXPECT_THAT(Prompt().errors, IsEmpty());
    }
}

TEST_F(RegroupStoreTest, UngroupFailureIsShown) {
    startup.PendingUngroup = {};
    startup.PendingUngroup.PENDING = true;
    Session().failingCalls = 1;
    EXPECT_FALSE(StoreUngroup(startup));
    EXPECT_THAT(Prompt().errors, SizeIs(1));
}

// 26 is found as a group and 300 as a member; 2 appears only as a position, so it matches neither.
TEST_F(RegroupStoreTest, InRegroupingAsGroupOrAsMember) {
    Member(26, 300, 2);
    EXPECT_TRUE(IsInRegrouping(startup, 26));
    EXPECT_TRUE(IsInRegrouping(startup, 300));
    EXPECT_FALSE(IsInRegrouping(startup, 2));
    EXPECT_FALSE(IsInRegrouping(startup, 301));
    Session().failingCalls = 1;
    // Unlike the store functions, a failed lookup here throws instead of showing an error.
    EXPECT_THROW(IsInRegrouping(startup, 26), trv::automation_error);
}

}  // namespace
