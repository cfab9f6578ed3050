#pragma once
// The lock of the radio control's shared objects. Entered and left on the same
// thread; also a BasicLockable, so std::lock_guard works with it.

#include <mutex>

namespace trv::radiolink {

class critical_section {
public:
    void enter() { mutex_.lock(); }
    void leave() { mutex_.unlock(); }
    void lock() { enter(); }
    void unlock() { leave(); }

private:
    std::mutex mutex_;
};

}  // namespace trv::radiolink
