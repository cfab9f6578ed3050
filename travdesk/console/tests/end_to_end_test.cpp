// The main window over the radio agent, the real radio control and the
// simulated radio on a pseudo-terminal, with a real database, on Qt's
// offscreen platform. Waits are upper bounds, never delays.
#include "agent/create_executive.h"
#include "agent/radio_control.h"
#include "console/database_store.h"
#include "console/executive_radio.h"
#include "console/main_panes.h"
#include "child.h"
#include "console/win_main.h"
#include "core_testing/console_db_fixture.h"
#include "core/fleet_data_source.h"
#include "core/modmain.h"
#include "core/texts.h"
#include "map27sim/radio_link.h"
#include "map27sim/radio_messages.h"
#include "radiolink/map27_messages.h"
#include "core/keys.h"

#include <QMouseEvent>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace travdesk::console {
namespace {

namespace sim = trv::map27sim;
using test::Child;
// Upper bound in milliseconds for each WaitFor. QTest::qWaitFor returns as soon as the condition
// holds, so a passing wait is short and a failing one costs at most five seconds.
constexpr int kBoundMs = 5000;

// The fixture's session is open already; the logon only decides the rights.
class OpenSession : public ISessionPort {
public:
    // Every IsMemberOf query gets this answer, whatever the group name, so this flag alone decides
    // whether the window treats the operator as an administrator.
    bool admin = false;
    // Counts the Logout calls that reach the session, so a test can check how many logoffs closed
    // it.
    int logouts = 0;
    // Does nothing: no logon dialog appears, and the fixture's database session stays as it is.
    void LogonGui(bool, bool) override {}
    bool IsMemberOf(const std::string&) override { return admin; }
    void Logout() override { ++logouts; }
};

class ConsoleEndToEnd : public travdesk::test::ConsoleDbTest {
protected:
    // Seeds one fleet and one status, then wires a real executive, on the simulated radio's port,
    // to a loaded main window. All of this happens before any test body runs.
    ConsoleEndToEnd() {
        // Prefix 1 and idents 1000 to 1099 match the numbering given to the simulated radio below.
        // This puts its own ident 1010, and the 1001 used for CAR1, inside the fleet plan.
        Insert("fleet", {{"fleet_name", "Cars"}, {"fleet_type", 1}, {"digits", 2}, {"prefix", 1},
                         {"base_ident", 1000}, {"max_ident", 1099}});
        // Status 5 becomes the combo item "05 - Come back" from its out text and the incoming text
        // "05 - On my way" from its in text, and later tests check both.
        Insert("status", {{"status_code", 5}, {"in_desc", "On my way"}, {"out_desc", "Come back"}});
        // Created in the shared startup state before the executive that is built from that same
        // state.
        startup.TheFleetDataSource = std::make_unique<FleetDataSource>(startup);
        exec_ = CreateMap27Executive(startup, CreateRadioControl(PostToQt(qApp)));
        // The executive opens the pseudo-terminal of the simulated radio instead of a configured
        // port.
        exec_->SetDefaultPort(radio_.port_path());
        // The numbering the simulated radio reports after logon. LogOn waits for it through
        // MyAddress.
        sim::radio_numbering own;
        own.prefix = 1;
        own.ident = 1010;
        own.base = 1000;
        own.top = 1099;
        messages_.set_numbering(own);
        // Adapts the executive to the IRadioPort interface through which the window drives the
        // radio.
        radioPort_ = std::make_unique<ExecutiveRadio>(startup, *exec_);
        WinMainDeps deps;
        deps.state = &startup;
        deps.prompt = &Prompt();
        deps.session = &session_;
        deps.radio = radioPort_.get();
        deps.store = &store_;
        // One DatabaseStore serves both as the window's store and as its address directory.
        deps.directory = &store_;
        deps.beep = [] {};
        // Counts unloads so the exit test can check that leaving the program unloaded everything
        // once.
        deps.unloadAll = [this] { ++unloads_; };
        window_ = std::make_unique<winMain>(std::move(deps));
        window_->Load();
        // Registered only after Load, so code that reaches the window through the shared state
        // finds a loaded one.
        startup.winMain = window_.get();
    }
    ~ConsoleEndToEnd() override {
        // Disconnects the link before anything is destroyed. The window pointer is cleared from
        // the shared state before the window goes, and the window goes before the executive it
        // uses through radioPort_. Events still posted are handled before the fleet data source is
        // released.
        exec_->Disconnect();
        startup.winMain = nullptr;
        window_.reset();
        exec_.reset();
        QApplication::processEvents();
        startup.TheFleetDataSource.reset();
    }

