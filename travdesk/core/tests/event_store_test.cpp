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
    for (int i = 0; i < 300; ++i) text += static_cast<char>('a' + i % 26);
    LogEvent(startup, std::chrono::system_clock::now(), 2, text, "A", "B");
    // Characters, not bytes: "é" is one of the 255.
    LogEvent(startup, std::chrono::system_clock::now(), 2, std::string(254, 'x') + "éz", "A", "B");
    const auto rows = Events();
    ASSERT_THAT(rows, SizeIs(2));
    EXPECT_EQ(rows[0][1].as_text(), text.substr(0, 255));
    EXPECT_EQ(rows[1][1].as_text(), std::string(254, 'x') + "é");
    EXPECT_THAT(Prompt().errors, IsEmpty());
}

TEST_F(EventLogTest, AFailureIsShownExactlyOnce) {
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
    void Member(std::int32_t group, std::int32_t member, std::uint8_t pos) {
        Insert("dynamic_regroup", {{"group_id", group}, {"member_id", member}, {"pos", pos}});
    }
    std::vector<std::vector<value>> Regroups() {
        return Rows("select * from dynamic_regroup order by member_id, pos, group_id",
                    {"group_id", "member_id", "pos"});
    }
    static auto R(int g, int m, int p) { return ElementsAre(value(g), value(m), value(p)); }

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

TEST_F(RegroupStoreTest, NothingPendingStoresNothing) {
    Pending(false, 0, 26, 300, 2);
    startup.PendingRegroup.PENDING = false;
    EXPECT_FALSE(StoreRegroup(startup));
    EXPECT_THAT(Regroups(), IsEmpty());
}

TEST_F(RegroupStoreTest, NewMemberAtAPositionGetsARow) {
    Member(27, 300, 3);
    Pending(false, 0, 26, 300, 2);
    EXPECT_TRUE(StoreRegroup(startup));
    EXPECT_THAT(Regroups(), ElementsAre(R(26, 300, 2), R(27, 300, 3)));
}

TEST_F(RegroupStoreTest, MemberHoldingAnotherGroupAtThePositionIsMoved) {
    Member(27, 300, 2);
    Member(28, 300, 5);  // another position: left alone
    Pending(false, 0, 26, 300, 2);
    EXPECT_TRUE(StoreRegroup(startup));
    EXPECT_THAT(Regroups(), ElementsAre(R(26, 300, 2), R(28, 300, 5)));
}

TEST_F(RegroupStoreTest, SamePositionMovesTheExistingRow) {
    Member(27, 300, 2);
    Pending(true, 27, 26, 300, 2);
    EXPECT_TRUE(StoreRegroup(startup));
    EXPECT_THAT(Regroups(), ElementsAre(R(26, 300, 2)));
}

TEST_F(RegroupStoreTest, SamePositionWithoutTheRowStoresWhatTheRadioAcknowledged) {
    // Another console ungrouped the member from group 27 meanwhile.
    Member(27, 300, 3);
    Pending(true, 27, 26, 300, 2);
    EXPECT_TRUE(StoreRegroup(startup));
    EXPECT_THAT(Regroups(), ElementsAre(R(26, 300, 2), R(27, 300, 3)));
    // ... or put it into a third group there: the acknowledged group replaces it.
    Member(28, 301, 2);
    Pending(true, 27, 26, 301, 2);
    EXPECT_TRUE(StoreRegroup(startup));
    EXPECT_THAT(Regroups(), ElementsAre(R(26, 300, 2), R(27, 300, 3), R(26, 301, 2)));
    EXPECT_THAT(Prompt().errors, IsEmpty());
}

TEST_F(RegroupStoreTest, DatabaseFailureIsShownOnce) {
    Pending(false, 0, 26, 300, 2);
    Session().failingCalls = 1;
    EXPECT_FALSE(StoreRegroup(startup));
    EXPECT_THAT(Prompt().errors, SizeIs(1));
}

TEST_F(RegroupStoreTest, UngroupWholeGroupRemovesOnlyThatGroupAtThePosition) {
    Member(26, 300, 2);
    Member(26, 301, 2);
    Member(26, 301, 3);
    Member(27, 302, 2);
    auto& p = startup.PendingUngroup;
    p = {};
    p.PENDING = true;
    p.WHOLE_GROUP = true;
    p.GROUP_ID = 26;
    p.MEMBER_ID = 302;  // would be removed if the member's query ran
    p.POS = 2;
    EXPECT_TRUE(StoreUngroup(startup));
    EXPECT_THAT(Regroups(), ElementsAre(R(26, 301, 3), R(27, 302, 2)));
}

TEST_F(RegroupStoreTest, UngroupOneMemberAndNothingToRemoveIsStillSuccess) {
    Member(26, 300, 2);
    Member(26, 301, 2);
    auto& p = startup.PendingUngroup;
    p = {};
    p.PENDING = true;
    p.GROUP_ID = 26;  // would empty the group if the group's query ran
    p.MEMBER_ID = 300;
    p.POS = 2;
    EXPECT_TRUE(StoreUngroup(startup));
    EXPECT_THAT(Regroups(), ElementsAre(R(26, 301, 2)));
    EXPECT_TRUE(StoreUngroup(startup));  // 0 rows affected
    p.PENDING = false;
    EXPECT_FALSE(StoreUngroup(startup));
    EXPECT_THAT(Prompt().errors, IsEmpty());
}

TEST_F(RegroupStoreTest, UngroupFailureIsShown) {
    startup.PendingUngroup = {};
    startup.PendingUngroup.PENDING = true;
    Session().failingCalls = 1;
    EXPECT_FALSE(StoreUngroup(startup));
    EXPECT_THAT(Prompt().errors, SizeIs(1));
}

TEST_F(RegroupStoreTest, InRegroupingAsGroupOrAsMember) {
    Member(26, 300, 2);
    EXPECT_TRUE(IsInRegrouping(startup, 26));
    EXPECT_TRUE(IsInRegrouping(startup, 300));
    EXPECT_FALSE(IsInRegrouping(startup, 2));
    EXPECT_FALSE(IsInRegrouping(startup, 301));
    Session().failingCalls = 1;
    EXPECT_THROW(IsInRegrouping(startup, 26), trv::automation_error);
}

}  // namespace
