/*
 * Runs UI tasks posted from any thread in two ways. `sliced_poster` wraps a host's post function
 * so that queued tasks run in turns, in posting order, until a time slice is spent, with at most
 * one turn waiting on the host at a time. `manual_loop` is a queue that its caller drains: what is
 * pending now, one task with a timeout, or tasks until a condition holds.
 */
#include "automation/ui_post.h"

#include <memory>
#include <optional>
#include <utility>

namespace trv {

namespace {

class sliced_tasks : public std::enable_shared_from_this<sliced_tasks> {
public:
    sliced_tasks(post_function host, std::chrono::microseconds slice, time_source now)
        : host_(std::move(host)), slice_(slice), now_(now ? std::move(now) : std::chrono::steady_clock::now) {}

    void post(ui_task task) {
        bool ask;
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
            // Only the post that finds no turn waiting asks for one, so seven posts in a row queue
            // a single turn on the host.
            ask = !std::exchange(turn_asked_, true);
        }
        if (ask) ask_turn();
    }

private:
    void ask_turn() {
        // The turn holds a shared pointer, so the queue stays alive while a turn is pending even
        // after the returned poster is gone.
        host_([self = shared_from_this()] { self->run_turn(); });
    }

    void run_turn() {
        {
            std::lock_guard lock(mutex_);
            turn_asked_ = false;
        }
        // A turn left over after an earlier one ran its work finds none and
        // reads no clock: whoever gave the clock may be gone by then.
        std::optional<std::chrono::steady_clock::time_point> start;
        while (auto task = next_task()) {
            if (!start) start = now_();
            (*task)();
            // The slice is checked only after each task, so a task longer than the slice still
            // runs whole. With a 30 ms slice and 10 ms tasks, a turn stops after the third task.
            if (now_() - *start >= slice_) return;
        }
    }

    // The oldest task, asking for the next turn while more wait.
    std::optional<ui_task> next_task() {
        ui_task task;
        bool ask;
        {
            std::lock_guard lock(mutex_);
            if (tasks_.empty()) return std::nullopt;
            task = std::move(tasks_.front());
            tasks_.pop_front();
            // Asking before the task runs lets a task that runs the host's loop itself, such as a
            // modal prompt, still see the waiting tasks run in order.
            ask = !tasks_.empty() && !std::exchange(turn_asked_, true);
        }
        if (ask) ask_turn();
        return task;
    }

    const post_function host_;
    const std::chrono::microseconds slice_;
    const time_source now_;
    std::mutex mutex_;
    std::deque<ui_task> tasks_;
    bool turn_asked_ = false;  // a turn is posted to the host and has not begun
};

}  // namespace

post_function sliced_poster(post_function host, std::chrono::microseconds slice, time_source now) {
    auto tasks = std::make_shared<sliced_tasks>(std::move(host), slice, std::move(now));
    return [tasks](ui_task task) { tasks->post(std::move(task)); };
}

void manual_loop::post(ui_task task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    posted_.notify_all();
}

post_function manual_loop::poster() {
    return [this](ui_task task) { post(std::move(task)); };
}

ui_task manual_loop::take(std::unique_lock<std::mutex>& lock) {
    ui_task task = std::move(tasks_.front());
    tasks_.pop_front();
    // The lock is released before the task runs, so the task may post to this loop without
    // deadlocking.
    lock.unlock();
    return task;
}

std::size_t manual_loop::run_pending() {
    std::size_t n;
    {
        std::lock_guard lock(mutex_);
        n = tasks_.size();
    }
    // Only the tasks counted at the start run; tasks they post wait for the next call.
    for (std::size_t i = 0; i < n; ++i) {
        std::unique_lock lock(mutex_);
        take(lock)();
    }
    return n;
}

bool manual_loop::run_one(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!posted_.wait_for(lock, timeout, [this] { return !tasks_.empty(); })) return false;
    take(lock)();
    return true;
}

bool manual_loop::run_until(const std::function<bool()>& done, std::chrono::milliseconds idle_limit) {
    while (!done())
        if (!run_one(idle_limit)) return done();
    return true;
}

std::size_t manual_loop::queued() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

}  // namespace trv
