#pragma once
// An event a thread can wait on, alone or together with other events and file
// descriptors (see sync/wait.h). Manual-reset events stay signalled until reset;
// auto-reset events are released by the one wait that takes them.

#include <chrono>

namespace trv::sync {

enum class reset_mode { manual, automatic };

// Waits without a limit.
inline constexpr std::chrono::milliseconds forever{-1};

class event {
public:
    explicit event(reset_mode mode, bool initially_set = false);
    ~event();
    event(const event&) = delete;
    event& operator=(const event&) = delete;

    void set() const;
    void reset() const;

    // True when the event was signalled within the time-out; an auto-reset
    // event is taken (reset) by a successful wait. A 0 ms wait is a test.
    bool wait(std::chrono::milliseconds timeout = forever) const;
    bool is_set() const { return wait(std::chrono::milliseconds{0}); }

    reset_mode mode() const noexcept { return mode_; }
    // The descriptor that becomes readable while the event is signalled.
    int native_handle() const noexcept { return fd_; }

    // Takes a signalled auto-reset event without waiting; for a manual-reset
    // event, true while it is signalled.
    bool try_take() const;

private:
    int fd_;
    reset_mode mode_;
};

}  // namespace trv::sync
