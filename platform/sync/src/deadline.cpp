/*
 * Turns a wait's time-out into an absolute deadline on the steady clock, and turns that deadline
 * into the millisecond argument of one poll. The waits compute the deadline once and ask for the
 * remaining milliseconds before each poll.
 */
#include "deadline.h"

#include <algorithm>
#include <climits>

namespace trv::sync::detail {

std::optional<wait_clock::time_point> deadline_after(std::chrono::milliseconds timeout, wait_clock::time_point now) {
    if (timeout < std::chrono::milliseconds{0}) return std::nullopt;
    const auto last = wait_clock::time_point::max();
    // Comparing against the room left before the clock's end avoids overflow in now + timeout.
    if (timeout >= std::chrono::duration_cast<std::chrono::milliseconds>(last - now)) return last;
    return now + timeout;
}

int poll_timeout_ms(std::optional<wait_clock::time_point> deadline, wait_clock::time_point now) {
    if (!deadline) return -1;
    if (*deadline <= now) return 0;
    // Rounding up means poll never wakes early. For example, 1500 µs left gives 2.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now).count();
    // A longer remainder is capped, and the caller's loop polls again.
    return static_cast<int>(std::min<decltype(left)>(left, INT_MAX));
}

}  // namespace trv::sync::detail
