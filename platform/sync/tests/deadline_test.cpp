/*
 * Checks deadline_after and poll_timeout_ms against a fixed instant, so no test waits. It also
 * checks that the longest time-out neither overflows nor misses an event that is already
 * signalled.
 */
#include "deadline.h"

#include "sync/wait.h"

#include <gtest/gtest.h>

#include <climits>

using namespace std::chrono_literals;
using trv::sync::detail::deadline_after;
using trv::sync::detail::poll_timeout_ms;
using trv::sync::detail::wait_clock;

namespace {

// One fixed instant makes every row deterministic.
const wait_clock::time_point now = wait_clock::now();

TEST(Deadline, APollWaitsAtMostWhatPollTakesAndAgainUntilTheDeadline) {
    struct row {
        std::optional<wait_clock::time_point> deadline;
        int poll_ms;
    };
    for (const auto& r : {
             row{std::nullopt, -1},
             row{now + 25 * 24h, INT_MAX},  // past 24.8 days: still a limit
             row{now + 2147483647ms, INT_MAX},
             row{now + 1500us, 2},  // rounded up, never early
             row{now, 0},
             row{now - 1s, 0},
             row{wait_clock::time_point::max(), INT_MAX},
         }) {
        EXPECT_EQ(poll_timeout_ms(r.deadline, now), r.poll_ms);
    }
}

TEST(Deadline, ATimeOutBeyondTheClockEndsAtItsLastInstant) {
    EXPECT_EQ(deadline_after(-1ms, now), std::nullopt);
    EXPECT_EQ(deadline_after(0ms, now), now);
    EXPECT_EQ(deadline_after(30 * 24h, now), now + 30 * 24h);
    // milliseconds::max() would overflow now + timeout, so it is held at the clock's last instant.
    EXPECT_EQ(deadline_after(std::chrono::milliseconds::max(), now), wait_clock::time_point::max());
}

TEST(Deadline, AWaitWithTheLongestTimeOutStillSeesItsEvent) {
    trv::sync::event e(trv::sync::reset_mode::manual, true);
    // A manual event set at construction returns index 0 at once.
    EXPECT_EQ(trv::sync::wait_any({&e}, std::chrono::milliseconds::max()), 0u);
}

}  // namespace
