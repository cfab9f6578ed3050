// The radio control in its command-line host against the simulated radio over
// a real pseudo-terminal. Waits are upper bounds, not delays.

#include "map27host/host_session.h"
#include "map27sim/radio_link.h"
#include "map27sim/radio_messages.h"
#include "map27sim/sim_console.h"
#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;
using trv::map27host::host_session;
using trv::map27sim::bytes;
using trv::map27sim::radio_link;
using trv::map27sim::radio_messages;

namespace {

// The upper bound for every wait in this file; a passing test goes on as soon as its condition
// holds.
constexpr auto bound = 5s;

// Each test gets a temporary home, a simulated radio on a pseudo-terminal with its message side,
// and a host session whose posted events run only while the test runs `loop`.
struct HostOverPtyTest : ::testing::Test {
    // Members are built in declaration order, so `radio` exists before `messages` is built from
    // it, and the loop exists before the session takes its poster.
    explicit HostOverPtyTest(trv::map27sim::link_config config = {}) : radio(config) {}

    trv::test::temp_home home;
    radio_link radio;
    radio_messages messages{radio};
    trv::manual_loop loop;
    std::vector<std::string> lines;
    host_session session{loop.poster(), [this](const std::string& l) { lines.push_back(l); }};

    // Runs a command; returns its answer line.
    std::string run(const std::string& command) {
        // Counts the lines before the call so that event lines printed earlier are not taken for
        // the answer; zero or several new lines give "(no answer line)".
        const auto before = lines.size();
        session.execute(command);
        return lines.size() == before + 1 ? lines.back() : "(no answer line)";
    }
    // Gives the position of the first equal line, or lines.size() when there is none; seen and the
    // ordering checks rely on that.
    std::size_t index_of(const std::string& line) const {
        return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
    }
    bool seen(const std::string& line) const { return index_of(line) < lines.size(); }
    // Runs the host's posted events until `line` was printed.
    bool wait_for(const std::string& line) {
        // Runs posted tasks until the line appears or the bound passes, and returns false on
        // time-out.
        return loop.run_until([&] { return seen(line); }, bound);
    }
    // Counts the whole messages from the control that the simulator received and that equal m.
    std::size_t count_received(const bytes& m) const {
        const auto all = messages.received();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), m));
    }
    // Waiting for the Numbering event, not only for the ok, means the control's numbering query
    // after link-up was answered before the test goes on.
    void connect() {
        ASSERT_EQ(run("port " + radio.port_path()), "ok");
        ASSERT_EQ(run("Connect"), "ok");
        ASSERT_TRUE(wait_for("event Numbering"));
    }
};

// The smallest N1: messages longer than 16 bytes are refused by the data link.
struct SmallFramesTest : HostOverPtyTest {
    SmallFramesTest() : HostOverPtyTest(small_frames()) {}
    // A default link_config with only n1 changed, so every other link parameter matches
    // HostOverPtyTest.
    static trv::map27sim::link_config small_frames() {
        trv::map27sim::link_config c;
        c.n1 = 0;
        return c;
    }
};

// The same two bytes link_demo sends to ask the radio for its numbering.
const bytes numbering_query{0xB0, 0x01};

}  // namespace

TEST_F(HostOverPtyTest, LinkUpIsFollowedByTheNumbering) {
    EXPECT_EQ(run("NumberingIsValid"), "ok false");
    connect();
    EXPECT_EQ(run("NumberingIsValid"), "ok true");
    EXPECT_EQ(run("MyPrefix"), "ok 1");
    EXPECT_EQ(run("MyIdent"), "ok 1234");
    EXPECT_EQ(run("BaseIdent"), "ok 1000");
    EXPECT_EQ(run("TopGroupIdent"), "ok 199");
    EXPECT_EQ(run("ShortInd"), "ok true");
    EXPECT_EQ(run("ShortGrp"), "ok false");
    EXPECT_EQ(run("AskRadio 4"), "ok true");
    // AskRadio answers ok true at once; the network information arrives later as an event.
    EXPECT_TRUE(wait_for("event NetworkInfo 16 -32477"));
}

TEST_F(HostOverPtyTest, AStatusAnsweredInProgressThenDoneGivesTwoAcks) {
    connect();
    const std::string in_progress = "event MessageAck 208 0 1 1234";
    const std::string done = "event MessageAck 192 0 1 1234";
    EXPECT_EQ(run("SendStatus 1 1234 5"), "ok");
    ASSERT_TRUE(wait_for(done));
    // The in-progress ack (208) must come before the done ack (192) for the same status.
    EXPECT_LT(index_of(in_progress), index_of(done));
    // 1234 is 0x04D2, so after prefix 1 come the bytes 04 D2, then 00 05 for status 5; the radio
    // must have received this exactly once.
    EXPECT_EQ(count_received({0x80, 0x01, 0x04, 0xD2, 0x00, 0x05}), 1u);
}

