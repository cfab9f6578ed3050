/*
 * Tests CMap27Ctrl, the automation control over a radio link: property defaults and setters, the
 * errors methods raise when disconnected or while the link is down, opening and releasing the
 * port, and how window messages become listener events. temp_home gives each test its own home
 * folder. ConnectedControlTest opens a pseudo terminal whose far end never answers, so the port is
 * connected but the data link never comes up. Two tables check how a failure's step and exception
 * map to a text number.
 */
#include "radiolink/map27_ctrl.h"

#include "automation/error.h"
#include "map27_errors.h"
#include "network_layer.h"
#include "radiolink/comm_exec.h"
#include "radiolink/data_link.h"
#include "serial/pseudo_terminal.h"
#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

using namespace trv::radiolink;

namespace {

// Records every event as one line, in the order raised.
struct event_log : Map27Events {
    std::vector<std::string> lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
    // Puts a space before each value, so a line reads as the event name followed by its values.
    static std::string n(int v) { return " " + std::to_string(v); }

    void IncomingStatus(std::int16_t p, std::int16_t i, std::int16_t s) override {
        add("IncomingStatus" + n(p) + n(i) + n(s));
    }
    void OperatingCondition(bool c, bool a, bool t, std::int16_t f, std::int16_t m) override {
        add("OperatingCondition" + n(c) + n(a) + n(t) + n(f) + n(m));
    }
    void IncomingText(const std::string& text, std::int16_t p, std::int16_t i) override {
        add("IncomingText " + text + n(p) + n(i));
    }
    void Numbering() override { add("Numbering"); }
    void Cleared(std::int16_t t, std::int16_t c) override { add("Cleared" + n(t) + n(c)); }
    void ProtocolError(std::int16_t r) override { add("ProtocolError" + n(r)); }
    void SetupProgress(std::int16_t t, std::int16_t c) override { add("SetupProgress" + n(t) + n(c)); }
    void ReceiveProgress(std::int16_t t, std::int16_t c) override { add("ReceiveProgress" + n(t) + n(c)); }
    void IncomingCall(std::int16_t t, std::int16_t d, std::int16_t p, std::int16_t i) override {
        add("IncomingCall" + n(t) + n(d) + n(p) + n(i));
    }
    void MessageAck(std::int16_t t, std::int16_t c, std::int16_t p, std::int16_t i) override {
        add("MessageAck" + n(t) + n(c) + n(p) + n(i));
    }
    void NetworkInfo(std::int16_t ch, std::int16_t sys) override { add("NetworkInfo" + n(ch) + n(sys)); }
};

// The number and description of the automation error `f` raises.
std::string error_of(const std::function<void()>& f) {
    // Returns "no error" when f completes; an exception of any other type escapes and fails the
    // test.
    try {
        f();
    } catch (const trv::automation_error& e) {
        return std::to_string(e.number()) + " " + e.description();
    }
    return "no error";
}

const std::string not_connected =
    "1001 There's no communication between radio and your computer. Please connect first.";

struct ControlTest : ::testing::Test {
    trv::test::temp_home home;
    CMap27Ctrl control{nullptr};
};

// A port whose far end never answers: the link stays down.
struct ConnectedControlTest : ControlTest {
    trv::serial::pseudo_terminal pty;
    void SetUp() override {
        control.SetPort(pty.slave_path());
        control.Connect();
    }
};

}  // namespace

TEST_F(ControlTest, PropertiesStartAtTheirDefaults) {
    EXPECT_EQ(control.GetPort(), "COM1");
    EXPECT_EQ(control.GetBaudrate(), 9600);
    EXPECT_EQ(control.GetTimeout(), 5000);
    EXPECT_FALSE(control.GetNumberingIsValid());
    EXPECT_FALSE(control.IsModified());
    // These setters leave the numbering values at 0 and do not mark the control modified; only a
    // numbering message fills them.
    control.SetMyPrefix(5);
    control.SetMyIdent(5);
    control.SetShortInd(true);
    EXPECT_EQ(control.GetMyPrefix(), 0);
    EXPECT_EQ(control.GetMyIdent(), 0);
    EXPECT_EQ(control.GetBaseIdent(), 0);
    EXPECT_EQ(control.GetTopIdent(), 0);
    EXPECT_EQ(control.GetGroupBaseIdent(), 0);
    EXPECT_EQ(control.GetTopGroupIdent(), 0);
    EXPECT_FALSE(control.GetShortInd());
    EXPECT_FALSE(control.GetShortGrp());
    EXPECT_FALSE(control.IsModified());
}

