/*
 * Drives start-up and shut-down through modMain::Main and modMain::UnloadAll against a fake host.
 * Every fake writes its creation, calls and destruction into one shared Trace, so the tests can
 * compare the exact order of steps. A step named in failAt throws instead, which lets the tests
 * check the error message and that nothing made stays in the state. A lock file in the test's own
 * home marks a running instance.
 */
#include "core/modmain.h"

#include "automation/error.h"
#include "testsupport/temp_home.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <unistd.h>

namespace {

using namespace travdesk;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

using Trace = std::vector<std::string>;

// Each fake object notes its creation, its calls and its release.
template <class Base>
class Traced : public Base {
public:
    // Holds a reference to the shared trace, so the trace must outlive the object; the
    // destructor's entry is what lets tests check the release order.
    Traced(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
    ~Traced() override { trace_.push_back("release " + name_); }

protected:
    // Entries read as name.call, for example "Prompt.SetCaption Travanto".
    void Note(const std::string& what) { trace_.push_back(name_ + "." + what); }

private:
    Trace& trace_;
    std::string name_;
};

class FakePrompt : public Traced<IPrompt> {
public:
    using Traced::Traced;
    bool Confirm(const std::string&) override { return false; }
    bool CriticalConfirm(const std::string&) override { return false; }
    void ShowError(const std::string&) override {}
    void ShowCriticalError(const std::string&) override {}
    void Inform(const std::string&) override {}
    void SetCaption(const std::string& c) override { Note("SetCaption " + c); }
};

class FakeSession : public Traced<IDbSession> {
public:
    using Traced::Traced;
    void SetAppName(const std::string& n) override { Note("AppName " + n); }
    void SetSessionName(const std::string& n) override { Note("SessionName " + n); }
    void LogonGui(bool, bool) override {}
    void Logout() override {}
    bool IsMemberOf(const std::string&) override { return false; }
    trv::jet::workspace* Ws() override { return nullptr; }
    trv::jet::database* Db() override { return nullptr; }
};

class FakeExecutive : public Traced<IMap27Executive> {
public:
    using Traced::Traced;
    void SetAppName(const std::string& n) override { Note("AppName " + n); }
    void Disconnect() override {
        Note("Disconnect");
        // Shut-down tests set this to check that a failing disconnect still lets every later
        // release happen.
        if (failDisconnect) throw trv::automation_error(1001, "not connected");
    }
    bool failDisconnect = false;
};

class FakeForm : public Traced<IForm> {
public:
    using Traced::Traced;
    void Unload() override { Note("Unload"); }
};

// Derives straight from automation_object, so only its release is traced, under the fixed name
// FleetDataSource.
class FakeFleet : public trv::automation_object {
public:
    FakeFleet(Trace& t) : trace_(t) {}
    ~FakeFleet() override { trace_.push_back("release FleetDataSource"); }

private:
    Trace& trace_;
};

class FakeHost : public IStartupHost {
public:
    Trace trace;
    std::vector<std::string> messages;
    std::string failAt;  // the step that throws
    std::set<std::string> loadedForms;
    std::filesystem::path helpFile;

    // Not routed through Step, so this call cannot be made to fail, and it is the only entry when
    // a second instance is refused.
    StringLoader CreateStringSource() override {
        trace.push_back("create StringSource");
        return {};
    }
    void ShowMessageBox(const std::string& text) override { messages.push_back(text); }
    // A fixed folder, so the expected help file is this folder joined with TvdUserGuide.hlp.
    std::filesystem::path ProgramFolder() override { return "/opt/travanto/bin"; }
    void SetHelpFile(const std::filesystem::path& file) override { helpFile = file; }

