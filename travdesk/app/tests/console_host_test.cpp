/*
 * Checks how ConsoleHost keeps track of forms and how it shuts the program down on SIGTERM. A form
 * counts as loaded while a top-level widget carries its object name, and the host unloads forms by
 * that name. The termination tests run a local QEventLoop in place of QApplication::exec. A 1 ms
 * watch timer raises SIGTERM once the named window is the active modal one, so the signal arrives
 * while code waits in that dialog's own loop. They then check that the shut-down ran only after
 * that loop returned, at the outer loop's level, and left no window visible.
 */
#include "app/console_host.h"

#include "admin/own_password.h"
#include "admin_window_fixture.h"
#include "settings/settings.h"
#include "testsupport/temp_home.h"
#include "travnum/addressing.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using travdesk::app::ConsoleHost;

// A fresh unparented QWidget with the name counts as loaded at once, so the host finds forms by
// object name among the widgets. Each pass reuses the name, so the second pass also shows the
// first widget really went away.
TEST(ConsoleHost, UnloadsAFormWhetherOrNotItDeletesItselfOnClose) {
    travdesk::StartupState state;
    ConsoleHost host(state);
    for (const bool deleteOnClose : {false, true}) {
        auto* form = new QWidget;  // owned by nobody, as a loaded form is
        form->setObjectName("frmPassword");
        form->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
        ASSERT_TRUE(host.IsFormLoaded("frmPassword"));
        host.UnloadForm("frmPassword");
        EXPECT_FALSE(host.IsFormLoaded("frmPassword")) << deleteOnClose;
    }
    // Unloading a name that no widget carries is a no-op and must not throw.
    host.UnloadForm("frmPassword");  // not loaded: nothing happens
}

// The Create calls fill StartupState in the order the later ones may need. The settings and
// password forms must then exist but stay hidden, which the walk over the top-level widgets checks
// by name.
TEST(ConsoleHost, MakesTheSettingsAndPasswordFormsLoadedAndHidden) {
    trv::test::temp_home home;
    travdesk::StartupState state;
    ConsoleHost host(state);
    state.ThePrompt = host.CreatePrompt();
    state.TheDbSession = host.CreateDbSession();
    state.TheMap27Executive = host.CreateMap27Executive();
    state.TheSettingsForm = host.CreateSettingsForm();
    host.LoadPasswordForm();
    ASSERT_TRUE(host.IsFormLoaded("frmSettings"));
    ASSERT_TRUE(host.IsFormLoaded("frmPassword"));
    for (const char* name : {"frmSettings", "frmPassword"}) {
        for (auto* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name) {
                EXPECT_FALSE(w->isVisible()) << name;
            }
        }
    }
    host.UnloadForm("frmPassword");  // the host's own form: unloaded once, by the host
    EXPECT_FALSE(host.IsFormLoaded("frmPassword"));
    // The settings form is unloaded through its own Unload and then released, and after that no
    // widget named frmSettings remains.
    state.TheSettingsForm->Unload();
    state.TheSettingsForm.reset();
    EXPECT_FALSE(host.IsFormLoaded("frmSettings"));
}

}  // namespace

