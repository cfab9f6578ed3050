#pragma once
// What the talkgroup tree and the individuals list need of the window around
// them: the logon state, the send panel, the tab strip, the regrouping
// commands of the toolbar and the menu, and the shared pending records.

#include "core/modmain.h"

#include <cstdint>
#include <optional>
#include <string>

class QPoint;
class QTreeWidget;

namespace travdesk::console {

// A radio picked in the individuals list for a regroup.
struct RegroupRecipient {
    std::string callsign;
    std::int32_t member_id = 0;
};

class IPaneHost {
public:
    virtual ~IPaneHost() = default;
    virtual bool LoggedOn() const = 0;
    virtual bool AdminRights() const = 0;
    // The send panel's address line.
    virtual void SetAddressLine(const std::string& text) = 0;
    virtual void AddressFromSelection(QTreeWidget& list) = 0;
    // Make Call, then Send when the address line is not blank.
    virtual void CallAddressLine() = 0;
    // The Messaging menu with Make Call as its default item.
    virtual void ShowMessagingPopup(const QPoint& global) = 0;
    // A regrouping command ("regroup", "ungroup", "sendname") on the toolbar and in the menu.
    virtual void EnableRegroupCommand(const std::string& key, bool enabled) = 0;
    virtual void SelectTab(const std::string& key) = 0;
    virtual std::string SelectedTabKey() const = 0;
    // The individuals list's selected radio, when it can be regrouped.
    virtual std::optional<RegroupRecipient> SelectedDynamicIndividual() const = 0;
    // A command started by the mouse or a key failed: where the window tells it.
    virtual void ReportFailure(const std::string& description) = 0;
};

// Switches one regrouping command by the selection and the operator's right.
class IRegroupCommands {
public:
    virtual ~IRegroupCommands() = default;
    virtual void AllowCommand(const std::string& strKey, bool fToggle) = 0;
};

// The state shared with the call window, which stores an acknowledged
// command and then calls the tree back.
struct RegroupState {
    TPendingRegroup& pendingRegroup;
    TPendingUngroup& pendingUngroup;
    const bool& allowDynamicRegrouping;
};

}  // namespace travdesk::console
