/*
 * Waits on events and a descriptor with poll over the events' eventfd descriptors. The deadline is
 * fixed once, and each pass polls for the time that remains. The loop repeats when poll is capped
 * below the deadline or when another thread takes an auto-reset event between poll and try_take.
 * event::wait is a one-event wait_any.
 */
#include "sync/wait.h"

#include "deadline.h"

#include <array>
#include <cerrno>
#include <poll.h>
#include <system_error>
#include <vector>

namespace trv::sync {
namespace {

using detail::wait_clock;

int remaining_ms(std::optional<wait_clock::time_point> deadline) {
    return detail::poll_timeout_ms(deadline, wait_clock::now());
}

std::optional<wait_clock::time_point> deadline_after(std::chrono::milliseconds timeout) {
    return detail::deadline_after(timeout, wait_clock::now());
}

// A signal interrupting poll restarts it. Other errors throw std::system_error.
int poll_or_throw(std::span<pollfd> fds, int timeout_ms) {
    for (;;) {
        int n = ::poll(fds.data(), fds.size(), timeout_ms);
        if (n >= 0) return n;
        if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "poll");
    }
}

}  // namespace

std::optional<std::size_t> wait_any(std::span<const event* const> events,
                                    std::chrono::milliseconds timeout) {
    // The radio control waits here for every frame: no allocation for a few events.
    std::array<pollfd, 16> few;
    std::vector<pollfd> many;
    // Starts on the stack array. More than 16 events switch to a heap vector.
    std::span<pollfd> fds(few.data(), events.size());
    if (events.size() > few.size()) {
        many.resize(events.size());
        fds = many;
    }
    for (std::size_t i = 0; i < events.size(); ++i) fds[i] = {events[i]->native_handle(), POLLIN, 0};
    // The deadline is fixed before the loop, so repeated polls never extend the wait.
    const auto deadline = deadline_after(timeout);
    for (;;) {
        const int ms = remaining_ms(deadline);
        if (poll_or_throw(fds, ms) > 0) {
            for (std::size_t i = 0; i < events.size(); ++i) {
                // Indices are checked in ascending order, so the lowest signalled event wins.
                if (!(fds[i].revents & POLLIN)) continue;
                // A manual-reset event stays set; another waiter may have
                // taken an auto-reset event first.
                if (events[i]->mode() == reset_mode::manual || events[i]->try_take()) return i;
            }
        }
        // A pass with a zero time-out is the last one. That covers a zero time-out, an expired
        // deadline, or a lost race once the deadline has passed.
        if (ms == 0) return std::nullopt;
    }
}

std::optional<std::size_t> wait_any(std::initializer_list<const event*> events,
                                    std::chrono::milliseconds timeout) {
    return wait_any(std::span<const event* const>(events.begin(), events.size()), timeout);
}

bool event::wait(std::chrono::milliseconds timeout) const {
    const event* self = this;
    // A pointer to this event forms a one-element span.
    return wait_any(std::span<const event* const>(&self, 1), timeout).has_value();
}

io_wait wait_io(int fd, short poll_events, const event& stop, std::chrono::milliseconds timeout) {
    // Stop sits at index 0 and is checked first, so it wins when both are ready.
    std::array<pollfd, 2> fds{{{stop.native_handle(), POLLIN, 0}, {fd, poll_events, 0}}};
    const auto deadline = deadline_after(timeout);
    for (;;) {
        const int ms = remaining_ms(deadline);
        if (poll_or_throw(fds, ms) > 0) {
            if ((fds[0].revents & POLLIN) && (stop.mode() == reset_mode::manual || stop.try_take()))
                return io_wait::stopped;
            // Any revents bit counts, including POLLERR and POLLHUP, so the caller's next read or
            // write reports the error.
            if (fds[1].revents != 0) return io_wait::ready;
        }
        if (ms == 0) return io_wait::timed_out;
    }
}

}  // namespace trv::sync
