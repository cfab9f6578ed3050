#pragma once
// Deadlines of the waits, apart from the clock so they are tested without
// waiting. poll takes at most INT_MAX ms (about 24.8 days) and reads a
// negative time-out as no limit, so a longer wait polls again.

#include <chrono>
#include <optional>

namespace trv::sync::detail {

using wait_clock = std::chrono::steady_clock;

// Nothing for a negative time-out (no limit); a time-out past what the clock
// can hold ends at its last instant.
std::optional<wait_clock::time_point> deadline_after(std::chrono::milliseconds timeout, wait_clock::time_point now);

// The time-out for one poll: -1 without a deadline, else the milliseconds
// left, rounded up, from 0 to INT_MAX.
int poll_timeout_ms(std::optional<wait_clock::time_point> deadline, wait_clock::time_point now);

}  // namespace trv::sync::detail
