/*
 * Drives network_layer through its two queues, with the test thread playing the data link. It
 * reads what the layer queues down, then sends link-up, data, accepted or rejected messages up.
 * Calls that wait for an answer run on std::async threads, so the test thread stays free to answer
 * them. Posted window messages go onto a manual loop and reach posted only while a test runs that
 * loop.
 */
#include "network_layer.h"

#include "automation/ui_post.h"
#include "sync/wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

using namespace std::chrono_literals;
using namespace trv::radiolink;
using trv::sync::event;
using trv::sync::reset_mode;

namespace {

// Bounds every wait, so a broken layer fails the test instead of hanging it.
constexpr auto limit = 10s;

// The test plays the data link on its own thread: it reads what the layer
// queues down and scripts what comes up.
struct NetworkLayerTest : ::testing::Test {
    // The layer reads up and writes down. Declaring the queues and host before layer builds them
    // first and destroys them after it.
    it_queue<nl_message> up{100};
    it_queue<nl_message> down{100};
    trv::manual_loop host;
    std::vector<window_message> posted;
    // The callback only posts the push onto host, so posted is touched only by the thread running
    // host.
    network_layer layer{&up, &down, [this](window_message m) {
                            host.post([this, m = std::move(m)] { posted.push_back(m); });
                        }};

    void SetUp() override { layer.start(); }

    std::unique_ptr<nl_message> take_down() {
        // Returns nullptr if nothing arrives within limit, so a silent layer fails the test
        // instead of blocking it.
        if (!trv::sync::wait_any({&down.not_empty()}, limit)) return nullptr;
        return down.try_get();
    }
    std::vector<std::uint8_t> take_data() {
        auto m = take_down();
        if (!m) {
            ADD_FAILURE() << "nothing was queued down";
            return {};
        }
        EXPECT_EQ(m->kind, NL_DATA);
        return m->data;
    }
    void expect_credit() {
        auto m = take_down();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->kind, NL_CREDIT);
        EXPECT_EQ(m->value, 1);
    }
    // never is passed as put's second argument; no test sets it.
    void send_up(std::uint32_t kind, std::uint8_t value = 0) { up.put(nl_message::make(kind, value), never); }
    void send_up_data(std::vector<std::uint8_t> bytes) { up.put(nl_message::make_data(bytes), never); }
    // Takes the next data message and answers it.
    std::vector<std::uint8_t> answer(bool accepted, std::uint8_t reason = 0) {
        auto bytes = take_data();
        send_up(accepted ? NL_ACCEPTED : NL_REJECTED, reason);
        return bytes;
    }

    template <class F>
    static auto on_host(F f) {
        // launch::async starts a thread at once. The future's destructor waits for that thread, so
        // a call still blocked holds up the test's end.
        return std::async(std::launch::async, std::move(f));
    }
    template <class R>
    static void finished(std::future<R>& f) {
        // An ASSERT inside a helper returns only from the helper; the calling test goes on.
        ASSERT_EQ(f.wait_for(limit), std::future_status::ready);
    }
    static std::uint8_t reject_reason_of(std::future<void>& f) {
        // Returns the reason carried by network_layer::rejected, or 0 when the call returned
        // normally; any other exception propagates.
        try {
            f.get();
        } catch (const network_layer::rejected& r) {
            return r.reason;
        }
        return 0;
    }

    event never{reset_mode::manual};
};

using bytes = std::vector<std::uint8_t>;

}  // namespace

TEST_F(NetworkLayerTest, LinkUpGrantsACreditThenQueriesTheNumbering) {
    send_up(NL_LINK_UP);
    expect_credit();
    // B0 01 is encode_radio_query(1), queued only after the credit.
    EXPECT_EQ(take_data(), (bytes{0xB0, 0x01}));
}

TEST_F(NetworkLayerTest, EveryReceivedMessageReturnsOneCreditAndKnownOnesArePosted) {
    send_up_data({0x80, 0x01, 0x04, 0xD2, 0x00, 0x05});
    expect_credit();
    send_up_data({0x90, 0x01});
    expect_credit();
    send_up_data({0x80, 0x01});  // too short
    expect_credit();
    send_up_data({0xB4, 0x03});
    expect_credit();
    // All four messages returned a credit, but only the status and the protocol error decode, so
    // exactly two posts are awaited.
    ASSERT_TRUE(host.run_until([&] { return posted.size() == 2; }, limit));
    EXPECT_EQ(posted[0].message, WM_MAP27_STATUS);
    EXPECT_EQ(posted[0].lparam, 0x04D20105u);
    EXPECT_EQ(posted[1].message, WM_MAP27_PROTOCOL_ERROR);
    // Nothing besides the four credits was queued down.
    EXPECT_EQ(down.size(), 0u);
}

