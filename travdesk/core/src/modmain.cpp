/*
 * Starts and stops the console's process-wide state. Main installs the host's string source, takes
 * the per-user instance lock, has the host create the five core objects in a fixed order, names
 * them with the application title and shows the main window. Any exception rolls all of this back
 * and reports which object was being created. UnloadAll unloads the open forms through
 * trv::attempt, disconnects the executive and releases the objects in the same order as the
 * failed-startup path. StartupState's destructor detaches its string source if it is still the one
 * in use.
 */
#include "core/modmain.h"

#include "automation/error.h"
#include "core/format.h"
#include "core/texts.h"
#include "core_texts.h"
#include "instance_lock.h"

namespace travdesk {

StartupState::StartupState() = default;

StartupState::~StartupState() {
    // The string source in use must not outlive the state that holds it.
    if (StringSourceInUse() == &StringSource) UseStringSource(nullptr);
}

namespace modMain {

namespace {

// A factory that gives nothing has failed like the platform's "Nothing".
template <class T>
std::unique_ptr<T> Required(std::unique_ptr<T> object) {
    // Turns a null factory result into the platform error, so CreateObjects stops at the first
    // missing object while objectName still names it.
    if (!object) RaisePlatformError(kErrObjectNotSet);
    return object;
}

// Release order of the process-wide objects.
void ReleaseObjects(StartupState& state) {
    // The executive goes first and GuiAid last, the reverse of the creation order in
    // CreateObjects.
    state.TheMap27Executive.reset();
    state.TheFleetDataSource.reset();
    state.TheDbSession.reset();
    state.ThePrompt.reset();
    state.TheGuiAid.reset();
}

std::string StartupErrorText(const std::string& description, const std::string& objectName) {
    std::string tmpl;
    try {
        // If the resource text can't be loaded, the built-in console table is tried; failing that,
        // "#01 #02" still shows the description followed by the object name.
        tmpl = LoadResString(core_text::cant_initialize);
    } catch (...) {
        tmpl = std::string(ConsoleStrings().find(core_text::cant_initialize).value_or("#01 #02"));
    }
    return FormatMsg(tmpl, {description, objectName});
}


void CreateObjects(IStartupHost& host, StartupState& state, std::string& objectName) {
    // objectName is set before each call so that Main's catch can say which object failed; it is
    // cleared only after all five succeed.
    objectName = "GuiAid";
    state.TheGuiAid = Required(host.CreateGuiAid());
    objectName = "Prompt";
    state.ThePrompt = Required(host.CreatePrompt());
    objectName = "DbSession";
    state.TheDbSession = Required(host.CreateDbSession());
    objectName = "FleetDataSource";
    state.TheFleetDataSource = Required(host.CreateFleetDataSource());
    objectName = "Map27Executive";
    state.TheMap27Executive = Required(host.CreateMap27Executive());
    objectName.clear();
}

void NameObjects(StartupState& state) {
    state.TheMap27Executive->SetAppName(AppTitle);
    state.ThePrompt->SetCaption(AppTitle);
    state.TheDbSession->SetAppName(AppTitle);
    state.TheDbSession->SetSessionName("DB");
}

}  // namespace

bool Main(IStartupHost& host, StartupState& state) {
    // The source is stored in state before it is made current, and the previous one is kept so
    // that each failure path can restore it.
    state.StringSource = host.CreateStringSource();
    const auto* previousSource = StringSourceInUse();
    UseStringSource(&state.StringSource);

    std::string objectName;
    std::string failure;
    try {
        // The lock is taken before any object exists, so a second console only shows a message and
        // returns false.
        state.Lock = InstanceLock::Acquire(InstanceLock::DefaultPath());
        if (!state.Lock) {
            host.ShowMessageBox(LoadResString(core_text::already_running));
            UseStringSource(previousSource);
            return false;
        }
        state.Host = &host;
        host.SetHelpFile(host.ProgramFolder() / LoadResString(core_text::help_file));

        state.PendingRegroup.PENDING = false;
        state.PendingUngroup.PENDING = false;
        state.MsgLogPending = false;
        state.AllowDynamicRegrouping = false;

        CreateObjects(host, state, objectName);
        NameObjects(state);

        // This runs after CreateObjects has cleared objectName, so a failure here reports an empty
        // object name.
        state.TheSettingsForm = Required(host.CreateSettingsForm());
        host.LoadPasswordForm();
        state.winMain = host.LoadAndShowMainWindow();
        return true;
    } catch (const std::exception& e) {
        failure = FailureDescription(e);
    } catch (...) {
        failure = "Unknown error";
    }
    // Teardown runs in reverse of setup: window and settings form, core objects, lock, host
    // pointer, then the string source.
    host.ShowMessageBox(StartupErrorText(failure, objectName));
    state.winMain = nullptr;
    state.TheSettingsForm.reset();
    ReleaseObjects(state);
    state.Lock.reset();
    state.Host = nullptr;
    UseStringSource(previousSource);
    return false;
}

void UnloadAll(StartupState& state) {
    // Host is set only once the lock is held, so after a Main that stopped earlier, form unloading
    // is skipped.
    if (auto* host = state.Host) {
        for (const char* name :
             {"frmUserManager", "frmAddressManager", "frmStatusEditor", "frmNumInfoDiagnostics"})
            trv::attempt([&] {
                if (host->IsFormLoaded(name)) host->UnloadForm(name);
            });
        trv::attempt([&] { host->UnloadForm("frmPassword"); });
    }
    if (state.TheSettingsForm) trv::attempt([&] { state.TheSettingsForm->Unload(); });
    state.TheSettingsForm.reset();
    // Disconnect runs before ReleaseObjects resets the executive.
    if (state.TheMap27Executive) trv::attempt([&] { state.TheMap27Executive->Disconnect(); });
    ReleaseObjects(state);
    state.winMain = nullptr;
    // The lock is released after the objects, so another console can take it only once they are
    // gone.
    state.Lock.reset();
    state.Host = nullptr;
}

}  // namespace modMain

}  // namespace travdesk
