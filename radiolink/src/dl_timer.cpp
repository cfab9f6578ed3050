/*
 * Gives each timer its own thread, which sets expired_ once the deadline passes. start and cancel
 * change the deadline under lock_ and wake the thread only when the new deadline is earlier than
 * the one it waits for. Any change clears an expiry that was already raised, so a restarted timer
 * never shows its old expiry.
 */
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
    // A time of 0 or the all-ones value cancels the timer instead.
    if (ms == 0 || ms == 0xFFFFFFFFu) {
        cancel();
        return;
    }
    change(clock::now() + std::chrono::milliseconds{ms});
}

void dl_timer::cancel() { change(std::nullopt); }

void dl_timer::change(std::optional<clock::time_point> deadline) {
    bool wake = false;
    {
        std::lock_guard guard(lock_);
        deadline_ = deadline;
        if (signalled_) {
            expired_.reset();
            signalled_ = false;
        }
        // A later deadline or none: the thread finds it when its wait ends.
        wake = deadline && (!wakes_at_ || *deadline < *wakes_at_);
        if (wake) wakes_at_ = deadline;
    }
    if (wake) changed_.set();
}

void dl_timer::run() {
    for (;;) {
        auto timeout = sync::forever;
        {
            std::lock_guard guard(lock_);
            const auto now = clock::now();
            if (deadline_ && *deadline_ <= now) {
                expired_.set();
                signalled_ = true;
                deadline_.reset();
            }
            wakes_at_ = deadline_;
            // Rounding up keeps the wait from ending just before the deadline and looping with
            // nothing due.
            if (deadline_) timeout = std::chrono::ceil<std::chrono::milliseconds>(*deadline_ - now);
        }
        // Index 0 is quit. changed_ or a timeout only leads to recomputing the deadline.
        if (sync::wait_any({&quit_, &changed_}, timeout) == 0u) return;
    }
}

}  // namespace trv::radiolink
