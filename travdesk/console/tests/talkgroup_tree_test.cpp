// The talkgroup tree on a real console database: its branches, regrouping by
// command and by drag and drop, and the radio's answers.
#include "pane_fixture.h"

#include "core/event_store.h"
#include "core/keys.h"

#include <QKeyEvent>

namespace travdesk::console::test {
namespace {

using ::testing::_;
using ::testing::Return;

// Builds on PaneTest, whose tree, host, store, radio, Prompt and row helpers these tests use. The
// helpers added here find nodes by key and return nullptr when no node has that key.
class TalkgroupTreeTest : public PaneTest {
protected:
    QTreeWidgetItem* StaticRoot() { return tree.Node("static"); }
    QTreeWidgetItem* DynamicRoot() { return tree.Node("dynamic"); }

    // Groups A (26) at 3 and at... B at 3, C at 5; CAR1 (300) regrouped into A at 3.
    void DemoRegrouping() {
        // CAR2 also goes into B at 3, and C at 5 has no members, so it serves as the free target
        // for drops and default-group regroups. The closing reload creates the nodes the tests
        // then look up.
        a = Address("GRPA", "2001", 2, true, 3, 26);
        b = Address("GRPB", "2002", 2, true, 3);
        c = Address("GRPC", "2003", 2, true, 5);
        car1 = Address("CAR1", "2010", 1, true, std::nullopt, 300);
        car2 = Address("CAR2", "2011", 1, true);
        Regrouped(a, car1, 3);
        Regrouped(b, car2, 3);
        tree.ReloadGrps();
    }
    QTreeWidgetItem* Member(std::int32_t group, std::int32_t member, int pos) {
        // A member node's key is made from the group id, the member id and the position. The
        // position is narrowed to uint8 here, as RegroupNodeKey takes it.
        return tree.Node(RegroupNodeKey(group, member, static_cast<std::uint8_t>(pos)));
    }
    QTreeWidgetItem* GroupNode(std::int32_t group, int pos) {
        // A dynamic group is shown once for each position, and its key is made from the group id
        // and the position.
        return tree.Node(SlotNodeKey(group, static_cast<std::uint8_t>(pos)));
    }

    // These are the ids of the rows each test creates. They stay 0 until DemoRegrouping or the
    // test itself assigns them.
    std::int32_t a = 0, b = 0, c = 0, car1 = 0, car2 = 0;
};

// Both roots exist before any reload, with fixed keys, texts and images. While host.loggedOn is
// false, a reload puts no talkgroup under them.
TEST_F(TalkgroupTreeTest, RootsStayEmptyUntilLogon) {
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(TalkgroupTree::KeyOf(tree.topLevelItem(0)), "static");
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "Static Talkgroups");
    EXPECT_EQ(TalkgroupTree::ImageOf(tree.topLevelItem(0)), "talkgroup");
    EXPECT_EQ(tree.topLevelItem(1)->text(0), "Dynamic Talkgroups");
    EXPECT_EQ(TalkgroupTree::ImageOf(tree.topLevelItem(1)), "talkgroup_dynamic");
    Address("FIRE", "2100", 2, false);
    host.loggedOn = false;
    tree.ReloadGrps();
    EXPECT_EQ(StaticRoot()->childCount(), 0);
}

TEST_F(TalkgroupTreeTest, EachBranchCountsOnlyItsOwnRowsUpToTheLimit) {
    // With a limit of 2, the static branch takes ALPHA and CHARLIE and skips DELTA, and the
    // dynamic branch takes BRAVO and ECHO and skips FOXTROT. Static text is "callsign - number",
    // and dynamic text adds " - position".
    SetListLimit(2);
    Address("ALPHA", "2100", 2, false);
    Address("BRAVO", "2101", 2, true, 1);  // dynamic: not counted in the static branch
    Address("CHARLIE", "2102", 2, false);
    Address("DELTA", "2103", 2, false);
    Address("ECHO", "2104", 2, true, 2);
    Address("FOXTROT", "2105", 2, true, 4);
    Address("CAR", "2200", 1, false);  // an individual is never a talkgroup
    tree.ReloadGrps();
    EXPECT_EQ(Children(StaticRoot()), (std::vector<std::string>{"ALPHA - 2100", "CHARLIE - 2102"}));
    EXPECT_EQ(Children(DynamicRoot()), (std::vector<std::string>{"BRAVO - 2101 - 1", "ECHO - 2104 - 2"}));
    // A talkgroup node carries its callsign as the tag, but no key and no image.
    EXPECT_EQ(TalkgroupTree::TagOf(StaticRoot()->child(0)), "ALPHA");
    EXPECT_EQ(TalkgroupTree::KeyOf(StaticRoot()->child(0)), "");
    EXPECT_EQ(TalkgroupTree::ImageOf(StaticRoot()->child(0)), "");
    EXPECT_EQ(tree.indexOfTopLevelItem(StaticRoot()), 0);
    EXPECT_EQ(tree.indexOfTopLevelItem(DynamicRoot()), 1);
}

TEST_F(TalkgroupTreeTest, NodeKeysAndTheDefaultGroup) {
    const auto group = Address("GRPA", "2001", 2, true, 12, 26);
    const auto car = Address("CAR1", "2010", 1, true, std::nullopt, 300);
    Regrouped(group, car, 12);
    // The saved default key matches the node of GRPA at 12. That node shows "defgroup", is
    // expanded, and holds CAR1 under the key RRS1A_12C_C.
    SaveDefaultGroupKey("DGS1A_C");
    tree.ReloadGrps();
    auto* node = tree.Node("DGS1A_C");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(0), "GRPA - 2001 - 12");
    EXPECT_EQ(TalkgroupTree::ImageOf(node), "defgroup");
    auto* member = tree.Node("RRS1A_12C_C");
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->parent(), node);
    EXPECT_EQ(member->text(0), "CAR1");
    EXPECT_EQ(TalkgroupTree::TagOf(member), "CAR1");
    EXPECT_EQ(TalkgroupTree::ImageOf(member), "individual_dynamic");
    EXPECT_TRUE(node->isExpanded());
}

