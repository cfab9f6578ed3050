#include "automation/ui_post.h"

namespace trv {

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
    lock.unlock();
    return task;
}

std::size_t manual_loop::run_pending() {
    std::size_t n;
    {
        std::lock_guard lock(mutex_);
        n = tasks_.size();
    }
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