    std::unique_ptr<IGuiAid> CreateGuiAid() override {
        Step("GuiAid");
        return std::make_unique<Traced<IGuiAid>>(trace, "GuiAid");
    }
    std::unique_ptr<IPrompt> CreatePrompt() override {
        Step("Prompt");
        return std::make_unique<FakePrompt>(trace, "Prompt");
    }
    std::unique_ptr<IDbSession> CreateDbSession() override {
        Step("DbSession");
        return std::make_unique<FakeSession>(trace, "DbSession");
    }
    std::unique_ptr<trv::automation_object> CreateFleetDataSource() override {
        Step("FleetDataSource");
        return std::make_unique<FakeFleet>(trace);
    }
    std::unique_ptr<IMap27Executive> CreateMap27Executive() override {
        Step("Map27Executive");
        return std::make_unique<FakeExecutive>(trace, "Map27Executive");
    }
    std::unique_ptr<IForm> CreateSettingsForm() override {
        Step("frmSettings");
        return std::make_unique<FakeForm>(trace, "frmSettings");
    }
    void LoadPasswordForm() override {
        Step("frmPassword");
        loadedForms.insert("frmPassword");
    }
    IMainWindow* LoadAndShowMainWindow() override {
        Step("winMain");
        return nullptr;
    }
    // Loaded forms are only names in a set; tests add extra names to see which ones UnloadAll
    // closes, and in what order.
    bool IsFormLoaded(const std::string& name) override { return loadedForms.count(name) > 0; }
    void UnloadForm(const std::string& name) override {
        trace.push_back("unload " + name);
        loadedForms.erase(name);
    }

private:
    void Step(const std::string& name) {
        // The description matches the StartupError format case, so a failure surfaces as "Error:
        // Out of memory. Can't initialize: <name>."
        if (name == failAt) throw trv::automation_error(0x80040007u, "Out of memory");
        trace.push_back("create " + name);
    }
};

class StartupTest : public testing::Test {
protected:
    // Releases whatever a test left in the state while the host, whose trace those objects write
    // to, still exists; host is declared after state and so is destroyed first. It also frees the
    // lock for the next test.
    void TearDown() override { modMain::UnloadAll(state); }