    // Spins the Qt event loop while polling done. It returns true once done holds and false after
    // kBoundMs.
    bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, kBoundMs); }

    // Logs on and waits for the radio's numbering report.
    void LogOn() {
        window_->LogonCommand();
        ASSERT_TRUE(window_->LoggedOn());
        // Saves the status bar text right after logon, because tests compare it later.
        afterLogon_ = window_->Panel("main")->text().toStdString();
        // MakeFullAddress depends on the numbering the radio reports, so CAR1 is stored only after
        // MyAddress shows that the report has arrived.
        ASSERT_TRUE(WaitFor([&] { return !exec_->MyAddress().empty(); }));
        // Later tests inject traffic from radio 1/1001 and expect it to be shown as CAR1, so this
        // is the entry they rely on.
        Insert("address", {{"callsign", "CAR1"}, {"IDENT", exec_->MakeFullAddress("/0011001")}, {"Type", 1},
                           {"Name", "Car one"}, {"dynamic", false}, {"on_duty", false}});
    }

    // Drives the window as an operator would: choose the status type, type the address and code
    // into the combos, then click Send.
    void SendStatus(const char* address, const char* code) {
        window_->SelectMessageType("status");
        Child<QComboBox>(*window_, "cmbAddress")->setEditText(address);
        Child<QComboBox>(*window_, "cmbStatusMessage")->setEditText(code);
        Child<QPushButton>(*window_, "cmdSend")->click();
    }

    std::string LastLogLine() {
        const int n = Child<QTreeWidget>(*window_, "lvLog")->topLevelItemCount();
        // Text of the first column of the last top-level row in the log, or an empty string while
        // the log has no rows.
        return n ? Child<QTreeWidget>(*window_, "lvLog")->topLevelItem(n - 1)->text(0).toStdString() : "";
    }

    // Tests watch this count grow to see that a confirmed message was written to the event table.
    std::size_t EventRows() { return Rows("select * from event", {"event_type"}).size(); }

    sim::radio_link radio_;
    // Built on radio_, so it must be declared after it. It answers the executive's requests by the
    // rules a test sets and records every message received.
    sim::radio_messages messages_{radio_};
    OpenSession session_;
    // Reaches the database through the fixture's session by way of a lambda, not a fixed handle.
    DatabaseStore store_{startup, [this] { return startup.TheDbSession->Db(); }};
    std::unique_ptr<Map27Executive> exec_;
    std::unique_ptr<IRadioPort> radioPort_;
    std::unique_ptr<winMain> window_;
    int unloads_ = 0;
    std::string afterLogon_;
};

TEST_F(ConsoleEndToEnd, LogonAsAdministratorAndAsOperator) {
    for (const bool admin : {true, false}) {
        session_.admin = admin;
        LogOn();
        EXPECT_EQ(window_->Menu("mbAdmin")->menuAction()->isVisible(), admin);
        EXPECT_EQ(afterLogon_, LoadResString(2039));
        EXPECT_EQ(Child<QComboBox>(*window_, "cmbStatusMessage")->itemText(0), "05 - Come back");
        // Answers yes to the confirmation that the next LogonCommand asks before it logs off.
        Prompt().answers = {true};
        window_->LogonCommand();
        EXPECT_FALSE(window_->LoggedOn());
        EXPECT_EQ(window_->Panel("main")->text().toStdString(), LoadResString(2051));
        // Clears the directory so the next pass's LogOn can insert CAR1 again.
        Rows("select * from address", {"callsign"}).empty() ? void() : RawSql("delete from address");
    }
    // The link was closed by each logoff: the next logon connected again.
    EXPECT_EQ(session_.logouts, 2);
}