TEST_F(HostOverPtyTest, IncomingStatusTextAndCallBecomeEvents) {
    connect();
    messages.inject_status(1, 1234, 5);
    ASSERT_TRUE(wait_for("event IncomingStatus 1 1234 5"));
    messages.inject_text(1, 1234, "HELLO", false);
    ASSERT_TRUE(wait_for("event IncomingText \"HELLO\" 1 1234"));
    messages.inject_text(2, 999, "\xC9t\xE9 \"x\"", true);
    // The radio's single bytes C9 and E9 come out as UTF-8 É and é, and the quotes in the text are
    // escaped as \" in the event line.
    ASSERT_TRUE(wait_for("event IncomingText \"\xC3\x89t\xC3\xA9 \\\"x\\\"\" 2 999"));
    messages.inject_call(1, 1234, 0x08);
    ASSERT_TRUE(wait_for("event IncomingCall 164 8 1 1234"));
    EXPECT_EQ(run("OffHook 1"), "ok");
    ASSERT_TRUE(wait_for("event ReceiveProgress 197 0"));
    messages.inject_cleared(0x86, 7);
    ASSERT_TRUE(wait_for("event Cleared 134 7"));
}

// The simulator's console takes UTF-8 and sends an 8-bit text in the radio's
// single-byte code page, as the control reads it back.
TEST_F(HostOverPtyTest, AnEightBitTextTypedAtTheSimulatorArrivesAsTyped) {
    connect();
    trv::map27sim::sim_console console(radio, messages, [](const std::string&) {});
    ASSERT_TRUE(console.execute("text8 2 999 \"Se\xC3\xB1" "al d\xC3\xA9" "bil\""));
    ASSERT_TRUE(wait_for("event IncomingText \"Se\xC3\xB1" "al d\xC3\xA9" "bil\" 2 999"));
    ASSERT_TRUE(console.execute("text8 2 999 \"\xD0\x96!\""));  // not in the page
    ASSERT_TRUE(wait_for("event IncomingText \"?!\" 2 999"));
}

TEST_F(HostOverPtyTest, OperatingConditionAsksForTheNumberingOnlyWhileItIsNotValid) {
    connect();
    messages.inject_operating_condition(0x05, 31, 3);
    ASSERT_TRUE(wait_for("event OperatingCondition true false true 31 3"));
    // A status sent after the event queues behind any query the event caused.
    EXPECT_EQ(run("SendStatus 1 1234 1"), "ok");
    // Waits until the simulator holds two messages, the link-up query and the status. A query
    // caused by the event would have queued before the status, so the count after this shows that
    // none was sent.
    ASSERT_TRUE(messages.wait_received(2, bound));
    EXPECT_EQ(count_received(numbering_query), 1u);  // the link-up query only

    ASSERT_TRUE(wait_for("event MessageAck 192 0 1 1234"));
    lines.clear();
    // Marks the numbering not valid, so the next operating condition makes the control ask again.
    // The event line is printed before the Numbering that follows.
    EXPECT_EQ(run("NumberingIsValid 0"), "ok");
    messages.inject_operating_condition(0x04, 20, 0);
    ASSERT_TRUE(wait_for("event Numbering"));
    EXPECT_EQ(count_received(numbering_query), 2u);
    EXPECT_LT(index_of("event OperatingCondition true false false 20 0"), index_of("event Numbering"));
}

TEST_F(HostOverPtyTest, ASecondConnectFailsWhileTheFirstLinkKeepsWorking) {
    connect();
    // A second Connect fails with 1000 but leaves the open link working. Disconnect answers ok
    // twice, and afterwards a send reports 1001.
    EXPECT_EQ(run("Connect"), "error 1000 Can't open communication port.");
    EXPECT_EQ(run("SendStatus 1 1234 5"), "ok");
    EXPECT_TRUE(wait_for("event MessageAck 192 0 1 1234"));
    EXPECT_EQ(run("Disconnect"), "ok");
    EXPECT_EQ(run("Disconnect"), "ok");
    EXPECT_EQ(run("SendStatus 1 1234 5"),
              "error 1001 There's no communication between radio and your computer. Please connect first.");
}

