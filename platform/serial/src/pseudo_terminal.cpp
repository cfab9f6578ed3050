/*
 * Opens a pseudo-terminal pair whose slave path other code can open as if it were a serial device.
 * The master end is nonblocking and is read and written through the shared fd_io helpers. The
 * slave end stays open for the object's life so that pending_for_slave can query it. hang_up
 * closes only the master, so whoever holds the slave sees the other end gone. The destructor
 * closes both ends.
 */
#include "serial/pseudo_terminal.h"

#include "fd_io.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <system_error>
#include <unistd.h>

namespace trv::serial {

pseudo_terminal::pseudo_terminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0) throw std::system_error(errno, std::generic_category(), "posix_openpt");
    char name[PATH_MAX];
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 || ::ptsname_r(master_, name, sizeof name) != 0) {
        // errno is saved before close, which may change it. Each failure after posix_openpt closes
        // the master, so a throwing constructor leaves no descriptor open.
        const int e = errno;
        ::close(master_);
        throw std::system_error(e, std::generic_category(), "pseudo-terminal");
    }
    slave_path_ = name;
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) {
        const int e = errno;
        ::close(master_);
        throw std::system_error(e, std::generic_category(), slave_path_);
    }
}

pseudo_terminal::~pseudo_terminal() {
    ::close(slave_);
    hang_up();
}

void pseudo_terminal::hang_up() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
}

io_result pseudo_terminal::read_some(std::span<std::uint8_t> buffer, std::size_t& got, const sync::event& stop) {
    return detail::read_some(master_, buffer, got, stop);
}

io_result pseudo_terminal::write_all(std::span<const std::uint8_t> bytes, const sync::event& stop) {
    return detail::write_all(master_, bytes, stop);
}

// Counts the bytes written to the master that the slave side has not read yet. A failing ioctl
// reports 0.
std::size_t pseudo_terminal::pending_for_slave() const {
    int n = 0;
    if (::ioctl(slave_, FIONREAD, &n) != 0) return 0;
    return static_cast<std::size_t>(n);
}

}  // namespace trv::serial
