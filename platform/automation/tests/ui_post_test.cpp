#include "automation/ui_post.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

TEST(ManualLoop, RunsTasksInPostingOrderOnTheRunningThread) {
    trv::manual_loop loop;
    std::vector<int> seen;
    const auto runner = std::this_thread::get_id();
    std::thread producer([&, post = loop.poster()] {
        for (int i = 0; i < 50; ++i)
            post([&seen, i, runner] {
                EXPECT_EQ(std::this_thread::get_id(), runner);
                seen.push_back(i);
            });
    });
    producer.join();
    EXPECT_EQ(loop.run_pending(), 50u);
    ASSERT_EQ(seen.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], i);
}

TEST(ManualLoop, RunPendingLeavesTasksPostedByTasksForLater) {
    trv::manual_loop loop;
    int runs = 0;
    loop.post([&] {
        ++runs;
        loop.post([&] { ++runs; });
    });
    EXPECT_EQ(loop.run_pending(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(loop.queued(), 1u);
    EXPECT_EQ(loop.run_pending(), 1u);
    EXPECT_EQ(runs, 2);
}

TEST(ManualLoop, RunOneWakesForATaskFromAnotherThread) {
    trv::manual_loop loop;
    bool ran = false;
    std::thread producer([&] { loop.post([&] { ran = true; }); });
    EXPECT_TRUE(loop.run_until([&] { return ran; }, 10s));
    producer.join();
    EXPECT_FALSE(loop.run_one(0ms));
}

// The host's loop as the sliced poster sees it: turns queued on a manual
// loop, and a clock that the tasks move on.
class SlicedPoster : public testing::Test {
protected:
    static constexpr auto kSlice = 30ms;
    trv::manual_loop host;
    std::chrono::steady_clock::time_point now{};
    int clockReads = 0;
    trv::post_function post = trv::sliced_poster(host.poster(), kSlice, [this] {
        ++clockReads;
        return now;
    });
    std::vector<int> ran;

    // A task that takes `cost` of the clock.
    trv::ui_task Task(int n, std::chrono::milliseconds cost = 10ms) {
        return [this, n, cost] {
            ran.push_back(n);
            now += cost;
        };
    }
};

TEST_F(SlicedPoster, EachTurnRunsTasksInPostingOrderUntilItsSliceIsSpent) {
    for (int i = 0; i < 7; ++i) post(Task(i));
    EXPECT_EQ(host.queued(), 1u) << "one turn is asked for, however many tasks wait";
    const std::vector<std::vector<int>> turns = {{0, 1, 2}, {3, 4, 5}, {6}};
    for (const auto& turn : turns) {
        ran.clear();
        ASSERT_TRUE(host.run_one(0ms));
        EXPECT_EQ(ran, turn);
    }
    EXPECT_EQ(host.run_pending(), 0u) << "no turn is left once the queue is empty";
}

// The first turn asks for the next while a task waits, then runs that task
// itself: the turn left over has no work and must not touch the clock,
// whose owner may be gone by the time it runs.
TEST_F(SlicedPoster, ATurnLeftOverWithNoWorkDoesNone) {
    post(Task(1));
    post(Task(2));
    ASSERT_TRUE(host.run_one(0ms));
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    ASSERT_EQ(host.queued(), 1u) << "the turn asked for while 2 waited";
    const int reads = clockReads;
    ASSERT_TRUE(host.run_one(0ms));
    EXPECT_EQ(clockReads, reads);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(SlicedPoster, ATaskLongerThanTheSliceStillRunsAndTheRestWait) {
    post(Task(1, 500ms));
    post(Task(2));
    ASSERT_TRUE(host.run_one(0ms));
    EXPECT_EQ(ran, std::vector<int>{1});
    ASSERT_TRUE(host.run_one(0ms));
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(SlicedPoster, TasksPostedDuringATurnRunAfterThoseBeforeThem) {
    post([this] {
        ran.push_back(1);
        post(Task(3));
    });
    post(Task(2));
    host.run_until([this] { return ran.size() == 3; }, 0ms);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

// A modal prompt runs the host's loop inside a task: the tasks behind it
// still run, in their order, while it is shown.
TEST_F(SlicedPoster, ATaskThatRunsALoopOfItsOwnLeavesTheRestToThatLoop) {
    post([this] {
        ran.push_back(1);
        while (host.run_one(0ms)) {}
        ran.push_back(-1);  // the prompt is closed
    });
    for (int i = 2; i <= 5; ++i) post(Task(i));
    host.run_until([] { return false; }, 0ms);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5, -1}));
}

TEST_F(SlicedPoster, TasksFromAnotherThreadKeepTheirOrder) {
    std::thread producer([this] {
        for (int i = 0; i < 200; ++i) post(Task(i, 1ms));
    });
    producer.join();
    host.run_until([this] { return ran.size() == 200; }, 0ms);
    ASSERT_EQ(ran.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
}

// The radio's threads post while the window's thread runs turns: the first
// turn holds on until half of the thread's tasks are queued behind it.
TEST_F(SlicedPoster, AThreadPostingWhileTurnsRunKeepsItsOrder) {
    constexpr int kTasks = 2000;
    constexpr auto kRuns = static_cast<std::size_t>(kTasks + 1);
    std::atomic<int> posted{0};
    post([&] {
        ran.push_back(-1);
        while (posted.load() < kTasks / 2) std::this_thread::yield();
    });
    std::thread producer([&] {
        for (int i = 0; i < kTasks; ++i) {
            post(Task(i, 1ms));
            ++posted;
        }
    });
    host.run_until([&] { return ran.size() == kRuns; }, 10s);
    producer.join();
    ASSERT_EQ(ran.size(), kRuns);
    EXPECT_EQ(ran.front(), -1);
    for (int i = 0; i < kTasks; ++i) ASSERT_EQ(ran[static_cast<std::size_t>(i + 1)], i) << "at " << i;
}
