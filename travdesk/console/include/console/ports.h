#pragma once
// What the main window needs of the database session, the radio executive
// and the console database. The console plugs in the real objects; tests
// plug in fakes. Every call may throw trv::automation_error.

#include "core/main_window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace travdesk::console {

class ISessionPort {
public:
    virtual ~ISessionPort() = default;
    virtual void LogonGui(bool fRecallUser, bool fAllowExclusive) = 0;
    virtual bool IsMemberOf(const std::string& strGroup) = 0;
    virtual void Logout() = 0;
};

class IRadioPort {
public:
    virtual ~IRadioPort() = default;
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual std::string MyAddress() = 0;
    virtual std::string MyCallsign() = 0;
    virtual void UpdateDutyStatus(const std::string& strCaller, bool fSts) = 0;
    virtual std::string CurrentNumbering() = 0;
    virtual std::string CurrentNumberingName() = 0;
    virtual void AskNumbering() = 0;
    virtual void AskOperatingCondition() = 0;
    virtual void AskNetworkInfo() = 0;
    virtual void ResetTran() = 0;
    virtual void SendStatus(const std::string& strRecep, std::int16_t wSts) = 0;
    virtual void SendText(const std::string& strRecep, const std::string& strText, bool f8bit) = 0;
    virtual void StartCall(const std::string& strRecep, bool fEmer, bool fPrior, bool fAllowTalk) = 0;
    // True when the executive took the command; a refusal it reports itself.
    virtual bool SendRegroup(const std::string& strRecep, std::int16_t wPos, const std::string& strGroup) = 0;
    virtual void SendGroupName(const std::string& strRecep, std::int16_t wPos, const std::string& strName) = 0;
    // The message naming the fleet-plan rows that the last numbering
    // configuration left out because they can't be read; empty when none.
    virtual std::string LeftOutFleetsMessage() = 0;
};

// The numbering dialogs and the own-numbering diagnostics window, which the
// administration dialogs provide.
class INumberingPort {
public:
    virtual ~INumberingPort() = default;
    virtual void SelectNumbering() = 0;
    // "MPT1343" the fleet plan, "CORVANE" the CVN parameters, anything else nothing.
    virtual void ConfigureNumbering(const std::string& numberingClass) = 0;
    virtual void ShowDiagnostics() = 0;  // without blocking
    virtual IDiagnosticsView& DiagnosticsView() = 0;
};

// One row of table `status`; a description that can't be read is empty.
struct StatusRow {
    std::int32_t code = 0;
    std::string in_desc;
    std::string out_desc;
};

// One row of the stored query get_events.
struct EventRow {
    EventTime time_stamp;
    std::int32_t event_type = 0;
    std::string icon_key;
    std::optional<std::string> desc;
    std::string from_address;
    std::optional<std::string> to_address;
};

struct EventQuery {
    std::string MyAdr;
    std::string MyCallsign;
    std::string TimeUnit;  // "n", "h" or "d"
    std::int32_t TimeVal = 30;
};

class IConsoleStore {
public:
    virtual ~IConsoleStore() = default;
    virtual void RecordLogon() = 0;
    virtual void RecordLogout() = 0;
    // Rows of table `status` in ascending code; stops at the first row that fails.
    virtual std::vector<StatusRow> StatusRows() = 0;
    // Every row of the period, in the query's (ascending) order.
    virtual void ForEachEvent(const EventQuery& q, const std::function<void(const EventRow&)>& row) = 0;
};

// The administration windows that the Admin menu and the toolbar open; the
// program plugs them in.
class IAdminWindows {
public:
    virtual ~IAdminWindows() = default;
    virtual void OpenAddressDirectory() = 0;
    virtual void OpenStatusEditor() = 0;
    virtual void OpenUserManager() = 0;
    // Not only for administrators: the station settings and the About box
    // always, the own password while logged on.
    virtual void OpenSettings() = 0;
    virtual void OpenPassword() = 0;
    virtual void OpenAbout() = 0;
};

// A forward walk over the rows of one stored query. Each step may throw; a
// step that failed can be tried again where it stands.
template <class Row>
class IRowCursor {
public:
    virtual ~IRowCursor() = default;
    virtual bool AtEnd() = 0;
    virtual Row Read() = 0;
    virtual void MoveNext() = 0;
};

// A talkgroup of find_group_ob_callsign (address_id and pos unread) or of
// find_group_ob_ident (a dynamic group's pos is 1 to 16, or the row can't be read).
struct GroupRow {
    std::optional<bool> dynamic;  // Null stays Null
    std::string callsign;
    std::string ident;
    std::int32_t address_id = 0;
    std::uint8_t pos = 0;
};

// A stored regrouping of dynamic_members; a position outside 1 to 16 is none.
struct MemberRow {
    std::string callsign;
    std::int32_t group_id = 0;
    std::int32_t member_id = 0;
    std::optional<std::uint8_t> pos;
};

// An individual of find_individual_ob_callsign.
struct IndividualRow {
    std::optional<bool> on_duty;
    std::optional<bool> dynamic;
    std::string callsign;
    std::string iconkey;
    std::string ident;
    std::optional<std::string> name;
    std::int32_t address_id = 0;
};

// The address directory as the talkgroup tree and the individuals list read it.
class IDirectoryStore {
public:
    virtual ~IDirectoryStore() = default;
    virtual std::unique_ptr<IRowCursor<GroupRow>> GroupsByCallsign(const std::string& lookfor) = 0;
    virtual std::unique_ptr<IRowCursor<GroupRow>> GroupsByIdent(const std::string& lookfor) = 0;
    virtual std::unique_ptr<IRowCursor<MemberRow>> DynamicMembers() = 0;
    virtual std::unique_ptr<IRowCursor<IndividualRow>> IndividualsByCallsign(const std::string& lookfor) = 0;
    // The system-wide value of `key` (tvd_registry), or `fallback`.
    virtual std::string RegistryValue(const std::string& key, const std::string& fallback) = 0;
};

}  // namespace travdesk::console
