// The data link's protocol on a virtual clock: timers are deadlines in
// virtual milliseconds, and advancing the clock fires them in time order.

#include "radiolink/dl_state_machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

using namespace trv::radiolink;
using bytes = std::vector<std::uint8_t>;
using enum dl_timer_id;

namespace {

// One frame the machine handed to send, stamped with the virtual time, so tests can check the
// spacing between sends.
struct sent_frame {
    std::uint64_t at;
    bytes payload;
};

// Replaces the serial side and the timer threads: it records every send and up call and keeps
// timer deadlines as numbers. The machine member is declared after the records it writes to, so
// they exist before the machine that is given *this is constructed.
class virtual_link : public dl_actions {
public:
    explicit virtual_link(std::uint32_t baud = 9600) : machine(baud, *this) {}

    std::uint64_t now = 0;
    // One deadline per dl_timer_id, indexed by its value; an empty slot means that timer is not
    // running.
    std::array<std::optional<std::uint64_t>, dl_timer_count> deadline;
    std::vector<sent_frame> sent;
    std::vector<nl_message> ups;
    dl_state_machine machine;

    void send(std::unique_ptr<dl_packet> f) override { sent.push_back({now, {f->payload().begin(), f->payload().end()}}); }
    void up(std::unique_ptr<nl_message> m) override { ups.push_back(std::move(*m)); }
    void start_timer(dl_timer_id t, std::uint32_t ms) override {
        // The real dl_timer treats 0 as a cancel, so the machine must never start a timer with 0
        // ms.
        ASSERT_GE(ms, 1u);
        deadline[static_cast<std::size_t>(t)] = now + ms;
    }
    void cancel_timer(dl_timer_id t) override { deadline[static_cast<std::size_t>(t)].reset(); }

    // Fires every expiry up to now + ms, in time order (ties in the protocol
    // thread's wait order).
    void advance(std::uint64_t ms) {
        const std::uint64_t target = now + ms;
        for (;;) {
            std::optional<std::size_t> next;
            // Picks the earliest deadline not after target; the strict < keeps the lower timer
            // index on a tie.
            for (std::size_t i = 0; i < deadline.size(); ++i)
                if (deadline[i] && *deadline[i] <= target && (!next || *deadline[i] < *deadline[*next])) next = i;
            if (!next) break;
            // The clock moves to the expiry before the handler runs, so a timer the handler starts
            // counts from that instant and may fire again within this same advance.
            now = *deadline[*next];
            deadline[*next].reset();
            machine.timer_expired(static_cast<dl_timer_id>(*next));
        }
        // The clock ends at target even when nothing fired.
        now = target;
    }

    void radio(const bytes& payload) { machine.frame_received(dl_packet{std::span<const std::uint8_t>(payload)}); }
    void network_data(std::size_t n, std::uint8_t fill = 0x80) {
        machine.message_from_network(nl_message::make_data(bytes(n, fill)));
    }
    void network_credit(std::uint8_t c) { machine.message_from_network(nl_message::make(NL_CREDIT, c)); }

    // Returns the sent payloads and clears the record, so the next check sees only frames sent
    // after this call.
    std::vector<bytes> take_sent() {
        std::vector<bytes> out;
        for (auto& f : sent) out.push_back(f.payload);
        sent.clear();
        return out;
    }
    std::vector<std::uint32_t> take_up_kinds() {
        std::vector<std::uint32_t> out;
        for (auto& m : ups) out.push_back(m.kind);
        ups.clear();
        return out;
    }
    // An absolute virtual time, not a remaining interval: after link-up at time 0 the idle
    // deadline reads 8000.
    std::optional<std::uint64_t> due(dl_timer_id t) const { return deadline[static_cast<std::size_t>(t)]; }