// Fleet rows that can't be read refused every logon, the administrator's too.
TEST_F(ConsoleEndToEnd, FleetRowsThatCantBeReadAreNamedOnceAndTheLogonGoesOn) {
    // A fleet row whose columns are all NULL, which the fleet plan can't read.
    RawSql("insert into fleet values('Nulls', NULL, NULL, NULL, NULL, NULL, NULL)");
    // A row whose max_ident can't be read. The expected message below names it as an overflow.
    RawSql("insert into fleet values('Wild', 7, 7, 999, -5, 40000, NULL)");
    // One message lists both unreadable rows, each with the column that failed.
    const std::string named =
        "Fleet plan entries left out:\r\n"
        "Nulls (digits): Data type mismatch.\r\nWild (max_ident): Overflow";
    session_.admin = true;
    LogOn();  // the own radio's address translates: the readable fleet is in the numbering
    EXPECT_EQ(afterLogon_, LoadResString(2039));
    // The unreadable rows produce exactly one error, and it does not refuse the logon.
    EXPECT_EQ(Prompt().errors, std::vector<std::string>{named});
    // The readable fleet alone still configures the numbering, so the short address translates to
    // a full one.
    EXPECT_EQ(exec_->MakeFullAddress("/0011001"), "201250021");
    EXPECT_EQ(Rows("select * from fleet", {"fleet_name"}).size(), 3u) << "nothing is written back";

    // Without the readable fleet the numbering is not configured: still logged on.
    Prompt().answers = {true};
    // Logs off; the queued yes answers the confirmation.
    window_->LogonCommand();
    // Leaves only the unreadable rows, so no fleet can configure the numbering.
    RawSql("delete from fleet where fleet_name = 'Cars'");
    Prompt().errors.clear();
    window_->LogonCommand();
    EXPECT_TRUE(window_->LoggedOn());
    // Each logon reads the fleet rows again, so the same rows are named again.
    EXPECT_EQ(Prompt().errors, std::vector<std::string>{named});
}

// A code below 0 sorts first and ended the list: only "-1 - minus out" was offered.
TEST_F(ConsoleEndToEnd, StatusCodesOutsideTheRangeAreLeftOut) {
    // A code of -1 and a code of 32 must both stay out of the list that is offered.
    RawSql("INSERT INTO status VALUES(-1, 'minus in', 'minus out')");
    RawSql("INSERT INTO status VALUES(32, 'over in', 'over out')");
    Insert("status", {{"status_code", 0}, {"in_desc", "Free"}, {"out_desc", "Go ahead"}});
    LogOn();
    const auto* list = Child<QComboBox>(*window_, "cmbStatusMessage");
    // Only 0 and 5 remain, in code order, each shown with its out text.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), "00 - Go ahead");
    EXPECT_EQ(list->itemText(1), "05 - Come back");
    // The incoming texts are indexed by code and use the in text.
    EXPECT_EQ(startup.StatusInTexts[5], "05 - On my way");
    EXPECT_EQ(Rows("select * from status", {"status_code"}).size(), 4u) << "nothing is written back";
}

