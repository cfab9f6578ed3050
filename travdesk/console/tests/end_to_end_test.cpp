// The main window over the radio agent, the real radio control and the
// simulated radio on a pseudo-terminal, with a real database, on Qt's
// offscreen platform. Waits are upper bounds, never delays.
#include "agent/create_executive.h"
#include "agent/radio_control.h"
#include "console/database_store.h"
#include "console/executive_radio.h"
#include "child.h"
#include "console/win_main.h"
#include "core_testing/console_db_fixture.h"
#include "core/fleet_data_source.h"
#include "core/modmain.h"
#include "core/texts.h"
#include "map27sim/radio_link.h"
#include "map27sim/radio_messages.h"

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
constexpr int kBoundMs = 5000;

// The fixture's session is open already; the logon only decides the rights.
class OpenSession : public ISessionPort {
public:
    bool admin = false;
    int logouts = 0;
    void LogonGui(bool, bool) override {}
    bool IsMemberOf(const std::string&) override { return admin; }
    void Logout() override { ++logouts; }
};

class ConsoleEndToEnd : public travdesk::test::ConsoleDbTest {
protected:
    ConsoleEndToEnd() {
        Insert("fleet", {{"fleet_name", "Cars"}, {"fleet_type", 1}, {"digits", 2}, {"prefix", 1},
                         {"base_ident", 1000}, {"max_ident", 1099}});
        Insert("status", {{"status_code", 5}, {"in_desc", "On my way"}, {"out_desc", "Come back"}});
        startup.TheFleetDataSource = std::make_unique<FleetDataSource>(startup);
        exec_ = CreateMap27Executive(startup, CreateRadioControl(PostToQt(qApp)));
        exec_->SetDefaultPort(radio_.port_path());
        sim::radio_numbering own;
        own.prefix = 1;
        own.ident = 1010;
        own.base = 1000;
        own.top = 1099;
        messages_.set_numbering(own);
        radioPort_ = std::make_unique<ExecutiveRadio>(startup, *exec_);
        WinMainDeps deps;
        deps.state = &startup;
        deps.prompt = &Prompt();
        deps.session = &session_;
        deps.radio = radioPort_.get();
        deps.store = &store_;
        deps.beep = [] {};
        deps.unloadAll = [this] { ++unloads_; };
        window_ = std::make_unique<winMain>(std::move(deps));
        window_->Load();
        startup.winMain = window_.get();
    }
    ~ConsoleEndToEnd() override {
        exec_->Disconnect();
        startup.winMain = nullptr;
        window_.reset();
        exec_.reset();
        QApplication::processEvents();
        startup.TheFleetDataSource.reset();
    }

    bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, kBoundMs); }

    // Logs on and waits for the radio's numbering report.
    void LogOn() {
        window_->LogonCommand();
        ASSERT_TRUE(window_->LoggedOn());
        afterLogon_ = window_->Panel("main")->text().toStdString();
        ASSERT_TRUE(WaitFor([&] { return !exec_->MyAddress().empty(); }));
        Insert("address", {{"callsign", "CAR1"}, {"IDENT", exec_->MakeFullAddress("/0011001")}, {"Type", 1},
                           {"Name", "Car one"}, {"dynamic", false}, {"on_duty", false}});
    }

    void SendStatus(const char* address, const char* code) {
        window_->SelectMessageType("status");
        Child<QComboBox>(*window_, "cmbAddress")->setEditText(address);
        Child<QComboBox>(*window_, "cmbStatusMessage")->setEditText(code);
        Child<QPushButton>(*window_, "cmdSend")->click();
    }

    std::string LastLogLine() {
        const int n = Child<QTreeWidget>(*window_, "lvLog")->topLevelItemCount();
        return n ? Child<QTreeWidget>(*window_, "lvLog")->topLevelItem(n - 1)->text(0).toStdString() : "";
    }

    std::size_t EventRows() { return Rows("select * from event", {"event_type"}).size(); }

    sim::radio_link radio_;
    sim::radio_messages messages_{radio_};
    OpenSession session_;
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
        Prompt().answers = {true};
        window_->LogonCommand();
        EXPECT_FALSE(window_->LoggedOn());
        EXPECT_EQ(window_->Panel("main")->text().toStdString(), LoadResString(2051));
        Rows("select * from address", {"callsign"}).empty() ? void() : RawSql("delete from address");
    }
    // The link was closed by each logoff: the next logon connected again.
    EXPECT_EQ(session_.logouts, 2);
}

