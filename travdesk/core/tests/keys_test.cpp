/*
 * Tests the string keys that name tree nodes: address, slot and regroup keys made of a
 * three-letter prefix and upper-case hex fields joined by underscores. It also tests the readers
 * that take those keys apart and the functions that classify a node by where it sits under the two
 * top nodes. A small Node class provides the tree through ITreeNode.
 */
#include "core/keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace travdesk;

TEST(Keys, BuildAsTheTreeExpects) {
    // Fields are upper-case hex without leading zeros: 300 is 12C, 26 is 1A, position 16 is 10,
    // and 0 stays 0.
    EXPECT_EQ(AddressNodeKey(300), "ARS12C");
    EXPECT_EQ(AddressNodeKey(0), "ARS0");
    EXPECT_EQ(SlotNodeKey(26, 2), "DGS1A_2");
    EXPECT_EQ(RegroupNodeKey(26, 300, 2), "RRS1A_12C_2");
    EXPECT_EQ(SlotNodeKey(0x9C40, 16), "DGS9C40_10");
}

TEST(Keys, EveryKindRoundTrips) {
    // The values include the largest int32 and the top of the uint8 range, so every field must
    // survive its widest value.
    const std::int32_t ids[] = {0, 300, 0x9C40, 0x7FFFFFFF};
    const std::uint8_t positions[] = {0, 1, 2, 16, 255};
    for (auto id : ids) {
        EXPECT_EQ(AddressIdFromKey(AddressNodeKey(id)), id);
        for (auto pos : positions) {
            const auto slot = SlotNodeKey(id, pos);
            EXPECT_EQ(SlotKeyGroupId(slot), id) << slot;
            EXPECT_EQ(SlotKeyPos(slot), pos) << slot;
            for (auto member : ids) {
                const auto key = RegroupNodeKey(id, member, pos);
                EXPECT_EQ(RegroupKeyGroupId(key), id) << key;
                EXPECT_EQ(RegroupKeyMemberId(key), member) << key;
                EXPECT_EQ(RegroupKeyPos(key), pos) << key;
            }
        }
    }
}

TEST(Keys, LargeIdsNeverComeBackNegative) {
    // 0x9C40 is 40000, above the signed 16-bit range, so getting 40000 back shows the field is
    // read wider than a signed 16-bit value.
    EXPECT_EQ(AddressIdFromKey("ARS9C40"), 40000);
    EXPECT_EQ(RegroupKeyMemberId("RRS1_9C40_1"), 40000);
}

TEST(Keys, MalformedKeysReadAsZero) {
    struct Case {
        const char* key;
        std::int32_t slotGroup;
        std::uint8_t slotPos;
        std::int32_t member;
        std::uint8_t regroupPos;
    };
    // Both group-id readers give the same value for every key whatever its prefix, and a missing
    // or empty field reads as 0. In "RRS1A_12C" the slot position is 0x12, the first two digits,
    // and not the low byte 0x2C.
    const Case cases[] = {
        {"DGS_5", 0, 5, 0, 0},          // no group digits
        {"DGS1A", 0, 0, 0, 0},          // no separator
        {"RRS1A_2", 26, 2, 0, 0},       // one separator only
        {"RRS1A_12C", 26, 0x12, 0, 0},  // no position
        {"RRS1A__2", 26, 0, 0, 2},      // nothing between the separators
        {"DGS1A_", 26, 0, 0, 0},        // nothing after the separator
        {"", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SlotKeyGroupId(c.key), c.slotGroup) << c.key;
        EXPECT_EQ(RegroupKeyGroupId(c.key), c.slotGroup) << c.key;
        EXPECT_EQ(SlotKeyPos(c.key), c.slotPos) << c.key;
        EXPECT_EQ(RegroupKeyMemberId(c.key), c.member) << c.key;
        EXPECT_EQ(RegroupKeyPos(c.key), c.regroupPos) << c.key;
    }
    // A key no longer than its prefix has no id to read.
    EXPECT_EQ(AddressIdFromKey("ARS"), 0);
    EXPECT_EQ(AddressIdFromKey("AR"), 0);
}

// A tiny tree: the two top nodes, groups under them, members under dynamic groups.
class Node : public ITreeNode {
public:
    // Registers itself with its parent, which keeps a plain pointer; every node is a local of one
    // test, so parents and children end together.
    Node(std::string key, Node* parent) : key_(std::move(key)), parent_(parent) {
        if (parent) parent->children_.push_back(this);
    }
    std::string Key() const override { return key_; }
    const ITreeNode* Parent() const override { return parent_; }
    bool HasChildren() const override { return !children_.empty(); }

private:
    std::string key_;
    Node* parent_;
    std::vector<Node*> children_;
};

TEST(NodeTests, ClassifyEveryKindOfNode) {
    // The classifiers go by position: the top nodes keyed "dynamic" and "static", groups directly
    // under them and members under a dynamic group; nodes under any other top count as none of
    // these.
    Node dynamicRoot("dynamic", nullptr), staticRoot("static", nullptr);
    Node dynGroup("DGS1A_2", &dynamicRoot), emptyDynGroup("DGS1B_2", &dynamicRoot);
    Node staticGroup("talkgroup", &staticRoot);
    Node member("RRS1A_12C_2", &dynGroup);
    Node other("elsewhere", nullptr), underOther("x", &other);

    struct Case {
        const ITreeNode* node;
        const char* name;
        bool dynGroupNode, groupNode, memberNode, groupOrMember;
    };
    // A dynamic group stays one without members, and the static group counts as a group even
    // though its key is plain text.
    const Case cases[] = {
        {nullptr, "absent", false, false, false, false},
        {&dynamicRoot, "top dynamic", false, false, false, false},
        {&staticRoot, "top static", false, false, false, false},
        {&dynGroup, "dynamic group", true, true, false, true},
        {&emptyDynGroup, "dynamic group without members", true, true, false, true},
        {&staticGroup, "static group", false, true, false, true},
        {&member, "member", false, false, true, true},
        {&underOther, "under another top node", false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsDynamicGroupNode(c.node), c.dynGroupNode) << c.name;
        EXPECT_EQ(IsGroupNode(c.node), c.groupNode) << c.name;
        EXPECT_EQ(IsDynamicMemberNode(c.node), c.memberNode) << c.name;
        EXPECT_EQ(IsGroupOrMemberNode(c.node), c.groupOrMember) << c.name;
    }
}

}  // namespace
