#pragma once
// The MAP27 data link: the protocol thread and its five timers around
// dl_state_machine. It takes frames from the serial executive's receive queue
// and puts frames into its send queue; it exchanges nl_message records with
// the network layer through the up and down queues.

#include "radiolink/comm_exec.h"
#include "radiolink/dl_state_machine.h"
#include "radiolink/dl_timer.h"
#include "radiolink/it_queue.h"
#include "radiolink/nl_message.h"
#include "sync/event.h"

#include <array>
#include <stdexcept>
#include <thread>

namespace trv::radiolink {

class data_link : private dl_actions {
public:
    struct comm_must_exist : std::invalid_argument {
        comm_must_exist() : std::invalid_argument("the data link needs a serial executive") {}
    };
    struct cannot_start : std::runtime_error {
        cannot_start() : std::runtime_error("cannot start the data-link thread") {}
    };
    // The port reports a baud rate of 0.
    using bad_baud_rate = dl_state_machine::bad_baud_rate;

    static constexpr std::uint32_t queue_capacity = 100;

    // Reads the port's baud rate; passes on comm_exec::must_connect when the
    // port is closed and throws bad_baud_rate when it reports 0.
    explicit data_link(comm_exec* comm);
    ~data_link() override;
    data_link(const data_link&) = delete;
    data_link& operator=(const data_link&) = delete;

    void start();
    // Ends the protocol thread; nothing is sent and no link down is reported.
    void stop();

    // Get side and not_empty: the network layer's receive thread.
    it_queue<nl_message>& up_queue() noexcept { return up_; }
    // Put side: the network layer and the host's thread.
    it_queue<nl_message>& down_queue() noexcept { return down_; }

private:
    void run();
    void send(std::unique_ptr<dl_packet> frame) override;
    void up(std::unique_ptr<nl_message> message) override;
    void start_timer(dl_timer_id timer, std::uint32_t ms) override;
    void cancel_timer(dl_timer_id timer) override;

    comm_exec& comm_;
    dl_state_machine machine_;
    sync::event stop_{sync::reset_mode::manual};
    std::array<dl_timer, dl_timer_count> timers_;
    it_queue<nl_message> up_{queue_capacity};
    it_queue<nl_message> down_{queue_capacity};
    std::thread thread_;
};

}  // namespace trv::radiolink
