#pragma once
// Keys that tie talkgroup-tree nodes and list items to database rows, and the
// tests that classify the tree's nodes.

#include <cstdint>
#include <string>
#include <string_view>

namespace travdesk {

// "ARS" + hex(address id): an individual.
std::string AddressNodeKey(std::int32_t addressId);
std::int32_t AddressIdFromKey(std::string_view key);

// "DGS" + hex(group id) + "_" + hex(position): a dynamic group at a position.
std::string SlotNodeKey(std::int32_t groupId, std::uint8_t pos);
std::int32_t SlotKeyGroupId(std::string_view key);
std::uint8_t SlotKeyPos(std::string_view key);

// "RRS" + hex(group) + "_" + hex(member) + "_" + hex(position): a regrouped member.
std::string RegroupNodeKey(std::int32_t groupId, std::int32_t memberId, std::uint8_t pos);
std::int32_t RegroupKeyGroupId(std::string_view key);
std::int32_t RegroupKeyMemberId(std::string_view key);
std::uint8_t RegroupKeyPos(std::string_view key);

// A node of the talkgroup tree as the node tests see it.
class ITreeNode {
public:
    virtual ~ITreeNode() = default;
    virtual std::string Key() const = 0;
    virtual const ITreeNode* Parent() const = 0;  // null for a top node
    virtual bool HasChildren() const = 0;
};

// Each takes null for an absent node.
bool IsDynamicGroupNode(const ITreeNode* node);
bool IsGroupNode(const ITreeNode* node);
bool IsDynamicMemberNode(const ITreeNode* node);
bool IsGroupOrMemberNode(const ITreeNode* node);

}  // namespace travdesk