TEST_F(ConsoleEndToEnd, StatusConfirmedTextRefusedAndBusy) {
    LogOn();
    SendStatus("CAR1", "05");
    ASSERT_TRUE(WaitFor([&] { return exec_->nlState == agent_state::idle && EventRows() == 1; }));
    const auto rows = Rows("select * from event", {"event_type", "desc", "to_address"});
    EXPECT_EQ(rows[0][0].as_integer(), 1);
    EXPECT_EQ(rows[0][2].as_text(), "CAR1");
    EXPECT_NE(LastLogLine().find("[CAR1] 05 - Come back"), std::string::npos) << LastLogLine();

    // A text the radio refuses with E0h: the agent's error, nothing logged.
    messages_.set_rule(sim::request_kind::short_data, {sim::answer_mode::fail});
    window_->SelectMessageType("text");
    Child<QComboBox>(*window_, "cmbTextMessage")->setEditText("hello");
    Child<QPushButton>(*window_, "cmdSend")->click();
    ASSERT_TRUE(WaitFor([&] { return exec_->nlState == agent_state::idle; }));
    EXPECT_EQ(Prompt().errors, std::vector<std::string>{LoadResString(2202)});
    EXPECT_EQ(EventRows(), 1u);

    // While one status is under way the next is refused as busy.
    sim::answer_rule slow{sim::answer_mode::delay};
    slow.delay = std::chrono::milliseconds(300);
    messages_.set_rule(sim::request_kind::status, slow);
    SendStatus("CAR1", "05");
    EXPECT_NE(exec_->nlState, agent_state::idle);
    Prompt().errors.clear();
    SendStatus("CAR1", "05");
    EXPECT_EQ(Prompt().errors, std::vector<std::string>{LoadResString(2068)});
    ASSERT_TRUE(WaitFor([&] { return exec_->nlState == agent_state::idle && EventRows() == 2; }));
}

TEST_F(ConsoleEndToEnd, PstnCallGoesOutToTheRadio) {
    LogOn();
    window_->MenuItem("miSendCall")->trigger();
    Child<QComboBox>(*window_, "cmbAddress")->setEditText("0123456");
    Child<QPushButton>(*window_, "cmdSend")->click();
    const bool sent = WaitFor([&] {
        const auto all = messages_.received();
        return std::any_of(all.begin(), all.end(), [](const sim::bytes& m) { return !m.empty() && m[0] == 0xA4; });
    });
    std::string seen;
    for (const auto& m : messages_.received()) seen += m.empty() ? std::string("- ") : std::to_string(m[0]) + " ";
    EXPECT_TRUE(sent) << "received: " << seen << " errors: " << (Prompt().errors.empty() ? "" : Prompt().errors[0])
                      << " status bar: " << window_->Panel("main")->text().toStdString();
}

TEST_F(ConsoleEndToEnd, IncomingStatusReachesTheLogAndExitSetsTheRadioOffDuty) {
    LogOn();
    messages_.inject_status(1, 1001, 5);
    ASSERT_TRUE(WaitFor([&] { return LastLogLine().find("05 - On my way") != std::string::npos; })) << LastLogLine();
    EXPECT_NE(LastLogLine().find("[CAR1]"), std::string::npos);

    RawSql("insert into tvd_registry(Key, Value) values ('on_off_duty', '1')");
    RawSql("update address set on_duty = 1");
    Insert("address", {{"callsign", exec_->MyCallsign().empty() ? "BASE" : exec_->MyCallsign()},
                       {"IDENT", exec_->MyAddress()}, {"Type", 1}, {"dynamic", false}, {"on_duty", true}});
    window_->show();
    Prompt().answers = {true};
    window_->MenuItem("mbExit")->trigger();
    EXPECT_EQ(Prompt().questions.back(), LoadResString(2020));
    EXPECT_EQ(unloads_, 1);
    const auto own = Rows("select on_duty from address where callsign <> 'CAR1'", {"on_duty"});
    ASSERT_EQ(own.size(), 1u);
    EXPECT_FALSE(own[0][0].as_bool()) << "own radio still on duty";
}

}  // namespace
}  // namespace travdesk::console
