// The control's serial executive and data link against the simulated radio over
// a real pseudo-terminal. The link negotiates a small N1, so retransmissions
// come within about 80 ms; waits below are upper bounds, not delays.

#include "map27sim/radio_link.h"
#include "link_host.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>

using namespace std::chrono_literals;
using namespace trv::radiolink;
using trv::map27sim::bytes;
using trv::map27sim::direction;
using trv::map27sim::link_answer;
using trv::map27sim::link_config;
using trv::map27sim::radio_link;

namespace {

constexpr auto bound = 5s;

// What the simulator saw and received, for the test thread to wait on.
class radio_log {
public:
    void listen(radio_link& radio) {
        radio.set_frame_observer([this](const trv::map27sim::frame_event& e) {
            std::lock_guard g(m_);
            if (e.dir == direction::from_control && !e.dropped) from_control_.push_back(e.payload);
            cv_.notify_all();
        });
        radio.set_message_handler([this](const bytes& message) {
            std::lock_guard g(m_);
            messages_.push_back(message);
            cv_.notify_all();
        });
    }

    // Waits until `n` messages have arrived; returns them.
    std::vector<bytes> messages(std::size_t n) {
        std::unique_lock g(m_);
        cv_.wait_for(g, bound, [&] { return messages_.size() >= n; });
        return messages_;
    }
    // Waits until the control has sent `n` LT frames; returns them.
    std::vector<bytes> lts_from_control(std::size_t n) {
        std::unique_lock g(m_);
        auto lts = [&] {
            std::vector<bytes> out;
            for (const auto& f : from_control_)
                if (f[0] == 0x04) out.push_back(f);
            return out;
        };
        cv_.wait_for(g, bound, [&] { return lts().size() >= n; });
        return lts();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<bytes> from_control_;
    std::vector<bytes> messages_;
};

// The control's side, with the test standing in for the network layer.
class control : public trv::map27sim::link_host {
public:
    using link_host::link_host;
    std::unique_ptr<nl_message> next(std::chrono::milliseconds timeout = bound) { return link_host::next(timeout); }
    std::unique_ptr<nl_message> expect(std::uint32_t kind) {
        auto m = next_of(kind, bound);
        if (!m) ADD_FAILURE() << "no link message of kind " << kind;
        return m;
    }
    // Sends until the data link accepts: right after an LT, the radio's LA
    // with the next credit may still be on its way (reason 2).
    bool deliver(const bytes& message) {
        const auto give_up = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < give_up) {
            send(message);
            for (auto m = next(); m; m = next()) {
                if (m->kind == NL_ACCEPTED) return true;
                if (m->kind == NL_REJECTED) break;
            }
            std::this_thread::sleep_for(2ms);
        }
        ADD_FAILURE() << "the data link did not accept the message";
        return false;
    }
};

link_config small(std::uint8_t n1 = 0x00, link_answer answer = link_answer::lr) {
    link_config c;
    c.n1 = n1;
    c.answer = answer;
    c.retransmission = 100ms;
    return c;
}

bytes all_byte_values() {
    bytes b(256);
    std::iota(b.begin(), b.end(), 0);
    return b;
}

}  // namespace

// A linked pair: the simulated radio and the control. The log outlives the
// radio, whose thread calls into it.
class OverPty : public ::testing::Test {
protected:
    void link_up(link_config config = small()) {
        radio = std::make_unique<radio_link>(config);
        log.listen(*radio);
        c = std::make_unique<control>(radio->port_path());
        ASSERT_TRUE(c->expect(NL_LINK_UP));
        ASSERT_TRUE(radio->wait_linked(true, bound));
    }

    radio_log log;
    std::unique_ptr<radio_link> radio;
    std::unique_ptr<control> c;
};

class LinkUp : public OverPty, public ::testing::WithParamInterface<link_answer> {};

TEST_P(LinkUp, TheLinkComesUp) {
    link_up(small(0x00, GetParam()));
    EXPECT_EQ(radio->n1(), 0x00);
    EXPECT_EQ(radio->link_ups(), 1);
}

INSTANTIATE_TEST_SUITE_P(OverPty, LinkUp, ::testing::Values(link_answer::lr, link_answer::la),
                         [](const auto& tp) { return tp.param == link_answer::lr ? "LrAnsweredByLr" : "LrAnsweredByLa"; });

TEST_F(OverPty, AllByteValuesPassUnchangedBothWays) {
    link_up(small(0x0F));  // room for 256 bytes in one LT
    ASSERT_TRUE(c->deliver(all_byte_values()));
    EXPECT_EQ(log.messages(1), std::vector<bytes>{all_byte_values()});

    radio->send_message(all_byte_values());
    auto m = c->expect(NL_DATA);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->data, all_byte_values());
}

TEST_F(OverPty, DataPassesBothWaysInTurn) {
    link_up();
    for (std::uint8_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(c->deliver({0xB0, i}));
        ASSERT_EQ(log.messages(i + 1u).back(), bytes({0xB0, i}));
        radio->send_message({0x80, 0x01, 0x04, 0x10, 0x00, i});
        auto m = c->expect(NL_DATA);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->data, bytes({0x80, 0x01, 0x04, 0x10, 0x00, i}));
    }
}