    StartupState state;
    // Gives each test its own home; its runtime folder holds the lock file.
    trv::test::temp_home home;
    FakeHost host;
};

TEST_F(StartupTest, CreatesNamesAndShowsInOrder) {
    // Main must clear all four flags, so each one starts set.
    state.PendingRegroup.PENDING = true;
    state.PendingUngroup.PENDING = true;
    state.MsgLogPending = true;
    state.AllowDynamicRegrouping = true;

    ASSERT_TRUE(modMain::Main(host, state));
    EXPECT_THAT(host.messages, IsEmpty());
    // Objects are made first and named next; then the settings and password forms load, and the
    // main window comes last.
    EXPECT_THAT(host.trace,
                ElementsAre("create StringSource", "create GuiAid", "create Prompt", "create DbSession",
                            "create FleetDataSource", "create Map27Executive",
                            "Map27Executive.AppName Travanto", "Prompt.SetCaption Travanto",
                            "DbSession.AppName Travanto", "DbSession.SessionName DB",
                            "create frmSettings", "create frmPassword", "create winMain"));
    EXPECT_EQ(host.helpFile, "/opt/travanto/bin/TvdUserGuide.hlp");
    EXPECT_FALSE(state.PendingRegroup.PENDING);
    EXPECT_FALSE(state.PendingUngroup.PENDING);
    EXPECT_FALSE(state.MsgLogPending);
    EXPECT_FALSE(state.AllowDynamicRegrouping);
}

TEST_F(StartupTest, EachFailingStepNamesItsObject) {
    // Pairs each failing step with the name the message shows; the forms and the main window show
    // an empty name.
    const std::pair<const char*, const char*> steps[] = {
        {"GuiAid", "GuiAid"},         {"Prompt", "Prompt"},
        {"DbSession", "DbSession"},   {"FleetDataSource", "FleetDataSource"},
        {"Map27Executive", "Map27Executive"},
        {"frmSettings", ""},          {"frmPassword", ""},
        {"winMain", ""},
    };
    for (const auto& [step, shown] : steps) {
        FakeHost failing;
        failing.failAt = step;
        StartupState fresh;
        // Each step gets a fresh host and state, and each later step must get past the lock, so a
        // failed start leaves the lock free.
        EXPECT_FALSE(modMain::Main(failing, fresh)) << step;
        EXPECT_THAT(failing.messages,
                    ElementsAre(std::string("Error: Out of memory. Can't initialize: ") + shown + "."))
            << step;
        // What was made before the failure is released, nothing is left behind.
        EXPECT_FALSE(fresh.ThePrompt || fresh.TheGuiAid || fresh.TheDbSession ||
                     fresh.TheFleetDataSource || fresh.TheMap27Executive ||
                     fresh.TheSettingsForm)
            << step;
    }
}

TEST_F(StartupTest, SecondInstanceIsRefusedAndCreatesNothing) {
    const auto lockFile = home.runtime() / "travdesk.lock";
    // An exclusive flock on the lock file is what Main takes as a running instance.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    EXPECT_FALSE(modMain::Main(host, state));
    EXPECT_THAT(host.messages, ElementsAre("Radio dispatcher is already running."));
    // Only the string source exists, so the refusal comes before any object is created.
    EXPECT_THAT(host.trace, ElementsAre("create StringSource"));
    ::close(fd);
}

TEST_F(StartupTest, TheLockIsFreeAgainAfterShutDown) {
    ASSERT_TRUE(modMain::Main(host, state));
    FakeHost second;
    StartupState secondState;
    // The first instance still holds the lock, so a second one is refused until UnloadAll frees
    // it.
    EXPECT_FALSE(modMain::Main(second, secondState));
    EXPECT_THAT(second.messages, ElementsAre("Radio dispatcher is already running."));
    modMain::UnloadAll(state);
    FakeHost third;
    StartupState thirdState;
    EXPECT_TRUE(modMain::Main(third, thirdState));
    modMain::UnloadAll(thirdState);
}

TEST_F(StartupTest, ShutDownUnloadsOpenFormsAndReleasesInOrder) {
    // After any extra forms, shut-down unloads the password form through the host and unloads the
    // settings form itself. It then disconnects the executive and releases the rest in reverse
    // order of creation.
    const std::vector<std::string> releases{"unload frmPassword",        "frmSettings.Unload",
                                            "release frmSettings",       "Map27Executive.Disconnect",
                                            "release Map27Executive",    "release FleetDataSource",
                                            "release DbSession",         "release Prompt",
                                            "release GuiAid"};
    // Extra forms close in UnloadAll's own fixed order, not in the alphabetical order of the set.
    const struct {
        const char* name;
        std::set<std::string> openForms;
        bool disconnectFails;
        std::vector<std::string> unloadsFirst;
    } cases[] = {
        {"two forms open, the radio's disconnect fails", {"frmNumInfoDiagnostics", "frmUserManager"}, true,
         {"unload frmUserManager", "unload frmNumInfoDiagnostics"}},
        {"no extra forms", {}, false, {}},
        {"every extra form", {"frmStatusEditor", "frmAddressManager", "frmUserManager", "frmNumInfoDiagnostics"},
         false,
         {"unload frmUserManager", "unload frmAddressManager", "unload frmStatusEditor",
          "unload frmNumInfoDiagnostics"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartupState shutDown;
        FakeHost forms;
        ASSERT_TRUE(modMain::Main(forms, shutDown));
        forms.loadedForms.insert(c.openForms.begin(), c.openForms.end());
        // Reaches the fake through the state's pointer to decide whether its disconnect throws.
        dynamic_cast<FakeExecutive&>(*shutDown.TheMap27Executive).failDisconnect = c.disconnectFails;
        // Clearing the start-up entries leaves only what shut-down records.
        forms.trace.clear();

        modMain::UnloadAll(shutDown);
        auto expected = c.unloadsFirst;
        expected.insert(expected.end(), releases.begin(), releases.end());
        EXPECT_THAT(forms.trace, ElementsAreArray(expected));
    }
}

}  // namespace