TEST_F(TalkgroupTreeTest, OwnRadioIsNeverAMemberOnceItsCallsignIsKnown) {
    // While MyCallsign still returns the NiceMock default, an empty string, BASE is listed like
    // any member. Once MyCallsign answers BASE, the next reload leaves it out.
    const auto g = Group("GRPA", "2001", 3);
    Regrouped(g, Address("BASE", "2000", 1, true), 3);
    Regrouped(g, Address("CAR1", "2010", 1, true), 3);
    tree.ReloadGrps();
    EXPECT_EQ(Children(GroupNode(g, 3)), (std::vector<std::string>{"BASE", "CAR1"})) << "numbering not known yet";
    ON_CALL(radio, MyCallsign()).WillByDefault(Return("BASE"));
    tree.ReloadDynamicGroups("");
    EXPECT_EQ(Children(GroupNode(g, 3)), (std::vector<std::string>{"CAR1"}));
}

TEST_F(TalkgroupTreeTest, MembersOfGroupsNotShownAreSkipped) {
    // Filtering on NORTH shows only that group. The member of SOUTH is skipped quietly, with no
    // question to the operator.
    const auto shown = Group("NORTH", "2001", 3);
    const auto hidden = Group("SOUTH", "2002", 3);
    Regrouped(shown, Address("CAR1", "2010", 1, true), 3);
    Regrouped(hidden, Address("CAR2", "2011", 1, true), 3);
    tree.ReloadGrps("NORTH");
    ASSERT_EQ(DynamicRoot()->childCount(), 1);
    EXPECT_EQ(Children(GroupNode(shown, 3)), (std::vector<std::string>{"CAR1"}));
    EXPECT_TRUE(Prompt().questions.empty());
}

TEST_F(TalkgroupTreeTest, StaticReadFailureAsksToRetry) {
    for (const char* cs : {"ALPHA", "BRAVO", "CHARLIE"}) Address(cs, std::string("21") + cs[0], 2, false);
    // The fake store fails reading row 1 of the static query as many times as store.failures says,
    // here once.
    store.failQuery = "static";
    store.failRow = 1;

    store.failures = 1;
    // A Yes answer restarts the static read from its first row and clears what was read before. So
    // ALPHA appears once and all three rows show.
    Prompt().answers = {true};
    tree.ReloadStaticGroups("");
    EXPECT_EQ(Prompt().questions, (std::vector<std::string>{"Can't read static talkgroups. Retry?"}));
    EXPECT_EQ(StaticRoot()->childCount(), 3) << "a new attempt from the start, nothing twice";

    Prompt().questions.clear();
    // The answers list was used up by the first question, so this question gets No and the load
    // stops before the failed row.
    store.failures = 1;
    tree.ReloadStaticGroups("");
    EXPECT_EQ(Prompt().questions.size(), 1u);
    EXPECT_EQ(Children(StaticRoot()), (std::vector<std::string>{"ALPHA - 21A"})) << "No keeps what was read";
}

TEST_F(TalkgroupTreeTest, DynamicReadFailureRetriesTheFailedStep) {
    // For the dynamic branch, Yes repeats only the failed member row. Each group ends with its one
    // member, and nothing is duplicated.
    const auto g1 = Group("GRP1", "2001", 1);
    const auto g2 = Group("GRP2", "2002", 1);
    Regrouped(g1, Address("CAR1", "2010", 1, true), 1);
    Regrouped(g2, Address("CAR2", "2011", 1, true), 1);
    store.failQuery = "members";
    store.failRow = 1;

    store.failures = 1;
    Prompt().answers = {true};
    tree.ReloadDynamicGroups("");
    EXPECT_EQ(Prompt().questions, (std::vector<std::string>{"Can't read dynamic talkgroups. Retry?"}));
    EXPECT_EQ(Children(GroupNode(g1, 1)), (std::vector<std::string>{"CAR1"}));
    EXPECT_EQ(Children(GroupNode(g2, 1)), (std::vector<std::string>{"CAR2"}));

    // This time the question goes unanswered, so it is a No. The branch stays as far as it had
    // been read: two groups, CAR1 in the first, nothing in the second.
    store.failures = 1;
    // The question comes with the tree as read so far, not with a branch still being built.
    Prompt().whileAsking = [&] {
        ASSERT_EQ(DynamicRoot()->childCount(), 2);
        EXPECT_TRUE(DynamicRoot()->isExpanded());
        EXPECT_TRUE(GroupNode(g1, 1)->isExpanded());
        EXPECT_EQ(Children(GroupNode(g1, 1)), (std::vector<std::string>{"CAR1"}));
    };
    tree.ReloadDynamicGroups("");  // No
    Prompt().whileAsking = {};
    EXPECT_EQ(DynamicRoot()->childCount(), 2);
    EXPECT_EQ(Children(GroupNode(g1, 1)), (std::vector<std::string>{"CAR1"}));
    EXPECT_EQ(GroupNode(g2, 1)->childCount(), 0) << "the load ends at the failed row";
}

// A row that can't be read failed every retry, and hid the talkgroups and
// every member after it.
TEST_F(TalkgroupTreeTest, ADynamicGroupWithoutAPositionIsLeftOutWhenTheRetryFailsAgain) {
    const auto before = Group("GRPA", "/0010121", 1);
    // Group 113 is written directly with a NULL position, between the two readable groups.
    RawSql("INSERT INTO address VALUES(113,'GRPNULLPOS','/0010122',2,NULL,1,NULL,NULL,0)");
    const auto after = Group("GRPC", "/0010123", 2);
    Regrouped(before, Address("CAR1", "2010", 1, true), 1);
    Regrouped(after, Address("CAR2", "2011", 1, true), 2);
    // CAR3's only group is the one left out, so it has no node to appear under.
    Regrouped(113, Address("CAR3", "2012", 1, true), 1);  // of the group left out: not shown
    Prompt().answers = {true};
    // On Yes the row fails again and only group 113 is skipped. The groups on both sides of it,
    // and their members, are still read.
    tree.ReloadDynamicGroups("");
    EXPECT_EQ(Prompt().questions, (std::vector<std::string>{"Can't read dynamic talkgroups. Retry?"}));
    EXPECT_EQ(Children(DynamicRoot()), (std::vector<std::string>{"GRPA - /0010121 - 1", "GRPC - /0010123 - 2"}));
    EXPECT_EQ(Children(GroupNode(before, 1)), (std::vector<std::string>{"CAR1"}));
    EXPECT_EQ(Children(GroupNode(after, 2)), (std::vector<std::string>{"CAR2"}));
    EXPECT_TRUE(Rows("SELECT default_pos FROM address WHERE address_id = 113", {"default_pos"})[0][0].is_null())
        << "nothing is written back";

    // No ends the load at the row, as for any failure.
    Prompt().questions.clear();
    // With no answer left, the question gets No and the walk ends at group 113. Only GRPA remains.
    tree.ReloadDynamicGroups("");
    EXPECT_EQ(Prompt().questions.size(), 1u);
    EXPECT_EQ(Children(DynamicRoot()), (std::vector<std::string>{"GRPA - /0010121 - 1"}));
}

