#pragma once
// A one-shot timer with a thread of its own, whose expiry is an event that the
// data link waits on together with its other signals. Starting a running timer
// restarts it; an expiry of a run that was restarted or cancelled is never
// signalled. The data link restarts its timers on nearly every frame, almost
// always to a later deadline: the thread then sleeps on toward the deadline it
// had and looks again, so only a start that moves the deadline earlier wakes it.

#include "radiolink/critical_section.h"
#include "sync/event.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>

namespace trv::radiolink {

class dl_timer {
public:
    dl_timer();
    ~dl_timer();
    dl_timer(const dl_timer&) = delete;
    dl_timer& operator=(const dl_timer&) = delete;

    // (Re)starts timing `ms`; 0 and FFFFFFFFh cancel instead.
    void start(std::uint32_t ms);
    void cancel();

    // Signalled once the timer ran out; stays so until started, cancelled or
    // reset by the waiter that handles it.
    const sync::event& expired() const noexcept { return expired_; }

private:
    void run();

    void change(std::optional<std::chrono::steady_clock::time_point> deadline);

    critical_section lock_;
    std::optional<std::chrono::steady_clock::time_point> deadline_;  // none: idle
    // Where the thread's current wait ends (none: without limit).
    std::optional<std::chrono::steady_clock::time_point> wakes_at_;
    bool signalled_ = false;  // expired_ was set by this timer and not yet cleared by it
    sync::event changed_{sync::reset_mode::automatic};
    sync::event quit_{sync::reset_mode::manual};
    sync::event expired_{sync::reset_mode::manual};
    std::thread thread_;
};

}  // namespace trv::radiolink
