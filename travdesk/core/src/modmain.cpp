#include "core/modmain.h"

#include "automation/error.h"
#include "core/format.h"
#include "core/texts.h"
#include "instance_lock.h"

namespace travdesk::modMain {

bool MsgLogPending = false;
std::int32_t MsgLogType = 0;
std::string MsgLogTo;
std::string MsgLogText;
TPendingRegroup PendingRegroup;
TPendingUngroup PendingUngroup;
std::array<std::string, 32> StatusInTexts;
std::array<std::string, 32> StatusOutTexts;
std::optional<std::int32_t> CurrentProfileId;
bool AllowDynamicRegrouping = false;

StringLoader StringSource;
std::unique_ptr<IGuiAid> TheGuiAid;
std::unique_ptr<IPrompt> ThePrompt;
std::unique_ptr<IDbSession> TheDbSession;
std::unique_ptr<trv::automation_object> TheFleetDataSource;
std::unique_ptr<IMap27Executive> TheMap27Executive;
std::unique_ptr<IForm> TheSettingsForm;
IMainWindow* winMain = nullptr;

namespace {

IStartupHost* Host = nullptr;
std::unique_ptr<InstanceLock> Lock;

constexpr std::int32_t kHelpFileText = 101;
constexpr std::int32_t kAlreadyRunningText = 2057;
constexpr std::int32_t kCantInitializeText = 2058;

// A factory that gives nothing has failed like the platform's "Nothing".
template <class T>
std::unique_ptr<T> Required(std::unique_ptr<T> object) {
    if (!object) RaisePlatformError(kErrObjectNotSet);
    return object;
}

// Release order of the process-wide objects.
void ReleaseObjects() {
    TheMap27Executive.reset();
    TheFleetDataSource.reset();
    TheDbSession.reset();
    ThePrompt.reset();
    TheGuiAid.reset();
}

std::string StartupErrorText(const std::string& description, const std::string& objectName) {
    std::string tmpl;
    try {
        tmpl = LoadResString(kCantInitializeText);
    } catch (...) {
        tmpl = std::string(ConsoleStrings().find(kCantInitializeText).value_or("#01 #02"));
    }
    return FormatMsg(tmpl, {description, objectName});
}


void CreateObjects(IStartupHost& host, std::string& objectName) {
    objectName = "GuiAid";
    TheGuiAid = Required(host.CreateGuiAid());
    objectName = "Prompt";
    ThePrompt = Required(host.CreatePrompt());
    objectName = "DbSession";
    TheDbSession = Required(host.CreateDbSession());
    objectName = "FleetDataSource";
    TheFleetDataSource = Required(host.CreateFleetDataSource());
    objectName = "Map27Executive";
    TheMap27Executive = Required(host.CreateMap27Executive());
    objectName.clear();
}

void NameObjects() {
    TheMap27Executive->SetAppName(AppTitle);
    ThePrompt->SetCaption(AppTitle);
    TheDbSession->SetAppName(AppTitle);
    TheDbSession->SetSessionName("DB");
}

}  // namespace

bool Main(IStartupHost& host) {
    StringSource = host.CreateStringSource();

    std::string objectName;
    std::string failure;
    try {
        Lock = InstanceLock::Acquire(InstanceLock::DefaultPath());
        if (!Lock) {
            host.ShowMessageBox(LoadResString(kAlreadyRunningText));
            return false;
        }
        Host = &host;
        host.SetHelpFile(host.ProgramFolder() / LoadResString(kHelpFileText));

        PendingRegroup.PENDING = false;
        PendingUngroup.PENDING = false;
        MsgLogPending = false;
        AllowDynamicRegrouping = false;

        CreateObjects(host, objectName);
        NameObjects();

        TheSettingsForm = Required(host.CreateSettingsForm());
        host.LoadPasswordForm();
        winMain = host.LoadAndShowMainWindow();
        return true;
    } catch (const std::exception& e) {
        failure = FailureDescription(e);
    } catch (...) {
        failure = "Unknown error";
    }
    host.ShowMessageBox(StartupErrorText(failure, objectName));
    winMain = nullptr;
    TheSettingsForm.reset();
    ReleaseObjects();
    Lock.reset();
    Host = nullptr;
    return false;
}

void UnloadAll() {
    if (Host) {
        for (const char* name :
             {"frmUserManager", "frmAddressManager", "frmStatusEditor", "frmNumInfoDiagnostics"})
            trv::attempt([&] {
                if (Host->IsFormLoaded(name)) Host->UnloadForm(name);
            });
        trv::attempt([] { Host->UnloadForm("frmPassword"); });
    }
    if (TheSettingsForm) trv::attempt([] { TheSettingsForm->Unload(); });
    TheSettingsForm.reset();
    if (TheMap27Executive) trv::attempt([] { TheMap27Executive->Disconnect(); });
    ReleaseObjects();
    winMain = nullptr;
    Lock.reset();
    Host = nullptr;
}

}  // namespace travdesk::modMain
