#pragma once
// One console per desktop user: an exclusive lock on a file in the user's
// runtime folder, held for the life of the program.

#include <filesystem>
#include <memory>

namespace travdesk {

class InstanceLock {
public:
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Null when another holder has the lock; throws when the file can't be opened.
    static std::unique_ptr<InstanceLock> Acquire(const std::filesystem::path& file);

    // $XDG_RUNTIME_DIR/travdesk.lock, else a per-user file in the temp folder.
    static std::filesystem::path DefaultPath();

private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace travdesk
