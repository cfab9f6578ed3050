#include "radiolink/dl_timer.h"

#include "sync/wait.h"

#include <mutex>

namespace trv::radiolink {

using clock = std::chrono::steady_clock;

dl_timer::dl_timer() : thread_([this] { run(); }) {}

dl_timer::~dl_timer() {
    quit_.set();
    thread_.join();
}

void dl_timer::start(std::uint32_t ms) {
    if (ms == 0 || ms == 0xFFFFFFFFu) {
        cancel();
        return;
    }
    change(clock::now() + std::chrono::milliseconds{ms});
}

void dl_timer::cancel() { change(std::nullopt); }

void dl_timer::change(std::optional<clock::time_point> deadline) {
    {
        std::lock_guard guard(lock_);
        deadline_ = deadline;
        ++generation_;
        expired_.reset();
    }
    changed_.set();
}

void dl_timer::run() {
    for (;;) {
        std::optional<clock::time_point> deadline;
        std::uint64_t run;
        {
            std::lock_guard guard(lock_);
            deadline = deadline_;
            run = generation_;
        }
        auto timeout = sync::forever;
        if (deadline) {
            timeout = std::chrono::ceil<std::chrono::milliseconds>(*deadline - clock::now());
            if (timeout.count() < 0) timeout = std::chrono::milliseconds{0};
        }
        const auto woke = sync::wait_any({&quit_, &changed_}, timeout);
        if (woke == 0u) return;
        if (woke) continue;  // started again or cancelled: take the new state
        std::lock_guard guard(lock_);
        if (run == generation_) {
            expired_.set();
            deadline_.reset();
        }
    }
}

}  // namespace trv::radiolink