    // Link-up by LR answered by LR, with the radio's parameters.
    void link_by_lr(std::uint8_t n1 = 0xFF, std::uint8_t k = 1, std::uint8_t v = 1) {
        // start sends an LR; the radio's first LR moves the machine to negotiating and is answered
        // by an LR; the identical second one links it, sending an LA and raising NL_LINK_UP. The
        // records are then cleared so each test begins linked with nothing pending.
        machine.start();
        radio({0x01, n1, k, v});
        radio({0x01, n1, k, v});
        ASSERT_EQ(machine.state(), DL_LINKED);
        sent.clear();
        ups.clear();
    }
};

// Byte 0 is 01h for LR, 02h for LA and 04h for LT; la carries N(R) and credit, lt carries N(S),
// the AR flag and data.
const bytes lr_ff{0x01, 0xFF, 0x01, 0x01};
bytes la(std::uint8_t nr, std::uint8_t credit = 1) { return {0x02, nr, credit, 0x00}; }
bytes lt(std::uint8_t ns, std::uint8_t ar, bytes data = {0xB0, 0x01}) {
    bytes f{0x04, ns, ar, 0x00};
    std::copy(data.begin(), data.end(), std::back_inserter(f));
    return f;
}

}  // namespace

TEST(DataLink, ASilentRadioGetsAnLrAtOnceAndEvery3000Ms) {
    virtual_link l;
    l.machine.start();
    // A deadline equal to target still fires, so the LRs at 0, 3000, 6000 and 9000 ms make four.
    l.advance(9000);
    ASSERT_EQ(l.sent.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(l.sent[i].at, i * 3000);
        EXPECT_EQ(l.sent[i].payload, lr_ff);
    }
    EXPECT_EQ(l.machine.state(), DL_IDLE);
}

TEST(DataLink, LinkUpByLrAnsweredByLr) {
    virtual_link l;
    l.machine.start();
    l.take_sent();
    // The radio offers N1 40h; the machine answers with that same LR and waits for it to come
    // back.
    l.radio({0x01, 0x40, 0x01, 0x01});
    EXPECT_EQ(l.machine.state(), DL_NEGOTIATING);
    EXPECT_EQ(l.take_sent(), std::vector<bytes>{bytes({0x01, 0x40, 0x01, 0x01})});
    l.radio({0x01, 0x40, 0x01, 0x01});
    EXPECT_EQ(l.machine.state(), DL_LINKED);
    EXPECT_EQ(l.take_sent(), std::vector<bytes>{la(1)});
    EXPECT_EQ(l.take_up_kinds(), std::vector<std::uint32_t>{NL_LINK_UP});
    // These are the values for N1 40h at 9600 baud; the LR repeat no longer runs once linked.
    EXPECT_EQ(l.machine.retransmission_time(), 2265u);
    EXPECT_EQ(l.machine.ack_delay_time(), 2247u);
    EXPECT_EQ(l.machine.link_failure_time(), 30720u);
    EXPECT_FALSE(l.due(lr_repeat));
    EXPECT_EQ(l.due(idle), 8000u);
    EXPECT_EQ(l.due(link_failure), 30720u);
}

TEST(DataLink, LinkUpByLaAfterTheRadiosLr) {
    virtual_link l;
    l.machine.start();
    l.radio({0x01, 0xFF, 0x01, 0x01});
    l.take_sent();
    // An LA from the radio completes the link without a second LR.
    l.radio(la(1, 1));
    EXPECT_EQ(l.machine.state(), DL_LINKED);
    EXPECT_EQ(l.take_sent(), std::vector<bytes>{la(1, 1)});
    EXPECT_EQ(l.take_up_kinds(), std::vector<std::uint32_t>{NL_LINK_UP});
    EXPECT_EQ(l.machine.send_credit(), 1);
}

TEST(DataLink, LaOrLtWhileIdleIsAnsweredByLr) {
    virtual_link l;
    l.machine.start();
    l.take_sent();
    // Neither frame can be taken without a link; each is answered by the default LR.
    l.radio(la(1));
    l.radio(lt(1, 1));
    EXPECT_EQ(l.take_sent(), (std::vector<bytes>{lr_ff, lr_ff}));
    EXPECT_EQ(l.machine.state(), DL_IDLE);
}

TEST(DataLink, LrRepeatWhileNegotiatingFallsBackToIdle) {
    virtual_link l;
    l.machine.start();
    l.radio({0x01, 0x40, 0x01, 0x01});
    // The LR repeat timer expires 3000 ms into negotiation: the agreed LR goes out once more and
    // the machine returns to idle.
    l.advance(3000);
    EXPECT_EQ(l.machine.state(), DL_IDLE);
    EXPECT_EQ(l.sent.back().payload, bytes({0x01, 0x40, 0x01, 0x01}));
}

