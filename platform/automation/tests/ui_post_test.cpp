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
