#pragma once
// One open serial port: raw mode, 8 data bits, no parity, one stop bit, no
// software flow control, RTS cleared where the device allows it. The open is
// exclusive (TIOCEXCL, and flock, which also holds against root). Reads and
// writes end early when the caller's stop event is signalled.

#include "sync/event.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace trv::serial {

class open_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class io_result { ok, stopped, failed };

class port {
public:
    // Opens the device at `path` (a character device that is a terminal) and
    // applies the line settings with TCSAFLUSH; throws open_error.
    port(const std::string& path, std::uint32_t baud);
    ~port();
    port(const port&) = delete;
    port& operator=(const port&) = delete;

    // The baud rate the device reports now; 0 when it is not a known rate.
    std::uint32_t baud_rate() const;

    // Reads what is available (at least one byte) into `buffer`.
    io_result read_some(std::span<std::uint8_t> buffer, std::size_t& got, const sync::event& stop);
    // Writes all of `bytes`.
    io_result write_all(std::span<const std::uint8_t> bytes, const sync::event& stop);

    int native_handle() const noexcept { return fd_; }

private:
    int fd_;
};

// The termios speed constant of a baud rate, and back; 0 when unknown.
unsigned int speed_of(std::uint32_t baud);
std::uint32_t baud_of(unsigned int speed);

}  // namespace trv::serial
