#pragma once
// The control's serial executive and data link on a port, with the caller
// standing in for the network layer: it pulls the link messages and a credit
// goes back for every data message, as the network layer does. For the link
// demo, the benchmarks and the tests over a pseudo-terminal.

#include "radiolink/comm_exec.h"
#include "radiolink/data_link.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace trv::map27sim {

class link_host {
public:
    explicit link_host(const std::string& port, std::uint32_t baud = 9600);
    ~link_host();
    link_host(const link_host&) = delete;
    link_host& operator=(const link_host&) = delete;

    // The next link message, or null when none came within the time-out.
    std::unique_ptr<radiolink::nl_message> next(std::chrono::milliseconds timeout);
    // The next message of `kind`, skipping others; null when none came in time.
    std::unique_ptr<radiolink::nl_message> next_of(std::uint32_t kind, std::chrono::milliseconds timeout);
    // Hands one message to the data link.
    void send(const std::vector<std::uint8_t>& message);

private:
    void put(std::unique_ptr<radiolink::nl_message> m);

    radiolink::comm_exec comm_;
    std::unique_ptr<radiolink::data_link> link_;
    sync::event never_{sync::reset_mode::manual};
};

}  // namespace trv::map27sim