TEST_F(OverPty, ALostLaLeadsToARetransmission) {
    link_up();
    radio->drop_next_sent();
    ASSERT_TRUE(c->deliver({0xB0, 0x01}));
    const auto lts = log.lts_from_control(2);
    ASSERT_EQ(lts.size(), 2u);
    EXPECT_EQ(lts[0], lts[1]);  // the same LT, the same N(S)
    EXPECT_EQ(log.messages(1).size(), 1u);
    // The link stays up: the next message goes through.
    ASSERT_TRUE(c->deliver({0xB0, 0x02}));
    EXPECT_EQ(log.messages(2).back(), bytes({0xB0, 0x02}));
}

TEST_F(OverPty, ALostLtFromTheControlIsSentAgain) {
    link_up();
    radio->drop_next_received();
    ASSERT_TRUE(c->deliver({0xB0, 0x01}));
    EXPECT_EQ(log.messages(1), std::vector<bytes>{bytes({0xB0, 0x01})});
}

TEST_F(OverPty, AFrameWithABadCrcIsDroppedAndTheRadioRepeatsIt) {
    link_up();
    radio->corrupt_next_sent_crc();
    radio->send_message({0x80, 0x01, 0x04, 0x10, 0x00, 0x02});
    auto m = c->expect(NL_DATA);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->data, bytes({0x80, 0x01, 0x04, 0x10, 0x00, 0x02}));
    EXPECT_EQ(c->next(200ms), nullptr);  // delivered once
}

TEST_F(OverPty, AnLrWhileLinkedRelinks) {
    link_up();
    radio->send_lr_now();
    ASSERT_TRUE(c->expect(NL_LINK_DOWN));
    ASSERT_TRUE(c->expect(NL_LINK_UP));
    EXPECT_TRUE(radio->wait_linked(true, bound));
    EXPECT_EQ(radio->link_ups(), 2);
}

TEST_F(OverPty, ADuplicatedLtBringsTheLinkDownAndItComesBack) {
    link_up();
    radio->duplicate_next_lt();
    radio->send_message({0x80, 0x01, 0x04, 0x10, 0x00, 0x02});
    ASSERT_TRUE(c->expect(NL_DATA));
    ASSERT_TRUE(c->expect(NL_LINK_DOWN));
    ASSERT_TRUE(c->expect(NL_LINK_UP));
}

TEST_F(OverPty, ARadioOfferingKOfZeroStillExchangesData) {
    auto config = small();
    config.k = 0;
    link_up(config);
    radio->send_message({0x80, 0x01});
    ASSERT_TRUE(c->expect(NL_DATA));
    ASSERT_TRUE(c->deliver({0xB0, 0x01}));
    EXPECT_EQ(log.messages(1).size(), 1u);
}

TEST_F(OverPty, ASecondOpenOfTheSamePortFails) {
    link_up();
    comm_exec second;
    EXPECT_THROW(second.open(radio->port_path(), 9600), comm_exec::cannot_connect);
}

TEST_F(OverPty, AgainstASilentRadioTheControlRepeatsItsLtUntilAnswered) {
    link_up();
    radio->set_silent(true);
    ASSERT_TRUE(c->deliver({0xB0, 0x01}));
    ASSERT_GE(log.lts_from_control(3).size(), 3u);
    EXPECT_TRUE(log.messages(0).empty());
    radio->set_silent(false);
    EXPECT_EQ(log.messages(1), std::vector<bytes>{bytes({0xB0, 0x01})});
    ASSERT_TRUE(c->deliver({0xB0, 0x02}));
    EXPECT_EQ(log.messages(2).back(), bytes({0xB0, 0x02}));
}

// Nobody reads the port once the control is gone, so the radio's repeated LT
// fills the pseudo-terminal and its writer blocks; the simulator must still
// end when destroyed.
TEST_F(OverPty, TheRadioEndsWhileItsWritesAreBlockedByAFullTerminal) {
    link_config config;
    config.answer = link_answer::la;
    config.retransmission = 1ms;
    config.retry_limit = 1'000'000;
    link_up(config);
    c.reset();

    std::mutex m;
    std::condition_variable cv;
    std::size_t frames = 0;
    radio->set_frame_observer([&](const trv::map27sim::frame_event& e) {
        if (e.dir != direction::to_control) return;
        std::lock_guard g(m);
        ++frames;
        cv.notify_all();
    });
    radio->send_message(bytes(200, 0x55));
    {
        // Blocked: after some frames (the terminal holds about 80), none goes
        // out for a while although one is due every ms.
        std::unique_lock g(m);
        const auto give_up = std::chrono::steady_clock::now() + bound;
        for (std::size_t seen = frames; std::chrono::steady_clock::now() < give_up; seen = frames)
            if (!cv.wait_for(g, 100ms, [&] { return frames != seen; }) && frames > 20) break;
        ASSERT_GT(frames, 20u);
    }

    auto ended = std::make_shared<std::promise<void>>();
    auto done = ended->get_future();
    std::thread([this, ended] {
        radio.reset();
        ended->set_value();
    }).detach();
    ASSERT_EQ(done.wait_for(bound), std::future_status::ready) << "the radio's writer did not stop";
}
