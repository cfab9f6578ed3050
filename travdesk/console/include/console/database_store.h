#pragma once
// The main window's database reads and the logon marks, on the session's
// open database.

#include "console/ports.h"
#include "core/modmain.h"

#include <functional>

namespace trv::jet {
class database;
}

namespace travdesk::console {

class DatabaseStore : public IConsoleStore, public IDirectoryStore {
public:
    // `db` gives the session's database, null while nobody is logged on.
    DatabaseStore(StartupState& state, std::function<trv::jet::database*()> db);

    void RecordLogon() override;
    void RecordLogout() override;
    std::vector<StatusRow> StatusRows() override;
    void ForEachEvent(const EventQuery& q, const std::function<void(const EventRow&)>& row) override;

    std::unique_ptr<IRowCursor<GroupRow>> GroupsByCallsign(const std::string& lookfor) override;
    std::unique_ptr<IRowCursor<GroupRow>> GroupsByIdent(const std::string& lookfor) override;
    std::unique_ptr<IRowCursor<MemberRow>> DynamicMembers() override;
    std::unique_ptr<IRowCursor<IndividualRow>> IndividualsByCallsign(const std::string& lookfor) override;
    std::string RegistryValue(const std::string& key, const std::string& fallback) override;

private:
    trv::jet::database& Db() const;
    StartupState& state_;
    std::function<trv::jet::database*()> db_;
};

}  // namespace travdesk::console