TEST_F(ControlTest, PortNamesAreUpperCasedUnlessTheyAreDevicePaths) {
    // A COM name is upper-cased and marks the control modified, while a device path such as
    // /dev/pts/ab is kept as given.
    control.SetPort("com2");
    EXPECT_EQ(control.GetPort(), "COM2");
    EXPECT_TRUE(control.IsModified());
    control.SetPort("/dev/pts/ab");
    EXPECT_EQ(control.GetPort(), "/dev/pts/ab");
}

TEST_F(ControlTest, EverySendingMethodNeedsAConnection) {
    const std::vector<std::function<void()>> methods = {
        [&] { control.SendStatus(1, 1234, 5); },
        [&] { control.SendText(1, 1234, "HI", false); },
        [&] { control.Call(1, 1234, false, false, true); },
        [&] { control.CallX(ctPSTN, "123", false, false, true); },
        [&] { control.Regroup(1, 1234, 1, 1, 4000); },
        [&] { control.SetGroupName(1, 1234, 1, "A"); },
        [&] { control.SendCancel(); },
        [&] { control.SendDisconnect(); },
        [&] { control.OffHook(true); },
        [&] { control.Transmit(true); },
        [&] { control.AskRadio(1); },
    };
    // All eleven methods raise the not-connected error; the index in the failure message names the
    // method that did not.
    for (std::size_t i = 0; i < methods.size(); ++i) EXPECT_EQ(error_of(methods[i]), not_connected) << i;
}

TEST_F(ControlTest, QueryGroupSleepAndDisconnectNeverFail) {
    EXPECT_EQ(error_of([&] {
                  control.QueryGroup(1, 1234, 1);
                  control.Sleep(0);
                  control.Sleep(-1);  // would block for ever as an unsigned delay
                  // INT_MIN is written as -2147483647 - 1 because 2147483648 does not fit in an
                  // int.
                  control.Sleep(-2147483647 - 1);
                  control.Disconnect();
                  control.Disconnect();
              }),
              "no error");
}

TEST_F(ControlTest, ConnectToAPortThatCannotBeOpenedFails) {
    control.SetPort("/nonexistent/tty");
    EXPECT_EQ(error_of([&] { control.Connect(); }), "1000 Can't open communication port.");
    EXPECT_FALSE(control.IsConnected());
    control.SetPort("COM99");  // not in the port map: /dev/ttyS98, which no test machine has
    EXPECT_EQ(error_of([&] { control.Connect(); }), "1000 Can't open communication port.");
    control.SetPort(home.root().string());  // a folder, not a terminal
    EXPECT_EQ(error_of([&] { control.Connect(); }), "1000 Can't open communication port.");
    EXPECT_FALSE(control.IsConnected());
}

TEST_F(ConnectedControlTest, MethodsBeforeTheLinkIsUpAreRefusedAsNotReady) {
    ASSERT_TRUE(control.IsConnected());
    // Once connected but with the link down, sending raises "not ready" instead of "not
    // connected", while AskRadio returns false instead of raising.
    EXPECT_EQ(error_of([&] { control.SendStatus(1, 1234, 5); }), "1001 MAP27 datalink layer is not ready.");
    EXPECT_FALSE(control.AskRadio(1));
    EXPECT_EQ(error_of([&] { control.Regroup(1, 1234, 1, 1, 4000); }), "1001 MAP27 datalink layer is not ready.");
}

TEST_F(ConnectedControlTest, ArgumentErrorsHaveTheirOwnTexts) {
    // With the link down each of these still gets its own text, so arguments are checked before
    // the link state.
    EXPECT_EQ(error_of([&] { control.CallX(3, "123", false, false, true); }), "1001 Incorrect call type.");
    EXPECT_EQ(error_of([&] { control.CallX(ctPSTN, "12", false, false, true); }), "1001 Incorrect external number.");
    EXPECT_EQ(error_of([&] { control.CallX(ctPABX, "12A", false, false, true); }),
              "1001 Incorrect external number.");
    EXPECT_EQ(error_of([&] { control.SetGroupName(1, 1234, 1, ""); }), "1001 The group name must not be empty.");
    // An empty text sends nothing and succeeds even with the link down.
    EXPECT_EQ(error_of([&] { control.SendText(1, 1234, "", false); }), "no error");
}