TEST(DataLink, AnLrWithLargerValuesIsNotAcceptableYet) {
    virtual_link l;
    l.machine.start();
    l.radio({0x01, 0x40, 0x01, 0x01});
    l.take_sent();
    l.radio({0x01, 0x80, 0x01, 0x01});  // more than merged: send LR again
    EXPECT_EQ(l.machine.state(), DL_NEGOTIATING);
    EXPECT_EQ(l.take_sent(), std::vector<bytes>{bytes({0x01, 0x40, 0x01, 0x01})});
}

// Offered K = 0 must not leave this side granting no credit (fault 2).
TEST(DataLink, ARadioOfferingKOfZeroStillGetsCredit) {
    virtual_link l;
    l.machine.start();
    l.radio({0x01, 0xFF, 0x00, 0x00});
    // K and V of 0 are raised to 1 during negotiation and stay 1 after linking.
    EXPECT_EQ(l.machine.k(), 1);
    EXPECT_EQ(l.machine.v(), 1);
    l.radio({0x01, 0xFF, 0x00, 0x00});
    ASSERT_EQ(l.machine.state(), DL_LINKED);
    EXPECT_EQ(l.machine.k(), 1);
    EXPECT_EQ(l.machine.v(), 1);
    l.take_sent();
    l.network_credit(1);
    EXPECT_EQ(l.take_sent(), std::vector<bytes>{la(1, 1)});
}

TEST(DataLink, MessageSizeLimitIsN1PlusOneTimes16) {
    virtual_link l;
    // N1 of 0 allows (0 + 1) × 16 = 16 bytes.
    l.link_by_lr(0x00);
    l.network_data(16);
    EXPECT_EQ(l.ups.at(0).kind, NL_ACCEPTED);
    // Acknowledging the 16-byte LT restores the send credit, so the next message fails only on its
    // length.
    l.radio(la(2));
    l.ups.clear();
    l.network_data(17);
    ASSERT_EQ(l.ups.size(), 1u);
    EXPECT_EQ(l.ups[0].kind, NL_REJECTED);
    EXPECT_EQ(l.ups[0].value, NL_TOO_LONG);

    virtual_link big;
    // N1 FFh allows 256 × 16 = 4096 bytes.
    big.link_by_lr(0xFF);
    big.network_data(4096);
    EXPECT_EQ(big.ups.at(0).kind, NL_ACCEPTED);
}

TEST(DataLink, DataBeforeLinkUpIsRejectedWithReason3) {
    virtual_link l;
    l.machine.start();
    l.network_data(2);
    l.radio({0x01, 0x40, 0x01, 0x01});
    // Rejected while idle and again while negotiating.
    l.network_data(2);
    ASSERT_EQ(l.ups.size(), 2u);
    for (const auto& m : l.ups) {
        EXPECT_EQ(m.kind, NL_REJECTED);
        EXPECT_EQ(m.value, NL_LINK_NOT_UP);
    }
}

TEST(DataLink, DataWithoutSendCreditIsRejectedWithReason2) {
    virtual_link l;
    l.link_by_lr();
    l.network_data(2);
    l.network_data(2);  // the one credit is used
    ASSERT_EQ(l.ups.size(), 2u);
    EXPECT_EQ(l.ups[0].kind, NL_ACCEPTED);
    EXPECT_EQ(l.ups[1].kind, NL_REJECTED);
    EXPECT_EQ(l.ups[1].value, NL_NO_CREDIT);
}

// Our own LA refreshes the send credit; that must not let a second message
// replace the one still waiting for the radio's acknowledgement.
TEST(DataLink, AnUnacknowledgedLtIsNeverReplacedByTheNextMessage) {
    virtual_link l;
    l.link_by_lr();
    l.network_data(2, 0x81);
    l.radio(lt(1, 1));  // answered by our LA, which sets the send credit again
    l.take_sent();
    l.network_data(2, 0x82);
    // The three up messages are the acceptance, the data of the radio's LT, and the rejection.
    ASSERT_EQ(l.ups.size(), 3u);
    EXPECT_EQ(l.ups[0].kind, NL_ACCEPTED);
    EXPECT_EQ(l.ups[2].kind, NL_REJECTED);
    EXPECT_EQ(l.ups[2].value, NL_NO_CREDIT);
    EXPECT_TRUE(l.take_sent().empty());
    // An LA may go out in the same span, so only LTs are compared; the one resent carries the
    // first message's 81h bytes.
    l.advance(l.machine.retransmission_time());
    std::vector<bytes> lts;
    for (auto& f : l.take_sent())
        if (f.at(0) == 0x04) lts.push_back(f);
    EXPECT_EQ(lts, std::vector<bytes>{lt(1, 1, {0x81, 0x81})});
    // N(R) 2 acknowledges the LT with N(S) 1, which frees the slot for the waiting message.
    l.radio(la(2));
    EXPECT_FALSE(l.machine.has_kept_lt());
    l.ups.clear();
    l.network_data(2, 0x82);
    EXPECT_EQ(l.take_up_kinds(), std::vector<std::uint32_t>{NL_ACCEPTED});
}

