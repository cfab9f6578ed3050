#pragma once
// The master side of a pseudo-terminal, for a simulated device and for tests.
// The slave is left in the kernel's default mode (canonical, echoing); whoever
// opens the slave as a port sets its line. A slave descriptor is held open so
// that the master keeps working while the port is closed and reopened.

#include "serial/port.h"
#include "sync/event.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace trv::serial {

class pseudo_terminal {
public:
    pseudo_terminal();  // throws std::system_error
    ~pseudo_terminal();
    pseudo_terminal(const pseudo_terminal&) = delete;
    pseudo_terminal& operator=(const pseudo_terminal&) = delete;

    const std::string& slave_path() const noexcept { return slave_path_; }
    int master() const noexcept { return master_; }

    io_result read_some(std::span<std::uint8_t> buffer, std::size_t& got, const sync::event& stop);
    io_result write_all(std::span<const std::uint8_t> bytes, const sync::event& stop);

    // Closes the master, as an unplugged adapter: the port's reads fail.
    void hang_up();

    // Bytes written to the master that the slave's reader has not taken yet.
    std::size_t pending_for_slave() const;

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slave_path_;
};

}  // namespace trv::serial
