#include "radiolink/comm_exec.h"
#include "radiolink/frame_codec.h"
#include "serial/pseudo_terminal.h"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;
using namespace trv::radiolink;
using bytes = std::vector<std::uint8_t>;

namespace {

struct CommExecTest : ::testing::Test {
    trv::serial::pseudo_terminal pty;
    comm_exec comm;
    trv::sync::event stop{trv::sync::reset_mode::manual};

    void SetUp() override {
        comm.open(pty.slave_path(), 9600);
        comm.start();
    }

    void radio_sends(const bytes& wire) { ASSERT_EQ(pty.write_all(wire, stop), trv::serial::io_result::ok); }

    bytes radio_reads(std::size_t n) {
        bytes got;
        while (got.size() < n) {
            std::uint8_t buf[256];
            std::size_t k = 0;
            if (pty.read_some(buf, k, stop) != trv::serial::io_result::ok) break;
            got.insert(got.end(), buf, buf + k);
        }
        return got;
    }

    // Waits until the reader has queued `n` frames and taken every byte the
    // radio sent. Bytes still inside the pseudo-terminal's own buffer show in
    // neither count, so the queue is waited on first (up to a bound).
    void reader_queued(std::uint32_t n) {
        for (int ms = 0; ms < 5000 && comm.receive_queue().size() < n; ++ms) std::this_thread::sleep_for(1ms);
        while (pty.pending_for_slave() > 0) std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(20ms);
    }
};

bytes lt(std::uint8_t n) { return {0x04, n, 0x01, 0x00, 0xB0, n}; }

}  // namespace

TEST_F(CommExecTest, FramesPassBothWays) {
    dl_packet lr(dl_packet::LR, 0xFF, 0x01, 0x01);
    ASSERT_TRUE(comm.send_queue().put(std::make_unique<dl_packet>(lr), stop));
    EXPECT_EQ(radio_reads(11), encode_frame(lr));

    const dl_packet la(dl_packet::LA, 0x01, 0x01, 0x00);
    radio_sends(encode_frame(la));
    auto got = comm.receive_queue().get(stop);
    ASSERT_TRUE(got);
    EXPECT_EQ(bytes(got->payload().begin(), got->payload().end()), bytes({0x02, 0x01, 0x01, 0x00}));
}

TEST_F(CommExecTest, AFullReceiveQueueDropsTheFrame) {
    bytes wire;
    for (std::uint8_t n = 1; n <= 11; ++n) append_frame(dl_packet{std::span<const std::uint8_t>(lt(n))}, wire);
    radio_sends(wire);
    reader_queued(10);
    EXPECT_EQ(comm.receive_queue().size(), 10u);
    for (std::uint8_t n = 1; n <= 10; ++n) EXPECT_EQ(comm.receive_queue().get(stop)->at(1), n);
    radio_sends(encode_frame(dl_packet{std::span<const std::uint8_t>(lt(12))}));
    EXPECT_EQ(comm.receive_queue().get(stop)->at(1), 12);  // the eleventh is gone
}

TEST_F(CommExecTest, StopWhileAReadIsPendingReturns) {
    comm.stop();
    comm.start();  // and it can run again
    comm.close();
    EXPECT_FALSE(comm.is_open());
    comm.close();  // closing a closed executive does nothing
}

TEST_F(CommExecTest, OpeningAnOpenExecutiveOrAHeldPortFails) {
    EXPECT_THROW(comm.open(pty.slave_path(), 9600), comm_exec::cannot_connect);
    comm_exec other;
    EXPECT_THROW(other.open(pty.slave_path(), 9600), comm_exec::cannot_connect);
    EXPECT_THROW(other.baud_rate(), comm_exec::must_connect);
    EXPECT_THROW(other.start(), comm_exec::must_connect);
    EXPECT_EQ(comm.baud_rate(), 9600u);
}

TEST(CommExec, UnknownPortNamesCannotConnect) {
    comm_exec comm;
    EXPECT_THROW(comm.open("LPT1", 9600), comm_exec::cannot_connect);
}

TEST_F(CommExecTest, AFailingLineIsRetriedAfterAPauseAndStopStillEndsTheReader) {
    pty.hang_up();
    while (comm.failed_reads() == 0) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(100ms);
    // A pause of 50 ms between reads allows a handful, a tight loop thousands.
    EXPECT_LT(comm.failed_reads(), 20u);
    comm.stop();
}

// The control keeps one executive across Disconnect and Connect: nothing of
// one connection may reach the next, which may be another port and radio.
TEST_F(CommExecTest, ANewConnectionStartsWithEmptyQueues) {
    radio_sends(encode_frame(dl_packet{std::span<const std::uint8_t>(lt(1))}));
    while (comm.receive_queue().size() == 0) std::this_thread::sleep_for(1ms);
    comm.stop();
    const dl_packet stale(dl_packet::LT, 0x07, 0x01, 0x00);
    ASSERT_TRUE(comm.send_queue().put(std::make_unique<dl_packet>(stale), stop));
    comm.close();

    trv::serial::pseudo_terminal next_radio;
    comm.open(next_radio.slave_path(), 9600);
    comm.start();
    EXPECT_EQ(comm.receive_queue().size(), 0u);
    const dl_packet lr(dl_packet::LR, 0xFF, 0x01, 0x01);
    ASSERT_TRUE(comm.send_queue().put(std::make_unique<dl_packet>(lr), stop));
    bytes got;
    while (got.size() < 11) {
        std::uint8_t buf[64];
        std::size_t k = 0;
        ASSERT_EQ(next_radio.read_some(buf, k, stop), trv::serial::io_result::ok);
        got.insert(got.end(), buf, buf + k);
    }
    EXPECT_EQ(bytes(got.begin(), got.begin() + 11), encode_frame(lr));
}