TEST_F(ConnectedControlTest, ASecondConnectFailsAndLeavesTheFirstLink) {
    // The failed second Connect keeps the first connection: sending still reports the link as not
    // ready, not as disconnected.
    EXPECT_EQ(error_of([&] { control.Connect(); }), "1000 Can't open communication port.");
    EXPECT_TRUE(control.IsConnected());
    EXPECT_EQ(error_of([&] { control.SendStatus(1, 1234, 5); }), "1001 MAP27 datalink layer is not ready.");
}

TEST_F(ConnectedControlTest, APortHeldByAnotherControlCannotBeOpened) {
    CMap27Ctrl other{nullptr};
    other.SetPort(pty.slave_path());
    // While one control holds the port, a second control on the same path cannot open it.
    EXPECT_EQ(error_of([&] { other.Connect(); }), "1000 Can't open communication port.");
    EXPECT_FALSE(other.IsConnected());
}

TEST_F(ConnectedControlTest, DisconnectTwiceThenMethodsNeedAConnectionAgain) {
    // A second Disconnect is harmless, and the port is freed so Connect can open it again.
    control.Disconnect();
    control.Disconnect();
    EXPECT_FALSE(control.IsConnected());
    EXPECT_EQ(error_of([&] { control.SendStatus(1, 1234, 5); }), not_connected);
    control.Connect();  // the port was released
    EXPECT_TRUE(control.IsConnected());
}

TEST_F(ControlTest, WindowMessagesRaiseTheirEvents) {
    struct message_case {
        window_message message;
        std::string event;
    };
    // Set apart: gcc 12 at -O3 takes a record made inside the table for one it may not have made.
    window_message text{WM_MAP27_TEXT, 0, 0, {}};
    // The text arrives as single bytes, two of them above 7Fh, and must reach the listener as
    // UTF-8, where each of those becomes two bytes.
    text.record = text_record{1, 1234, "\xC9t\xE9"};
    // For STATUS, lparam 04D28105h gives status 05h from the low byte, prefix 81h = 129 from the
    // next byte and ident 04D2h = 1234 from the high word. OPERATING_CONDITION takes three flags
    // from the low bits of 05h, then 1Fh = 31 and 03h. NETWORK_INFO reads its high word 8123h as
    // signed: -32477. WM_USER + 3 raises no event.
    const message_case cases[] = {
        {{WM_MAP27_STATUS, 0, 0x04D28105, {}}, "IncomingStatus 129 1234 5"},
        {{WM_MAP27_OPERATING_CONDITION, 0, 0x00031F05, {}}, "OperatingCondition 1 0 1 31 3"},
        {text, "IncomingText \xC3\x89t\xC3\xA9 1 1234"},
        {{WM_MAP27_ACK, 0x02D0, 0x04D20001, {}}, "MessageAck 208 2 1 1234"},
        {{WM_MAP27_CLEARED, 0x0786, 0, {}}, "Cleared 134 7"},
        {{WM_MAP27_PROTOCOL_ERROR, 5, 0, {}}, "ProtocolError 5"},
        {{WM_MAP27_SETUP_PROGRESS, 0x01C4, 0, {}}, "SetupProgress 196 1"},
        {{WM_MAP27_RECEIVE_PROGRESS, 0x04E5, 0, {}}, "ReceiveProgress 229 4"},
        {{WM_MAP27_INCOMING_CALL, 0x08A4, 0x1FFF0001, {}}, "IncomingCall 164 8 1 8191"},
        {{WM_MAP27_NETWORK_INFO, 0, 0x81230010, {}}, "NetworkInfo 16 -32477"},
        {{WM_USER + 3, 1, 2, {}}, ""},
    };
    event_log log;
    control.AddListener(&log);
    for (const auto& c : cases) {
        log.lines.clear();
        control.OnWindowMessage(c.message);
        EXPECT_EQ(log.lines, c.event.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.event})
            << c.event;
    }
    // The control outlives log, so log is removed before it goes out of scope.
    control.RemoveListener(&log);
}

