#pragma once
// The console's start-up and shut-down, its process-wide objects and the
// state that several windows and the radio agent share.

#include "automation/creation.h"
#include "core/main_window.h"
#include "core/objects.h"
#include "core/store_failures.h"
#include "core/texts.h"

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

class InstanceLock;

// The state that start-up, the windows and the radio agent share. Start-up
// owns the one object and passes it by reference; tests build a fresh one.
struct StartupState {
    StartupState();
    ~StartupState();
    StartupState(const StartupState&) = delete;
    StartupState& operator=(const StartupState&) = delete;

    // Pending event-log entry of an outgoing item, written once the radio confirms it.
    bool MsgLogPending = false;
    std::int32_t MsgLogType = 0;  // 1 status, 2 text, 3 call
    std::string MsgLogTo;         // recipient as typed
    std::string MsgLogText;

    TPendingRegroup PendingRegroup;
    TPendingUngroup PendingUngroup;

    std::array<std::string, 32> StatusInTexts;
    std::array<std::string, 32> StatusOutTexts;

    std::optional<std::int32_t> CurrentProfileId;
    bool AllowDynamicRegrouping = false;

    // Process-wide objects, owned from start-up to shut-down.
    StringLoader StringSource;
    std::unique_ptr<IGuiAid> TheGuiAid;
    std::unique_ptr<IPrompt> ThePrompt;
    std::unique_ptr<IDbSession> TheDbSession;
    std::unique_ptr<trv::automation_object> TheFleetDataSource;
    std::unique_ptr<IMap27Executive> TheMap27Executive;
    std::unique_ptr<IForm> TheSettingsForm;
    IMainWindow* winMain = nullptr;

    // How LogEvent shows its failures: one prompt at a time.
    StoreFailures LogFailures{[this] { return ThePrompt.get(); }};

    // Start-up's own: the host that loaded the forms and the single-instance lock.
    IStartupHost* Host = nullptr;
    std::unique_ptr<InstanceLock> Lock;
};

namespace modMain {

inline const std::string AppTitle = "Travanto";

// Start-up; true when the main window is up and the event loop should run,
// false when the program is to end (second instance or a failure, shown).
bool Main(IStartupHost& host, StartupState& state);

// Shut-down of the core, the main window's last step. Reports nothing.
void UnloadAll(StartupState& state);

}  // namespace modMain

}  // namespace travdesk
