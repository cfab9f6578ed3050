#pragma once
// What the talkgroup tree and the individuals list decide without a widget:
// who may regroup, which commands a node enables, when a drag starts, where
// a member may be dropped, and the pending records of each command.

#include "core/keys.h"
#include "core/objects.h"
#include "core/modmain.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace travdesk::console {

// The regrouping right: an administrator, or an operator allowed to regroup.
constexpr bool MayRegroup(bool adminRights, bool allowDynamicRegrouping) {
    return adminRights || allowDynamicRegrouping;
}

// A regrouping command ("regroup", "ungroup", "sendname") is enabled exactly
// when the operator has the right and the caller's selection asks for it.
constexpr bool CommandEnabled(bool adminRights, bool allowDynamicRegrouping, bool fToggle) {
    return MayRegroup(adminRights, allowDynamicRegrouping) && fToggle;
}

struct RegroupCommands {
    bool regroup = false;
    bool sendname = false;
    bool ungroup = false;
    friend bool operator==(const RegroupCommands&, const RegroupCommands&) = default;
};

// The commands that a click on a tree node asks for.
RegroupCommands CommandsForNode(const ITreeNode* node);

// A drag starts only after the pointer left the 9-pixel square of the press.
constexpr bool DragMoveStarts(double dx, double dy) {
    return dx > 9 || dx < -9 || dy > 9 || dy < -9;
}

// A dragged member may be dropped on a dynamic group other than its own
// group at its own position.
bool IsDropTarget(const ITreeNode* target, const ITreeNode* source);

// The pending records, built before the command is sent and kept only when
// the executive took it.
TPendingRegroup DropRegroup(const std::string& sourceKey, const std::string& sourceTag, const std::string& targetKey);
TPendingRegroup DefaultGroupRegroup(const std::string& defaultKey, const std::string& recipient, std::int32_t memberId);
TPendingUngroup WholeGroupUngroup(const std::string& groupKey);
TPendingUngroup MemberUngroup(const std::string& memberKey);

// The address that takes a radio out of its group at a position.
inline constexpr std::string_view kNoGroupAddress = "/0000000";

// The individuals list.
// The small icon of a directory row: its icon key, "_dynamic" appended for a dynamic row.
std::string IndividualIconKey(const std::string& iconkey, std::optional<bool> dynamic);
// The icon of an item that can be regrouped.
bool HasDynamicIcon(std::string_view iconKey);
// The duty filter of `on_off_duty`: a value that is not a whole number counts as 0.
std::int32_t DutyFilter(const std::string& stored);
// Whether a row is listed: every row with filter 0, only those on duty with filter 1.
bool ShownByDutyFilter(std::int32_t filter, std::optional<bool> onDuty);

// A list that could not be read asks whether to try again (text `question`);
// a prompt that fails counts as No.
bool AskRetry(IPrompt& prompt, std::int32_t question);

}  // namespace travdesk::console
