/*
 * Tests event reset rules, wait_any's choice and taking of events, waking across threads,
 * time-outs, and wait_io's order of stop over a ready descriptor.
 */
#include "sync/event.h"
#include "sync/wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <unistd.h>
#include <poll.h>
#include <atomic>

using namespace std::chrono_literals;
using trv::sync::event;
using trv::sync::reset_mode;

TEST(Event, ManualResetStaysSignalledUntilReset) {
    event e(reset_mode::manual);
    EXPECT_FALSE(e.is_set());
    e.set();
    EXPECT_TRUE(e.wait(0ms));
    EXPECT_TRUE(e.wait(0ms));
    e.reset();
    EXPECT_FALSE(e.is_set());
}

TEST(Event, AutoResetIsReleasedByOneWait) {
    event e(reset_mode::automatic);
    e.set();
    // The counter reaches 2, but one read empties it, so only one wait succeeds.
    e.set();  // still one release, as a second set of a signalled event
    EXPECT_TRUE(e.wait(0ms));
    EXPECT_FALSE(e.wait(0ms));
}

TEST(Event, InitiallySet) {
    event e(reset_mode::manual, true);
    EXPECT_TRUE(e.is_set());
}

TEST(WaitAny, ReturnsTheLowestSignalledIndexAndTakesOnlyThatOne) {
    event a(reset_mode::automatic), b(reset_mode::automatic), c(reset_mode::automatic);
    b.set();
    c.set();
    // b and c are both set. Index 1 is returned and only b is taken, so c remains for the next
    // call.
    EXPECT_EQ(trv::sync::wait_any({&a, &b, &c}, 0ms), 1u);
    EXPECT_EQ(trv::sync::wait_any({&a, &b, &c}, 0ms), 2u);
    EXPECT_FALSE(trv::sync::wait_any({&a, &b, &c}, 0ms));
}

TEST(WaitAny, WakesWhenAnotherThreadSignals) {
    event a(reset_mode::manual), b(reset_mode::manual);
    std::thread t([&] { b.set(); });
    EXPECT_EQ(trv::sync::wait_any({&a, &b}), 1u);
    t.join();
}

TEST(WaitAny, TimesOut) {
    event a(reset_mode::manual);
    EXPECT_FALSE(trv::sync::wait_any({&a}, 5ms));
}

// Two threads wait on the same auto-reset event. One set releases exactly one of them.
TEST(WaitAny, OneAutoResetSignalReleasesOneOfTwoWaiters) {
    event e(reset_mode::automatic), quit(reset_mode::manual);
    std::atomic<int> released{0};
    auto waiter = [&] {
        if (trv::sync::wait_any({&e, &quit}) == 0u) ++released;
    };
    std::thread t1(waiter), t2(waiter);
    e.set();
    while (released.load() == 0) std::this_thread::yield();
    // quit is manual-reset, so it frees the waiter that is left, and both joins return.
    quit.set();
    t1.join();
    t2.join();
    EXPECT_EQ(released.load(), 1);
}

TEST(WaitIo, StopWinsOverAReadyDescriptor) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    event stop(reset_mode::manual);
    // The pipe is empty, so a zero wait times out.
    EXPECT_EQ(trv::sync::wait_io(fds[0], POLLIN, stop, 0ms), trv::sync::io_wait::timed_out);
    ASSERT_EQ(::write(fds[1], "x", 1), 1);
    EXPECT_EQ(trv::sync::wait_io(fds[0], POLLIN, stop), trv::sync::io_wait::ready);
    stop.set();
    // Both stop and the unread byte are ready, and stop is reported.
    EXPECT_EQ(trv::sync::wait_io(fds[0], POLLIN, stop), trv::sync::io_wait::stopped);
    ::close(fds[0]);
    ::close(fds[1]);
}