// At link-up the layer's own query may take the only send credit; the host's
// message right behind it is refused, and its caller must learn so instead of
// being released by the query's acceptance.
TEST_F(NetworkLayerTest, AnAnswerReachesTheOneThatQueuedItsMessage) {
    send_up(NL_LINK_UP);
    expect_credit();
    // The query is taken but not answered, so the next NL_ACCEPTED belongs to it, not to the
    // status.
    auto query = take_down();
    ASSERT_TRUE(query);
    auto sending = on_host([&] { layer.send_status(1, 1234, 5); });
    EXPECT_EQ(take_data(), (bytes{0x80, 0x01, 0x04, 0xD2, 0x00, 0x05}));
    send_up(NL_ACCEPTED);               // the query's answer
    send_up(NL_REJECTED, NL_NO_CREDIT);  // the status's answer
    finished(sending);
    EXPECT_EQ(reject_reason_of(sending), NL_NO_CREDIT);
    // Stays 0 because the only message with an ident was rejected.
    EXPECT_EQ(layer.last_ident(), 0);
}

TEST_F(NetworkLayerTest, AcceptedMessagesRememberTheirAddressee) {
    auto cancel_first = on_host([&] { layer.send_cancel(); });
    // Before any addressed message is accepted, cancel goes to prefix 0, ident 0.
    EXPECT_EQ(answer(true), (bytes{0xA6, 0x00, 0x00, 0x00, 0x08}));
    finished(cancel_first);

    auto status = on_host([&] { layer.send_status(1, 1234, 5); });
    answer(true);
    finished(status);
    auto refused = on_host([&] { layer.send_text(2, 999, "HI", false); });
    answer(false, NL_LINK_NOT_UP);
    finished(refused);
    EXPECT_EQ(reject_reason_of(refused), NL_LINK_NOT_UP);
    auto cancel = on_host([&] { layer.send_cancel(); });
    // The rejected text to 2/999 left the remembered addressee at 1/1234.
    EXPECT_EQ(answer(true), (bytes{0xA6, 0x01, 0x04, 0xD2, 0x08}));
    finished(cancel);

    auto gateway = on_host([&] { layer.call_x(ctPABX, "123", false, false, true); });
    answer(true);
    finished(gateway);
    auto disconnect = on_host([&] { layer.send_disconnect(); });
    // The accepted PABX call made 0/8102 (1FA6) the addressee the disconnect uses.
    EXPECT_EQ(answer(true), (bytes{0x86, 0x00, 0x1F, 0xA6, 0x07}));
    finished(disconnect);
    EXPECT_FALSE(layer.is_busy());
}

TEST_F(NetworkLayerTest, AskRadioAnswersTrueOrFalseAndBusyRefusesASecondRequest) {
    auto asked = on_host([&] { return layer.ask_radio(3); });
    EXPECT_EQ(take_data(), (bytes{0xB0, 0x03}));
    // The first caller waits now: a second request is refused at once.
    ASSERT_TRUE(layer.is_busy());
    EXPECT_THROW(layer.send_status(1, 1, 1), network_layer::busy);
    // ask_radio reports a busy layer as false instead of throwing.
    EXPECT_FALSE(layer.ask_radio(1));
    send_up(NL_ACCEPTED);
    finished(asked);
    EXPECT_TRUE(asked.get());

    auto refused = on_host([&] { return layer.ask_radio(4); });
    answer(false, NL_LINK_NOT_UP);
    finished(refused);
    // A rejection, too, makes ask_radio return false rather than throw.
    EXPECT_FALSE(refused.get());
}

TEST_F(NetworkLayerTest, ArgumentErrorsAndEmptyTextsQueueNothing) {
    EXPECT_THROW(layer.call_x(3, "123", false, false, true), network_layer::incorrect_call_type);
    EXPECT_THROW(layer.call_x(ctPSTN, "12", false, false, true), network_layer::incorrect_ext_number);
    EXPECT_THROW(layer.set_group_name(1, 1, 0, "", false), network_layer::zero_group_name);
    // Empty text queues nothing and throws nothing, as encode_text returns no bytes for it.
    EXPECT_NO_THROW(layer.send_text(1, 1234, "", false));
    EXPECT_EQ(down.size(), 0u);
    EXPECT_FALSE(layer.is_busy());
    EXPECT_EQ(layer.last_ident(), 0);
}

TEST_F(NetworkLayerTest, StoppingReleasesAWaitingCallerWithRejected) {
    auto sending = on_host([&] { layer.send_status(1, 1234, 5); });
    take_data();
    // Stops while the status caller is still waiting for its answer.
    layer.stop();
    finished(sending);
    EXPECT_THROW(sending.get(), network_layer::rejected);
    EXPECT_FALSE(layer.is_busy());
}

TEST(NetworkLayer, NeedsTheDataLinksQueues) {
    it_queue<nl_message> q{1};
    // A null up or down queue is refused at construction.
    EXPECT_THROW(network_layer(nullptr, &q, {}), network_layer::dl_must_exist);
    EXPECT_THROW(network_layer(&q, nullptr, {}), network_layer::dl_must_exist);
}
