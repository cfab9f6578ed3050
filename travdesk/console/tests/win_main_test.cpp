/*
 * Drives winMain through its commands, menus, toolbar buttons, panels and named child widgets, and
 * checks the calls it makes on the mocked session, radio, store, prompt, admin and numbering
 * ports. The tests cover logon and logoff with their failure paths, and which menus and commands
 * are available by logon and admin state. They also cover the send panel's input checks, the
 * status bar, and the message log's lines, fonts, icons, reloads and scrolling. InSequence pins
 * the order of steps where it matters, and VerifyAndClearExpectations splits longer tests into
 * phases.
 */
#include "win_main_fixture.h"

#include "automation/error.h"
#include "core/modmain.h"
#include "core/settings.h"
#include "forms/eliding_label.h"
#include "travnum/addressing.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLocale>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <map>
#include <set>

namespace travdesk::console::test {
namespace {

using ::testing::_;
using ::testing::InSequence;
using ::testing::Invoke;
using ::testing::Return;
using ::testing::Throw;

// Builds an automation error with code vb_object_error plus n. In the tests below, n of 3 is a
// cancelled logon that ends in the status bar, and n of 204 is a connect failure that only
// informs.
trv::automation_error ObjectError(std::uint32_t n, const std::string& text) {
    return trv::automation_error(trv::vb_object_error + n, text);
}

// Shortcuts reach only the active window.
void ShowActive(QWidget& w) {
    // ASSERT inside a void helper returns only from the helper, so the caller keeps running after
    // a failed activation.
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// A menu counts as shown only if its menu-bar action is both visible and enabled. A hidden title
// and a disabled title both count as not shown.
bool Shown(QMenu* menu) { return menu->menuAction()->isVisible() && menu->menuAction()->isEnabled(); }

TEST_F(WinMainTest, FirstStartIsLoggedOffWithOnlySystemViewAndHelp) {
    // Times(0): on a first start Load never opens the logon dialog, unlike the later start below
    // that calls CountLogon first.
    EXPECT_CALL(session, LogonGui(_, _)).Times(0);
    auto& w = Window();
    EXPECT_EQ(w.windowTitle(), "Dispatcher");
    EXPECT_FALSE(w.LoggedOn());
    for (const char* menu : {"mbAdmin", "mbRadio", "mbMessaging", "mbDynReg"}) EXPECT_FALSE(Shown(w.Menu(menu))) << menu;
    for (const char* menu : {"mbSystem", "mbView", "mbHelp"}) EXPECT_TRUE(Shown(w.Menu(menu))) << menu;
    EXPECT_FALSE(w.MenuItem("miPassword")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(w, "cmdSend")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(w, "cmdSearchAddress")->isEnabled());
    // Logged off, the callsign and ident panels show "---" instead of own data.
    EXPECT_EQ(w.Panel("callsign")->text(), "---");
    EXPECT_EQ(w.Panel("ident")->text(), "---");
    EXPECT_EQ(w.Panel("version")->text(), "V2.01.0015");
    EXPECT_FALSE(w.ToolButton("addressdir")->isVisible());
    EXPECT_EQ(Child<QTabBar>(w, "tsMain")->count(), 2);  // the telemetry tab is removed
}

TEST_F(WinMainTest, EveryWindowsEntryIsAvailableAfterLogon) {
    // Logged on as administrator, so the admin-only toolbar button is placed. Regroup, ungroup and
    // sendname stay disabled because nothing is selected yet.
    auto& w = LoggedOnWindow(true);
    for (const char* item : {"miSettings", "miPassword", "miUserManager", "miHelpTopix", "miAbout"})
        EXPECT_TRUE(w.MenuItem(item)->isEnabled()) << item;
    // The lists' commands follow their own rules: regrouping waits for a selection.
    EXPECT_TRUE(w.MenuItem("miDefDynamic")->isEnabled());
    EXPECT_TRUE(w.MenuItem("miFullscreen")->isEnabled());
    EXPECT_TRUE(w.ToolButton("fullscreen")->isEnabled());
    for (const char* key : {"regroup", "ungroup", "sendname"}) EXPECT_FALSE(w.ToolButton(key)->isEnabled()) << key;
    EXPECT_TRUE(w.ToolButton("addressdir")->isVisible());  // placed as for an administrator
    EXPECT_TRUE(w.ToolButton("refresh")->isEnabled());
}

// Each Open method is checked for whether a menu item, a toolbar button or a panel double click
// reaches it.
class FakeAdminWindows : public IAdminWindows {
public:
    MOCK_METHOD(void, OpenAddressDirectory, (), (override));
    MOCK_METHOD(void, OpenStatusEditor, (), (override));
    MOCK_METHOD(void, OpenUserManager, (), (override));
    MOCK_METHOD(void, OpenSettings, (), (override));
    MOCK_METHOD(void, OpenPassword, (), (override));
    MOCK_METHOD(void, OpenAbout, (), (override));
};

TEST_F(WinMainTest, TheAdminEntriesOpenTheDirectoryAndTheStatusEditorForAnAdministrator) {
    FakeAdminWindows admin;
    // The window is built here with the admin port added, so the later LoggedOnWindow reuses it
    // instead of building one without the port.
    window = std::make_unique<winMain>([&] {
        auto d = Deps();
        d.admin = &admin;
        return d;
    }());
    window->Load();
    EXPECT_CALL(admin, OpenAddressDirectory()).Times(0);
    // Logged off, triggering the action must not reach the port even though the action exists.
    window->MenuItem("miAddressDir")->trigger();  // logged off
    ::testing::Mock::VerifyAndClearExpectations(&admin);

    auto& w = LoggedOnWindow(true);
    EXPECT_TRUE(w.MenuItem("miAddressDir")->isEnabled());
    EXPECT_TRUE(w.MenuItem("miEditStati")->isEnabled());
    EXPECT_TRUE(w.ToolButton("addressdir")->isEnabled());
    // Two calls because both the menu item and the toolbar button open the directory.
    EXPECT_CALL(admin, OpenAddressDirectory()).Times(2);
    EXPECT_CALL(admin, OpenStatusEditor()).Times(1);
    w.MenuItem("miAddressDir")->trigger();
    w.ToolButton("addressdir")->trigger();
    w.MenuItem("miEditStati")->trigger();
}

TEST_F(WinMainTest, TheAdminEntriesOpenNothingForAnOperator) {
    FakeAdminWindows admin;
    window = std::make_unique<winMain>([&] {
        auto d = Deps();
        d.admin = &admin;
        return d;
    }());
    window->Load();
    auto& w = LoggedOnWindow(false);
    // Times(0) turns any call from the three triggers into a failure, which shows the entries do
    // nothing for a non-administrator.
    EXPECT_CALL(admin, OpenAddressDirectory()).Times(0);
    EXPECT_CALL(admin, OpenStatusEditor()).Times(0);
    w.MenuItem("miAddressDir")->trigger();
    w.ToolButton("addressdir")->trigger();
    w.MenuItem("miEditStati")->trigger();
}

TEST_F(WinMainTest, AccountsAndStationWindowsOpenByTheAvailabilityRules) {
    ::testing::StrictMock<FakeAdminWindows> admin;
    window = std::make_unique<winMain>([&] {
        auto d = Deps();
        d.admin = &admin;
        return d;
    }());
    window->Load();
    auto& w = *window;
    EXPECT_TRUE(w.MenuItem("miSettings")->isEnabled());
    EXPECT_TRUE(w.MenuItem("miAbout")->isEnabled());
    EXPECT_FALSE(w.MenuItem("miPassword")->isEnabled());
    EXPECT_FALSE(Shown(w.Menu("mbAdmin")));
    EXPECT_CALL(admin, OpenSettings());
    // Two calls: the About menu item and a double click on the version panel.
    EXPECT_CALL(admin, OpenAbout()).Times(2);
    w.MenuItem("miSettings")->trigger();
    w.MenuItem("miAbout")->trigger();
    QTest::mouseDClick(w.Panel("version"), Qt::LeftButton);
    w.MenuItem("miPassword")->trigger();     // logged off: nothing
    w.MenuItem("miUserManager")->trigger();  // logged off: nothing
    ::testing::Mock::VerifyAndClearExpectations(&admin);

    // The window built above is reused because window is already set. The call logs it on as
    // administrator.
    LoggedOnWindow(true);
    EXPECT_TRUE(w.MenuItem("miPassword")->isEnabled());
    EXPECT_TRUE(Shown(w.Menu("mbAdmin")));
    EXPECT_TRUE(w.MenuItem("miUserManager")->isEnabled());
    EXPECT_CALL(admin, OpenPassword());
    EXPECT_CALL(admin, OpenUserManager());
    w.MenuItem("miPassword")->trigger();
    w.MenuItem("miUserManager")->trigger();
}

// One object is both the numbering port and the view that DiagnosticsView hands back, so
// DisplayDiags on the window's view lands on this mock.
class FakeNumbering : public INumberingPort, public IDiagnosticsView {
public:
    MOCK_METHOD(void, SelectNumbering, (), (override));
    MOCK_METHOD(void, ConfigureNumbering, (const std::string&), (override));
    MOCK_METHOD(void, ShowDiagnostics, (), (override));
    MOCK_METHOD(void, DisplayDiags, (const travnum::TOwnFleetNumbers&), (override));
    IDiagnosticsView& DiagnosticsView() override { return *this; }
};

class WinMainNumberingTest : public WinMainTest {
protected:
    // Replaces any existing window with one that has the numbering port. The admin default is set
    // before Load so the membership answer is ready at logon.
    winMain& NumberingWindow(bool admin) {
        ON_CALL(session, IsMemberOf("Admins")).WillByDefault(Return(admin));
        auto deps = Deps();
        deps.numbering = &numbering;
        window = std::make_unique<winMain>(std::move(deps));
        window->Load();
        return *window;
    }
    ::testing::StrictMock<FakeNumbering> numbering;
};

TEST_F(WinMainNumberingTest, AnAdministratorOpensTheDialogsOfTheNumberingInUse) {
    auto& w = NumberingWindow(true);
    w.MenuItem("miNumbering")->trigger();  // not logged on: nothing
    w.LogonCommand();
    // Set after logon: the configure dialog gets whatever numbering the radio reports at the
    // moment of the trigger.
    ON_CALL(radio, CurrentNumbering()).WillByDefault(Return("CORVANE"));
    EXPECT_CALL(numbering, ConfigureNumbering("CORVANE"));
    w.MenuItem("miNumbering")->trigger();
    EXPECT_CALL(numbering, SelectNumbering());
    w.MenuItem("miSelectNumbering")->trigger();
    EXPECT_TRUE(w.MenuItem("miNumbering")->isEnabled());
    EXPECT_TRUE(w.MenuItem("miSelectNumbering")->isEnabled());
}

TEST_F(WinMainNumberingTest, AnOperatorOpensNoNumberingDialog) {
    auto& w = NumberingWindow(false);
    w.LogonCommand();
    w.MenuItem("miNumbering")->trigger();
    w.MenuItem("miSelectNumbering")->trigger();
}

TEST_F(WinMainNumberingTest, TheDiagnosticsWindowShowsFromItsCommandAndTheNumberingPanels) {
    auto& w = NumberingWindow(false);
    QTest::mouseDClick(w.Panel("callsign"), Qt::LeftButton);  // not logged on: nothing
    w.LogonCommand();
    // Three calls in all: the menu command and the two panel double clicks. Each double click also
    // asks the radio for its numbering, hence AskNumbering twice.
    EXPECT_CALL(numbering, ShowDiagnostics()).Times(3);
    w.MenuItem("miNumberingDiag")->trigger();
    EXPECT_CALL(radio, AskNumbering()).Times(2);
    QTest::mouseDClick(w.Panel("callsign"), Qt::LeftButton);
    QTest::mouseDClick(w.Panel("ident"), Qt::LeftButton);
    EXPECT_EQ(MainPanel(), "Attempted to check Radio Numbering Information...");
    EXPECT_CALL(numbering, DisplayDiags(_));
    // The call goes through the window's DiagnosticsView, which is the numbering mock itself.
    w.DiagnosticsView().DisplayDiags({});
}

// What the pictures of the window before and after a logon must show.
TEST_F(WinMainTest, AfterLogonThePictureShowsTheSessionInTheStatusBarAndTheMenus) {
    auto& w = Window();
    w.resize(800, 500);
    ShowActive(w);
    // A panel passes only if it is visible, lies inside the window's rectangle and, for an eliding
    // label, shows its whole text uncut.
    const auto wholeOnScreen = [&](const char* key) {
        auto* panel = dynamic_cast<QLabel*>(w.Panel(key));
        const QRect inWindow(panel->mapTo(&w, QPoint(0, 0)), panel->size());
        auto* eliding = dynamic_cast<trv::forms::eliding_label*>(panel);
        return panel->isVisible() && w.rect().contains(inWindow) &&
               (!eliding || eliding->shown_text() == eliding->text());
    };
    EXPECT_FALSE(w.Menu("mbMessaging")->menuAction()->isVisible());
    w.LogonCommand();
    EXPECT_EQ(MainPanel(), "Logged on.");
    for (const char* key : {"main", "version", "callsign", "ident", "date", "time"})
        EXPECT_TRUE(wholeOnScreen(key)) << key;
    EXPECT_TRUE(w.ToolButton("session")->isChecked());
    for (const char* menu : {"mbRadio", "mbMessaging", "mbDynReg"}) EXPECT_TRUE(Shown(w.Menu(menu))) << menu;
    // The picture is grabbed only after logon, and must cover the whole window.
    const QImage after = w.grab().toImage();
    EXPECT_EQ(after.size(), w.size());
}

TEST_F(WinMainTest, LaterStartOpensTheLogonAtLoadAndCancelGoesToTheStatusBar) {
    // After CountLogon, Load itself opens the logon dialog with both flags true. A cancel (object
    // error 3) ends in the status bar, with no critical prompt and no radio connect.
    CountLogon();
    EXPECT_CALL(session, LogonGui(true, true)).WillOnce(Throw(ObjectError(3, "Logon cancelled by user.")));
    EXPECT_CALL(prompt, ShowCriticalError(_)).Times(0);
    EXPECT_CALL(radio, Connect()).Times(0);
    auto& w = Window();
    EXPECT_FALSE(w.LoggedOn());
    EXPECT_EQ(MainPanel(), "Logon cancelled by user.");
}

TEST_F(WinMainTest, AdministratorGetsAdminMenuOperatorDoesNot) {
    // Each pass resets the window so logon state and rights start fresh. Expectations are cleared
    // at the end of each pass so the second pass counts from zero.
    for (const bool admin : {true, false}) {
        window.reset();
        auto& w = LoggedOnWindow(admin);
        EXPECT_EQ(w.AdminRights(), admin);
        EXPECT_EQ(Shown(w.Menu("mbAdmin")), admin);
        EXPECT_EQ(w.ToolButton("addressdir")->isVisible(), admin);
        EXPECT_TRUE(Shown(w.Menu("mbRadio")));
        EXPECT_TRUE(Child<QPushButton>(w, "cmdSend")->isEnabled());
        EXPECT_EQ(MainPanel(), "Logged on.");
        EXPECT_EQ(w.MenuItem("miLogOnLogOff")->text(), "Logout");
        EXPECT_TRUE(w.ToolButton("session")->isChecked());
        EXPECT_EQ(w.MenuItem("miNumbering")->text(), "MPT1343 Numbering...");

        // These five calls make up a confirmed logoff: off duty for the own callsign, a logout
        // record, then disconnect and session logout. Their order is not pinned here.
        EXPECT_CALL(prompt, CriticalConfirm("Do you want to logout?")).WillOnce(Return(true));
        EXPECT_CALL(radio, UpdateDutyStatus("BASE", false));
        EXPECT_CALL(store, RecordLogout());
        EXPECT_CALL(radio, Disconnect());
        EXPECT_CALL(session, Logout());
        w.LogonCommand();
        EXPECT_FALSE(w.LoggedOn());
        EXPECT_FALSE(w.AdminRights());
        EXPECT_FALSE(Shown(w.Menu("mbAdmin")));
        EXPECT_FALSE(w.ToolButton("addressdir")->isVisible());
        EXPECT_FALSE(Child<QPushButton>(w, "cmdSend")->isEnabled());
        EXPECT_EQ(MainPanel(), "Logged off.");
        EXPECT_EQ(w.MenuItem("miLogOnLogOff")->text(), "Logon");
        EXPECT_FALSE(w.ToolButton("session")->isChecked());
        // Cast to void* because VerifyAndClearExpectations takes a void pointer, which lets one
        // loop cover mocks of different types.
        for (void* fake : {static_cast<void*>(&radio), static_cast<void*>(&session), static_cast<void*>(&store),
                           static_cast<void*>(&prompt)})
            ::testing::Mock::VerifyAndClearExpectations(fake);
    }
}

TEST_F(WinMainTest, LogoffNotConfirmedKeepsTheOperatorLoggedOn) {
    auto& w = LoggedOnWindow();
    // Declining the prompt keeps the session: no disconnect, no logout, and the session button
    // stays checked.
    EXPECT_CALL(prompt, CriticalConfirm(_)).WillOnce(Return(false));
    EXPECT_CALL(radio, Disconnect()).Times(0);
    EXPECT_CALL(session, Logout()).Times(0);
    w.ToolButton("session")->trigger();
    EXPECT_TRUE(w.LoggedOn());
    EXPECT_TRUE(w.ToolButton("session")->isChecked());
}

TEST_F(WinMainTest, LogonStepsRunInOrder) {
    // Pins the logon order: dialog, admin membership check, radio connect, logon record, then
    // status rows. The directory then opens its four lists with empty filters in the order shown.
    InSequence order;
    EXPECT_CALL(session, LogonGui(true, true));
    EXPECT_CALL(session, IsMemberOf("Admins")).WillOnce(Return(false));
    EXPECT_CALL(radio, Connect());
    EXPECT_CALL(store, RecordLogon());
    EXPECT_CALL(store, StatusRows()).WillOnce(Return(std::vector<StatusRow>{}));
    Window().LogonCommand();
    EXPECT_EQ(directory.opened, (std::vector<std::string>{"static:", "individuals:", "dynamic:", "members:"}));
}

// A failed Connect may have left the link open: it is closed before the session.
TEST_F(WinMainTest, FailedConnectClosesTheRadioLinkAndTheSession) {
    {
        // Order matters: the error is shown first, then the link is closed, then the session. No
        // logon is recorded.
        InSequence order;
        EXPECT_CALL(radio, Connect()).WillOnce(Throw(ObjectError(201, "Unexpected error while reading")));
        EXPECT_CALL(prompt, ShowCriticalError("Unexpected error while reading"));
        EXPECT_CALL(radio, Disconnect());
        EXPECT_CALL(session, Logout());
    }
    EXPECT_CALL(store, RecordLogon()).Times(0);
    auto& w = Window();
    w.LogonCommand();
    EXPECT_FALSE(w.LoggedOn());
    EXPECT_FALSE(Shown(w.Menu("mbRadio")));
}

TEST_F(WinMainTest, FailuresBeforeTheRadioStopTheLogon) {
    // Two failure points. A failing logon dialog leaves no session, so there are 0 logouts. A
    // failing membership check after the dialog must log out once. Neither may reach the radio.
    const struct {
        bool logonFails;
        const char* expectedPrompt;
        int logouts;
    } cases[] = {{true, "Can't open the database.", 0}, {false, "membership unknown", 1}};
    for (const auto& c : cases) {
        window.reset();
        if (c.logonFails) {
            EXPECT_CALL(session, LogonGui(_, _)).WillOnce(Throw(ObjectError(4, c.expectedPrompt)));
        } else {
            EXPECT_CALL(session, LogonGui(_, _));
            EXPECT_CALL(session, IsMemberOf(_)).WillOnce(Throw(ObjectError(5, c.expectedPrompt)));
        }
        EXPECT_CALL(prompt, ShowCriticalError(c.expectedPrompt));
        EXPECT_CALL(session, Logout()).Times(c.logouts);
        EXPECT_CALL(radio, Connect()).Times(0);
        Window().LogonCommand();
        EXPECT_FALSE(Window().LoggedOn());
        ::testing::Mock::VerifyAndClearExpectations(&session);
        ::testing::Mock::VerifyAndClearExpectations(&prompt);
    }
}

TEST_F(WinMainTest, UnconfiguredNumberingInformsAndLogsOn) {
    // Object error 204 is the one connect failure that only informs: the logon completes and the
    // link is not closed.
    EXPECT_CALL(radio, Connect()).WillOnce(Throw(ObjectError(204, "Subscriber numbering is not configured.")));
    EXPECT_CALL(prompt, Inform("Subscriber numbering is not configured."));
    EXPECT_CALL(radio, Disconnect()).Times(0);
    auto& w = Window();
    w.LogonCommand();
    EXPECT_TRUE(w.LoggedOn());
    EXPECT_EQ(MainPanel(), "Logged on.");
}

// The numbering may have been reported while the logon dialog was open.
TEST_F(WinMainTest, LogonReloadsTheDynamicBranchOnceTheOwnCallsignIsKnown) {
    // With callsign BASE known, logon opens the dynamic branch exactly once. With an empty
    // callsign it is not opened at all.
    LoggedOnWindow();
    EXPECT_EQ(std::count(directory.opened.begin(), directory.opened.end(), "dynamic:"), 1);
    window.reset();
    directory.opened.clear();
    ON_CALL(radio, MyCallsign()).WillByDefault(Return(""));
    LoggedOnWindow();
    EXPECT_EQ(std::count(directory.opened.begin(), directory.opened.end(), "dynamic:"), 0);
}

// Markup must appear literally: the panel's format is PlainText, and tags and entity come back
// unchanged.
TEST_F(WinMainTest, StatusBarShowsTextsAsPlainText) {
    auto& w = Window();
    w.StatusBar().SbrMessage("<b>Radio</b> &amp; <i>co</i>");
    EXPECT_EQ(w.Panel("main")->textFormat(), Qt::PlainText);
    EXPECT_EQ(MainPanel(), "<b>Radio</b> &amp; <i>co</i>");
    // Each message also stamps the panel's tooltip with its update time.
    EXPECT_TRUE(w.Panel("main")->toolTip().startsWith("Last updated: "));
    for (const char* key : {"version", "opcon", "field", "callsign", "ident"})
        EXPECT_EQ(w.Panel(key)->textFormat(), Qt::PlainText) << key;
    w.StatusBar().SetCallsignPanel("<u>X</u>");
    EXPECT_EQ(w.Panel("callsign")->text(), "<u>X</u>");
}

TEST_F(WinMainTest, OperatingConditionsInTheirPanels) {
    auto& w = Window();
    // The field panel shows the number and a row of eight marks: 15 gives dots, 255 gives bars.
    // The flag chooses which of two symbols the opcon panel shows.
    w.StatusBar().ShowOperatingConditions(false, 15);
    EXPECT_EQ(w.Panel("opcon")->text(), QString::fromUtf8("\u00D7"));
    EXPECT_EQ(w.Panel("field")->text(), "15 ........");
    w.StatusBar().ShowOperatingConditions(true, 255);
    EXPECT_EQ(w.Panel("opcon")->text(), QString::fromUtf8("\u00D8"));
    EXPECT_EQ(w.Panel("field")->text(), "255 ||||||||");
}

TEST_F(WinMainTest, RadioQueriesOnlyWhenLoggedOnAndRefusalsGoToTheStatusBar) {
    // Logged off, a query does nothing. Logged on, a radio refusal ends as its own text in the
    // status bar rather than a prompt, and a successful ask leaves a notice there.
    auto& w = Window();
    EXPECT_CALL(radio, AskNumbering()).Times(0);
    w.MenuItem("miNumInfo")->trigger();
    ::testing::Mock::VerifyAndClearExpectations(&radio);
    w.LogonCommand();
    EXPECT_CALL(radio, AskOperatingCondition()).WillOnce(Throw(trv::automation_error(1001, "Radio refused.")));
    w.MenuItem("miOpCon")->trigger();
    EXPECT_EQ(MainPanel(), "Radio refused.");
    EXPECT_CALL(radio, AskNetworkInfo());
    w.MenuItem("miNetInfo")->trigger();
    EXPECT_EQ(MainPanel(), "Attempted to check Radio Network Info...");
}

TEST_F(WinMainTest, ExitWhileLoggedOnAsksAndSetsTheOwnRadioOffDuty) {
    // The first exit is declined: the window stays up and unloadAll is not called.
    auto& w = LoggedOnWindow();
    w.show();
    EXPECT_CALL(prompt, CriticalConfirm("Do you want to exit?")).WillOnce(Return(false));
    w.MenuItem("mbExit")->trigger();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(unloads, 0);
    ::testing::Mock::VerifyAndClearExpectations(&prompt);

    {
        // Accepted exit: confirm, off duty for BASE, logout record, disconnect, in this order.
        // Only one confirm is expected, so the close that follows must not ask again.
        InSequence order;
        EXPECT_CALL(prompt, CriticalConfirm("Do you want to exit?")).WillOnce(Return(true));
        EXPECT_CALL(radio, UpdateDutyStatus("BASE", false));
        EXPECT_CALL(store, RecordLogout());
        EXPECT_CALL(radio, Disconnect());
    }
    w.MenuItem("mbExit")->trigger();  // asks once only
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(unloads, 1);
}

TEST_F(WinMainTest, CloseBoxAsksWhileLoggedOnTheDesktopDoesNot) {
    // close() returns false when the confirm is declined. CloseFromDesktop skips the confirm but
    // still sets off duty and disconnects before it unloads.
    auto& w = LoggedOnWindow();
    w.show();
    EXPECT_CALL(prompt, CriticalConfirm("Do you want to exit?")).WillOnce(Return(false));
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    ::testing::Mock::VerifyAndClearExpectations(&prompt);

    EXPECT_CALL(prompt, CriticalConfirm(_)).Times(0);
    EXPECT_CALL(radio, UpdateDutyStatus("BASE", false));
    EXPECT_CALL(radio, Disconnect());
    w.CloseFromDesktop();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(unloads, 1);
}

TEST_F(WinMainTest, CloseWhileLoggedOffAsksNothing) {
    // Logged off, closing neither asks nor touches the radio, and unloadAll still runs once.
    auto& w = Window();
    w.show();
    EXPECT_CALL(prompt, CriticalConfirm(_)).Times(0);
    EXPECT_CALL(radio, Disconnect()).Times(0);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(unloads, 1);
}

// ---- send panel

struct SendCase {
    // The message type selected before the click.
    const char* type;
    const char* address;
    // Text put into the status or text combo, depending on type.
    const char* field;
    int beeps;       // 1: refused with a beep
    bool multiple;   // refused with the multiple-address error
};

TEST_F(WinMainTest, SendChecksItsInput) {
    // Status codes 31 and " 7" pass while 32 and -1 beep, so the field is trimmed and the accepted
    // range ends at 31. Blank or separator-only addresses beep. Several addresses give the
    // multiple-address error only when the field is valid: "CAR;VAN" with 99 beeps instead.
    const SendCase cases[] = {
        {"status", "", "05", 1, false},        {"status", " ; ;", "05", 1, false},
        {"status", "CAR", "31", 0, false},     {"status", "CAR", "32", 1, false},
        {"status", "CAR", "-1", 1, false},     {"status", "CAR", " 7", 0, false},
        {"status", "CAR;VAN", "99", 1, false}, {"status", "CAR;VAN", "05", 0, true},
        {"text", "CAR", "   ", 1, false},      {"text", "CAR;VAN", "hello", 0, true},
        {"call", ";", "", 1, false},           {"call", "CAR; VAN", "", 0, true},
    };
    auto& w = LoggedOnWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " [" + c.address + "] [" + c.field + "]");
        beeps = 0;
        w.SelectMessageType(c.type);
        Child<QComboBox>(w, "cmbAddress")->setEditText(c.address);
        (std::string(c.type) == "status" ? Child<QComboBox>(w, "cmbStatusMessage") : Child<QComboBox>(w, "cmbTextMessage"))->setEditText(c.field);
        // A case sends only when it neither beeps nor hits the multiple-address error. Only the
        // radio method for its type may be called.
        const bool sends = c.beeps == 0 && !c.multiple;
        EXPECT_CALL(prompt, ShowError("Can't send to multiple addresses.")).Times(c.multiple ? 1 : 0);
        EXPECT_CALL(radio, SendStatus(_, _)).Times(sends && std::string(c.type) == "status" ? 1 : 0);
        EXPECT_CALL(radio, SendText(_, _, _)).Times(sends && std::string(c.type) == "text" ? 1 : 0);
        EXPECT_CALL(radio, StartCall(_, _, _, _)).Times(sends && std::string(c.type) == "call" ? 1 : 0);
        Child<QPushButton>(w, "cmdSend")->click();
        EXPECT_EQ(beeps, c.beeps);
        ::testing::Mock::VerifyAndClearExpectations(&radio);
        ::testing::Mock::VerifyAndClearExpectations(&prompt);
    }
}

TEST_F(WinMainTest, SendHandsTheRequestToTheExecutive) {
    // Address and field are trimmed before sending, so " CAR7 " and " 7" become CAR7 and 7.
    auto& w = LoggedOnWindow();
    ShowActive(w);
    Child<QComboBox>(w, "cmbAddress")->setEditText(" CAR7 ");
    Child<QComboBox>(w, "cmbStatusMessage")->setEditText(" 7");
    EXPECT_CALL(radio, SendStatus("CAR7", 7));
    Child<QPushButton>(w, "cmdSend")->click();

    w.Option("text")->trigger();
    // 100 characters after trimming are accepted and 101 beep. Alt+8 selects 8-bit, which arrives
    // as SendText's third argument.
    Child<QComboBox>(w, "cmbTextMessage")->setEditText("  " + QString(100, 'x') + "  ");
    EXPECT_CALL(radio, SendText("CAR7", std::string(100, 'x'), true));
    QTest::keyClick(&w, Qt::Key_8, Qt::AltModifier);
    Child<QPushButton>(w, "cmdSend")->click();
    Child<QComboBox>(w, "cmbTextMessage")->setEditText(QString(101, 'x'));
    beeps = 0;
    Child<QPushButton>(w, "cmdSend")->click();
    EXPECT_EQ(beeps, 1);

    w.MenuItem("miSendCall")->trigger();
    Child<QComboBox>(w, "cmbAddress")->setEditText("0123456");
    // The miSendCall preset gives no emergency, no priority and dialog allowed, matching the
    // preset table below.
    EXPECT_CALL(radio, StartCall("0123456", false, false, true));
    Child<QPushButton>(w, "cmdSend")->click();
    // The fields stay as they were.
    EXPECT_EQ(Child<QComboBox>(w, "cmbAddress")->currentText(), "0123456");
}

TEST_F(WinMainTest, EnterInTheAddressLineSends) {
    // Return in the address line sends; Shift+Return must not.
    auto& w = LoggedOnWindow();
    Child<QComboBox>(w, "cmbAddress")->setEditText("CAR7");
    Child<QComboBox>(w, "cmbStatusMessage")->setEditText("03");
    EXPECT_CALL(radio, SendStatus("CAR7", 3));
    QTest::keyClick(Child<QComboBox>(w, "cmbAddress"), Qt::Key_Return);
    EXPECT_CALL(radio, SendStatus(_, _)).Times(0);
    QTest::keyClick(Child<QComboBox>(w, "cmbAddress"), Qt::Key_Return, Qt::ShiftModifier);
}

TEST_F(WinMainTest, MessageTypesShowTheirControls) {
    // Each type enables only its own controls: the status combo, the text combo with the SDM bar,
    // or the call bar. The option stays checked.
    auto& w = Window();
    const struct {
        const char* type;
        bool status, text, sdm, call;
    } cases[] = {{"text", false, true, true, false}, {"call", false, false, false, true},
                 {"status", true, false, false, false}};
    for (const auto& c : cases) {
        w.Option(c.type)->trigger();
        EXPECT_EQ(Child<QComboBox>(w, "cmbStatusMessage")->isEnabled(), c.status) << c.type;
        EXPECT_EQ(Child<QComboBox>(w, "cmbTextMessage")->isEnabled(), c.text) << c.type;
        EXPECT_EQ(Child<QToolBar>(w, "tbSdmOptions")->isEnabled(), c.sdm) << c.type;
        EXPECT_EQ(Child<QToolBar>(w, "tbCallOptions")->isEnabled(), c.call) << c.type;
        EXPECT_TRUE(w.Option(c.type)->isChecked());
    }
}

TEST_F(WinMainTest, MessageTypeSelectionPutsTheFocusByTheAddressLine) {
    // Focus goes to the type's field only when the address holds text. For a text message a
    // whitespace-only address counts as filled, for a status it does not, and a call always stays
    // on the address.
    auto& w = Window();
    ShowActive(w);
    const struct {
        const char* type;
        const char* address;
        const char* focus;
    } cases[] = {
        {"status", "CAR", "cmbStatusMessage"}, {"status", "  ", "cmbAddress"}, {"status", "", "cmbAddress"},
        {"text", "CAR", "cmbTextMessage"},     {"text", "  ", "cmbTextMessage"}, {"text", "", "cmbAddress"},
        {"call", "CAR", "cmbAddress"},
    };
    for (const auto& c : cases) {
        Child<QComboBox>(w, "cmbAddress")->setEditText(c.address);
        w.MenuItem("miSendCall")->trigger();  // the focus starts on the address line
        w.Option(c.type)->trigger();
        const QWidget* focus = QApplication::focusWidget();
        const QWidget* field = Child<QComboBox>(w, c.focus);
        // A combo's focus may sit on its line edit child, so either one counts.
        EXPECT_TRUE(focus == field || (focus && focus->parentWidget() == field))
            << c.type << " [" << c.address << "]: " << (focus ? focus->objectName().toStdString() : "none");
    }
}

TEST_F(WinMainTest, CtrlCInTheAddressLineMakesACall) {
    auto& w = LoggedOnWindow();
    ShowActive(w);
    // Ctrl+C must switch to call from both the combo and its line edit, even with the text
    // selected, where a line edit would copy. The address text must stay as it was.
    auto* address = Child<QComboBox>(w, "cmbAddress");
    address->setEditText("CAR7");
    address->lineEdit()->selectAll();
    for (QWidget* field : {static_cast<QWidget*>(address->lineEdit()), static_cast<QWidget*>(address)}) {
        w.Option("status")->trigger();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        EXPECT_TRUE(w.Option("call")->isChecked()) << field->metaObject()->className();
    }
    // The window's other shortcuts still work from the fields.
    address->lineEdit()->setFocus();
    QTest::keyClick(address->lineEdit(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(w.Option("text")->isChecked());
    auto* text = Child<QComboBox>(w, "cmbTextMessage");
    text->lineEdit()->setFocus();
    QTest::keyClick(text->lineEdit(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(w.Option("call")->isChecked());
    EXPECT_EQ(address->currentText(), "CAR7");
}

TEST_F(WinMainTest, CallOptionsAndPresets) {
    // Emergency and priority exclude each other: turning emergency on clears priority. The dialog
    // option is a toggle, so the trigger turns it off.
    auto& w = Window();
    w.Option("call")->trigger();
    w.Option("priority")->trigger();
    w.Option("emergency")->trigger();  // releases priority
    EXPECT_TRUE(w.IsEmergencyCall());
    EXPECT_FALSE(w.IsPriorityCall());
    w.Option("dialog")->trigger();
    EXPECT_TRUE(w.IsEmergencyCall());
    EXPECT_FALSE(w.IsDialogAllowed());

    const struct {
        const char* item;
        bool emergency, priority, dialog;
    } presets[] = {{"miSendCall", false, false, true},       {"miSendEmrgCall", true, false, true},
                   {"miSendPriorCall", false, true, true},   {"miSendBcast", false, false, false},
                   {"miSendEmrgBcast", true, false, false},  {"miSendPriorBcast", false, true, false}};
    // Each preset starts from the status type and must set the call type and all three flags
    // together.
    for (const auto& p : presets) {
        w.Option("status")->trigger();
        w.MenuItem(p.item)->trigger();
        EXPECT_TRUE(w.Option("call")->isChecked()) << p.item;
        EXPECT_EQ(w.IsEmergencyCall(), p.emergency) << p.item;
        EXPECT_EQ(w.IsPriorityCall(), p.priority) << p.item;
        EXPECT_EQ(w.IsDialogAllowed(), p.dialog) << p.item;
    }
    w.MenuItem("miSendText")->trigger();
    EXPECT_TRUE(w.Option("text")->isChecked());
    ShowActive(w);
    // Alt+7 clears 8-bit SDM.
    QTest::keyClick(&w, Qt::Key_7, Qt::AltModifier);
    EXPECT_FALSE(w.IsSdm8Bit());
}

TEST_F(WinMainTest, LoadStatiFillsTheListAndTheTextTables) {
    // Codes -1 and 40 are out of range, leaving 0, 5 and 31. Each entry is the two-digit code, " -
    // " and the out text, with the code as item data. An empty in-text gives "05 - ".
    EXPECT_CALL(store, StatusRows())
        .WillOnce(Return(std::vector<StatusRow>{{-1, "minus in", "minus out"}, {0, "Free", "Go"},
                                                {5, "", "Come back"}, {40, "x", "Bad"}, {31, "Last", "Over"}}));
    auto& w = LoggedOnWindow();
    // A code no message can carry is left out; the codes after it are read.
    ASSERT_EQ(Child<QComboBox>(w, "cmbStatusMessage")->count(), 3);
    EXPECT_EQ(Child<QComboBox>(w, "cmbStatusMessage")->itemText(1), "05 - Come back");
    EXPECT_EQ(Child<QComboBox>(w, "cmbStatusMessage")->itemData(1).toInt(), 5);
    EXPECT_EQ(Child<QComboBox>(w, "cmbStatusMessage")->itemText(2), "31 - Over");
    EXPECT_EQ(startup.StatusInTexts[5], "05 - ");
    EXPECT_EQ(startup.StatusOutTexts[0], "00 - Go");
    EXPECT_EQ(startup.StatusOutTexts[31], "31 - Over");
}

TEST_F(WinMainTest, SearchReloadsTheSelectedListAndEmptiesTheAddressLine) {
    // Search empties the address and reloads only the current tab with the typed filter. The list
    // tab opens individuals. The tree tab opens static and dynamic with the filter, and members
    // without it.
    auto& w = LoggedOnWindow();
    directory.opened.clear();
    Child<QTabBar>(w, "tsMain")->setCurrentIndex(1);
    Child<QComboBox>(w, "cmbAddress")->setEditText("CA");
    Child<QPushButton>(w, "cmdSearchAddress")->click();
    EXPECT_EQ(Child<QComboBox>(w, "cmbAddress")->currentText(), "");
    EXPECT_EQ(directory.opened, (std::vector<std::string>{"individuals:CA"}));
    Child<QTabBar>(w, "tsMain")->setCurrentIndex(0);
    Child<QComboBox>(w, "cmbAddress")->setEditText("G");
    Child<QPushButton>(w, "cmdSearchAddress")->click();
    EXPECT_EQ(directory.opened, (std::vector<std::string>{"individuals:CA", "static:G", "dynamic:G", "members:"}));
}

TEST_F(WinMainTest, AddressFromSelectionJoinsNonBlankTags) {
    auto& w = Window();
    // Tags that are only a space are skipped; the rest are joined with semicolons in order.
    for (const char* tag : {"CAR1", " ", "CAR3"}) {
        auto* item = new QTreeWidgetItem(Child<QTreeWidget>(w, "lvLog"), {tag});
        item->setData(0, Qt::UserRole, tag);
        item->setSelected(true);
        Child<QTreeWidget>(w, "lvLog")->setCurrentItem(item, 0, QItemSelectionModel::Select);
    }
    w.AddressFromSelection(*Child<QTreeWidget>(w, "lvLog"));
    EXPECT_EQ(Child<QComboBox>(w, "cmbAddress")->currentText(), "CAR1;CAR3");
}

// ---- message log

TEST_F(WinMainTest, LogLinesOnlyWhileLoggedOnAndAsPlainText) {
    // Lines sent before logon are dropped. After logon the first line also brings a day row, hence
    // two items. The newest line is selected and its markup shown literally.
    auto& w = Window();
    const auto now = std::chrono::system_clock::now();
    w.LogView().LogShowNewLine(now, 2, "ignored", "CAR", "BASE");
    EXPECT_EQ(Child<QTreeWidget>(w, "lvLog")->topLevelItemCount(), 0);
    w.LogonCommand();
    w.LogView().LogShowNewLine(now, 2, "<b>hi</b>", "CAR", "BASE");
    ASSERT_EQ(Child<QTreeWidget>(w, "lvLog")->topLevelItemCount(), 2);
    EXPECT_TRUE(Child<QTreeWidget>(w, "lvLog")->topLevelItem(1)->text(0).endsWith("[CAR] <b>hi</b>"));
    EXPECT_TRUE(Child<QTreeWidget>(w, "lvLog")->topLevelItem(1)->isSelected());
    w.Option("logclearlog")->trigger();
    EXPECT_EQ(Child<QTreeWidget>(w, "lvLog")->topLevelItemCount(), 0);
}

TEST_F(WinMainTest, LogLinesShowTheLocalesLongTimeAndDateAsTheStatusBarDoes) {
    auto& w = LoggedOnWindow();
    const QDateTime moment(QDate(2026, 3, 5), QTime(9, 4, 7));
    // The day row shows the date in the system locale's long format. The line row shows a space,
    // the long time, the party in brackets, then the text.
    w.LogView().LogShowNewLine(EventTime(std::chrono::milliseconds(moment.toMSecsSinceEpoch())), 1, "03 - Busy", "CAR", "BASE");
    auto* log = Child<QTreeWidget>(w, "lvLog");
    ASSERT_EQ(log->topLevelItemCount(), 2);
    const QLocale locale = QLocale::system();
    EXPECT_EQ(log->topLevelItem(0)->text(0), locale.toString(moment.date(), QLocale::LongFormat));
    EXPECT_EQ(log->topLevelItem(1)->text(0),
              " " + locale.toString(moment.time(), QLocale::LongFormat) + " [CAR] 03 - Busy");
    w.StatusBar().SbrMessage("x");
    EXPECT_TRUE(w.Panel("main")->toolTip().contains(locale.toString(QDate::currentDate(), QLocale::LongFormat)));
}

TEST_F(WinMainTest, LongTextsShowWholeInTheLogAndCutWithTheirTooltipInTheStatusBar) {
    // The status bar cuts a long text with an ellipsis without widening the window, and keeps it
    // whole in the tooltip ahead of the update time. The log widens its first column to fit the
    // whole line.
    auto& w = LoggedOnWindow();
    w.resize(640, 400);
    ShowActive(w);
    const QString longText(200, 'W');
    w.StatusBar().SbrMessage(longText.toStdString());
    auto* main = dynamic_cast<trv::forms::eliding_label*>(w.Panel("main"));
    ASSERT_NE(main, nullptr);
    EXPECT_LE(w.width(), 640);
    EXPECT_TRUE(main->shown_text().endsWith(QChar(0x2026)));
    EXPECT_TRUE(main->shown_tool_tip().startsWith(longText + "\nLast updated: "));

    w.LogView().LogShowNewLine(std::chrono::system_clock::now(), 2, longText.toStdString(), "CAR", "BASE");
    auto* log = Child<QTreeWidget>(w, "lvLog");
    const auto* line = log->topLevelItem(log->topLevelItemCount() - 1);
    EXPECT_GE(log->columnWidth(0), log->fontMetrics().horizontalAdvance(line->text(0)));
}

// A row is one line high: a text's later lines would fall below it, unseen.
TEST_F(WinMainTest, ATextWithLineBreaksShowsEveryWordOnItsRowAppendedAndReloaded) {
    // The three lines, with mixed \n and \r\n, must all appear on one row, both when appended live
    // and when reloaded from the store with F5. The row must also be tall and wide enough for its
    // size hint.
    auto& w = LoggedOnWindow();
    w.resize(800, 500);
    ShowActive(w);
    const std::string report = "First line of the report\nSecond line: two injured\r\nThird line: send ambulance\n";
    const auto now = std::chrono::system_clock::now();
    ON_CALL(store, ForEachEvent(_, _))
        .WillByDefault(Invoke([&](const EventQuery&, const std::function<void(const EventRow&)>& row) {
            row({now, 2, "text", report, "CAR1", "BASE"});
        }));
    auto* log = Child<QTreeWidget>(w, "lvLog");
    const auto expectWhole = [&](const char* when) {
        const int last = log->topLevelItemCount() - 1;
        const auto* line = log->topLevelItem(last);
        for (const char* words : {"First line of the report", "two injured", "send ambulance"})
            EXPECT_TRUE(line->text(0).contains(words)) << when << ": " << words;
        // UserRole holds the party, which selection and double-click calls read.
        EXPECT_EQ(line->data(0, Qt::UserRole).toString(), "CAR1") << when;
        const QSize needs = log->sizeHintForIndex(log->model()->index(last, 0));
        EXPECT_LE(needs.height(), log->visualItemRect(line).height()) << when;
        EXPECT_GE(log->columnWidth(0), needs.width()) << when;
    };
    w.LogView().LogShowNewLine(now, 2, report, "CAR1", "BASE");
    expectWhole("appended");
    QTest::keyClick(log, Qt::Key_F5);
    ASSERT_EQ(log->topLevelItemCount(), 2);
    expectWhole("reloaded");
}

// The lines shown were measured in the font they were added in.
TEST_F(WinMainTest, AfterLogFontSizeEveryLineFitsItsColumn) {
    // Five presses cycle once through every size. After each press the column must fit every row's
    // size hint, so existing lines are re-measured in the new font.
    auto& w = LoggedOnWindow();
    ShowActive(w);
    const auto now = std::chrono::system_clock::now();
    for (int i = 0; i < 3; ++i)
        w.LogView().LogShowNewLine(now, 2, "A text long enough to need a wide column " + std::to_string(i), "CAR1",
                                   "BASE");
    auto* log = Child<QTreeWidget>(w, "lvLog");
    for (int press = 1; press <= 5; ++press) {
        w.Option("loglogfont")->trigger();
        for (int row = 0; row < log->topLevelItemCount(); ++row)
            EXPECT_GE(log->columnWidth(0), log->sizeHintForIndex(log->model()->index(row, 0)).width())
                << "press " << press << ", line " << row;
    }
}

// Icons made anew for every line left what each one painted in Qt's pixmap
// cache long after the line had gone, and memory grew with traffic.
TEST_F(WinMainTest, LogLinesOfAKindShareOneIcon) {
    // Icons are grouped by the key stored in UserRole+1. Each key must map to a single pixmap
    // cache key across repeated lines and across a clear.
    auto& w = LoggedOnWindow();
    auto* log = Child<QTreeWidget>(w, "lvLog");
    std::map<QString, std::set<qint64>> icons;  // by icon key
    const auto seeLines = [&] {
        for (int i = 0; i < log->topLevelItemCount(); ++i)
            icons[log->topLevelItem(i)->data(0, Qt::UserRole + 1).toString()].insert(log->topLevelItem(i)->icon(0).cacheKey());
    };
    const auto now = std::chrono::system_clock::now();
    for (int i = 0; i < 3; ++i) {
        w.LogView().LogShowNewLine(now, 1, "03 - Busy", "CAR", "BASE");
        w.LogView().LogShowNewLine(now, 2, "hi", "BASE", "CAR");
    }
    seeLines();
    w.Option("logclearlog")->trigger();
    w.LogView().LogShowNewLine(now, 1, "03 - Busy", "CAR", "BASE");  // and a day line again
    seeLines();
    ASSERT_EQ(icons.size(), 3u);  // newday, statusin, textout
    for (const auto& [key, keys] : icons) EXPECT_EQ(keys.size(), 1u) << key.toStdString();
}

TEST_F(WinMainTest, IncomingTrafficWhileAnErrorPromptIsOpen) {
    // The ShowError mock appends a log line while the send is still inside its multiple-address
    // check. The line must land normally after its day row.
    auto& w = LoggedOnWindow();
    // The prompt runs its own loop: a radio event arrives while it is open.
    EXPECT_CALL(prompt, ShowError(_)).WillOnce(Invoke([&](const std::string&) {
        w.LogView().LogShowNewLine(std::chrono::system_clock::now(), 1, "03 - Busy", "CAR", "BASE");
    }));
    Child<QComboBox>(w, "cmbAddress")->setEditText("A;B");
    Child<QComboBox>(w, "cmbStatusMessage")->setEditText("05");
    Child<QPushButton>(w, "cmdSend")->click();
    ASSERT_EQ(Child<QTreeWidget>(w, "lvLog")->topLevelItemCount(), 2);
    EXPECT_TRUE(Child<QTreeWidget>(w, "lvLog")->topLevelItem(1)->text(0).endsWith("[CAR] 03 - Busy"));
}

TEST_F(WinMainTest, ReloadUsesThePeriodAndTheView) {
    auto& w = LoggedOnWindow();
    EventQuery seen;
    const auto now = std::chrono::system_clock::now();
    ON_CALL(store, ForEachEvent(_, _))
        .WillByDefault(Invoke([&](const EventQuery& q, const std::function<void(const EventRow&)>& row) {
            seen = q;
            row({now, 2, "text", "AB", "CAR", "BASE"});
        }));
    // F5 reloads with the period and unit. -5 is not positive, so 30 is used and saved as the
    // period; index 1 of the unit combo is hours. The own address and callsign also go into the
    // query.
    Child<QLineEdit>(w, "txtLogPeriod")->setText("-5");
    Child<QComboBox>(w, "cmbLogTimeUnit")->setCurrentIndex(1);
    QTest::keyClick(Child<QTreeWidget>(w, "lvLog"), Qt::Key_F5);
    EXPECT_EQ(seen.TimeVal, 30);  // not a positive period
    EXPECT_EQ(seen.TimeUnit, "h");
    EXPECT_EQ(seen.MyAdr, "2001234");
    EXPECT_EQ(seen.MyCallsign, "BASE");
    EXPECT_EQ(GetLogTimePeriod(), 30);

    Child<QLineEdit>(w, "txtLogPeriod")->setText("12");
    EXPECT_EQ(w.MenuItem("miLogDataView")->text(), "&Show Log Data as Hex");
    // Switching the view reloads at once, with the new period 12. It shows "AB" as "41 42 " and
    // saves the view as hex.
    w.MenuItem("miLogDataView")->trigger();  // to hex, and reloads
    EXPECT_EQ(seen.TimeVal, 12);
    EXPECT_EQ(w.MenuItem("miLogDataView")->text(), "&Show Log Data as Text");
    ASSERT_EQ(Child<QTreeWidget>(w, "lvLog")->topLevelItemCount(), 2);
    EXPECT_TRUE(Child<QTreeWidget>(w, "lvLog")->topLevelItem(1)->text(0).endsWith("[CAR] 41 42 "));
    EXPECT_EQ(GetLogView(), "hex");
}

// A failure in any of the window's commands stays in its slot and is told in
// the status bar, whichever way the command was given.
TEST_F(WinMainTest, FailedCommandsEndInTheStatusBar) {
    auto& w = LoggedOnWindow();
    // Four paths must each catch the exception, whether automation_error or std::runtime_error,
    // and show its text. Clearing the panel before each one shows that path wrote it.
    ON_CALL(radio, StartCall(_, _, _, _)).WillByDefault(Throw(trv::automation_error(1001, "Radio busy.")));
    ON_CALL(radio, ResetTran()).WillByDefault(Throw(std::runtime_error("Radio busy.")));
    ON_CALL(radio, AskOperatingCondition()).WillByDefault(Throw(trv::automation_error(1000, "Radio busy.")));
    w.SelectMessageType("call");
    Child<QComboBox>(w, "cmbAddress")->setEditText("2001");
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Send button", [&] { Child<QPushButton>(w, "cmdSend")->click(); }},
        {"Enter in the address", [&] { QTest::keyClick(Child<QComboBox>(w, "cmbAddress"), Qt::Key_Return); }},
        {"reset link button", [&] { w.ToolButton("disconnect")->trigger(); }},
        {"double click on a radio panel", [&] { QTest::mouseDClick(w.Panel("opcon"), Qt::LeftButton); }},
    };
    for (const auto& [how, command] : commands) {
        w.StatusBar().SbrMessage("");
        command();
        EXPECT_EQ(MainPanel(), "Radio busy.") << how;
    }
}

// The splitter resizes the log pane: the newest line stays in view, and a
// log scrolled back to older lines stays there.
TEST_F(WinMainTest, TheNewestLogLineStaysInViewWhenTheSplitterIsDragged) {
    // Sixty lines overflow the log so that it scrolls. The newest must stay visible after drags
    // both ways, but a log scrolled to its oldest line must stay there.
    auto& w = LoggedOnWindow();
    w.resize(800, 500);
    ShowActive(w);
    const auto now = std::chrono::system_clock::now();
    for (int i = 0; i < 60; ++i) w.LogView().LogShowNewLine(now, 1, "03 - Busy " + std::to_string(i), "CAR", "BASE");
    auto* log = Child<QTreeWidget>(w, "lvLog");
    auto* newest = log->topLevelItem(log->topLevelItemCount() - 1);
    const auto inView = [&](QTreeWidgetItem* item) {
        const QRect line = log->visualItemRect(item);
        return line.top() >= 0 && line.bottom() < log->viewport()->height();
    };
    QApplication::processEvents();
    ASSERT_TRUE(inView(newest));
    auto* splitter = Child<QWidget>(w, "picHPaneResize");
    // Mouse events at y=5 in splitter coordinates. The release carries no held buttons.
    const auto drag = [&](QEvent::Type type, int x) {
        QMouseEvent e(type, QPointF(x, 5), splitter->mapToGlobal(QPointF(x, 5)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(splitter, &e);
    };
    const auto dragBy = [&](int by) {
        drag(QEvent::MouseButtonPress, 2);
        drag(QEvent::MouseMove, by);
        drag(QEvent::MouseButtonRelease, by);
        QApplication::processEvents();
    };
    for (const int by : {-150, 200, -100}) {
        dragBy(by);
        EXPECT_TRUE(inView(newest)) << "dragged by " << by;
    }
    auto* oldest = log->topLevelItem(0);
    log->scrollToItem(oldest, QAbstractItemView::PositionAtTop);
    dragBy(120);
    EXPECT_TRUE(inView(oldest));
    EXPECT_FALSE(inView(newest));
}

TEST_F(WinMainTest, LogFontCyclesThroughFiveSizes) {
    // Five sizes one point apart, wrapping from 10.75 back to 6.75, so the sixth press repeats the
    // first.
    auto& w = Window();
    std::vector<double> sizes;
    for (int i = 0; i < 6; ++i) {
        w.Option("loglogfont")->trigger();
        sizes.push_back(Child<QTreeWidget>(w, "lvLog")->font().pointSizeF());
    }
    EXPECT_EQ(sizes, (std::vector<double>{7.75, 8.75, 9.75, 10.75, 6.75, 7.75}));
}

TEST_F(WinMainTest, DoubleClickOnALogLineCallsItsParty) {
    // The day row has no party, so double-clicking it calls nobody. A click on a line row puts its
    // party in the address. A double click then calls it with the default call options and selects
    // the call type.
    auto& w = LoggedOnWindow();
    w.LogView().LogShowNewLine(std::chrono::system_clock::now(), 1, "03 - Busy", "CAR", "BASE");
    auto* day = Child<QTreeWidget>(w, "lvLog")->topLevelItem(0);
    auto* line = Child<QTreeWidget>(w, "lvLog")->topLevelItem(1);
    EXPECT_CALL(radio, StartCall(_, _, _, _)).Times(0);
    Child<QTreeWidget>(w, "lvLog")->setCurrentItem(day);
    emit Child<QTreeWidget>(w, "lvLog")->itemDoubleClicked(day, 0);
    ::testing::Mock::VerifyAndClearExpectations(&radio);

    Child<QTreeWidget>(w, "lvLog")->setCurrentItem(line);
    emit Child<QTreeWidget>(w, "lvLog")->itemClicked(line, 0);
    EXPECT_EQ(Child<QComboBox>(w, "cmbAddress")->currentText(), "CAR");
    EXPECT_CALL(radio, StartCall("CAR", false, false, true));
    emit Child<QTreeWidget>(w, "lvLog")->itemDoubleClicked(line, 0);
    EXPECT_TRUE(w.Option("call")->isChecked());
}

TEST_F(WinMainTest, MakeCallIsTheDefaultOfTheLogPopupOnly) {
    // A right click on a log line pops up the messaging menu with miSendCall as its default. Once
    // the menu is hidden the default is cleared.
    auto& w = LoggedOnWindow();
    ShowActive(w);
    w.LogView().LogShowNewLine(std::chrono::system_clock::now(), 1, "03 - Busy", "CAR", "BASE");
    auto* log = Child<QTreeWidget>(w, "lvLog");
    const QPoint at = log->visualItemRect(log->topLevelItem(1)).center();
    QTest::mouseClick(log->viewport(), Qt::RightButton, {}, at);
    QMenu* messaging = w.Menu("mbMessaging");
    ASSERT_TRUE(messaging->isVisible());
    EXPECT_EQ(messaging->defaultAction(), w.MenuItem("miSendCall"));
    messaging->hide();
    EXPECT_EQ(messaging->defaultAction(), nullptr);  // the menu bar's menu shows nothing bold
}

}  // namespace
}  // namespace travdesk::console::test
