#pragma once
// What the dialogs ask of the main window and the station, answered with
// fixed values, for programs and tests that build the dialogs on their own.

#include "admin/main_window_calls.h"
#include "admin/station_settings.h"

#include <cstdint>
#include <optional>
#include <string>

namespace travdesk::admin::stand_ins {

class IdleMainWindow : public IMainWindowCalls {
public:
    void ReloadGrps(const std::string&) override {}
    void ReloadInds(const std::optional<std::string>&) override {}
    void LoadStati() override {}
};

// The session's files and the radio's serial settings.
class StationFiles : public ISessionFiles {
public:
    std::string SystemDb() override { return "/srv/travanto/dispatch.mdw"; }
    void SystemDb(const std::string&) override {}
    std::string JetDb() override { return "/srv/travanto/dispatch.mdb"; }
    void JetDb(const std::string&) override {}
    std::string SelectSystemFile() override { return SystemDb(); }
    std::string SelectDatabaseFile() override { return JetDb(); }
};

class StationSerial : public ISerialDefaults {
public:
    std::string DefaultPort() override { return "COM2"; }
    void SetDefaultPort(const std::string&) override {}
    std::int32_t DefaultBaud() override { return 9600; }
    void SetDefaultBaud(std::int32_t) override {}
};

}  // namespace travdesk::admin::stand_ins