namespace {

// The radio's numbering reports reach the administration library's
// diagnostics window, loaded hidden by the first one and unloaded by name.
TEST(ConsoleHost, NumberingReportsReachTheDiagnosticsWindow) {
    trv::test::temp_home home;
    travdesk::StartupState state;
    ConsoleHost host(state);
    state.ThePrompt = host.CreatePrompt();
    state.TheDbSession = host.CreateDbSession();
    state.TheFleetDataSource = host.CreateFleetDataSource();
    state.TheMap27Executive = host.CreateMap27Executive();
    auto* window = host.LoadAndShowMainWindow();
    ASSERT_NE(window, nullptr);
    // The diagnostics window is created lazily: the first report loads it, and one loaded by a
    // report can be unloaded by name like any other form.
    EXPECT_FALSE(host.IsFormLoaded("frmNumInfoDiagnostics"));
    travnum::TOwnFleetNumbers own;
    own.PFIX = 2;
    own.IDENT = 101;
    window->DiagnosticsView().DisplayDiags(own);
    ASSERT_TRUE(host.IsFormLoaded("frmNumInfoDiagnostics"));
    host.UnloadForm("frmNumInfoDiagnostics");
    EXPECT_FALSE(host.IsFormLoaded("frmNumInfoDiagnostics"));
    window->DiagnosticsView().DisplayDiags(own);  // loaded again by the next report
    EXPECT_TRUE(host.IsFormLoaded("frmNumInfoDiagnostics"));
    // Closes the main window as the desktop would, so it does not outlive the test.
    host.MainWindow()->CloseFromDesktop();
}

}  // namespace

namespace {

using travdesk::app::CloseOnTermination;

// Matches either the object name or the class through QObject::inherits, so "QFileDialog" finds a
// chooser whatever its object name is.
bool IsWindow(const QWidget& w, const char* name) { return w.objectName() == name || w.inherits(name); }

// Runs the program's own loop (as QApplication::exec does) with `open` called
// in it, raises SIGTERM once a window `waiting` (object or class name) waits
// for the user in a loop of its own, and returns once `shutDown` holds. A
// generous bound ends a case that never gets there, closing what is still open.
bool RunTerminatedWhileWaiting(const std::function<travdesk::console::winMain*()>& window, const char* waiting,
                               const std::function<void()>& open, const std::function<bool()>& shutDown) {
    // Same order as main(): the guard is built with a getter for the main window, then told the
    // loop is starting.
    CloseOnTermination closing(window);
    closing.MainLoopStarts();
    QEventLoop programLoop;
    bool raised = false;
    // At 1 ms per tick, 10000 ticks give the case at least about ten seconds before it is ended as
    // a failure.
    int ticks = 0;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* modal = QApplication::activeModalWidget();
        // The signal is raised once only, and only while the awaited window is visible and modal.
        // The code that opened it is then still blocked inside that window's exec loop.
        if (!raised && modal && modal->isVisible() && IsWindow(*modal, waiting)) {
            raised = true;
            std::raise(SIGTERM);
        }
        const bool over = shutDown();
        // The failure is added on exactly the 10000th tick, so a stuck case reports "no shut-down"
        // once.
        if (!over && ++ticks == 10000) ADD_FAILURE() << "no shut-down";
        if (over || ticks >= 10000) {
            // A dialog still modal at the end is reported and rejected, so its nested loop returns
            // before programLoop quits.
            if (auto* left = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << left->objectName().toStdString() << " still waits";
                left->reject();
            }
            programLoop.quit();
        }
    });
    watch.start();
    // `open` runs inside programLoop, so a dialog it opens nests its loop one level deeper, at
    // level 2.
    QTimer::singleShot(0, &programLoop, open);
    programLoop.exec();
    // False means the awaited window never became the active modal one, so the signal was never
    // sent.
    return raised;
}