TEST_F(HostOverPtyTest, FailedAnswersAndGatewayCalls) {
    connect();
    // The rule's last value, 3, reappears as the cause in SetupProgress 228 3, which must follow
    // SetupProgress 212 0.
    messages.set_rule(trv::map27sim::request_kind::call, {trv::map27sim::answer_mode::fail, true, 0ms, 3});
    EXPECT_EQ(run("CallX 1 \"0123456\" 0 1 1"), "ok");
    ASSERT_TRUE(wait_for("event SetupProgress 228 3"));
    EXPECT_LT(index_of("event SetupProgress 212 0"), index_of("event SetupProgress 228 3"));
    EXPECT_EQ(count_received({0xA4, 0x00, 0x1F, 0xA5, 0x14, 0x01, 0x23, 0x45, 0x6F, 0x00}), 1u);
    EXPECT_EQ(run("SendDisconnect"), "ok");  // to the gateway just called
    ASSERT_TRUE(wait_for("event Cleared 134 0"));
    EXPECT_EQ(count_received({0x86, 0x00, 0x1F, 0xA5, 0x07}), 1u);
    // Call type 3 is refused with error 1001.
    EXPECT_EQ(run("CallX 3 \"123\" 0 0 1"), "error 1001 Incorrect call type.");
}

TEST_F(HostOverPtyTest, RepeatedAndDelayedAnswers) {
    connect();
    using trv::map27sim::answer_mode;
    using trv::map27sim::request_kind;
    // With repeat the simulator answers the status twice, so the test waits for two done acks
    // instead of one.
    messages.set_rule(request_kind::status, {answer_mode::repeat, false, 0ms, 0});
    EXPECT_EQ(run("SendStatus 1 1234 5"), "ok");
    const std::string done = "event MessageAck 192 0 1 1234";
    ASSERT_TRUE(loop.run_until([&] { return std::count(lines.begin(), lines.end(), done) == 2; }, bound));
    // The status is answered after a 20 ms delay. The rule's last value, 4, is the second number
    // of the expected MessageAck.
    messages.set_rule(request_kind::short_data, {answer_mode::delay, false, 20ms, 4});
    EXPECT_EQ(run("Regroup 1 1234 1 1 4000"), "ok");
    ASSERT_TRUE(wait_for("event MessageAck 192 4 1 1234"));
    EXPECT_EQ(count_received({0x81, 0x01, 0x04, 0xD2, 0x00, 0xE1, 0x22, 0x08, 0x40, 0x0B, 0xE8, 0x00}), 1u);
}

// Runs without a link: each parse error is answered, the next command still works, and the port
// name is stored upper-cased (com9 reads back as COM9).
TEST_F(HostOverPtyTest, UnknownCommandsAndBadArgumentsAreReportedAndTheHostGoesOn) {
    EXPECT_EQ(run("Frobnicate"), "error 0 unknown command: Frobnicate");
    EXPECT_EQ(run("SendStatus 1"), "error 0 missing argument: a number");
    EXPECT_EQ(run("SendStatus 1 x 5"), "error 0 not a number: x");
    EXPECT_EQ(run("SendText 1 1 \"open"), "error 0 a text is not closed with \"");
    EXPECT_EQ(run("port com9"), "ok");
    EXPECT_EQ(run("port"), "ok COM9");
    EXPECT_EQ(run("baudrate 19200"), "ok");
    EXPECT_EQ(run("baudrate"), "ok 19200");
    // Sleep -1 and QueryGroup answer ok even though nothing is connected.
    EXPECT_EQ(run("Sleep -1"), "ok");
    EXPECT_EQ(run("QueryGroup 1 1234 1"), "ok");
}

// Ten characters make a 16-byte message, so each text message carries 6 bytes beside its
// characters, and the eleventh character crosses the limit.
TEST_F(SmallFramesTest, AMessageLongerThanTheLinkAllowsIsRefused) {
    connect();
    EXPECT_EQ(run("SendText 1 1234 \"ABCDEFGHIJK\" 0"),
              "error 1001 The data size is greater than allowed by datalink layer.");
    EXPECT_EQ(run("SendText 1 1234 \"ABCDEFGHIJ\" 0"), "ok");  // 16 bytes
    EXPECT_TRUE(wait_for("event MessageAck 192 0 1 1234"));
}

// The control is destroyed while its numbering answer sits queued in the loop; running the queue
// afterwards must not reach the listener.
TEST(ControlOverPty, EventsPostedAfterTheControlIsGoneAreDropped) {
    trv::test::temp_home home;
    radio_link radio;
    radio_messages messages{radio};
    trv::manual_loop loop;
    struct counter : trv::radiolink::Map27Events {
        int numbering = 0;
        void Numbering() override { ++numbering; }
    } events;
    {
        trv::radiolink::CMap27Ctrl control(loop.poster());
        control.AddListener(&events);
        control.SetPort(radio.port_path());
        control.Connect();
        // The numbering answer is posted; wait until it is queued, unrun.
        const auto until = std::chrono::steady_clock::now() + bound;
        while (loop.queued() == 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
        ASSERT_GT(loop.queued(), 0u);
    }
    // Runs the tasks the destroyed control posted; the listener's count must stay zero.
    loop.run_pending();
    EXPECT_EQ(events.numbering, 0);
}