TEST(DataLink, AnAcceptedMessageGoesOutInAnLtAskingForAnAck) {
    virtual_link l;
    l.link_by_lr();
    l.machine.message_from_network(nl_message::make_data(bytes{0x80, 0x01, 0x04, 0xD2, 0x00, 0x05}));
    EXPECT_EQ(l.take_up_kinds(), std::vector<std::uint32_t>{NL_ACCEPTED});
    EXPECT_EQ(l.take_sent(), std::vector<bytes>{lt(1, 1, {0x80, 0x01, 0x04, 0xD2, 0x00, 0x05})});
    // N(S) 1 was used, so the next send number is 2.
    EXPECT_EQ(l.machine.vs(), 2);
    EXPECT_EQ(l.due(retransmission), l.now + l.machine.retransmission_time());
    l.radio(la(2));
    EXPECT_FALSE(l.machine.has_kept_lt());
    EXPECT_FALSE(l.due(retransmission));
}

TEST(DataLink, ReceivedLtWithArIsAcknowledgedAtOnce) {
    virtual_link l;
    l.link_by_lr();
    l.radio(lt(1, 1, {0x80, 0x01}));
    ASSERT_EQ(l.ups.size(), 1u);
    EXPECT_EQ(l.ups[0].kind, NL_DATA);
    EXPECT_EQ(l.ups[0].data, bytes({0x80, 0x01}));
    // AR is set, so the LA goes out at once and V(R) moves to 2.
    EXPECT_EQ(l.take_sent(), std::vector<bytes>{la(2)});
    EXPECT_EQ(l.machine.vr(), 2);
}

TEST(DataLink, ReceivedLtWithoutArIsAcknowledgedAfterTheAckDelay) {
    virtual_link l;
    // At 9600 baud N1 3Fh gives an ack delay of 2213 ms, well before the 8000 ms idle LA, so the
    // delayed acknowledgement is the only frame to expect.
    l.link_by_lr(0x3F);
    l.radio(lt(1, 0));
    EXPECT_TRUE(l.take_sent().empty());
    // One millisecond short of the delay nothing goes out; at the delay itself the LA does.
    l.advance(l.machine.ack_delay_time() - 1);
    EXPECT_TRUE(l.sent.empty());
    l.advance(1);
    EXPECT_EQ(l.take_sent(), std::vector<bytes>{la(2)});
}

TEST(DataLink, ACreditFromTheNetworkLayerSendsTheLaEarlier) {
    virtual_link l;
    l.link_by_lr();
    l.radio(lt(1, 0));
    l.network_credit(1);
    EXPECT_EQ(l.take_sent(), std::vector<bytes>{la(2)});
    EXPECT_FALSE(l.due(ack_delay));
}

TEST(DataLink, WithoutReceiveCreditAnLtIsNotTaken) {
    virtual_link l;
    l.link_by_lr();
    // Withdrawing credit sends nothing by itself; the next LT is neither delivered nor counted,
    // and is answered by an LA with N(R) 1 and credit 0.
    l.network_credit(0);
    EXPECT_TRUE(l.take_sent().empty());
    l.radio(lt(1, 1));
    EXPECT_TRUE(l.ups.empty());
    EXPECT_EQ(l.machine.vr(), 1);
    EXPECT_EQ(l.take_sent(), std::vector<bytes>{la(1, 0)});
}

TEST(DataLink, ADuplicateLtBringsTheLinkDown) {
    virtual_link l;
    l.link_by_lr();
    l.radio(lt(1, 1));
    l.take_sent();
    l.take_up_kinds();
    // N(S) 1 again after V(R) moved to 2 drops the link and starts over with an LR.
    l.radio(lt(1, 1));
    EXPECT_EQ(l.take_up_kinds(), std::vector<std::uint32_t>{NL_LINK_DOWN});
    EXPECT_EQ(l.take_sent(), std::vector<bytes>{lr_ff});
    EXPECT_EQ(l.machine.state(), DL_IDLE);
}