// Each visible top-level window is listed as "objectName className", so a failure names exactly
// what was left open.
std::vector<std::string> VisibleWindows() {
    std::vector<std::string> shown;
    for (auto* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown.push_back(w->objectName().toStdString() + " " + w->metaObject()->className());
    return shown;
}

// The desktop ends the program (SIGTERM) while the operator has a dialog open,
// its code waiting in the dialog's own loop: the dialog is cancelled, that
// code goes on with every shared object still there, and the shut-down
// follows in the program's own loop, leaving nothing open.
TEST(ConsoleHost, TerminationWhileADialogWaitsClosesOnceTheDialogsLoopReturned) {
    using travdesk::console::winMain;
    struct Case {
        const char* name;
        const char* waiting;  // the window open when the signal comes
        std::function<void()> setUp;
        std::function<void(travdesk::StartupState&, winMain&)> open;
    };
    const auto logon = [](travdesk::StartupState&, winMain& w) { w.LogonCommand(); };
    const auto settings = [](travdesk::StartupState&, winMain& w) { w.MenuItem("miSettings")->trigger(); };
    // The same logon and settings actions wait in QFileDialog when no database paths are stored,
    // but in frmLogon or frmSettings when these settings exist.
    const auto storedFiles = [] {
        trv::settings::save_setting("Travanto", "DB", "systemdb", "/nowhere/demo.mdw");
        trv::settings::save_setting("Travanto", "DB", "jetdb", "/nowhere/demo.mdb");
    };
    const Case cases[] = {
        {"the logon's file chooser", "QFileDialog", {}, logon},
        {"the logon dialog", "frmLogon", storedFiles, logon},
        {"a prompt",
         "winMessageWindow",
         {},
         [](travdesk::StartupState& s, winMain&) { s.ThePrompt->CriticalConfirm("Go on?"); }},
        {"the station settings' file chooser", "QFileDialog", {}, settings},
        {"the station settings", "frmSettings", storedFiles, settings},
        {"a prompt over the station settings", "winMessageWindow", storedFiles,
         [](travdesk::StartupState& s, winMain& w) {
             // Queued before the settings window opens, this prompt runs inside the settings
             // window's loop and so appears over it.
             QTimer::singleShot(0, [&s] { s.ThePrompt->Inform("Over the settings"); });
             w.MenuItem("miSettings")->trigger();
         }},
        {"the About box",
         "frmAbout",
         {},
         [](travdesk::StartupState&, winMain& w) { w.MenuItem("miAbout")->trigger(); }},
    };
    // Each case gets its own temporary home, setup, state and host, so one case's settings and
    // objects cannot leak into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trv::test::temp_home home;
        if (c.setUp) c.setUp();
        travdesk::StartupState state;
        ConsoleHost host(state);
        ASSERT_TRUE(travdesk::modMain::Main(host, state));
        bool objectsAfterTheDialog = false;
        const bool raised = RunTerminatedWhileWaiting(
            [&host] { return host.MainWindow(); }, c.waiting,
            [&] {
                c.open(state, *host.MainWindow());
                // Sampled as soon as `open` returns, that is after the dialog's loop has returned.
                // Every shared object must still be present at that point, so the shut-down cannot
                // have run while the dialog waited.
                objectsAfterTheDialog = state.ThePrompt && state.TheDbSession && state.TheMap27Executive &&
                                        state.TheFleetDataSource && state.TheSettingsForm && state.winMain;
            },
            [&] { return !state.ThePrompt; });
        EXPECT_TRUE(raised) << "it never waited";
        EXPECT_TRUE(objectsAfterTheDialog);
        EXPECT_FALSE(state.ThePrompt || state.TheDbSession || state.TheMap27Executive) << "no shut-down";
        EXPECT_EQ(VisibleWindows(), std::vector<std::string>{});
    }
}

}  // namespace

