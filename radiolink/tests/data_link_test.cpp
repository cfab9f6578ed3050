/*
 * Tests data_link against a pseudo-terminal. The link needs an open serial executive. A started
 * link sends its first LR frame unprompted. Stop ends the protocol thread even while it is blocked
 * on a full up queue. The fixture opens and starts comm_exec on the slave side before building and
 * starting the link.
 */
#include "radiolink/data_link.h"
#include "radiolink/frame_codec.h"
#include "serial/pseudo_terminal.h"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;
using namespace trv::radiolink;

TEST(DataLinkThread, NeedsAnOpenSerialExecutive) {
    EXPECT_THROW(data_link{nullptr}, data_link::comm_must_exist);
    comm_exec closed;
    EXPECT_THROW(data_link{&closed}, comm_exec::must_connect);
}

namespace {

struct DataLinkOnPty : ::testing::Test {
    trv::serial::pseudo_terminal pty;
    comm_exec comm;
    std::unique_ptr<data_link> link;
    trv::sync::event stop{trv::sync::reset_mode::manual};

    void SetUp() override {
        comm.open(pty.slave_path(), 9600);
        comm.start();
        link = std::make_unique<data_link>(&comm);
        link->start();
    }
};

}  // namespace

TEST_F(DataLinkOnPty, SendsItsFirstLrAtOnce) {
    std::vector<std::uint8_t> got;
    // Reads until 11 bytes have come, the length checked against the encoded LR frame.
    while (got.size() < 11) {
        std::uint8_t buf[64];
        std::size_t n = 0;
        ASSERT_EQ(pty.read_some(buf, n, stop), trv::serial::io_result::ok);
        got.insert(got.end(), buf, buf + n);
    }
    EXPECT_EQ(got, encode_frame(dl_packet(dl_packet::LR, 0xFF, 0x01, 0x01)));
}

// Stop must end a protocol thread that is blocked putting into a full up queue
// nobody takes from (fault 5).
TEST_F(DataLinkOnPty, StopEndsAThreadBlockedOnAFullUpQueue) {
    // Each message is rejected (link not up) with a record up.
    for (std::uint32_t i = 0; i < data_link::queue_capacity + 2; ++i)
        ASSERT_TRUE(link->down_queue().put(nl_message::make_data(std::vector<std::uint8_t>{0xB0, 0x01}), stop));
    while (link->up_queue().size() < data_link::queue_capacity) std::this_thread::sleep_for(1ms);
    link->stop();
    // Exactly capacity records remain after stop.
    EXPECT_EQ(link->up_queue().size(), data_link::queue_capacity);
}
