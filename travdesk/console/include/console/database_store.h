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

class DatabaseStore : public IConsoleStore {
public:
    // `db` gives the session's database, null while nobody is logged on.
    DatabaseStore(StartupState& state, std::function<trv::jet::database*()> db);

    void RecordLogon() override;
    void RecordLogout() override;
    std::vector<StatusRow> StatusRows() override;
    void ForEachEvent(const EventQuery& q, const std::function<void(const EventRow&)>& row) override;

private:
    trv::jet::database& Db() const;
    StartupState& state_;
    std::function<trv::jet::database*()> db_;
};

}  // namespace travdesk::console
