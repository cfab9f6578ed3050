// The radio agent on the real radio control against the simulated radio
// over a pseudo-terminal, with a real database and the call window on Qt's
// offscreen platform. Waits are upper bounds, never delays.

#include "agent/agent_window.h"
#include "agent/create_executive.h"
#include "agent/radio_control.h"
#include "agent_fixture.h"
#include "core/fleet_data_source.h"
#include "core/modmain.h"
#include "core/texts.h"
#include "map27sim/radio_link.h"
#include "map27sim/radio_messages.h"
#include "testsupport/temp_home.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace travdesk::test {
namespace {

using trv::map27sim::bytes;
namespace sim = trv::map27sim;

// Upper bound for every WaitFor in this file. A wait that succeeds returns as soon as its
// condition holds, so this value only sets how long a failing test takes to report.
constexpr int kBoundMs = 5000;

// Builds a one-fleet database and an executive whose radio control posts its events to the Qt
// loop, pointed at the pseudo-terminal of the simulated radio; each test then drives the link by
// spinning that loop.
class EndToEnd : public ConsoleDbTest {
protected:
    EndToEnd() {
        // Fleet covering idents 1000 to 1099 under prefix 1, the same prefix, base and top the
        // simulated radio is given below, so its own ident 1010 lies inside the fleet.
        Insert("fleet", {{"fleet_name", "Cars"}, {"fleet_type", 1}, {"digits", 2}, {"prefix", 1},
                         {"base_ident", 1000}, {"max_ident", 1099}});
        // Main window and fleet data source are placed on startup before the executive is created
        // from startup.
        startup.winMain = &main_;
        startup.TheFleetDataSource = std::make_unique<FleetDataSource>(startup);
        // PostToQt(qApp) makes the control deliver radio events on the Qt event loop, which is why
        // every wait here is a QTest::qWaitFor that spins that loop.
        exec_ = CreateMap27Executive(startup, CreateRadioControl(PostToQt(qApp)));
        exec_->SetAppName("travdesk-e2e");
        exec_->SetDefaultPort(radio_.port_path());
        // Numbering the simulated radio reports for itself: prefix 1, ident 1010, within base 1000
        // and top 1099.
        sim::radio_numbering own;
        own.prefix = 1;
        own.ident = 1010;
        own.base = 1000;
        own.top = 1099;
        messages_.set_numbering(own);
    }
    // Disconnects before the executive is destroyed, then processes Qt events so anything still
    // posted runs before the startup pointers are cleared.
    ~EndToEnd() override {
        exec_->Disconnect();
        exec_.reset();
        QApplication::processEvents();
        // winMain points at main_, a member destroyed right after this body while startup from the
        // base class lives on, so the pointer is cleared here.
        startup.winMain = nullptr;
        startup.TheFleetDataSource.reset();
    }

    // A reference dynamic_cast throws std::bad_cast if the call window is not a Map27AgentWindow.
    Map27AgentWindow& Window() { return dynamic_cast<Map27AgentWindow&>(exec_->CallWindow().window()); }
    template <class Done>
    bool WaitFor(Done done) {
        // Returns true as soon as done() holds, or false once kBoundMs has passed while the Qt
        // loop was spinning.
        return QTest::qWaitFor(done, kBoundMs);
    }
    // Compares whole messages, so only an exact byte-for-byte match among everything the simulated
    // radio received counts.
    bool Received(const bytes& m) {
        const auto all = messages_.received();
        return std::find(all.begin(), all.end(), m) != all.end();
    }
    // Checks only the first byte; empty messages are skipped so m[0] is never read on them.
    bool ReceivedStartingWith(std::uint8_t type) {
        const auto all = messages_.received();
        return std::any_of(all.begin(), all.end(), [&](const bytes& m) { return !m.empty() && m[0] == type; });
    }

