#include "automation/ui_post.h"

#include <gtest/gtest.h>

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
    trv::post_function post = trv::sliced_poster(host.poster(), kSlice, [this] { return now; });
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