// A static row that can't be read failed every new attempt, and hid every
// talkgroup after it.
TEST_F(TalkgroupTreeTest, AStaticGroupThatCantBeReadIsLeftOutWhenTheRetryFailsAgain) {
    for (const char* cs : {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"}) Address(cs, std::string("21") + cs[0], 2, false);
    // UntypedColumn lets the dynamic column hold text, so the value 'x' in BRAVO's and DELTA's
    // rows can't be read.
    UntypedColumn("address", "dynamic");
    RawSql("UPDATE address SET dynamic = 'x' WHERE callsign IN ('BRAVO', 'DELTA')");
    // There are two unreadable rows, so there are two questions, each answered Yes. Each row is
    // left out on its own, and the readable rows in between are kept.
    Prompt().answers = {true, true};
    tree.ReloadStaticGroups("");
    EXPECT_EQ(Prompt().questions, std::vector<std::string>(2, "Can't read static talkgroups. Retry?"))
        << "one question for each row left out";
    EXPECT_EQ(Children(StaticRoot()), (std::vector<std::string>{"ALPHA - 21A", "CHARLIE - 21C", "ECHO - 21E"}));
    EXPECT_EQ(Rows("SELECT dynamic FROM address WHERE callsign = 'BRAVO'", {"dynamic"})[0][0].as_text(), "x")
        << "nothing is written back";

    // No ends the load at the row, as for any failure.
    Prompt().questions.clear();
    tree.ReloadStaticGroups("");
    EXPECT_EQ(Prompt().questions.size(), 1u);
    EXPECT_EQ(Children(StaticRoot()), (std::vector<std::string>{"ALPHA - 21A"}));
}

// Positions were taken modulo 256: 300 showed as 44, -5 as 251, and a member
// stored at 257 stood in the group at position 1.
TEST_F(TalkgroupTreeTest, APositionOutsideOneToSixteenIsNoPosition) {
    Address("FIRE", "2100", 2, false, 1);
    // FIRE is static, so its out-of-range position does not stop it being shown.
    RawSql("UPDATE address SET default_pos = 300 WHERE callsign = 'FIRE'");  // a static group needs none
    const auto high = Group("HIGH", "2001", 1);
    const auto low = Group("LOW", "2002", 1);
    RawSql("UPDATE address SET default_pos = 300 WHERE callsign = 'HIGH'");
    RawSql("UPDATE address SET default_pos = -5 WHERE callsign = 'LOW'");
    const auto group = Group("NORTH", "2003", 1);
    Regrouped(group, Address("CAR1", "2010", 1, true), 1);
    // Positions 257, -255 and 0 are out of range, so none of these members gets a node. No
    // question is asked for them, since the two questions asked come from HIGH and LOW.
    for (const auto& [callsign, pos] : {std::pair{"CAR2", 257}, std::pair{"CAR3", -255}, std::pair{"CAR4", 0}}) {
        const auto car = Address(callsign, std::string("20") + callsign, 1, true);
        RawSql("INSERT INTO dynamic_regroup VALUES(" + std::to_string(group) + ", " + std::to_string(car) + ", " +
               std::to_string(pos) + ")");
    }
    Prompt().answers = {true, true};
    tree.ReloadGrps();
    EXPECT_EQ(Children(StaticRoot()), (std::vector<std::string>{"FIRE - 2100"}));
    EXPECT_EQ(Children(DynamicRoot()), (std::vector<std::string>{"NORTH - 2003 - 1"}));
    EXPECT_EQ(Children(GroupNode(group, 1)), (std::vector<std::string>{"CAR1"}));
    EXPECT_EQ(Prompt().questions.size(), 2u) << "one question for each group left out";
    // GroupNode narrows the position to uint8, so these two lookups ask for the keys that HIGH and
    // LOW would get if their positions were taken modulo 256.
    EXPECT_EQ(GroupNode(high, 44), nullptr);
    EXPECT_EQ(GroupNode(low, 251), nullptr);
}

// A question runs the event loop, where the radio's answers arrive: a reload
// asked for there runs after the one asking, and a node removed there is
// never touched again.
TEST_F(TalkgroupTreeTest, ReloadsAskedForWhileAQuestionIsShownRunAfterIt) {
    const auto g1 = Group("GRP1", "2001", 1);
    const auto g2 = Group("GRP2", "2002", 1);
    Address("FIRE", "2100", 2, false);
    Address("FLOOD", "2101", 2, false);
    Regrouped(g1, Address("CAR1", "2010", 1, true), 1);
    Regrouped(g2, Address("CAR2", "2011", 1, true), 1);
    // Each case fails one query on row 1. The question then starts a second, filtered reload of
    // the same branch, and only that later search may be left in the tree.
    const struct {
        const char* query;
        std::function<void()> reload;
        std::function<void()> reloadAgain;
    } cases[] = {
        {"static", [&] { tree.ReloadStaticGroups(""); }, [&] { tree.ReloadStaticGroups("FLOOD"); }},
        {"dynamic", [&] { tree.ReloadDynamicGroups(""); }, [&] { tree.ReloadDynamicGroups("GRP2"); }},
        {"members", [&] { tree.ReloadDynamicGroups(""); }, [&] { tree.ReloadDynamicGroups("GRP2"); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.query);
        // Each case starts from an unfiltered reload with no failure armed, so a case does not
        // inherit the previous case's tree.
        tree.ReloadGrps();
        store.failQuery = k.query;
        store.failRow = 1;
        store.failures = 1;
        Prompt().answers = {true};
        Prompt().whileAsking = k.reloadAgain;
        k.reload();
        Prompt().whileAsking = {};
        EXPECT_EQ(Prompt().questions.size(), 1u);
        Prompt().questions.clear();
        // The later search is what the tree shows, each node once.
        if (std::string(k.query) == "static") {
            EXPECT_EQ(Children(StaticRoot()), (std::vector<std::string>{"FLOOD - 2101"}));
        } else {
            EXPECT_EQ(Children(DynamicRoot()), (std::vector<std::string>{"GRP2 - 2002 - 1"}));
            EXPECT_EQ(Children(GroupNode(g2, 1)), (std::vector<std::string>{"CAR2"}));
        }
    }
}

TEST_F(TalkgroupTreeTest, AMemberUngroupedWhileAQuestionIsShownIsLeftOut) {
    // The member rows are read in the order CAR1, CAR2, BASE, so failing row 2 puts the question
    // after CAR2 has been shown.
    const auto g1 = Group("GRP1", "2001", 1);
    const auto g2 = Group("GRP2", "2002", 1);
    car2 = Address("CAR2", "2011", 1, true);
    Regrouped(g1, Address("CAR1", "2010", 1, true), 1);
    Regrouped(g2, car2, 1);
    Regrouped(Group("GRP3", "2003", 1), Address("BASE", "2000", 1, true), 1);  // the own radio, the last row
    ON_CALL(radio, MyCallsign()).WillByDefault(Return("BASE"));
    store.failQuery = "members";
    store.failRow = 2;
    store.failures = 1;
    Prompt().answers = {true};
    Prompt().whileAsking = [&] {
        // While the question is shown, CAR2's ungroup is stored and reflected. The Yes retry that
        // follows must not add CAR2 back under GRP2.
        pendingUngroup = MemberUngroup(RegroupNodeKey(g2, car2, 1));
        startup.PendingUngroup = pendingUngroup;  // as the call window does: stored, then shown
        ASSERT_TRUE(StoreUngroup(startup));
        tree.ReflectUngroup();
    };
    tree.ReloadDynamicGroups("");
    Prompt().whileAsking = {};
    ASSERT_EQ(Prompt().questions.size(), 1u);
    EXPECT_EQ(GroupNode(g2, 1)->childCount(), 0);
    EXPECT_EQ(Children(GroupNode(g1, 1)), (std::vector<std::string>{"CAR1"}));
}

// The radio's answer stores and shows a change while a question of the member
// walk is shown; the rows read before it brought the old regrouping back.
TEST_F(TalkgroupTreeTest, AnAnswerWhileAQuestionIsShownLeavesWhatAFreshReloadShows) {
    // Each case stores and shows one radio answer while the member-walk question is open. The tree
    // left afterwards must equal a fresh reload, including the node images.
    a = Group("GRPA", "2001", 3);
    b = Group("GRPB", "2002", 3);
    const auto car0 = Address("CAR0", "2009", 1, true);
    car1 = Address("CAR1", "2010", 1, true);
    car2 = Address("CAR2", "2011", 1, true);
    const auto regroup = [&](TPendingRegroup p) {
        startup.PendingRegroup = pendingRegroup = p;
        ASSERT_TRUE(StoreRegroup(startup));
        tree.ReflectRegroup();
    };
    const auto ungroup = [&](TPendingUngroup p) {
        startup.PendingUngroup = pendingUngroup = p;
        ASSERT_TRUE(StoreUngroup(startup));
        tree.ReflectUngroup();
    };
    const struct {
        const char* what;
        std::function<void()> answer;
        // inA and inB hold the members expected under A at 3 and B at 3 once the answer has been
        // handled.
        std::vector<std::string> inA, inB;
    } cases[] = {
        {"same-position regroup",
         [&] { regroup(DropRegroup(RegroupNodeKey(a, car1, 3), "CAR1", SlotNodeKey(b, 3))); },
         {"CAR0"}, {"CAR1", "CAR2"}},
        {"whole-group ungroup", [&] { ungroup(WholeGroupUngroup(SlotNodeKey(a, 3))); }, {}, {"CAR2"}},
        {"member ungroup", [&] { ungroup(MemberUngroup(RegroupNodeKey(a, car1, 3))); }, {"CAR0"}, {"CAR2"}},
    };
    // Everything under the dynamic root, in order, with each node's image.
    const auto branch = [&] {
        std::vector<std::string> nodes;
        for (int i = 0; i < DynamicRoot()->childCount(); ++i) {
            auto* group = DynamicRoot()->child(i);
            nodes.push_back(group->text(0).toStdString() + " " + TalkgroupTree::ImageOf(group));
            for (int j = 0; j < group->childCount(); ++j)
                nodes.push_back("  " + group->child(j)->text(0).toStdString() + " " +
                                TalkgroupTree::ImageOf(group->child(j)));
        }
        return nodes;
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Every case starts from the same rows: CAR0 and CAR1 in A at 3, and CAR2 in B at 3.
        RawSql("DELETE FROM dynamic_regroup");
        Regrouped(a, car0, 3);
        Regrouped(a, car1, 3);
        Regrouped(b, car2, 3);
        store.failQuery = "members";
        store.failRow = 1;  // CAR1's row: CAR0 is shown when the question comes
        store.failures = 1;
        Prompt().answers = {true};
        Prompt().whileAsking = k.answer;
        tree.ReloadDynamicGroups("");
        Prompt().whileAsking = {};
        EXPECT_EQ(Children(GroupNode(a, 3)), k.inA);
        EXPECT_EQ(Children(GroupNode(b, 3)), k.inB);
        const auto shown = branch();
        // No failure is armed this time, so this reload is the fresh reference that the stored
        // snapshot is compared against.
        store.failures = 0;
        tree.ReloadDynamicGroups("");
        EXPECT_EQ(shown, branch());
    }
}

// ---- node click and commands

TEST_F(TalkgroupTreeTest, ClickTakesTheTagAndSwitchesTheCommands) {
    DemoRegrouping();
    Address("FIRE", "2100", 2, false);
    tree.ReloadGrps();
    // A member enables regroup, send name and ungroup. A dynamic group enables only send name and
    // ungroup. A static talkgroup enables none.
    const struct {
        QTreeWidgetItem* node;
        const char* address;
        bool regroup, sendname, ungroup;
    } cases[] = {
        {Member(a, car1, 3), "CAR1", true, true, true},
        {GroupNode(c, 5), "GRPC", false, true, true},
        {StaticRoot()->child(0), "FIRE", false, false, false},
        {DynamicRoot(), "FIRE", false, false, false},  // no tag: the line keeps its text
    };
    for (const auto& k : cases) {
        emit tree.itemClicked(k.node, 0);
        EXPECT_EQ(host.address, k.address);
        EXPECT_EQ(host.enabled["regroup"], k.regroup) << k.address;
        EXPECT_EQ(host.enabled["sendname"], k.sendname) << k.address;
        EXPECT_EQ(host.enabled["ungroup"], k.ungroup) << k.address;
    }
    // With host.admin false and allowRegrouping not set, a member click enables nothing. Setting
    // allowRegrouping enables all three again.
    host.admin = false;  // neither administrator nor allowed
    emit tree.itemClicked(Member(a, car1, 3), 0);
    EXPECT_FALSE(host.enabled["regroup"] || host.enabled["sendname"] || host.enabled["ungroup"]);
    allowRegrouping = true;
    emit tree.itemClicked(Member(a, car1, 3), 0);
    EXPECT_TRUE(host.enabled["regroup"] && host.enabled["sendname"] && host.enabled["ungroup"]);
}

TEST_F(TalkgroupTreeTest, ArrowKeysActAsAClick) {
    DemoRegrouping();
    // Pressing Down from group A selects its first member, CAR1. The key does the same as a click:
    // the address line and the command buttons follow the new node.
    Select(GroupNode(a, 3));
    tree.setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&tree, &down);
    EXPECT_EQ(tree.currentItem(), Member(a, car1, 3));
    EXPECT_EQ(host.address, "CAR1");
    EXPECT_TRUE(host.enabled["regroup"]);
}

TEST_F(TalkgroupTreeTest, KeysOfTheTree) {
    DemoRegrouping();
    Address("FIRE", "2100", 2, false);
    // Sends one key press directly to the tree, with optional modifiers.
    auto key = [this](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QApplication::sendEvent(&tree, &e);
    };
    Select(Member(a, car1, 3));
    // Return on a member places one call. Shift+Return, or Return on a root, places none.
    key(Qt::Key_Return);
    EXPECT_EQ(host.calls, 1);
    key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(host.calls, 1);
    Select(DynamicRoot());
    key(Qt::Key_Return);
    EXPECT_EQ(host.calls, 1) << "a root is no recipient";
    EXPECT_EQ(StaticRoot()->childCount(), 0);
    // FIRE was added after DemoRegrouping's reload, so it appears under the static root only once
    // F5 has reloaded the tree.
    key(Qt::Key_F5);
    EXPECT_EQ(StaticRoot()->childCount(), 1);
}

TEST_F(TalkgroupTreeTest, RegroupSelectedIntoTheDefaultGroup) {
    DemoRegrouping();
    // No default group is saved yet. So RegroupSelected sends nothing, shows the error, and
    // switches to the talkgroups tab.
    EXPECT_CALL(radio, SendRegroup(_, _, _)).Times(0);
    Select(Member(a, car1, 3));
    tree.RegroupSelected();
    EXPECT_EQ(Prompt().errors, (std::vector<std::string>{
                                   "You must set default dynamic group. Please select a dynamic group that you want to "
                                   "use as default."}));
    EXPECT_EQ(host.selectedTabs, (std::vector<std::string>{"talkgroups"}));
    ::testing::Mock::VerifyAndClearExpectations(&radio);

    SaveDefaultGroupKey(SlotNodeKey(c, 5));
    // The send takes the member's callsign, the default group's position and the default group's
    // callsign.
    EXPECT_CALL(radio, SendRegroup("CAR1", 5, "GRPC")).WillOnce(Return(true));
    tree.RegroupSelected();
    EXPECT_TRUE(pendingRegroup.PENDING);
    EXPECT_EQ(pendingRegroup.DST_KEY, SlotNodeKey(c, 5));
    EXPECT_EQ(pendingRegroup.MEMBER_ID, car1);
    EXPECT_EQ(pendingRegroup.NEW_GROUP_ID, c);
    // A regroup to the default group has no source node, so SRC_KEY stays empty and the member
    // gets no pending image.
    EXPECT_TRUE(pendingRegroup.SRC_KEY.empty());
    EXPECT_EQ(TalkgroupTree::ImageOf(Member(a, car1, 3)), "individual_dynamic") << "no pending mark";
}

// A static talkgroup or a root was regrouped and stored with member 0; an
// operator without the right could still regroup through a stale button.
TEST_F(TalkgroupTreeTest, RegroupSelectedTestsTheNodeAndTheRight) {
    // A static talkgroup, a root and a dynamic group node are each refused. So are an empty
    // selection on the individuals tab, a missing right, and being logged off. No case sends a
    // regroup or leaves a pending record.
    DemoRegrouping();
    Address("FIRE", "2100", 2, false);
    tree.ReloadGrps();
    SaveDefaultGroupKey(SlotNodeKey(c, 5));
    EXPECT_CALL(radio, SendRegroup(_, _, _)).Times(0);
    for (auto* node : {StaticRoot()->child(0), StaticRoot(), DynamicRoot(), GroupNode(a, 3)}) {
        Select(node);
        tree.RegroupSelected();
    }
    host.tab = "individuals";
    tree.RegroupSelected();  // nothing selected in the list
    host.tab = "talkgroups";
    Select(Member(a, car1, 3));
    host.admin = false;
    tree.RegroupSelected();
    // With the right missing, ungroup is refused too; it would call SendRegroup, which the
    // Times(0) expectation forbids.
    tree.UngroupSelected();
    tree.UploadGroupName();
    host.admin = true;
    host.loggedOn = false;
    tree.RegroupSelected();
    EXPECT_FALSE(pendingRegroup.PENDING);
}

TEST_F(TalkgroupTreeTest, UngroupAndGroupName) {
    DemoRegrouping();
    // An ungroup is sent as a regroup of the selected callsign at its position, with "/0000000" as
    // the group.
    EXPECT_CALL(radio, SendRegroup("GRPA", 3, "/0000000")).WillOnce(Return(true));
    Select(GroupNode(a, 3));
    tree.UngroupSelected();
    EXPECT_TRUE(pendingUngroup.PENDING);
    EXPECT_TRUE(pendingUngroup.WHOLE_GROUP);
    EXPECT_EQ(pendingUngroup.GROUP_ID, a);
    EXPECT_EQ(pendingUngroup.POS, 3);
    EXPECT_EQ(TalkgroupTree::ImageOf(GroupNode(a, 3)), "pending");

    // The name upload sends the selected node's callsign and its position, then the group's
    // callsign. This works for the group node and for a member alike.
    EXPECT_CALL(radio, SendGroupName("GRPA", 3, "GRPA"));
    tree.UploadGroupName();
    EXPECT_CALL(radio, SendGroupName("CAR1", 3, "GRPA"));
    Select(Member(a, car1, 3));
    tree.UploadGroupName();
}

// A second ungroup refused as busy overwrote the first one's record, whose
// acknowledgement then removed the wrong rows and nodes.
TEST_F(TalkgroupTreeTest, RefusedUngroupKeepsThePendingRecord) {
    // The first ungroup, of CAR1, is accepted and recorded. The second, of GRPB, returns false.
    DemoRegrouping();
    EXPECT_CALL(radio, SendRegroup("CAR1", 3, "/0000000")).WillOnce(Return(true));
    EXPECT_CALL(radio, SendRegroup("GRPB", 3, "/0000000")).WillOnce(Return(false));
    Select(Member(a, car1, 3));
    tree.UngroupSelected();
    Select(GroupNode(b, 3));
    tree.UngroupSelected();
    EXPECT_FALSE(pendingUngroup.WHOLE_GROUP);
    EXPECT_EQ(pendingUngroup.NODE_KEY, RegroupNodeKey(a, car1, 3));
    EXPECT_EQ(pendingUngroup.MEMBER_ID, car1);
    EXPECT_EQ(TalkgroupTree::ImageOf(GroupNode(b, 3)), "") << "the refused command marks nothing";
    // The acknowledgement then acts on the record that was kept, CAR1 in A at 3. B and its member
    // CAR2 are left as they were.
    tree.ReflectUngroup();
    EXPECT_EQ(Member(a, car1, 3), nullptr);
    EXPECT_EQ(Children(GroupNode(b, 3)), (std::vector<std::string>{"CAR2"}));
}

TEST_F(TalkgroupTreeTest, RefusedRegroupKeepsThePendingRecord) {
    DemoRegrouping();
    SaveDefaultGroupKey(SlotNodeKey(c, 5));
    // A pending drop record is set up in advance. The refused send afterwards must leave its
    // destination and recipient untouched.
    pendingRegroup = DropRegroup(RegroupNodeKey(a, car1, 3), "CAR1", SlotNodeKey(b, 3));
    const auto before = pendingRegroup.DST_KEY;
    EXPECT_CALL(radio, SendRegroup("CAR2", 5, "GRPC")).WillOnce(Return(false));
    Select(Member(b, car2, 3));
    tree.RegroupSelected();
    EXPECT_EQ(pendingRegroup.DST_KEY, before);
    EXPECT_EQ(pendingRegroup.RECIPIENT, "CAR1");
}

TEST_F(TalkgroupTreeTest, DefaultGroupMenuItem) {
    DemoRegrouping();
    // From another tab, the command shows the error and switches to the talkgroups tab. The same
    // call on a member shows the second error.
    host.tab = "individuals";
    tree.SetDefaultDynamicGroup();
    EXPECT_EQ(Prompt().errors.back(), "You should go to the Talkgroups tab and select a dynamic group.");
    EXPECT_EQ(host.tab, "talkgroups");
    Select(Member(a, car1, 3));
    tree.SetDefaultDynamicGroup();
    EXPECT_EQ(Prompt().errors.back(),
              "The selected item is not a dynamic group. Please select it from the list of dynamic groups.");
    // Choosing A and then C leaves only C with "defgroup". C's key is stored, and a full reload
    // still finds C and marks it.
    Select(GroupNode(a, 3));
    tree.SetDefaultDynamicGroup();
    Select(GroupNode(c, 5));
    tree.SetDefaultDynamicGroup();
    EXPECT_EQ(TalkgroupTree::ImageOf(GroupNode(a, 3)), "");
    EXPECT_EQ(TalkgroupTree::ImageOf(GroupNode(c, 5)), "defgroup");
    EXPECT_EQ(GetDefaultGroupKey(), SlotNodeKey(c, 5));
    tree.ReloadGrps();
    EXPECT_EQ(TalkgroupTree::ImageOf(GroupNode(c, 5)), "defgroup");
}

// ---- drag and drop

TEST_F(TalkgroupTreeTest, OnlyAMoveOfTenPixelsStartsADrag) {
    // A press on a member only arms the drag. A move of 9 pixels on each axis, in either
    // direction, does not start it; 10 pixels straight down does.
    DemoRegrouping();
    const auto at = Centre(Member(a, car1, 3));
    Press(at);
    EXPECT_TRUE(tree.DragArmed());
    MoveHeld(at + QPointF(9, 9));
    MoveHeld(at + QPointF(-9, -9));
    EXPECT_FALSE(tree.Dragging());
    EXPECT_EQ(tree.currentItem(), Member(a, car1, 3)) << "an armed press moves no selection";
    MoveHeld(at + QPointF(0, 10));
    EXPECT_TRUE(tree.Dragging());
    // Escape ends the drag and disarms it, even with Shift held.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::ShiftModifier);
    QApplication::sendEvent(&tree, &escape);
    EXPECT_FALSE(tree.Dragging());
    EXPECT_FALSE(tree.DragArmed());
}

TEST_F(TalkgroupTreeTest, OnlyAMemberArmsAndOnlyWithTheRight) {
    // Only a member node arms a drag, and only with no modifier held and with either the
    // administrator right or allowRegrouping.
    DemoRegrouping();
    Address("FIRE", "2100", 2, false);
    tree.ReloadGrps();
    for (auto* node : {StaticRoot()->child(0), GroupNode(a, 3), DynamicRoot(), StaticRoot()}) {
        Press(Centre(node));
        EXPECT_FALSE(tree.DragArmed()) << node->text(0).toStdString();
        Release(Centre(node));
    }
    Press(Centre(Member(a, car1, 3)), Qt::ControlModifier);
    EXPECT_FALSE(tree.DragArmed()) << "a modifier";
    Release(Centre(Member(a, car1, 3)));
    host.admin = false;
    Press(Centre(Member(a, car1, 3)));
    EXPECT_FALSE(tree.DragArmed()) << "no right";
    Release(Centre(Member(a, car1, 3)));
    allowRegrouping = true;
    Press(Centre(Member(a, car1, 3)));
    EXPECT_TRUE(tree.DragArmed());
    Release(Centre(Member(a, car1, 3)));
    EXPECT_FALSE(tree.DragArmed()) << "the mouse up disarms";
}

TEST_F(TalkgroupTreeTest, DropHighlightRules) {
    // After the drag starts, each case moves over one node. Only a dynamic group other than the
    // member's own group at its own position is highlighted; otherwise DropHighlight is nullptr.
    DemoRegrouping();
    const auto start = Centre(Member(a, car1, 3));
    Press(start);
    MoveHeld(start + QPointF(0, 20));
    ASSERT_TRUE(tree.Dragging());
    const struct {
        QTreeWidgetItem* over;
        bool highlighted;
        const char* what;
    } cases[] = {
        {GroupNode(a, 3), false, "own group at own position"},
        {GroupNode(b, 3), true, "another group"},
        {GroupNode(c, 5), true, "another position"},
        {Member(b, car2, 3), false, "a member"},
        {DynamicRoot(), false, "the root"},
    };
    for (const auto& k : cases) {
        MoveHeld(Centre(k.over));
        EXPECT_EQ(tree.DropHighlight() == k.over, k.highlighted) << k.what;
        if (!k.highlighted) {
            EXPECT_EQ(tree.DropHighlight(), nullptr) << k.what;
        }
    }
}

TEST_F(TalkgroupTreeTest, DropSendsTheRegroupOfThePart) {
    // The drag starts with 12 pixels sideways and ends on C at 5. The record holds both keys, both
    // groups, the member and position 5, and SAME_POS is false because 3 and 5 differ.
    DemoRegrouping();
    EXPECT_CALL(radio, SendRegroup("CAR1", 5, "GRPC")).WillOnce(Return(true));
    const auto start = Centre(Member(a, car1, 3));
    Press(start);
    MoveHeld(start + QPointF(12, 0));
    MoveHeld(Centre(GroupNode(c, 5)));
    Release(Centre(GroupNode(c, 5)));
    EXPECT_FALSE(tree.Dragging());
    EXPECT_EQ(tree.DropHighlight(), nullptr);
    EXPECT_TRUE(pendingRegroup.PENDING);
    EXPECT_EQ(pendingRegroup.SRC_KEY, RegroupNodeKey(a, car1, 3));
    EXPECT_EQ(pendingRegroup.DST_KEY, SlotNodeKey(c, 5));
    EXPECT_EQ(pendingRegroup.RECIPIENT, "CAR1");
    EXPECT_EQ(pendingRegroup.OLD_GROUP_ID, a);
    EXPECT_EQ(pendingRegroup.NEW_GROUP_ID, c);
    EXPECT_EQ(pendingRegroup.MEMBER_ID, car1);
    EXPECT_EQ(pendingRegroup.POS, 5);
    EXPECT_FALSE(pendingRegroup.SAME_POS);
    EXPECT_EQ(TalkgroupTree::ImageOf(Member(a, car1, 3)), "pending");
}

TEST_F(TalkgroupTreeTest, DropOnOwnGroupOrRefusedSendChangesNothing) {
    // The first drop lands on the member's own group at its own position, so nothing is sent. The
    // only expected send is the second one, to GRPB, which returns false.
    DemoRegrouping();
    EXPECT_CALL(radio, SendRegroup("CAR1", 3, "GRPB")).WillOnce(Return(false));
    const auto start = Centre(Member(a, car1, 3));
    Press(start);
    MoveHeld(start + QPointF(0, -15));
    MoveHeld(Centre(GroupNode(a, 3)));
    Release(Centre(GroupNode(a, 3)));
    Press(start);
    MoveHeld(start + QPointF(0, -15));
    MoveHeld(Centre(GroupNode(b, 3)));
    Release(Centre(GroupNode(b, 3)));
    EXPECT_FALSE(pendingRegroup.PENDING);
    EXPECT_EQ(TalkgroupTree::ImageOf(Member(a, car1, 3)), "individual_dynamic");
}

TEST_F(TalkgroupTreeTest, DropThatFailsIsReportedAndChangesNothing) {
    // A send that throws is reported through host.failures with the exception's message, and it
    // leaves no record and no pending image.
    DemoRegrouping();
    EXPECT_CALL(radio, SendRegroup("CAR1", 5, "GRPC"))
        .WillOnce(::testing::Throw(std::runtime_error("The radio link is not available.")));
    const auto start = Centre(Member(a, car1, 3));
    Press(start);
    MoveHeld(start + QPointF(0, 15));
    MoveHeld(Centre(GroupNode(c, 5)));
    Release(Centre(GroupNode(c, 5)));
    EXPECT_EQ(host.failures, (std::vector<std::string>{"The radio link is not available."}));
    EXPECT_FALSE(pendingRegroup.PENDING);
    EXPECT_EQ(TalkgroupTree::ImageOf(Member(a, car1, 3)), "individual_dynamic");
}

// ---- the radio's answers

TEST_F(TalkgroupTreeTest, SamePositionMovesTheNode) {
    // The target is at the member's own position 3, so the node moves from A to B and is added
    // after CAR2.
    DemoRegrouping();
    pendingRegroup = DropRegroup(RegroupNodeKey(a, car1, 3), "CAR1", SlotNodeKey(b, 3));
    tree.ReflectRegroup();
    EXPECT_EQ(Member(a, car1, 3), nullptr);
    ASSERT_NE(Member(b, car1, 3), nullptr);
    EXPECT_EQ(Member(b, car1, 3)->parent(), GroupNode(b, 3));
    EXPECT_EQ(TalkgroupTree::ImageOf(Member(b, car1, 3)), "individual_dynamic");
    EXPECT_EQ(Children(GroupNode(b, 3)), (std::vector<std::string>{"CAR2", "CAR1"}));
}

TEST_F(TalkgroupTreeTest, AnotherPositionAddsANode) {
    // At another position, a new node for CAR1 is added under C at 5 and the node in A at 3 stays.
    // Both show "individual_dynamic".
    DemoRegrouping();
    pendingRegroup = DropRegroup(RegroupNodeKey(a, car1, 3), "CAR1", SlotNodeKey(c, 5));
    tree.ReflectRegroup();
    ASSERT_NE(Member(a, car1, 3), nullptr);
    ASSERT_NE(Member(c, car1, 5), nullptr);
    EXPECT_EQ(TalkgroupTree::TagOf(Member(c, car1, 5)), "CAR1");
    EXPECT_EQ(TalkgroupTree::ImageOf(Member(c, car1, 5)), "individual_dynamic");
    EXPECT_EQ(TalkgroupTree::ImageOf(Member(a, car1, 3)), "individual_dynamic");
}

// The same group reported again, or an acknowledgement handled twice, left
// two member nodes with one key.
TEST_F(TalkgroupTreeTest, ReflectNeverMakesASecondNodeForOneRadioAtAPosition) {
    DemoRegrouping();
    pendingRegroup = DropRegroup(RegroupNodeKey(a, car1, 3), "CAR1", SlotNodeKey(c, 5));
    // Reflecting the same record a second time adds nothing: C at 5 still holds one CAR1.
    tree.ReflectRegroup();
    tree.ReflectRegroup();
    EXPECT_EQ(Children(GroupNode(c, 5)), (std::vector<std::string>{"CAR1"}));

    // From the list into B at 3, where the radio stands in A: the store replaced A.
    pendingRegroup = DefaultGroupRegroup(SlotNodeKey(b, 3), "CAR1", car1);
    // This default-group regroup into B at 3 takes CAR1's node out of A at 3. Its node at position
    // 5 stays.
    tree.ReflectRegroup();
    EXPECT_EQ(Member(a, car1, 3), nullptr);
    EXPECT_EQ(Children(GroupNode(b, 3)), (std::vector<std::string>{"CAR2", "CAR1"}));
    EXPECT_NE(Member(c, car1, 5), nullptr) << "another position is not touched";

    // Moved at the same position onto a node that is already there.
    pendingRegroup = DropRegroup(RegroupNodeKey(b, car2, 3), "CAR2", SlotNodeKey(b, 3));
    tree.ReflectRegroup();
    EXPECT_EQ(Children(GroupNode(b, 3)), (std::vector<std::string>{"CAR2", "CAR1"}));
}

TEST_F(TalkgroupTreeTest, WholeGroupUngroupEmptiesTheGroup) {
    // CAR3 is added to A, the default group, so it has two members before the ungroup.
    DemoRegrouping();
    Regrouped(a, Address("CAR3", "2012", 1, true), 3);
    SaveDefaultGroupKey(SlotNodeKey(a, 3));
    tree.ReloadGrps();
    ASSERT_EQ(GroupNode(a, 3)->childCount(), 2);
    Select(GroupNode(a, 3));
    tree.UngroupSelected();
    // The whole-group ungroup removes every member node of A at 3 and clears its image, while B
    // keeps CAR2.
    tree.ReflectUngroup();
    ASSERT_NE(GroupNode(a, 3), nullptr) << "the group stays";
    EXPECT_EQ(GroupNode(a, 3)->childCount(), 0);
    EXPECT_EQ(TalkgroupTree::ImageOf(GroupNode(a, 3)), "") << "also the default group loses its image";
    EXPECT_EQ(Member(a, car1, 3), nullptr);
    EXPECT_EQ(Children(GroupNode(b, 3)), (std::vector<std::string>{"CAR2"}));
}

TEST_F(TalkgroupTreeTest, UngroupOfOneMemberNeedsThePendingFlag) {
    DemoRegrouping();
    // With PENDING cleared, the acknowledgement leaves CAR1's node. Once PENDING is set, the same
    // record removes it.
    pendingUngroup = MemberUngroup(RegroupNodeKey(a, car1, 3));
    pendingUngroup.PENDING = false;
    tree.ReflectUngroup();
    EXPECT_NE(Member(a, car1, 3), nullptr);
    pendingUngroup.PENDING = true;
    tree.ReflectUngroup();
    EXPECT_EQ(Member(a, car1, 3), nullptr);
}

TEST_F(TalkgroupTreeTest, FailureAndCancelRestoreTheImages) {
    // Each cancel restores the image the node had before its command. A member gets
    // "individual_dynamic" back, a group gets no image and keeps its member, and a cancelled drop
    // adds nothing under C at 5.
    DemoRegrouping();
    Select(Member(a, car1, 3));
    tree.UngroupSelected();
    ASSERT_EQ(TalkgroupTree::ImageOf(Member(a, car1, 3)), "pending");
    tree.CancelUngroup();
    EXPECT_EQ(TalkgroupTree::ImageOf(Member(a, car1, 3)), "individual_dynamic");

    Select(GroupNode(b, 3));
    tree.UngroupSelected();
    ASSERT_EQ(TalkgroupTree::ImageOf(GroupNode(b, 3)), "pending");
    tree.CancelUngroup();
    EXPECT_EQ(TalkgroupTree::ImageOf(GroupNode(b, 3)), "");
    EXPECT_EQ(GroupNode(b, 3)->childCount(), 1);

    const auto start = Centre(Member(a, car1, 3));
    Press(start);
    MoveHeld(start + QPointF(0, 30));
    MoveHeld(Centre(GroupNode(c, 5)));
    Release(Centre(GroupNode(c, 5)));
    ASSERT_EQ(TalkgroupTree::ImageOf(Member(a, car1, 3)), "pending");
    tree.CancelRegroup();
    EXPECT_EQ(TalkgroupTree::ImageOf(Member(a, car1, 3)), "individual_dynamic");
    EXPECT_EQ(GroupNode(c, 5)->childCount(), 0);
}

TEST_F(TalkgroupTreeTest, NodesMissingAfterAReloadArePassedOver) {
    // The filtered reload removes A's nodes while both records still point at them. Reflect still
    // adds the node at C at 5, and the other steps pass over the missing nodes without reporting
    // an error.
    DemoRegrouping();
    pendingRegroup = DropRegroup(RegroupNodeKey(a, car1, 3), "CAR1", SlotNodeKey(c, 5));
    pendingUngroup = WholeGroupUngroup(SlotNodeKey(a, 3));
    tree.ReloadGrps("GRPC");  // A is no longer shown
    tree.ReflectRegroup();
    ASSERT_NE(Member(c, car1, 5), nullptr) << "the new node is still added";
    EXPECT_EQ(TalkgroupTree::ImageOf(Member(c, car1, 5)), "individual_dynamic");
    tree.CancelRegroup();
    tree.ReflectUngroup();
    tree.CancelUngroup();
    pendingRegroup.SAME_POS = true;
    tree.ReflectRegroup();
    EXPECT_TRUE(Prompt().errors.empty());
}

}  // namespace
}  // namespace travdesk::console::test