TEST_F(ControlTest, NumberingFillsThePropertiesForEveryListener) {
    event_log first, second;
    control.AddListener(&first);
    control.AddListener(&second);
    // Adding the same listener again leaves it registered once, so first logs a single Numbering
    // line.
    control.AddListener(&first);  // once only
    // Prefix 81h arrives as 129 and ident 9000h as signed, 36864 - 65536 = -28672; the remaining
    // fields fill the two ident ranges and the two short flags in order.
    control.OnWindowMessage({WM_MAP27_NUMBERING, 0, 0, numbering_record{0x81, 0x9000, 1000, 1499, 100, 199, true, false}});
    EXPECT_EQ(first.lines, std::vector<std::string>{"Numbering"});
    EXPECT_EQ(second.lines, std::vector<std::string>{"Numbering"});
    EXPECT_TRUE(control.GetNumberingIsValid());
    EXPECT_EQ(control.GetMyPrefix(), 129);
    EXPECT_EQ(control.GetMyIdent(), -28672);  // 9000h arrives negative
    EXPECT_EQ(control.GetBaseIdent(), 1000);
    EXPECT_EQ(control.GetTopIdent(), 1499);
    EXPECT_EQ(control.GetGroupBaseIdent(), 100);
    EXPECT_EQ(control.GetTopGroupIdent(), 199);
    EXPECT_TRUE(control.GetShortInd());
    EXPECT_FALSE(control.GetShortGrp());
    control.RemoveListener(&second);
    // After second is removed, only first hears the protocol error: two lines against one.
    control.OnWindowMessage({WM_MAP27_PROTOCOL_ERROR, 1, 0, {}});
    EXPECT_EQ(first.lines.size(), 2u);
    EXPECT_EQ(second.lines.size(), 1u);
    // Clearing the flag leaves the numbering values in place.
    control.SetNumberingIsValid(false);
    EXPECT_FALSE(control.GetNumberingIsValid());
    EXPECT_EQ(control.GetMyIdent(), -28672);
    control.RemoveListener(&first);
}

TEST(ControlErrorTexts, ConnectFailuresByStep) {
    struct connect_case {
        connect_step step;
        std::exception_ptr failure;
        long text;
    };
    // The same exception maps to different texts by step: bad_alloc gives 103 while creating the
    // data link but 111 while creating the network layer. Within create_data_link, a bad baud rate
    // gives 101 and must_connect gives 106.
    const connect_case cases[] = {
        {connect_step::open_port, std::make_exception_ptr(comm_exec::cannot_connect("busy")), 101},
        {connect_step::start_serial, std::make_exception_ptr(comm_exec::cannot_start()), 102},
        {connect_step::start_serial, std::make_exception_ptr(it_queue<dl_packet>::cannot_create()), 102},
        {connect_step::create_data_link, std::make_exception_ptr(it_queue<nl_message>::cannot_create()), 103},
        {connect_step::create_data_link, std::make_exception_ptr(std::bad_alloc()), 103},
        {connect_step::create_data_link, std::make_exception_ptr(comm_exec::must_connect()), 106},
        {connect_step::create_data_link, std::make_exception_ptr(data_link::bad_baud_rate()), 101},
        {connect_step::start_data_link, std::make_exception_ptr(data_link::cannot_start()), 104},
        {connect_step::create_network_layer, std::make_exception_ptr(std::bad_alloc()), 111},
        {connect_step::create_network_layer, std::make_exception_ptr(network_layer::dl_must_exist()), 111},
        {connect_step::start_network_layer, std::make_exception_ptr(network_layer::cannot_start()), 104},
    };
    for (const auto& c : cases)
        EXPECT_EQ(connect_failure_text(c.step, c.failure), c.text) << static_cast<int>(c.step) << " " << c.text;
}

TEST(ControlErrorTexts, RequestFailures) {
    struct request_case {
        std::exception_ptr failure;
        long text;
    };
    // bad_alloc gives the same 105 as no_memory; the rejection reasons NL_LINK_NOT_UP and 0 both
    // give 108, NL_NO_CREDIT gives 109 and NL_TOO_LONG gives 110.
    const request_case cases[] = {
        {std::make_exception_ptr(network_layer::no_memory()), 105},
        {std::make_exception_ptr(std::bad_alloc()), 105},
        {std::make_exception_ptr(network_layer::busy()), 107},
        {std::make_exception_ptr(network_layer::rejected(NL_LINK_NOT_UP)), 108},
        {std::make_exception_ptr(network_layer::rejected(0)), 108},
        {std::make_exception_ptr(network_layer::rejected(NL_NO_CREDIT)), 109},
        {std::make_exception_ptr(network_layer::rejected(NL_TOO_LONG)), 110},
        {std::make_exception_ptr(network_layer::incorrect_ext_number()), 142},
        {std::make_exception_ptr(network_layer::incorrect_call_type()), 143},
        {std::make_exception_ptr(network_layer::zero_group_name()), 144},
    };
    for (const auto& c : cases) EXPECT_EQ(request_failure_text(c.failure), c.text) << c.text;
}