namespace {

using travdesk::console::winMain;

struct LoggedOnCase {
    const char* name;
    const char* waiting;  // the window open when the signal comes
    std::function<void(winMain&)> open;
};
// Lets googletest print a case by its name instead of its raw bytes.
void PrintTo(const LoggedOnCase& c, std::ostream* os) { *os << c.name; }

// The caller owns the returned prompt; the host and state used to make it are destroyed when the
// function returns.
std::unique_ptr<travdesk::IPrompt> ProgramPrompt() {
    travdesk::StartupState state;
    return ConsoleHost(state).CreatePrompt();
}

// The questions and the administration windows of a session, asked with the
// program's prompt. The shut-down only notes where it ran.
class TerminationWhileLoggedOn : public travdesk::test::AdminWindowsTest,
                                 public testing::WithParamInterface<LoggedOnCase> {
protected:
    // The shut-down hook counts its calls and records the thread's loop level, where 1 is
    // programLoop and anything deeper is a dialog's loop. It also records the name of any modal
    // window still active, so the test can see where the shut-down ran.
    TerminationWhileLoggedOn()
        : AdminWindowsTest(ProgramPrompt(),
                           [this] {
                               ++unloads;
                               unloadLevel = QThread::currentThread()->loopLevel();
                               if (auto* modal = QApplication::activeModalWidget())
                                   waitingAtUnload = modal->objectName().toStdString();
                           }),
          password(Session(), Prompt(), [](const std::string&) {}) {
        // Gives the administration windows a function that returns its input with a fixed suffix
        // appended, together with the password form.
        admin.SetAccountsAndStation(
            [](std::string_view p) { return std::string(p) + "00112233445566778899AABBCCDDEEFF"; }, &password);
        // With a profile the logon leaves a mark for the shut-down to clear.
        RawSql(std::string("INSERT INTO user_profile (profile_id, UserName, logged_on, allow_dr) VALUES (1, '") +
               kUser + "', 0, 0)");
        store.RecordLogon();
        // Shown so that the main window itself is one of the windows that must be gone at the end.
        window->show();
    }

    travdesk::admin::frmPassword password;
    int unloads = 0;
    int unloadLevel = -1;
    std::string waitingAtUnload;
};

TEST_P(TerminationWhileLoggedOn, ClosesInTheProgramsOwnLoopWithNothingLeftWaiting) {
    ASSERT_TRUE(window->LoggedOn() && window->AdminRights());
    ASSERT_TRUE(startup.CurrentProfileId);
    const bool raised = RunTerminatedWhileWaiting([this] { return window.get(); }, GetParam().waiting,
                                                  [this] { GetParam().open(*window); }, [this] { return unloads > 0; });
    EXPECT_TRUE(raised) << "it never waited";
    EXPECT_EQ(unloads, 1);
    // A level other than 1 means the unload ran nested in a dialog's loop rather than in the
    // program's own loop.
    EXPECT_EQ(unloadLevel, 1) << "the shut-down ran inside a dialog's loop";
    EXPECT_EQ(waitingAtUnload, "");
    // A profile id still set afterwards means the shut-down left the logon mark in place.
    EXPECT_FALSE(startup.CurrentProfileId) << "the logon mark stays";
    EXPECT_EQ(VisibleWindows(), std::vector<std::string>{});
}

// Three cases wait in the message window: the logout question from LogonCommand while logged on,
// the exit question and the close-box question. The other four wait in an administration window.
const LoggedOnCase loggedOnCases[] = {
    {"LogoutQuestion", "winMessageWindow", [](winMain& w) { w.LogonCommand(); }},
    {"ExitQuestion", "winMessageWindow", [](winMain& w) { w.ExitCommand(); }},
    {"CloseBoxQuestion", "winMessageWindow", [](winMain& w) { w.close(); }},
    {"StatusEditor", "frmStatusEditor", [](winMain& w) { w.MenuItem("miEditStati")->trigger(); }},
    {"AddressDirectory", "frmAddressManager", [](winMain& w) { w.MenuItem("miAddressDir")->trigger(); }},
    {"UserManager", "frmUserManager", [](winMain& w) { w.MenuItem("miUserManager")->trigger(); }},
    {"PasswordDialog", "frmPassword", [](winMain& w) { w.MenuItem("miPassword")->trigger(); }},
};
// Test names take the case name, for example ConsoleHost/TerminationWhileLoggedOn.LogoutQuestion.
INSTANTIATE_TEST_SUITE_P(ConsoleHost, TerminationWhileLoggedOn, testing::ValuesIn(loggedOnCases),
                         [](const testing::TestParamInfo<LoggedOnCase>& c) { return std::string(c.param.name); });

}  // namespace
