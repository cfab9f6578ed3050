#pragma once
// The console's start-up and shut-down, its process-wide objects and the
// state that several windows and the radio agent share.

#include "automation/creation.h"
#include "core/main_window.h"
#include "core/objects.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace travdesk {

// The regroup command that waits for the radio's acknowledgement.
struct TPendingRegroup {
    bool PENDING = false;
    std::string SRC_KEY;    // "RRS" key of the dragged member node; empty from the list
    std::string DST_KEY;    // "DGS" key of the target group at its position
    std::string RECIPIENT;  // the member's callsign
    std::int32_t OLD_GROUP_ID = 0;
    std::int32_t NEW_GROUP_ID = 0;
    std::int32_t MEMBER_ID = 0;
    std::uint8_t POS = 0;
    bool SAME_POS = false;  // the member keeps its position, only the group changes
};

// The ungroup command that waits for its acknowledgement.
struct TPendingUngroup {
    bool PENDING = false;
    bool WHOLE_GROUP = false;  // a group at a position is dissolved, else one member leaves
    std::string NODE_KEY;
    std::int32_t GROUP_ID = 0;
    std::int32_t MEMBER_ID = 0;
    std::uint8_t POS = 0;
};

// Text number n of the console, from its satellite or its own table.
using StringLoader = std::function<std::string(std::int32_t)>;

// What start-up and shut-down need of the desktop and of the libraries:
// the real console plugs in its forms and library objects, tests fake them.
// Any creation may throw; start-up reports it.
class IStartupHost {
public:
    virtual ~IStartupHost() = default;

    virtual StringLoader CreateStringSource() = 0;
    virtual void ShowMessageBox(const std::string& text) = 0;  // plain, OK only
    virtual std::filesystem::path ProgramFolder() = 0;
    virtual void SetHelpFile(const std::filesystem::path& file) = 0;

    virtual std::unique_ptr<IGuiAid> CreateGuiAid() = 0;
    virtual std::unique_ptr<IPrompt> CreatePrompt() = 0;
    virtual std::unique_ptr<IDbSession> CreateDbSession() = 0;
    // The console's FleetDataSource, held as the object the translators configure from.
    virtual std::unique_ptr<trv::automation_object> CreateFleetDataSource() = 0;
    virtual std::unique_ptr<IMap27Executive> CreateMap27Executive() = 0;

    virtual std::unique_ptr<IForm> CreateSettingsForm() = 0;  // loaded, not shown
    virtual void LoadPasswordForm() = 0;                      // loaded, not shown
    // Loads and shows the main window without blocking; null while the
    // console has no main window of its own.
    virtual IMainWindow* LoadAndShowMainWindow() = 0;

    virtual bool IsFormLoaded(const std::string& name) = 0;
    virtual void UnloadForm(const std::string& name) = 0;
};

namespace modMain {

inline const std::string AppTitle = "Travanto";

// Pending event-log entry of an outgoing item, written once the radio confirms it.
extern bool MsgLogPending;
extern std::int32_t MsgLogType;  // 1 status, 2 text, 3 call
extern std::string MsgLogTo;     // recipient as typed
extern std::string MsgLogText;

extern TPendingRegroup PendingRegroup;
extern TPendingUngroup PendingUngroup;

extern std::array<std::string, 32> StatusInTexts;
extern std::array<std::string, 32> StatusOutTexts;

extern std::optional<std::int32_t> CurrentProfileId;
extern bool AllowDynamicRegrouping;

// Process-wide objects, owned from start-up to shut-down.
extern StringLoader StringSource;
extern std::unique_ptr<IGuiAid> TheGuiAid;
extern std::unique_ptr<IPrompt> ThePrompt;
extern std::unique_ptr<IDbSession> TheDbSession;
extern std::unique_ptr<trv::automation_object> TheFleetDataSource;
extern std::unique_ptr<IMap27Executive> TheMap27Executive;
extern std::unique_ptr<IForm> TheSettingsForm;
extern IMainWindow* winMain;

// Start-up; true when the main window is up and the event loop should run,
// false when the program is to end (second instance or a failure, shown).
bool Main(IStartupHost& host);

// Shut-down of the core, the main window's last step. Reports nothing.
void UnloadAll();

}  // namespace modMain

}  // namespace travdesk
