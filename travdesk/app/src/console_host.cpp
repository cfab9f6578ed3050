/*
 * Serves as the console's start-up host: each Create method builds one object that the core keeps
 * in the start-up state, wrapping the prompt and session libraries behind the core's interfaces.
 * LoadAndShowMainWindow wires the database store, the radio, the administration windows and the
 * numbering commands into the main window. Several steps find earlier objects by dynamic_cast and
 * throw automation_error 91 when one is missing, so the session, executive and prompt must exist
 * before the settings form, the password form and the main window are made. CloseOnTermination
 * turns SIGTERM, passed through a socket pair, and the desktop's commit-data request into a close
 * of the main window once all nested dialog loops have unwound.
 */
#include "app/console_host.h"

#include "admin/about.h"
#include "admin/numbering_commands.h"
#include "admin/numbering_ports.h"
#include "admin/own_password.h"
#include "admin/station_settings.h"
#include "admin/user_manager.h"
#include "app/admin_windows.h"
#include "agent/create_executive.h"
#include "agent/map27_executive.h"
#include "agent/radio_control.h"
#include "automation/error.h"
#include "console/database_store.h"
#include "console/executive_radio.h"
#include "console_db/schema.h"
#include "core/fleet_data_source.h"
#include "core/gui_goodies.h"
#include "core/texts.h"
#include "dbkeeper/db_session.h"
#include "forms/guarded.h"
#include "forms/unload.h"
#include "jet/database.h"
#include "trvg/gui_aid.h"
#include "trvg/prompt.h"

#include <QApplication>
#include <QDialog>
#include <QDrag>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace travdesk::app {

// The numbering dialogs of the administration library as the main window opens them.
class NumberingPort : public console::INumberingPort {
public:
    // Members initialise in declaration order, so settings_ and radio_ exist before commands_
    // takes references to them. The commands start without a window until SetWindow gives them
    // one.
    NumberingPort(StartupState& state, Map27Executive& executive)
        : settings_(state), radio_(executive), commands_({*state.TheDbSession, *state.ThePrompt, settings_, radio_},
                                                         nullptr) {}
    void SetWindow(QWidget* window) { commands_.SetWindow(window); }

    void SelectNumbering() override { commands_.SelectNumbering(); }
    void ConfigureNumbering(const std::string& numberingClass) override { commands_.ConfigureNumbering(numberingClass); }
    void ShowDiagnostics() override { commands_.ShowDiagnostics(); }
    // The command object itself serves as the diagnostics view.
    IDiagnosticsView& DiagnosticsView() override { return commands_; }

private:
    admin::RegistrySiteSettings settings_;
    admin::ExecutiveNumbering radio_;
    admin::NumberingCommands commands_;
};

namespace {

// The prompt library's objects behind the core's interfaces.
class LibraryGuiAid : public IGuiAid {
    // Holds a library GuiAid for as long as the core keeps this object.
    trvg::GuiAid aid_;
};

class LibraryPrompt : public IPrompt {
public:
    bool Confirm(const std::string& s) override { return prompt_.Confirm(s); }
    bool CriticalConfirm(const std::string& s) override { return prompt_.CriticalConfirm(s); }
    void ShowError(const std::string& s) override { prompt_.ShowError(s); }
    void ShowCriticalError(const std::string& s) override { prompt_.ShowCriticalError(s); }
    void Inform(const std::string& s) override { prompt_.Inform(s); }
    void SetCaption(const std::string& c) override { prompt_.SetCaption(c); }

private:
    trvg::Prompt prompt_;
};

// The session library's DbSession as the core and the main window use it.
class LibraryDbSession : public IDbSession, public console::ISessionPort {
public:
    void SetAppName(const std::string& name) override { session_.AppName(name); }
    void SetSessionName(const std::string& name) override { session_.SessionName(name); }
    trv::jet::workspace* Ws() override { return session_.Ws().get(); }
    trv::jet::database* Db() override { return session_.Db().get(); }