// Duty codes that can't be used were found rewritten after a session; the
// console reads them and never stores them itself.
TEST_F(ConsoleEndToEnd, ASessionLeavesTheStoredDutyCodesAsTheyAre) {
    // Duty codes of 40 and -1 that the console can't use, stored directly so that no console code
    // touches them first.
    RawSql("INSERT INTO tvd_registry VALUES('radio_onduty', '40'), ('radio_offduty', '-1'), ('on_off_duty', '1')");
    // The settings as key=value strings, listed in key order.
    const std::vector<std::string> before{"on_off_duty=1", "radio_offduty=-1", "radio_onduty=40"};
    ASSERT_EQ(DutySettings(), before);
    LogOn();
    window_->IndividualsList().ReloadInds(std::nullopt);
    SendStatus("CAR1", "05");
    // The status send has to complete before the incoming status is injected.
    ASSERT_TRUE(WaitFor([&] { return exec_->nlState == agent_state::idle && EventRows() == 1; }));
    // An incoming status 2 from radio 1/1001, which is CAR1.
    messages_.inject_status(1, 1001, 2);
    ASSERT_TRUE(WaitFor([&] { return EventRows() == 2; }));
    Prompt().answers = {true};
    window_->LogonCommand();
    ASSERT_FALSE(window_->LoggedOn());
    EXPECT_EQ(DutySettings(), before);
}

TEST_F(ConsoleEndToEnd, StatusConfirmedTextRefusedAndBusy) {
    LogOn();
    SendStatus("CAR1", "05");
    // Both conditions are needed: the executive back to idle and the confirmed status written as
    // one event.
    ASSERT_TRUE(WaitFor([&] { return exec_->nlState == agent_state::idle && EventRows() == 1; }));
    const auto rows = Rows("select * from event", {"event_type", "desc", "to_address"});
    EXPECT_EQ(rows[0][0].as_integer(), 1);
    // The event stores the callsign as typed, not the numeric address.
    EXPECT_EQ(rows[0][2].as_text(), "CAR1");
    EXPECT_NE(LastLogLine().find("[CAR1] 05 - Come back"), std::string::npos) << LastLogLine();

    // A text the radio refuses with E0h: the agent's error, nothing logged.
    messages_.set_rule(sim::request_kind::short_data, {sim::answer_mode::fail});
    window_->SelectMessageType("text");
    Child<QComboBox>(*window_, "cmbTextMessage")->setEditText("hello");
    Child<QPushButton>(*window_, "cmdSend")->click();
    ASSERT_TRUE(WaitFor([&] { return exec_->nlState == agent_state::idle; }));
    EXPECT_EQ(Prompt().errors, std::vector<std::string>{LoadResString(2202)});
    // A refused text writes no event; the count is still the one from the status.
    EXPECT_EQ(EventRows(), 1u);

    // While one status is under way the next is refused as busy.
    sim::answer_rule slow{sim::answer_mode::delay};
    // 300 ms keeps the first status in flight long enough for the second send to find the
    // executive busy.
    slow.delay = std::chrono::milliseconds(300);
    messages_.set_rule(sim::request_kind::status, slow);
    SendStatus("CAR1", "05");
    // Checked right after the click, while the delayed answer is still outstanding.
    EXPECT_NE(exec_->nlState, agent_state::idle);
    Prompt().errors.clear();
    SendStatus("CAR1", "05");
    // The second send is refused as busy, with exactly one error.
    EXPECT_EQ(Prompt().errors, std::vector<std::string>{LoadResString(2068)});
    // The delayed first status still completes and adds the second event.
    ASSERT_TRUE(WaitFor([&] { return exec_->nlState == agent_state::idle && EventRows() == 2; }));
}

TEST_F(ConsoleEndToEnd, PstnCallGoesOutToTheRadio) {
    LogOn();
    window_->MenuItem("miSendCall")->trigger();
    Child<QComboBox>(*window_, "cmbAddress")->setEditText("0123456");
    Child<QPushButton>(*window_, "cmdSend")->click();
    // The call counts as sent once the simulated radio has received any message whose first byte
    // is 0xA4.
    const bool sent = WaitFor([&] {
        const auto all = messages_.received();
        return std::any_of(all.begin(), all.end(), [](const sim::bytes& m) { return !m.empty() && m[0] == 0xA4; });
    });
    std::string seen;
    // Lists the first byte of every received message, with "- " for empty ones, for the failure
    // report.
    for (const auto& m : messages_.received()) seen += m.empty() ? std::string("- ") : std::to_string(m[0]) + " ";
    EXPECT_TRUE(sent) << "received: " << seen << " errors: " << (Prompt().errors.empty() ? "" : Prompt().errors[0])
                      << " status bar: " << window_->Panel("main")->text().toStdString();
}

