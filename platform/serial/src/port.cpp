/*
 * Opens and configures a serial device, then passes reads and writes to the shared loops in fd_io.
 * The constructor checks the rate, opens the device under an fd_guard, confirms it is a terminal
 * character device, locks it, and sets the line. Only then does it move the descriptor into the
 * port, so a throw at any step closes it. The speeds table is the one mapping behind both speed_of
 * and baud_of.
 */
#include "serial/port.h"

#include "fd_io.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace trv::serial {
namespace {

// Lookups scan this table in either direction. B0 is not in it, so 0 can stand for an unknown
// rate.
constexpr std::array<std::pair<std::uint32_t, speed_t>, 25> speeds{{
    {50, B50}, {75, B75}, {110, B110}, {134, B134}, {150, B150}, {200, B200}, {300, B300},
    {600, B600}, {1200, B1200}, {1800, B1800}, {2400, B2400}, {4800, B4800}, {9600, B9600},
    {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}, {230400, B230400},
    {460800, B460800}, {500000, B500000}, {576000, B576000}, {921600, B921600},
    {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
}};

// The message is the path, then what failed, then ": " and strerror(error) when error is nonzero.
// A check with no system error passes 0 and gets no suffix.
[[noreturn]] void fail(const std::string& path, const char* what, int error) {
    throw open_error(path + ": " + what + (error ? std::string(": ") + std::strerror(error) : std::string()));
}

// Owns the descriptor until release; the destructor closes it if it is still held.
class fd_guard {
public:
    explicit fd_guard(int fd) : fd_(fd) {}
    ~fd_guard() {
        if (fd_ >= 0) ::close(fd_);
    }
    fd_guard(const fd_guard&) = delete;
    fd_guard& operator=(const fd_guard&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

void set_line(int fd, const std::string& path, speed_t speed) {
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) fail(path, "cannot read the line settings", errno);
    // Raw: canonical mode, echo and signal characters would eat ETX and SYN.
    tio.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                          IXON | IXOFF | IXANY | INPCK);
    tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tio.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // 8N1; RTS is not driven by flow control.
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    // VMIN 1 with VTIME 0 leaves no inter-byte timer; waiting for data is done by fd_io's
    // readiness wait.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    // TCSAFLUSH applies the settings after pending output drains and discards input not yet read.
    if (::tcsetattr(fd, TCSAFLUSH, &tio) != 0) fail(path, "cannot set the line", errno);
    // A pseudo-terminal has no modem lines; refusing this is not an error.
    int rts = TIOCM_RTS;
    // The result is ignored, so a device without modem lines still opens.
    [[maybe_unused]] int r = ::ioctl(fd, TIOCMBIC, &rts);
}

}  // namespace

unsigned int speed_of(std::uint32_t baud) {
    for (auto [b, s] : speeds)
        if (b == baud) return s;
    return 0;
}

std::uint32_t baud_of(unsigned int speed) {
    for (auto [b, s] : speeds)
        if (s == speed) return b;
    return 0;
}

port::port(const std::string& path, std::uint32_t baud) : fd_(-1) {
    const speed_t speed = speed_of(baud);
    // The rate is checked before the open, so an unsupported rate never touches the device.
    if (speed == 0) fail(path, ("unsupported baud rate " + std::to_string(baud)).c_str(), 0);
    // O_NOCTTY keeps the device from becoming the controlling terminal, and O_NONBLOCK suits the
    // fd_io loops.
    fd_guard fd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) fail(path, "cannot open", errno);
    struct stat st {};
    // Regular files, pipes and character devices that are not terminals are all refused as "not a
    // serial device".
    if (::fstat(fd.get(), &st) != 0 || !S_ISCHR(st.st_mode) || !::isatty(fd.get()))
        fail(path, "not a serial device", 0);
    // flock holds against root too, which TIOCEXCL does not.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) fail(path, "in use", errno);
    // Reached only after flock with LOCK_NB succeeded; another holder makes flock fail at once as
    // "in use" rather than waiting.
    if (::ioctl(fd.get(), TIOCEXCL) != 0) fail(path, "cannot open exclusively", errno);
    set_line(fd.get(), path, speed);
    // The port takes the descriptor only once every step has succeeded.
    fd_ = fd.release();
}

// Exclusive mode is cleared before the close; the close also releases the flock.
port::~port() {
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
}

std::uint32_t port::baud_rate() const {
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0) return 0;
    // The output speed is reported; a tcgetattr failure or a speed outside the table gives 0.
    return baud_of(::cfgetospeed(&tio));
}

io_result port::read_some(std::span<std::uint8_t> buffer, std::size_t& got, const sync::event& stop) {
    return detail::read_some(fd_, buffer, got, stop);
}

io_result port::write_all(std::span<const std::uint8_t> bytes, const sync::event& stop) {
    return detail::write_all(fd_, bytes, stop);
}

}  // namespace trv::serial
