/*
 * Builds a winMain for the tests from gmock objects for the prompt, session, radio and store, plus
 * a DemoDirectory, and joins them through WinMainDeps. The window is created and loaded the first
 * time a test asks for it, and LoggedOnWindow then runs the logon command on it. The beep and
 * unload callbacks only count their calls, so tests can check how often the window asked for them.
 * The NiceMock wrappers let calls a test does not check pass quietly, so each test sets
 * expectations only on the calls it cares about.
 */
#pragma once
// The main window over fakes of the session, the radio executive, the
// console database and the prompt.

#include "child.h"
#include "console/win_main.h"
#include "fake_radio.h"
#include "idle_ports.h"
#include "testsupport/temp_home.h"

#include <QLabel>

#include <gmock/gmock.h>

namespace travdesk::console::test {

class FakePrompt : public IPrompt {
public:
    MOCK_METHOD(bool, Confirm, (const std::string&), (override));
    MOCK_METHOD(bool, CriticalConfirm, (const std::string&), (override));
    MOCK_METHOD(void, ShowError, (const std::string&), (override));
    MOCK_METHOD(void, ShowCriticalError, (const std::string&), (override));
    MOCK_METHOD(void, Inform, (const std::string&), (override));
    MOCK_METHOD(void, SetCaption, (const std::string&), (override));
};

class FakeSession : public ISessionPort {
public:
    MOCK_METHOD(void, LogonGui, (bool, bool), (override));
    MOCK_METHOD(bool, IsMemberOf, (const std::string&), (override));
    MOCK_METHOD(void, Logout, (), (override));
};

class FakeStore : public IConsoleStore {
public:
    MOCK_METHOD(void, RecordLogon, (), (override));
    MOCK_METHOD(void, RecordLogout, (), (override));
    MOCK_METHOD(std::vector<StatusRow>, StatusRows, (), (override));
    MOCK_METHOD(void, ForEachEvent, (const EventQuery&, const std::function<void(const EventRow&)>&), (override));
};

class WinMainTest : public ::testing::Test {
protected:
    // Defaults give the window a known own address and callsign and a non-admin session. A test
    // that needs other answers overrides them with ON_CALL or EXPECT_CALL before the window acts.
    WinMainTest() {
        using ::testing::Return;
        ON_CALL(radio, MyAddress()).WillByDefault(Return("2001234"));
        ON_CALL(radio, MyCallsign()).WillByDefault(Return("BASE"));
        ON_CALL(radio, CurrentNumberingName()).WillByDefault(Return("MPT1343 Numbering"));
        ON_CALL(session, IsMemberOf("Admins")).WillByDefault(Return(false));
    }

    StartupState startup;

    // Each call builds a new WinMainDeps holding pointers to this fixture's members, so the deps
    // must not outlive the fixture. Tests that need the admin or numbering port take the result,
    // add the port, and build the window themselves. Version 2, 1, 15 is what the version panel
    // shows as V2.01.0015.
    WinMainDeps Deps() {
        WinMainDeps d;
        d.state = &startup;
        d.prompt = &prompt;
        d.session = &session;
        d.radio = &radio;
        d.store = &store;
        d.directory = &directory;
        d.beep = [this] { ++beeps; };
        d.unloadAll = [this] { ++unloads; };
        d.versionMajor = 2;
        d.versionMinor = 1;
        d.versionRevision = 15;
        return d;
    }

    // Load runs inside this first call, so expectations on load-time calls must be set before it.
    // A window a test has already placed in window is reused; after window.reset() a new one is
    // built.
    winMain& Window() {
        if (!window) {
            window = std::make_unique<winMain>(Deps());
            window->Load();
        }
        return *window;
    }

    // The admin default is set before Window() because logon asks about membership. If the window
    // already exists and is logged on, LogonCommand takes the logoff path instead.
    winMain& LoggedOnWindow(bool admin = false) {
        ON_CALL(session, IsMemberOf("Admins")).WillByDefault(::testing::Return(admin));
        auto& w = Window();
        w.LogonCommand();
        EXPECT_TRUE(w.LoggedOn());
        return w;
    }

    std::string MainPanel() { return Window().Panel("main")->text().toStdString(); }

    trv::test::temp_home home;
    ::testing::NiceMock<FakePrompt> prompt;
    ::testing::NiceMock<FakeSession> session;
    ::testing::NiceMock<FakeRadio> radio;
    ::testing::NiceMock<FakeStore> store;
    // DemoDirectory keeps in opened a record of each list it was asked to open, and the tests
    // compare that record.
    DemoDirectory directory;
    int beeps = 0;
    int unloads = 0;
    // Declared last so it is destroyed first, before the members its deps point to.
    std::unique_ptr<winMain> window;
};

}  // namespace travdesk::console::test