TEST_F(ConsoleEndToEnd, IncomingStatusReachesTheLogAndExitSetsTheRadioOffDuty) {
    LogOn();
    // Status 5 from radio 1/1001 must show with its in text and CAR1's callsign.
    messages_.inject_status(1, 1001, 5);
    ASSERT_TRUE(WaitFor([&] { return LastLogLine().find("05 - On my way") != std::string::npos; })) << LastLogLine();
    EXPECT_NE(LastLogLine().find("[CAR1]"), std::string::npos);

    // Switches duty handling on, so exiting has a duty state to change.
    RawSql("insert into tvd_registry(Key, Value) values ('on_off_duty', '1')");
    RawSql("update address set on_duty = 1");
    // Adds the console's own radio under its reported address. If the executive reports no
    // callsign, the row is stored as BASE.
    Insert("address", {{"callsign", exec_->MyCallsign().empty() ? "BASE" : exec_->MyCallsign()},
                       {"IDENT", exec_->MyAddress()}, {"Type", 1}, {"dynamic", false}, {"on_duty", true}});
    window_->show();
    Prompt().answers = {true};
    // Exit asks question 2020, and the queued yes lets the window unload.
    window_->MenuItem("mbExit")->trigger();
    EXPECT_EQ(Prompt().questions.back(), LoadResString(2020));
    EXPECT_EQ(unloads_, 1);
    // CAR1 is excluded, so the only row left is the own radio, which exit must set off duty.
    const auto own = Rows("select on_duty from address where callsign <> 'CAR1'", {"on_duty"});
    ASSERT_EQ(own.size(), 1u);
    EXPECT_FALSE(own[0][0].as_bool()) << "own radio still on duty";
}

