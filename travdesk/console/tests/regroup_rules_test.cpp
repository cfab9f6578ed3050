#include "console/regroup_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace travdesk::console {
namespace {

class Node : public ITreeNode {
public:
    Node(std::string key, Node* parent) : key_(std::move(key)), parent_(parent) {
        if (parent) parent->children_ = true;
    }
    std::string Key() const override { return key_; }
    const ITreeNode* Parent() const override { return parent_; }
    bool HasChildren() const override { return children_; }

private:
    std::string key_;
    Node* parent_;
    bool children_ = false;
};

TEST(RegroupRights, CommandsNeedTheRightAndTheSelection) {
    const struct {
        bool admin, allow, toggle, enabled;
    } cases[] = {
        {false, false, true, false}, {true, false, true, true},   {false, true, true, true},
        {true, true, false, false},  {false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommandEnabled(c.admin, c.allow, c.toggle), c.enabled) << c.admin << c.allow << c.toggle;
        EXPECT_EQ(MayRegroup(c.admin, c.allow), c.admin || c.allow);
    }
}

TEST(RegroupRights, NodeKindsEnableTheirCommands) {
    Node staticRoot("static", nullptr), dynamicRoot("dynamic", nullptr);
    Node staticGroup("", &staticRoot);
    Node groupA("DGS1A_3", &dynamicRoot), emptyGroup("DGS1B_5", &dynamicRoot);
    Node member("RRS1A_12C_3", &groupA);
    EXPECT_EQ(CommandsForNode(&member), (RegroupCommands{true, true, true}));
    EXPECT_EQ(CommandsForNode(&groupA), (RegroupCommands{false, true, true}));
    EXPECT_EQ(CommandsForNode(&emptyGroup), (RegroupCommands{false, true, true}));
    for (const ITreeNode* other : {static_cast<const ITreeNode*>(&staticRoot), static_cast<const ITreeNode*>(&staticGroup),
                                   static_cast<const ITreeNode*>(&dynamicRoot), static_cast<const ITreeNode*>(nullptr)})
        EXPECT_EQ(CommandsForNode(other), RegroupCommands{});
}

TEST(DragRules, ThePointerMustLeaveTheNinePixelSquare) {
    const struct {
        double dx, dy;
        bool starts;
    } cases[] = {
        {0, 0, false},  {9, 9, false},   {-9, -9, false}, {9, -9, false}, {10, 0, true},
        {0, 10, true},  {-10, 0, true},  {0, -10, true},  {9.5, 0, true}, {3, -12, true},
    };
    for (const auto& c : cases) EXPECT_EQ(DragMoveStarts(c.dx, c.dy), c.starts) << c.dx << "," << c.dy;
}

TEST(DragRules, DropTargetsAreOtherDynamicGroups) {
    Node staticRoot("static", nullptr), dynamicRoot("dynamic", nullptr);
    Node staticGroup("", &staticRoot);
    Node groupAat3("DGS1A_3", &dynamicRoot), groupAat5("DGS1A_5", &dynamicRoot), groupB("DGS1B_3", &dynamicRoot);
    Node member("RRS1A_12C_3", &groupAat3), other("RRS1B_7_3", &groupB);
    EXPECT_FALSE(IsDropTarget(&groupAat3, &member)) << "own group at own position";
    EXPECT_TRUE(IsDropTarget(&groupAat5, &member)) << "same group at another position";
    EXPECT_TRUE(IsDropTarget(&groupB, &member));
    EXPECT_FALSE(IsDropTarget(&other, &member)) << "a member";
    EXPECT_FALSE(IsDropTarget(&staticGroup, &member));
    EXPECT_FALSE(IsDropTarget(&dynamicRoot, &member));
    EXPECT_FALSE(IsDropTarget(nullptr, &member));
}

TEST(PendingRecords, DropFillsTheRecordFromBothKeys) {
    const auto same = DropRegroup("RRS1A_12C_3", "CAR1", "DGS1B_3");
    EXPECT_TRUE(same.PENDING);
    EXPECT_EQ(same.SRC_KEY, "RRS1A_12C_3");
    EXPECT_EQ(same.DST_KEY, "DGS1B_3");
    EXPECT_EQ(same.RECIPIENT, "CAR1");
    EXPECT_EQ(same.OLD_GROUP_ID, 26);
    EXPECT_EQ(same.NEW_GROUP_ID, 27);
    EXPECT_EQ(same.MEMBER_ID, 300);
    EXPECT_EQ(same.POS, 3);
    EXPECT_TRUE(same.SAME_POS);
    const auto other = DropRegroup("RRS1A_12C_3", "CAR1", "DGS1B_5");
    EXPECT_EQ(other.POS, 5);
    EXPECT_FALSE(other.SAME_POS);
}

TEST(PendingRecords, DefaultGroupAndUngroupRecords) {
    const auto r = DefaultGroupRegroup("DGS1A_C", "CAR1", 300);
    EXPECT_TRUE(r.PENDING);
    EXPECT_EQ(r.POS, 12);
    EXPECT_EQ(r.NEW_GROUP_ID, 26);
    EXPECT_EQ(r.DST_KEY, "DGS1A_C");
    EXPECT_TRUE(r.SRC_KEY.empty());
    EXPECT_EQ(r.MEMBER_ID, 300);
    EXPECT_FALSE(r.SAME_POS);

    const auto whole = WholeGroupUngroup("DGS1A_C");
    EXPECT_TRUE(whole.WHOLE_GROUP);
    EXPECT_EQ(whole.GROUP_ID, 26);
    EXPECT_EQ(whole.POS, 12);
    const auto one = MemberUngroup("RRS1A_12C_C");
    EXPECT_FALSE(one.WHOLE_GROUP);
    EXPECT_EQ(one.NODE_KEY, "RRS1A_12C_C");
    EXPECT_EQ(one.MEMBER_ID, 300);
    EXPECT_EQ(one.POS, 12);
}

TEST(IndividualRules, IconsAndDutyFilter) {
    EXPECT_EQ(IndividualIconKey("individual", true), "individual_dynamic");
    EXPECT_EQ(IndividualIconKey("individual", false), "individual");
    EXPECT_EQ(IndividualIconKey("individual", std::nullopt), "individual");
    EXPECT_TRUE(HasDynamicIcon("individual_dynamic"));
    EXPECT_FALSE(HasDynamicIcon("_dynamic")) << "not longer than 8 characters";
    EXPECT_FALSE(HasDynamicIcon("individual"));
    EXPECT_FALSE(HasDynamicIcon("individual_dynamicx"));

    EXPECT_EQ(DutyFilter("1"), 1);
    EXPECT_EQ(DutyFilter("0"), 0);
    EXPECT_EQ(DutyFilter("yes"), 0);
    EXPECT_EQ(DutyFilter(""), 0);
    EXPECT_TRUE(ShownByDutyFilter(0, false));
    EXPECT_TRUE(ShownByDutyFilter(0, std::nullopt));
    EXPECT_TRUE(ShownByDutyFilter(1, true));
    EXPECT_FALSE(ShownByDutyFilter(1, false));
    EXPECT_FALSE(ShownByDutyFilter(1, std::nullopt));
}

}  // namespace
}  // namespace travdesk::console