    void LogonGui(bool fRecallUser, bool fAllowExclusive) override { session_.LogonGui(fRecallUser, fAllowExclusive); }
    bool IsMemberOf(const std::string& strGroup) override { return session_.IsMemberOf(strGroup); }
    void Logout() override { session_.Logout(); }

    trv::dbkeeper::DbSession& Library() noexcept { return session_; }

private:
    trv::dbkeeper::DbSession session_;
};

// Returns the first top-level widget whose object name equals name, or null if none matches.
QWidget* TopLevelForm(const std::string& name) {
    const auto wanted = QString::fromStdString(name);
    for (auto* w : QApplication::topLevelWidgets())
        if (w->objectName() == wanted) return w;
    return nullptr;
}

// Written by the signal handler and read by the notifier; it is global because the handler
// receives no state, and it is created once per process.
int terminationPipe[2] = {-1, -1};

// Only writes one byte, a call allowed in a signal handler; the reader drains whatever bytes are
// there, so their value does not matter.
extern "C" void OnTerminationSignal(int) {
    // The write fails with EAGAIN once the socket is full; the interrupted
    // code may be about to read errno.
    const int interruptedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(terminationPipe[1], &byte, 1);
    errno = interruptedErrno;
}

}  // namespace

ConsoleHost::ConsoleHost(StartupState& state) : state_(state) {
    // A failure to log an event is shown once that event has been handled.
    state_.LogFailures.ShowLaterThrough(PostToQt(qApp));
}
ConsoleHost::~ConsoleHost() = default;

StringLoader ConsoleHost::CreateStringSource() { return UserLanguageStrings(); }