    // radio_ is declared before messages_ because messages_ is constructed from it, and members
    // are initialized in declaration order.
    sim::radio_link radio_;
    sim::radio_messages messages_{radio_};
    RecordingMainWindow main_;
    std::unique_ptr<Map27Executive> exec_;
};

TEST_F(EndToEnd, StatusTextAndAnIncomingCallOverTheLink) {
    exec_->Connect();
    // MyAddress stays empty until the radio's numbering report has come over the link, so a
    // non-empty address marks the connect as complete.
    ASSERT_TRUE(WaitFor([&] { return !exec_->MyAddress().empty(); })) << "no numbering report: " << main_.Calls();
    EXPECT_EQ(main_.statusBar, LoadResString(2206));

    // Stores CAR1 at the full address the executive builds, so that sends to "CAR1" and calls from
    // that radio resolve through the address table.
    const auto car = exec_->MakeFullAddress("/0011001");
    Insert("address", {{"callsign", "CAR1"}, {"IDENT", car}, {"Type", 1}, {"Name", "Car one"},
                       {"dynamic", false}, {"on_duty", false}});
    const auto own = exec_->MyCallsign();

    // A status confirmed by C0h is logged.
    exec_->SendStatus("CAR1", 5);
    // The state changes to status at once on sending, but it only returns to idle after the
    // radio's answer comes back over the link.
    EXPECT_EQ(exec_->nlState, agent_state::status);
    ASSERT_TRUE(WaitFor([&] { return exec_->nlState == agent_state::idle; }));
    EXPECT_EQ(Rows("select * from event", {"event_type", "desc", "from_address", "to_address"}).size(), 1u);
    EXPECT_EQ(main_.logLines.back(), "1|" + StatusOutText(startup, 5) + "|" + own + "|CAR1");
    EXPECT_FALSE(Window().isVisible());

    // A text refused with E0h is not.
    messages_.set_rule(sim::request_kind::short_data, {sim::answer_mode::fail});
    exec_->SendText("CAR1", "hello", false);
    ASSERT_TRUE(WaitFor([&] { return exec_->nlState == agent_state::idle; }));
    // The refusal shows text 2202 and adds no event row, so the count stays at the single status
    // row.
    EXPECT_EQ(Prompt().errors, std::vector<std::string>{LoadResString(2202)});
    EXPECT_EQ(Rows("select * from event", {"event_type"}).size(), 1u);

    // An incoming call answered, then hung up.
    messages_.inject_call(1, 1001, 0x08);
    ASSERT_TRUE(WaitFor([&] { return exec_->nlState == agent_state::alerting; }));
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(Window().windowTitle().toStdString(), LoadResString(2211));
    // First click answers the alerting call; the bytes sent for it must reach the simulated radio
    // before the state reads talking.
    QTest::mouseClick(Window().cmdAnswerHungup(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return exec_->nlState == agent_state::talking; }));
    EXPECT_TRUE(Received({0xB2, 0x02}));
    EXPECT_EQ(Window().cmdAnswerHungup()->text().toStdString(), LoadResString(2199));
    // Second click hangs up. The state is idle at once, but the message to the radio arrives
    // later, hence the wait below.
    QTest::mouseClick(Window().cmdAnswerHungup(), Qt::LeftButton);
    EXPECT_EQ(exec_->nlState, agent_state::idle);
    ASSERT_TRUE(WaitFor([&] { return ReceivedStartingWith(0x86); }));
    const auto all = messages_.received();
    // The WaitFor above guarantees at least one message with this first byte, so the iterator is
    // not end().
    const auto hangup = std::find_if(all.begin(), all.end(), [](const bytes& m) { return m[0] == 0x86; });
    EXPECT_EQ(hangup->back(), 0x07);
    EXPECT_FALSE(Window().isVisible());
    const auto rows = Rows("select * from event order by rowid", {"event_type", "from_address"});
    // Two rows are expected: the status and the call. The call came from prefix 1 ident 1001, the
    // same radio stored as CAR1, so it is logged by callsign.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][1].as_text(), "CAR1");
}

// A status the radio sent before a disconnect, still queued for the host,
// never reaches the listeners of the next connection.
TEST(RadioControlOverPty, EventsLeftQueuedByAnEarlierConnectionAreDropped) {
    using namespace std::chrono_literals;
    trv::test::temp_home home;
    sim::radio_link radio;
    sim::radio_messages messages{radio};
    // Events posted by the control run only when the test runs this loop, which lets a status stay
    // queued across a disconnect and reconnect.
    trv::manual_loop loop;
    auto control = CreateRadioControl(loop.poster());
    // Counts numbering reports, one per completed connect, and records each incoming status code.
    struct Listener : Map27EventSink {
        std::vector<std::int16_t> statuses;
        int numbering = 0;
        void IncomingStatus(std::int16_t, std::int16_t, std::int16_t s) override { statuses.push_back(s); }
        void Numbering() override { ++numbering; }
    } listener;
    control->AddListener(&listener);
    control->SetPort(radio.port_path());
    control->Connect();
    // First connect done; run_pending then drains anything else that connect posted, so the queue
    // is empty before the status is injected.
    ASSERT_TRUE(loop.run_until([&] { return listener.numbering == 1; }, 5s));
    loop.run_pending();

    messages.inject_status(1, 1001, 7);
    const auto bound = std::chrono::steady_clock::now() + 5s;
    while (loop.queued() == 0 && std::chrono::steady_clock::now() < bound) std::this_thread::yield();
    ASSERT_EQ(loop.queued(), 1u) << "the status was not posted";
    control->Disconnect();
    // Reconnects while status 7 is still queued from the earlier connection.
    control->Connect();
    // Running the loop until the second numbering report also runs the queued status 7, which must
    // not reach the listener.
    ASSERT_TRUE(loop.run_until([&] { return listener.numbering == 2; }, 5s));
    EXPECT_TRUE(listener.statuses.empty());

    // A status sent after the reconnect is delivered, so only code 8 is recorded.
    messages.inject_status(1, 1001, 8);
    ASSERT_TRUE(loop.run_until([&] { return !listener.statuses.empty(); }, 5s));
    EXPECT_EQ(listener.statuses, std::vector<std::int16_t>{8});
    // Disconnects before the listener is removed; the listener is a local of this test.
    control->Disconnect();
    control->RemoveListener(&listener);
}

}  // namespace
}  // namespace travdesk::test
