/*
 * Runs blocking-style read and write loops over a non-blocking descriptor, returning stopped as
 * soon as the stop event is signalled. Both retry on EAGAIN and EINTR and wait for readiness with
 * sync::wait_io. read_some waits before each read, while write_all waits only when a write could
 * not go ahead.
 */
#include "fd_io.h"

#include "sync/wait.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace trv::serial::detail {

io_result read_some(int fd, std::span<std::uint8_t> buffer, std::size_t& got, const sync::event& stop) {
    got = 0;
    for (;;) {
        if (sync::wait_io(fd, POLLIN, stop) == sync::io_wait::stopped) return io_result::stopped;
        // Waiting first means an idle descriptor is never read in a busy loop; a read of zero
        // bytes is end of file and counts as failure.
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n > 0) {
            got = static_cast<std::size_t>(n);
            return io_result::ok;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        return io_result::failed;  // end of file or a device error
    }
}

io_result write_all(int fd, std::span<const std::uint8_t> bytes, const sync::event& stop) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            // A partial write advances the span and tries again; empty input returns ok without
            // any call.
            bytes = bytes.subspan(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return io_result::failed;
        if (sync::wait_io(fd, POLLOUT, stop) == sync::io_wait::stopped) return io_result::stopped;
    }
    return io_result::ok;
}

}  // namespace trv::serial::detail