// Plain-text format shows the text as given, without interpreting any markup in it.
void ConsoleHost::ShowMessageBox(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(modMain::AppTitle),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::filesystem::path ConsoleHost::ProgramFolder() {
    return QCoreApplication::applicationDirPath().toStdString();
}

void ConsoleHost::SetHelpFile(const std::filesystem::path& file) { helpFile_ = file; }

std::unique_ptr<IGuiAid> ConsoleHost::CreateGuiAid() { return std::make_unique<LibraryGuiAid>(); }
std::unique_ptr<IPrompt> ConsoleHost::CreatePrompt() { return std::make_unique<LibraryPrompt>(); }

std::unique_ptr<IDbSession> ConsoleHost::CreateDbSession() {
    // The console schema is registered before any session exists that could open a database.
    trv::console_db::register_schema();
    return std::make_unique<LibraryDbSession>();
}

std::unique_ptr<trv::automation_object> ConsoleHost::CreateFleetDataSource() {
    return std::make_unique<FleetDataSource>(state_);
}

std::unique_ptr<IMap27Executive> ConsoleHost::CreateMap27Executive() {
    return travdesk::CreateMap27Executive(state_, CreateRadioControl(PostToQt(qApp)));
}

// Throws automation_error 91 unless the session is the library one, the executive is a
// Map27Executive and a prompt exists. The two adapters are host members, so they last as long as
// the host rather than only as long as this call.
std::unique_ptr<IForm> ConsoleHost::CreateSettingsForm() {
    auto* session = dynamic_cast<LibraryDbSession*>(state_.TheDbSession.get());
    auto* executive = dynamic_cast<Map27Executive*>(state_.TheMap27Executive.get());
    if (!session || !executive || !state_.ThePrompt) throw trv::automation_error(91, "frmSettings");
    sessionFiles_ = std::make_unique<admin::SessionFilesOf<trv::dbkeeper::DbSession>>(session->Library());
    serialDefaults_ = std::make_unique<admin::SerialDefaultsOf<Map27Executive>>(*executive);
    return std::make_unique<admin::frmSettings>(*sessionFiles_, *serialDefaults_, *state_.ThePrompt);
}

void ConsoleHost::LoadPasswordForm() {
    if (!state_.TheDbSession || !state_.ThePrompt) throw trv::automation_error(91, "frmPassword");
    // The status callback writes to the main window's status bar only once state_.winMain is set;
    // earlier messages are dropped.
    passwordForm_ = std::make_unique<admin::frmPassword>(*state_.TheDbSession, *state_.ThePrompt,
                                                         [this](const std::string& s) {
                                                             if (state_.winMain) state_.winMain->StatusBar().SbrMessage(s);
                                                         });
}

IMainWindow* ConsoleHost::LoadAndShowMainWindow() {
    // The store fetches the database on each call and gets null while no session exists.
    store_ = std::make_unique<console::DatabaseStore>(state_, [this] {
        return state_.TheDbSession ? state_.TheDbSession->Db() : nullptr;
    });
    auto* executive = dynamic_cast<Map27Executive*>(state_.TheMap27Executive.get());
    if (!executive) throw trv::automation_error(91, "winMain");
    radio_ = std::make_unique<console::ExecutiveRadio>(state_, *executive);
    console::WinMainDeps deps;
    deps.state = &state_;
    deps.prompt = state_.ThePrompt.get();
    deps.session = dynamic_cast<console::ISessionPort*>(state_.TheDbSession.get());
    deps.radio = radio_.get();
    deps.store = store_.get();
    admin_ = std::make_unique<AdminWindows>(state_);
    // Only the library session can make GUIDs; otherwise the administration windows get neither a
    // GUID maker nor the password form. The password form is null unless LoadPasswordForm ran
    // first.
    if (auto* session = dynamic_cast<LibraryDbSession*>(state_.TheDbSession.get()))
        admin_->SetAccountsAndStation(
            [session](std::string_view prefix) { return session->Library().MakeGuidString(prefix); },
            passwordForm_.get());
    deps.admin = admin_.get();
    deps.directory = store_.get();
    deps.unloadAll = [this] { modMain::UnloadAll(state_); };
    deps.helpFile = helpFile_;
    // A version such as "1.0" yields 1, 0, 0, since a missing part reads as an empty string and
    // converts to 0.
    const auto version = QCoreApplication::applicationVersion().split('.');
    deps.versionMajor = version.value(0).toInt();
    deps.versionMinor = version.value(1).toInt();
    deps.versionRevision = version.value(2).toInt();
    // Checked after the store, radio and admin windows are built, so a failure here leaves them in
    // the host.
    if (!deps.prompt || !deps.session) throw trv::automation_error(91, "winMain");
    numbering_ = std::make_unique<NumberingPort>(state_, *executive);
    deps.numbering = numbering_.get();
    window_ = std::make_unique<console::winMain>(std::move(deps));
    // Both links to the window are set before Load, which may already open numbering or
    // administration windows or reload lists.
    numbering_->SetWindow(window_.get());
    admin_->SetMainWindow(*window_);
    // The load may log on at once: the radio's first reports need the window.
    state_.winMain = window_.get();
    window_->Load();
    window_->show();
    return window_.get();
}

bool ConsoleHost::IsFormLoaded(const std::string& name) { return travdesk::IsFormLoaded(name); }

void ConsoleHost::UnloadForm(const std::string& name) {
    // A form may delete itself when closed; delete it here only if it is still there.
    QPointer<QWidget> form = TopLevelForm(name);
    if (!form) return;
    trv::forms::unload_form(*form);
    // The host owns the password form through a unique_ptr, so it is released there; deleting it
    // directly would leave that pointer owning a freed form.
    if (form == passwordForm_.get()) {  // the host's own
        passwordForm_.reset();
        return;
    }
    delete form.data();
}

// Shared by the signal path, the commit-data path and the retry timer. requested marks a pending
// close, closing marks one in progress, and mainLoopLevel stays empty until MainLoopStarts.
struct CloseOnTermination::Watch {
    std::function<console::winMain*()> window;
    std::optional<int> mainLoopLevel;  // known once the program's own loop is about to run
    bool requested = false;
    bool closing = false;
    QTimer retry;
    std::unique_ptr<QSocketNotifier> notifier;
    struct sigaction previousAction {};
    bool termWasBlocked = false;

    void Request() {
        // A request made before the main loop, or during a dialog, is kept and retried until it
        // can be carried out.
        requested = true;
        CloseWhenUnwound();
    }

    // Also runs again from the retry timer, which only fires inside a loop:
    // a dialog's while one is still unwinding, the program's own once all have.
    void CloseWhenUnwound() {
        if (!requested) return;
        CancelWaitingForUser();
        // For example, MainLoopStarts records level 1; inside a dialog's exec the level is 2, so
        // the close waits another 10 ms. While closing, a re-entry from a prompt opened by the
        // unload only cancels that prompt and retries.
        if (closing || !mainLoopLevel || LoopLevel() > *mainLoopLevel) {
            retry.start();
            return;
        }
        // The unload may ask too (a logon mark that can't be cleared): cancelled alike.
        closing = true;
        // Armed before the close so that a prompt the unload opens is cancelled from within its
        // own loop.
        retry.start();
        if (auto* w = window()) w->CloseFromDesktop();
        retry.stop();
        closing = false;
        requested = false;
    }

    // Counts the event loops running on the current thread, nested dialog loops included.
    static int LoopLevel() { return QThread::currentThread()->loopLevel(); }

    // The innermost dialog gets its cancel (a prompt then has no button as its
    // answer); one below it only once its own loop runs again, as a dialog
    // hidden before its loop began would wait in it for good. Popup menus
    // close and a drag is dropped.
    static void CancelWaitingForUser() {
        // Only the active modal dialog is rejected on each pass; dialogs below it get their turn
        // on later retries.
        QDrag::cancel();
        for (auto* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowType() == Qt::Popup) w->close();
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    }
};

CloseOnTermination::CloseOnTermination(std::function<console::winMain*()> window) : watch_(std::make_unique<Watch>()) {
    auto& watch = *watch_;
    watch.window = std::move(window);
    // A single shot of 10 ms; each pass that still waits starts it again.
    watch.retry.setSingleShot(true);
    watch.retry.setInterval(10);
    // The program is closing: a failure has nobody left to be told to.
    trv::forms::connect_guarded(&watch.retry, &QTimer::timeout, &watch.retry, [&watch] { watch.CloseWhenUnwound(); },
                                {});
    // A direct connection runs the request during the session manager's signal rather than in a
    // later event.
    trv::forms::connect_guarded(
        qApp, &QGuiApplication::commitDataRequest, &watch.retry, [&watch] { watch.Request(); }, {},
        Qt::DirectConnection);
    // The socket pair is non-blocking, so the handler's write never waits and the drain loop ends
    // when the socket is empty. If the pair cannot be made, no handler is installed and only the
    // desktop's request closes the window.
    if (terminationPipe[0] < 0 &&
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, terminationPipe) != 0)
        return;
    watch.notifier = std::make_unique<QSocketNotifier>(terminationPipe[0], QSocketNotifier::Read);
    trv::forms::connect_guarded(watch.notifier.get(), &QSocketNotifier::activated, watch.notifier.get(),
                                [&watch] {
                                    char bytes[16];
                                    // Reads until the socket is empty, so several signals that
                                    // arrive together make one request.
                                    while (::read(terminationPipe[0], bytes, sizeof bytes) > 0) {}
                                    watch.Request();
                                },
                                {});
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls the signal interrupts instead of failing them with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &watch.previousAction);
    sigset_t term, previous;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    ::sigprocmask(SIG_UNBLOCK, &term, &previous);
    // Remembers whether SIGTERM was blocked so the destructor can block it again.
    watch.termWasBlocked = sigismember(&previous, SIGTERM) == 1;
}

CloseOnTermination::~CloseOnTermination() {
    // Restores nothing if the constructor returned before installing the handler.
    if (!watch_->notifier) return;
    ::sigaction(SIGTERM, &watch_->previousAction, nullptr);
    if (watch_->termWasBlocked) {
        sigset_t term;
        sigemptyset(&term);
        sigaddset(&term, SIGTERM);
        ::sigprocmask(SIG_BLOCK, &term, nullptr);
    }
}

void CloseOnTermination::MainLoopStarts() {
    // Called just before the main loop runs, which adds one level; a request already pending is
    // retried from inside that loop.
    watch_->mainLoopLevel = Watch::LoopLevel() + 1;
    if (watch_->requested) watch_->retry.start();
}

}  // namespace travdesk::app