// Regrouping by drag and drop: the radio's success stores the regrouping and
// the tree shows it; its failure leaves both as they were.
class RegroupEndToEnd : public ConsoleEndToEnd {
protected:
    // Logs on as administrator and makes CAR1 dynamic. It then adds three dynamic groups with
    // default positions 3, 5 and 7, and regroups CAR1 into GRPA at position 3.
    void SetUpDirectory() {
        session_.admin = true;
        LogOn();
        RawSql("update address set dynamic = 1 where callsign = 'CAR1'");
        for (const auto& [callsign, raw, pos] : {std::tuple{"GRPA", "/0010150", 3}, std::tuple{"GRPB", "/0010151", 5},
                                                 std::tuple{"GRPC", "/0010152", 7}})
            Insert("address", {{"callsign", callsign}, {"IDENT", raw}, {"Type", 2},
                               {"dynamic", true}, {"default_pos", pos}});
        car_ = Id("CAR1");
        groupA_ = Id("GRPA");
        groupB_ = Id("GRPB");
        groupC_ = Id("GRPC");
        Insert("dynamic_regroup", {{"group_id", groupA_}, {"member_id", car_}, {"pos", 3}});
        // The tree needs a size and must be shown so that visualItemRect gives real points for
        // Drag.
        window_->resize(800, 600);
        window_->show();
        Tree().ReloadGrps("");
        QApplication::processEvents();
    }
    // Takes the first row found for callsign, so that callsign must be in the address table.
    std::int32_t Id(const char* callsign) {
        return static_cast<std::int32_t>(
            Rows(std::string("select address_id from address where callsign = '") + callsign + "'", {"address_id"})[0][0]
                .as_integer());
    }
    TalkgroupTree& Tree() { return window_->Panes().Tree(); }
    // Sends a synthetic press on the from item, a move 12 pixels down to start the drag, a move to
    // the to item and a release there. These go straight to the tree's viewport.
    void Drag(QTreeWidgetItem* from, QTreeWidgetItem* to) {
        auto* viewport = Tree().viewport();
        const auto send = [viewport](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
            QMouseEvent e(type, at, viewport->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(viewport, &e);
        };
        const QPointF start = Tree().visualItemRect(from).center(), end = Tree().visualItemRect(to).center();
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        send(QEvent::MouseMove, start + QPointF(0, 12), Qt::LeftButton);
        send(QEvent::MouseMove, end, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, end, Qt::NoButton);
    }
    // True only if some received message equals the given bytes exactly.
    bool Received(const trv::radiolink::map27_bytes& message) {
        const auto all = messages_.received();
        return std::find(all.begin(), all.end(), message) != all.end();
    }
    // Ordered by group and then position, so tests can address rows by index.
    std::vector<std::vector<trv::jet::value>> Regroupings() {
        return Rows("select group_id, member_id, pos from dynamic_regroup order by group_id, pos",
                    {"group_id", "member_id", "pos"});
    }

    std::int32_t car_ = 0, groupA_ = 0, groupB_ = 0, groupC_ = 0;
};

TEST_F(RegroupEndToEnd, DropSendsTheRegroupAndTheAcknowledgementShowsIt) {
    SetUpDirectory();
    // A member node is keyed by group, member and position. CAR1 sits under GRPA at 3.
    auto* member = Tree().Node(RegroupNodeKey(groupA_, car_, 3));
    ASSERT_NE(member, nullptr);
    Drag(member, Tree().Node(SlotNodeKey(groupB_, 5)));
    // The radio 1/1001 to group 1/151 at position 5 (sent as 4).
    ASSERT_TRUE(WaitFor([&] { return Received(trv::radiolink::encode_regroup(1, 1001, 4, 1, 151)); }));
    // The new row appears only after the radio acknowledges the regroup and the executive returns
    // to idle.
    ASSERT_TRUE(WaitFor([&] { return exec_->nlState == agent_state::idle && Regroupings().size() == 2; }));
    const auto rows = Regroupings();
    // Rows are ordered by group_id, and the GRPB regrouping comes second.
    EXPECT_EQ(rows[1][0].as_integer(), groupB_);
    EXPECT_EQ(rows[1][1].as_integer(), car_);
    EXPECT_EQ(rows[1][2].as_integer(), 5);
    auto* shown = Tree().Node(RegroupNodeKey(groupB_, car_, 5));
    ASSERT_NE(shown, nullptr);
    // The new node shows the dynamic individual's image.
    EXPECT_EQ(TalkgroupTree::ImageOf(shown), "individual_dynamic");
    // The new regrouping is at another position, so the original GRPA entry remains.
    EXPECT_NE(Tree().Node(RegroupNodeKey(groupA_, car_, 3)), nullptr) << "another position: the first stays";
}

TEST_F(RegroupEndToEnd, RefusedRegroupLeavesTableAndTreeAsTheyWere) {
    SetUpDirectory();
    // Makes the simulated radio refuse short data, which the regroup travels as.
    messages_.set_rule(sim::request_kind::short_data, {sim::answer_mode::fail});
    auto* member = Tree().Node(RegroupNodeKey(groupA_, car_, 3));
    ASSERT_NE(member, nullptr);
    Drag(member, Tree().Node(SlotNodeKey(groupC_, 7)));
    // Slot 7 is sent as 6, one less, as slot 5 was sent as 4 in the previous test.
    ASSERT_TRUE(WaitFor([&] { return Received(trv::radiolink::encode_regroup(1, 1001, 6, 1, 152)); }));
    ASSERT_TRUE(WaitFor([&] { return exec_->nlState == agent_state::idle; }));
    // The refusal leaves only the regrouping stored in SetUpDirectory.
    EXPECT_EQ(Regroupings().size(), 1u);
    EXPECT_EQ(Tree().Node(RegroupNodeKey(groupC_, car_, 7)), nullptr);
    EXPECT_EQ(TalkgroupTree::ImageOf(Tree().Node(RegroupNodeKey(groupA_, car_, 3))), "individual_dynamic");
    // The pending regroup is cleared once the refusal has been handled.
    EXPECT_FALSE(startup.PendingRegroup.PENDING);
}

}  // namespace
}  // namespace travdesk::console
