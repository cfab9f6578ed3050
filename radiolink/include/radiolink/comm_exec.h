#pragma once
// The byte layer of the radio control: opens the serial port and runs the
// serial reader (bytes to frames with a good CRC, into the receive queue) and
// the serial writer (frames from the send queue onto the port).

#include "radiolink/dl_packet.h"
#include "radiolink/it_queue.h"
#include "sync/event.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace trv::serial {
class port;
}

namespace trv::radiolink {

class comm_exec {
public:
    struct cannot_connect : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    struct must_connect : std::runtime_error {
        must_connect() : std::runtime_error("the serial port is not open") {}
    };
    struct cannot_start : std::runtime_error {
        cannot_start() : std::runtime_error("cannot start the serial threads") {}
    };

    static constexpr std::uint32_t receive_capacity = 10;
    static constexpr std::uint32_t send_capacity = 100;
    // How long the reader waits on stop after a failed read before retrying.
    static constexpr std::chrono::milliseconds failed_read_pause{50};

    comm_exec();
    ~comm_exec();
    comm_exec(const comm_exec&) = delete;
    comm_exec& operator=(const comm_exec&) = delete;

    // Opens the port by name (see serial/port_name.h); cannot_connect when it
    // cannot be opened or this executive is already open.
    void open(const std::string& port_name, std::uint32_t baud);
    bool is_open() const noexcept { return port_ != nullptr; }
    // The rate the port reports now; must_connect when closed.
    std::uint32_t baud_rate() const;
    // Starts the reader and the writer; must_connect when closed.
    void start();
    // Ends both threads; returns once they have ended.
    void stop();
    // Stops, closes and drops what is left in both queues; closing a closed
    // executive does nothing.
    void close();

    // Reads that failed since the executive was created (a diagnostic).
    std::uint64_t failed_reads() const noexcept { return failed_reads_.load(); }

    // Get side: the data-link protocol thread.
    it_queue<dl_packet>& receive_queue() noexcept { return receive_; }
    // Put side: the data-link protocol thread.
    it_queue<dl_packet>& send_queue() noexcept { return send_; }

private:
    void read_loop();
    void write_loop();

    std::unique_ptr<serial::port> port_;
    std::atomic<std::uint64_t> failed_reads_{0};
    sync::event stop_{sync::reset_mode::manual};
    std::thread reader_;
    std::thread writer_;
    it_queue<dl_packet> receive_{receive_capacity};
    it_queue<dl_packet> send_{send_capacity};
};

}  // namespace trv::radiolink
