#pragma once
// Handing work to the host's UI thread. A component that runs threads of its
// own is given a post function and never calls its host from those threads;
// the console posts onto its event loop, tools and tests use manual_loop.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace trv {

using ui_task = std::function<void()>;
// Queues a task to run later on the host's thread, in posting order; never blocks.
using post_function = std::function<void(ui_task)>;
using time_source = std::function<std::chrono::steady_clock::time_point()>;

// A post function that keeps its tasks in a queue of its own and hands
// `host` one turn at a time: each turn runs queued tasks in posting order
// until `slice` has passed (at least one task), so the host's loop sees its
// input and paints between turns however long the backlog grows. While
// tasks wait, the next turn is already asked for, so a task that runs a loop
// of its own (a modal prompt) leaves the rest to turns run inside that loop.
post_function sliced_poster(post_function host, std::chrono::microseconds slice, time_source now = {});

// A task queue run by hand on the thread that owns it.
class manual_loop {
public:
    manual_loop() = default;
    manual_loop(const manual_loop&) = delete;
    manual_loop& operator=(const manual_loop&) = delete;

    // Safe from any thread. The loop must outlive whoever holds the function.
    void post(ui_task task);
    post_function poster();

    // Runs the tasks queued so far (not those they post); returns how many.
    std::size_t run_pending();
    // Waits up to `timeout` for one task and runs it; false when none came.
    bool run_one(std::chrono::milliseconds timeout);
    // Runs tasks until `done` holds or no task comes for `idle_limit`; returns done().
    bool run_until(const std::function<bool()>& done, std::chrono::milliseconds idle_limit);

    std::size_t queued() const;

private:
    ui_task take(std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<ui_task> tasks_;
};

}  // namespace trv
