/*
 * Checks dl_timer on the real clock: start(ms) arms a one-shot that sets the expired() event, a
 * restart replaces the running duration, 0 and FFFFFFFFh cancel instead of arming, cancel() clears
 * a set event, and destruction ends the timer whether it is running or idle.
 */
#include "radiolink/dl_timer.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;
using trv::radiolink::dl_timer;

// Real-time bounds here are generous: a test fails only when a timer fires far
// too early or not at all.

TEST(DlTimer, ExpiresAndStaysExpiredUntilReset) {
    dl_timer t;
    t.start(5);
    EXPECT_TRUE(t.expired().wait(10s));
    EXPECT_TRUE(t.expired().is_set());
    t.expired().reset();
    // After reset nothing sets the event again, so the one-shot has not re-armed.
    EXPECT_FALSE(t.expired().wait(30ms));
}

TEST(DlTimer, RestartTakesTheNewDuration) {
    dl_timer t;
    t.start(20);
    t.start(60000);
    EXPECT_FALSE(t.expired().wait(100ms));
    t.start(5);
    EXPECT_TRUE(t.expired().wait(10s));
}

TEST(DlTimer, ZeroAndAllOnesCancel) {
    for (std::uint32_t off : {0u, 0xFFFFFFFFu}) {
        dl_timer t;
        t.start(20);
        t.start(off);
        EXPECT_FALSE(t.expired().wait(100ms)) << off;
    }
}

TEST(DlTimer, CancelClearsAnExpiryAndLeavesAnIdleTimerUnsignalled) {
    dl_timer t;
    t.cancel();
    EXPECT_FALSE(t.expired().is_set());
    t.start(1);
    ASSERT_TRUE(t.expired().wait(10s));
    t.cancel();
    EXPECT_FALSE(t.expired().is_set());
}

TEST(DlTimer, DestructionEndsARunningOrIdleTimer) {
    { dl_timer idle; }
    {
        dl_timer running;
        running.start(60000);
    }
    SUCCEED();
}
