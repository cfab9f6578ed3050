/*
 * Pure rules for dynamic regrouping in the talkgroup tree: which commands a node allows, whether a
 * drag may drop onto a node, and how the pending regroup or ungroup record is filled from node
 * keys. Icon-key, duty-filter and retry-prompt helpers round it out.
 */
#include "console/regroup_rules.h"

#include "core/settings.h"
#include "core/texts.h"

#include <exception>

#include <limits>

namespace travdesk::console {

RegroupCommands CommandsForNode(const ITreeNode* node) {
    // A dynamic member gets all three flags and a dynamic group all but the first; any other node
    // gets none.
    if (IsDynamicMemberNode(node)) return {true, true, true};
    if (IsDynamicGroupNode(node)) return {false, true, true};
    return {};
}

bool IsDropTarget(const ITreeNode* target, const ITreeNode* source) {
    const auto* parent = source ? source->Parent() : nullptr;
    // Only a dynamic group qualifies, and not the group the source already sits under; a source
    // with no parent, or no source at all, passes that second check.
    return IsDynamicGroupNode(target) && (!parent || parent->Key() != target->Key());
}

TPendingRegroup DropRegroup(const std::string& sourceKey, const std::string& sourceTag, const std::string& targetKey) {
    TPendingRegroup p;
    p.PENDING = true;
    p.SRC_KEY = sourceKey;
    p.DST_KEY = targetKey;
    p.RECIPIENT = sourceTag;
    // Old group, member and old position are read from the source's key, and new group and
    // position from the target slot's key; SAME_POS is set when the two positions match.
    p.OLD_GROUP_ID = RegroupKeyGroupId(sourceKey);
    p.NEW_GROUP_ID = SlotKeyGroupId(targetKey);
    p.MEMBER_ID = RegroupKeyMemberId(sourceKey);
    p.POS = SlotKeyPos(targetKey);
    p.SAME_POS = p.POS == RegroupKeyPos(sourceKey);
    return p;
}

// For a move to the default group, no source key or old group is set, and SAME_POS is always
// false.
TPendingRegroup DefaultGroupRegroup(const std::string& defaultKey, const std::string& recipient, std::int32_t memberId) {
    TPendingRegroup p;
    p.PENDING = true;
    p.POS = SlotKeyPos(defaultKey);
    p.NEW_GROUP_ID = SlotKeyGroupId(defaultKey);
    p.DST_KEY = defaultKey;
    p.RECIPIENT = recipient;
    p.MEMBER_ID = memberId;
    p.SAME_POS = false;
    return p;
}

TPendingUngroup WholeGroupUngroup(const std::string& groupKey) {
    TPendingUngroup p;
    p.PENDING = true;
    p.WHOLE_GROUP = true;
    p.NODE_KEY = groupKey;
    // A whole-group ungroup carries the group id; MemberUngroup below carries the member id
    // instead.
    p.GROUP_ID = SlotKeyGroupId(groupKey);
    p.POS = SlotKeyPos(groupKey);
    return p;
}

TPendingUngroup MemberUngroup(const std::string& memberKey) {
    TPendingUngroup p;
    p.PENDING = true;
    p.WHOLE_GROUP = false;
    p.NODE_KEY = memberKey;
    p.MEMBER_ID = RegroupKeyMemberId(memberKey);
    p.POS = RegroupKeyPos(memberKey);
    return p;
}

std::string IndividualIconKey(const std::string& iconkey, std::optional<bool> dynamic) {
    // e.g. "radio" with true gives "radio_dynamic"; false or unknown keeps "radio".
    return dynamic.value_or(false) ? iconkey + "_dynamic" : iconkey;
}

bool HasDynamicIcon(std::string_view iconKey) {
    constexpr std::string_view suffix = "_dynamic";
    // The key must be longer than the 8-character suffix, so "_dynamic" alone doesn't count.
    return iconKey.size() > 8 && iconKey.substr(iconKey.size() - suffix.size()) == suffix;
}

std::int32_t DutyFilter(const std::string& stored) {
    // Unreadable stored text falls back to 0, the filter that shows everyone.
    return static_cast<std::int32_t>(setting_text::ReadInteger(stored, 0, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

bool ShownByDutyFilter(std::int32_t filter, std::optional<bool> onDuty) {
    // 0 shows all, 1 only those known to be on duty; any other value shows no one.
    return filter == 0 || (filter == 1 && onDuty.value_or(false));
}

bool AskRetry(IPrompt& prompt, std::int32_t question) {
    // A failure loading the question or asking it counts as No.
    try {
        return prompt.Confirm(LoadResString(question));
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace travdesk::console
