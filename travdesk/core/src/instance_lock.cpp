/*
 * Takes an exclusive, non-blocking flock on a lock file and keeps it while an InstanceLock owns
 * the descriptor. Closing the descriptor in the destructor releases the lock, so a second Acquire
 * on the same file gets null until then.
 */
#include "instance_lock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace travdesk {

InstanceLock::~InstanceLock() { ::close(fd_); }

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("Can't open " + file.string() + ": " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved first because close may overwrite it.
        const int err = errno;
        ::close(fd);
        // EWOULDBLOCK means another descriptor holds the lock, which gives null rather than an
        // exception.
        if (err == EWOULDBLOCK) return nullptr;
        throw std::runtime_error("Can't lock " + file.string() + ": " + std::strerror(err));
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

std::filesystem::path InstanceLock::DefaultPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return std::filesystem::path(runtime) / "travdesk.lock";
    return std::filesystem::temp_directory_path() /
           ("travdesk-" + std::to_string(::getuid()) + ".lock");
}

}  // namespace travdesk