TEST(DataLink, AnUnacknowledgedLtIsSentTenTimesThenTheLinkGoesDown) {
    virtual_link l;
    l.link_by_lr(0x00);  // 81 ms retransmission time
    const auto rt = l.machine.retransmission_time();
    ASSERT_EQ(rt, 81u);
    l.network_data(2);
    const auto start = l.now;
    // The ten sends fall at 0, 81, ..., 729 ms; stopping at 809 keeps the expiry at 810 that
    // follows the tenth send from firing.
    l.advance(10 * rt - 1);
    std::vector<std::uint64_t> lt_times;
    for (const auto& f : l.sent)
        if (f.payload[0] == 0x04) {
            lt_times.push_back(f.at - start);
            EXPECT_EQ(f.payload, lt(1, 1, {0x80, 0x80}));
        }
    ASSERT_EQ(lt_times.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(lt_times[i], i * rt);
    l.take_sent();
    l.take_up_kinds();
    // At 810 ms the tenth LT goes unanswered: the link goes down, an LR is sent and the kept LT is
    // dropped.
    l.advance(1);
    EXPECT_EQ(l.take_up_kinds(), std::vector<std::uint32_t>{NL_LINK_DOWN});
    EXPECT_EQ(l.take_sent(), std::vector<bytes>{lr_ff});
    EXPECT_FALSE(l.machine.has_kept_lt());
}

TEST(DataLink, AfterARetransmissionTheNextLaAcknowledgesIt) {
    virtual_link l;
    l.link_by_lr(0x00);
    l.network_data(2);
    l.advance(l.machine.retransmission_time());
    l.take_sent();
    l.radio(la(2));
    EXPECT_FALSE(l.machine.has_kept_lt());
    EXPECT_FALSE(l.due(retransmission));
    EXPECT_EQ(l.machine.state(), DL_LINKED);
}

TEST(DataLink, AnLaOneShortResendsTheKeptLt) {
    virtual_link l;
    l.link_by_lr();
    l.network_data(2);
    l.take_sent();
    // N(R) 1 is one below V(S) 2, so the kept LT is resent unchanged and V(S) stays 2.
    l.radio(la(1));
    EXPECT_EQ(l.take_sent(), std::vector<bytes>{lt(1, 1, {0x80, 0x80})});
    EXPECT_EQ(l.machine.vs(), 2);
}

TEST(DataLink, AnLaAcknowledgingNeitherAllNorOneLessBringsTheLinkDown) {
    virtual_link l;
    l.link_by_lr();
    // With V(S) 1 only N(R) 1 (all) or 0 (one less) is acceptable; 5 is neither.
    l.radio(la(5));
    EXPECT_EQ(l.take_up_kinds(), std::vector<std::uint32_t>{NL_LINK_DOWN});
    EXPECT_EQ(l.machine.state(), DL_IDLE);
}

TEST(DataLink, AnLrWhileLinkedBringsTheLinkDown) {
    virtual_link l;
    l.link_by_lr();
    l.radio({0x01, 0x40, 0x01, 0x01});
    EXPECT_EQ(l.take_up_kinds(), std::vector<std::uint32_t>{NL_LINK_DOWN});
    EXPECT_EQ(l.take_sent(), std::vector<bytes>{bytes({0x01, 0x40, 0x01, 0x01})});
    EXPECT_EQ(l.machine.state(), DL_IDLE);
    // Every protocol timer is cancelled on the way down.
    for (auto t : {retransmission, ack_delay, idle, link_failure}) EXPECT_FALSE(l.due(t));
}

TEST(DataLink, WhileLinkedAndIdleAnLaGoesOutEvery8000Ms) {
    virtual_link l;
    l.link_by_lr();
    for (int i = 1; i <= 3; ++i) {
        l.advance(8000);
        l.radio(la(1));  // the radio's own idle LA keeps the link alive
        ASSERT_EQ(l.sent.size(), 1u);
        // Each idle LA leaves at exactly i × 8000 ms, one per idle period.
        EXPECT_EQ(l.sent[0].at, std::uint64_t(i) * 8000);
        EXPECT_EQ(l.take_sent(), std::vector<bytes>{la(1)});
    }
}

TEST(DataLink, SilenceOf30720MsBringsTheLinkDown) {
    virtual_link l;
    l.link_by_lr();
    // The idle LAs at 8000, 16000 and 24000 ms are cleared first; at 30720 ms the link failure
    // timer drops the link.
    l.advance(30719);
    EXPECT_EQ(l.machine.state(), DL_LINKED);
    l.take_sent();
    l.advance(1);
    EXPECT_EQ(l.take_up_kinds(), std::vector<std::uint32_t>{NL_LINK_DOWN});
    EXPECT_EQ(l.take_sent(), std::vector<bytes>{lr_ff});
}

TEST(DataLink, SequenceNumbersWrapFromFFhTo00h) {
    virtual_link l;
    l.link_by_lr();
    // Each round takes an LT with N(S) = V(R), sends one LT and gets it acknowledged, so 300
    // rounds carry both counters past FFh.
    for (int i = 0; i < 300; ++i) {
        const auto ns = l.machine.vr();
        l.radio(lt(ns, 1));
        l.network_data(2);
        l.radio(la(l.machine.vs()));
        ASSERT_EQ(l.machine.state(), DL_LINKED) << i;
    }
    // 1 + 300 = 301, which wraps to 45 in a byte.
    EXPECT_EQ(l.machine.vr(), static_cast<std::uint8_t>(1 + 300));
    EXPECT_EQ(l.machine.vs(), static_cast<std::uint8_t>(1 + 300));
}

// Reset sequence also resets last N(R) (fault 3).
TEST(DataLink, TheFirstRetransmissionAfterARelinkCarriesTheNewLinksNr) {
    virtual_link l;
    l.link_by_lr(0x00);
    for (int i = 0; i < 3; ++i) {  // last N(R) reaches 4 on the first link
        l.network_data(2);
        l.radio(la(l.machine.vs()));
    }
    // The first LR drops the link and is answered; the next two renegotiate and relink the way
    // link_by_lr does.
    l.radio({0x01, 0x00, 0x01, 0x01});  // LR while linked: down
    l.radio({0x01, 0x00, 0x01, 0x01});
    l.radio({0x01, 0x00, 0x01, 0x01});
    ASSERT_EQ(l.machine.state(), DL_LINKED);
    l.network_data(2);
    l.take_sent();
    l.advance(l.machine.retransmission_time());
    // The retransmitted LT must equal the first LT of a fresh link, with nothing left over from
    // the first link.
    EXPECT_EQ(l.take_sent(), std::vector<bytes>{lt(1, 1, {0x80, 0x80})});
}

struct timer_case {
    std::uint32_t baud;
    std::uint8_t n1;
    std::uint32_t retransmission;
    std::uint32_t ack_delay;
};

class DataLinkTimes : public ::testing::TestWithParam<timer_case> {};

// Each row links at one baud rate and N1 and checks both computed times; the virtual link's
// start_timer assertion also fails if either time is started as 0.
TEST_P(DataLinkTimes, FollowTheFormula) {
    const auto c = GetParam();
    virtual_link l(c.baud);
    l.link_by_lr(c.n1);
    EXPECT_EQ(l.machine.retransmission_time(), c.retransmission);
    EXPECT_EQ(l.machine.ack_delay_time(), c.ack_delay);
}

// A computed time that truncates to 0 is 1 ms, never a cancel (fault 4).
INSTANTIATE_TEST_SUITE_P(DataLink, DataLinkTimes, ::testing::Values(
    timer_case{9600, 0xFF, 8785, 8766},
    timer_case{1200, 0xFF, 70280, 70133},
    timer_case{9600, 0x3F, 2231, 2213},
    timer_case{9600, 0x00, 81, 62},
    timer_case{1000000, 0x00, 1, 1}));

TEST(DataLink, ABaudRateOfZeroIsRefused) {
    // The machine needs a dl_actions to refer to; this one ignores every call.
    struct no_actions : dl_actions {
        void send(std::unique_ptr<dl_packet>) override {}
        void up(std::unique_ptr<nl_message>) override {}
        void start_timer(dl_timer_id, std::uint32_t) override {}
        void cancel_timer(dl_timer_id) override {}
    } none;
    EXPECT_THROW(dl_state_machine(0, none), dl_state_machine::bad_baud_rate);
}
