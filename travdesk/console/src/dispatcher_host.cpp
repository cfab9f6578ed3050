#include "console/dispatcher_host.h"

#include "agent/map27_executive.h"
#include "console/executive_radio.h"
#include "automation/error.h"
#include "console/database_store.h"
#include "core/modmain.h"
#include "console_db/schema.h"
#include "dbkeeper/db_session.h"
#include "forms/guarded.h"
#include "jet/database.h"

#ifdef TRV_HAVE_RADIO_CONTROL
#include "agent/create_executive.h"
#include "agent/radio_control.h"
#endif

#include <QApplication>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace travdesk::console {

namespace {

// The session library's DbSession as the core and the main window use it.
class LibraryDbSession : public IDbSession, public ISessionPort {
public:
    // Every member forwards to the one DbSession. The IDbSession the core holds and the
    // ISessionPort that LoadAndShowMainWindow finds by dynamic_cast are therefore the same
    // session.
    void SetAppName(const std::string& name) override { session_.AppName(name); }
    void SetSessionName(const std::string& name) override { session_.SessionName(name); }
    // The raw pointers stay owned by DbSession and are valid only while it holds them.
    trv::jet::workspace* Ws() override { return session_.Ws().get(); }
    trv::jet::database* Db() override { return session_.Db().get(); }

    void LogonGui(bool fRecallUser, bool fAllowExclusive) override { session_.LogonGui(fRecallUser, fAllowExclusive); }
    bool IsMemberOf(const std::string& strGroup) override { return session_.IsMemberOf(strGroup); }
    void Logout() override { session_.Logout(); }

private:
    trv::dbkeeper::DbSession session_;
};

// Until the radio executive is part of the program: every radio request fails.
class NoRadio : public IRadioPort {
public:
    // Connect and every ask or send request throw automation_error 1000. Disconnect, ResetTran and
    // UpdateDutyStatus do nothing, and the queries return empty strings.
    void Connect() override { Refuse(); }
    void Disconnect() override {}
    std::string MyAddress() override { return {}; }
    std::string MyCallsign() override { return {}; }
    void UpdateDutyStatus(const std::string&, bool) override {}
    std::string CurrentNumbering() override { return {}; }
    std::string CurrentNumberingName() override { return {}; }
    void AskNumbering() override { Refuse(); }
    void AskOperatingCondition() override { Refuse(); }
    void AskNetworkInfo() override { Refuse(); }
    void ResetTran() override {}
    void SendStatus(const std::string&, std::int16_t) override { Refuse(); }
    void SendText(const std::string&, const std::string&, bool) override { Refuse(); }
    void StartCall(const std::string&, bool, bool, bool) override { Refuse(); }
    // This never returns a value, because Refuse always throws.
    bool SendRegroup(const std::string&, std::int16_t, const std::string&) override { Refuse(); }
    void SendGroupName(const std::string&, std::int16_t, const std::string&) override { Refuse(); }

private:
    [[noreturn]] static void Refuse() { throw trv::automation_error(1000, "The radio link is not available."); }
};

// Both ends stay -1 until CloseOnTermination creates the pair; the handler writes to end 1 and the
// notifier reads end 0.
int terminationPipe[2] = {-1, -1};

// Only write() runs here, which is async-signal-safe; the byte merely wakes the read end's
// notifier, and the handler ignores the result.
extern "C" void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(terminationPipe[1], &byte, 1);
}

}  // namespace

DispatcherHost::DispatcherHost() = default;
DispatcherHost::~DispatcherHost() = default;

std::unique_ptr<IDbSession> DispatcherHost::CreateDbSession() {
    // The schema is registered before any session exists that could open the database.
    trv::console_db::register_schema();
    return std::make_unique<LibraryDbSession>();
}

#ifdef TRV_HAVE_RADIO_CONTROL
std::unique_ptr<IMap27Executive> DispatcherHost::CreateMap27Executive() {
    return travdesk::CreateMap27Executive(CreateRadioControl(PostToQt(qApp)));
}
#endif

IMainWindow* DispatcherHost::LoadAndShowMainWindow() {
    store_ = std::make_unique<DatabaseStore>([] {
        return modMain::TheDbSession ? modMain::TheDbSession->Db() : nullptr;
    });
    // ExecutiveRadio is used only when the core's executive is a Map27Executive; otherwise,
    // including when there is none, every radio request fails through NoRadio.
    if (auto* executive = dynamic_cast<Map27Executive*>(modMain::TheMap27Executive.get()))
        radio_ = std::make_unique<ExecutiveRadio>(*executive);
    else
        radio_ = std::make_unique<NoRadio>();
    WinMainDeps deps;
    deps.prompt = modMain::ThePrompt.get();
    deps.session = dynamic_cast<ISessionPort*>(modMain::TheDbSession.get());
    deps.radio = radio_.get();
    deps.store = store_.get();
    deps.directory = store_.get();
    deps.unloadAll = [] { modMain::UnloadAll(); };
    // A version of "2.3.1" gives 2, 3 and 1. A missing part reads as an empty string, and toInt
    // turns it into 0, so "2" gives 2, 0 and 0.
    const auto version = QCoreApplication::applicationVersion().split('.');
    deps.versionMajor = version.value(0).toInt();
    deps.versionMinor = version.value(1).toInt();
    deps.versionRevision = version.value(2).toInt();
    // Error 91 is raised before the window is built, so a winMain never exists without a prompt
    // and a session.
    if (!deps.prompt || !deps.session) throw trv::automation_error(91, "winMain");
    window_ = std::make_unique<winMain>(std::move(deps));
    // The load may log on at once: the radio's first reports need the window.
    modMain::winMain = window_.get();
    window_->Load();
    window_->show();
    return window_.get();
}

void CloseOnTermination(winMain& window) {
    // The pair is created only once. If socketpair fails, the function returns before any notifier
    // or SIGTERM handler is installed.
    if (terminationPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, terminationPipe) != 0) return;
    // The notifier is a child of the window, so it is destroyed with the window.
    auto* notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, &window);
    // The program is closing: a failure has nobody left to be told to.
    trv::forms::connect_guarded(notifier, &QSocketNotifier::activated, &window, [&window] {
        char byte = 0;
        // Reading the byte empties the socket, so the notifier does not fire again for the same
        // signal.
        [[maybe_unused]] const auto n = ::read(terminationPipe[0], &byte, 1);
        window.CloseFromDesktop();
    }, {});
    // The direct connection closes the window inside the session manager's request, before that
    // request returns.
    trv::forms::connect_guarded(qApp, &QGuiApplication::commitDataRequest, &window,
                                [&window] { window.CloseFromDesktop(); }, {}, Qt::DirectConnection);
    // SA_RESTART resumes system calls the signal interrupted instead of failing them with EINTR.
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    // SIGTERM is unblocked explicitly in case the process inherited it blocked; otherwise the
    // handler would never run.
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    ::sigprocmask(SIG_UNBLOCK, &term, nullptr);
}

}  // namespace travdesk::console
