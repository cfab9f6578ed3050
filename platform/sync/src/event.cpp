/*
 * Implements events on Linux eventfd counters. set adds 1 and reset reads, which empties the
 * counter. Because the descriptor is non-blocking, reading an empty counter returns at once
 * instead of waiting. An auto-reset event is taken by one read of the whole counter, while a
 * manual-reset event is only polled, which leaves it signalled.
 */
#include "sync/event.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>

namespace trv::sync {

event::event(reset_mode mode, bool initially_set)
    : fd_(::eventfd(initially_set ? 1 : 0, EFD_NONBLOCK | EFD_CLOEXEC)), mode_(mode) {
    // A failed eventfd throws, so an event never holds an invalid descriptor.
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

event::~event() { ::close(fd_); }

void event::set() const {
    std::uint64_t one = 1;
    // Only a counter at its maximum refuses a write, and it is signalled then.
    [[maybe_unused]] auto n = ::write(fd_, &one, sizeof one);
}

void event::reset() const {
    std::uint64_t value;
    // On an already-reset event the read fails at once, and the event stays reset.
    [[maybe_unused]] auto n = ::read(fd_, &value, sizeof value);
}

bool event::try_take() const {
    if (mode_ == reset_mode::manual) {
        pollfd p{fd_, POLLIN, 0};
        // Polling does not consume, so a manual event stays signalled.
        return ::poll(&p, 1, 0) > 0;
    }
    std::uint64_t value;
    // One read takes the whole count, so two sets still release one taker.
    return ::read(fd_, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

}  // namespace trv::sync
