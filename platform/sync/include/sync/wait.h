#pragma once
// Waits on several events at once, optionally with one file descriptor.

#include "sync/event.h"

#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>

namespace trv::sync {

// Waits for the first signalled of `events` and returns its index (the lowest
// when several are signalled); nothing on time-out. A returned auto-reset
// event has been taken.
std::optional<std::size_t> wait_any(std::span<const event* const> events,
                                    std::chrono::milliseconds timeout = forever);
std::optional<std::size_t> wait_any(std::initializer_list<const event*> events,
                                    std::chrono::milliseconds timeout = forever);

enum class io_wait { ready, stopped, timed_out };

// Waits until `fd` is ready for `poll_events` (POLLIN / POLLOUT; an error or
// hang-up counts as ready, so the following read or write reports it) or
// `stop` is signalled. Stop wins when both are.
io_wait wait_io(int fd, short poll_events, const event& stop,
                std::chrono::milliseconds timeout = forever);

}  // namespace trv::sync
