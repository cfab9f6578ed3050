/*
 * Builds and parses tree-node keys made of a three-letter prefix and upper-case hex ids joined by
 * "_": "ARS" plus an address id, "DGS" group_pos, "RRS" group_member_pos. Parsing never throws; a
 * missing separator or a malformed part reads as 0. Signed ids are written through their unsigned
 * bit pattern, so -1 becomes "FFFFFFFF" and reads back as -1 after the cast. The node predicates
 * classify a node only by the key of its parent or grandparent, "dynamic" or "static".
 */
#include "core/keys.h"

#include <charconv>

namespace travdesk {

namespace {

// Upper-case digits, as "%X" gives them; a tree reload makes thousands of keys.
std::string Hex(std::uint32_t value) {
    // Eight chars hold the largest uint32 in hex, FFFFFFFF; to_chars writes no terminator, so the
    // string is cut at the returned ptr.
    char buf[8];
    std::string digits(buf, std::to_chars(buf, buf + sizeof buf, value, 16).ptr);
    for (auto& c : digits)
        if (c >= 'a') c = static_cast<char>(c - 'a' + 'A');
    return digits;
}

// Reads a hex part as unsigned; an empty or malformed part reads as 0.
std::uint32_t ReadHex(std::string_view part) {
    std::uint32_t value = 0;
    const auto* end = part.data() + part.size();
    const auto [ptr, ec] = std::from_chars(part.data(), end, value, 16);
    // Trailing non-hex text, as in "1G" or "0x1", fails the ptr == end check and also gives 0.
    return ec == std::errc() && ptr == end ? value : 0;
}

constexpr std::size_t kPrefixLength = 3;  // "ARS", "DGS", "RRS"

// Group id of a "DGS" or "RRS" key: between the prefix and the first "_".
std::int32_t GroupIdBeforeSeparator(std::string_view key) {
    const auto sep = key.find('_');
    // sep == 3 means an empty group part, as in "DGS_5", and a sep inside the prefix is rejected
    // too.
    if (sep == std::string_view::npos || sep <= kPrefixLength) return 0;
    return static_cast<std::int32_t>(ReadHex(key.substr(kPrefixLength, sep - kPrefixLength)));
}

// The (at most) two hex digits after the separator at `sep`.
std::uint8_t PosAfter(std::string_view key, std::size_t sep) {
    if (sep == std::string_view::npos) return 0;
    // substr clamps at the key's end, so "DGS1_A" reads pos 0x0A, while a third digit is ignored:
    // "DGS1_1FF" gives 0x1F.
    return static_cast<std::uint8_t>(ReadHex(key.substr(sep + 1, 2)));
}

std::size_t SecondSeparator(std::string_view key) {
    const auto first = key.find('_');
    // An npos from the first find is passed through, and a key with only one "_" also gives npos.
    return first == std::string_view::npos ? first : key.find('_', first + 1);
}

}  // namespace

std::string AddressNodeKey(std::int32_t addressId) {
    return "ARS" + Hex(static_cast<std::uint32_t>(addressId));
}

std::int32_t AddressIdFromKey(std::string_view key) {
    if (key.size() <= kPrefixLength) return 0;
    return static_cast<std::int32_t>(ReadHex(key.substr(kPrefixLength)));
}

std::string SlotNodeKey(std::int32_t groupId, std::uint8_t pos) {
    // SlotNodeKey(26, 3) gives "DGS1A_3".
    return "DGS" + Hex(static_cast<std::uint32_t>(groupId)) + "_" + Hex(pos);
}

std::int32_t SlotKeyGroupId(std::string_view key) { return GroupIdBeforeSeparator(key); }

std::uint8_t SlotKeyPos(std::string_view key) { return PosAfter(key, key.find('_')); }

std::string RegroupNodeKey(std::int32_t groupId, std::int32_t memberId, std::uint8_t pos) {
    return "RRS" + Hex(static_cast<std::uint32_t>(groupId)) + "_" +
           Hex(static_cast<std::uint32_t>(memberId)) + "_" + Hex(pos);
}

std::int32_t RegroupKeyGroupId(std::string_view key) { return GroupIdBeforeSeparator(key); }

std::int32_t RegroupKeyMemberId(std::string_view key) {
    const auto first = key.find('_');
    const auto second = SecondSeparator(key);
    // An empty member part, as in "RRS1__2", or fewer than two separators gives 0.
    if (second == std::string_view::npos || second == first + 1) return 0;
    return static_cast<std::int32_t>(ReadHex(key.substr(first + 1, second - first - 1)));
}

std::uint8_t RegroupKeyPos(std::string_view key) { return PosAfter(key, SecondSeparator(key)); }

bool IsDynamicGroupNode(const ITreeNode* node) {
    return node && node->Parent() && node->Parent()->Key() == "dynamic";
}

bool IsGroupNode(const ITreeNode* node) {
    if (!node || !node->Parent()) return false;
    const auto parentKey = node->Parent()->Key();
    return parentKey == "dynamic" || parentKey == "static";
}

bool IsDynamicMemberNode(const ITreeNode* node) {
    // A leaf whose grandparent has the key "dynamic"; the same node with children does not count
    // as a member.
    return node && !node->HasChildren() && IsDynamicGroupNode(node->Parent());
}

bool IsGroupOrMemberNode(const ITreeNode* node) {
    return IsDynamicMemberNode(node) || IsGroupNode(node);
}

}  // namespace travdesk
