/*
 * Reads one password from a file descriptor a byte at a time, after writing the prompt to standard
 * error. When the descriptor is a terminal, an echo_off guard hides the typed characters until the
 * read ends, even if it throws.
 */
#include "password_reader.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace trv::travadmin {

namespace {

// Echo off for the life of the object, restored on every path.
class echo_off {
public:
    explicit echo_off(int fd) : fd_(fd) {
        if (tcgetattr(fd_, &saved_) != 0) return;
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ECHONL;
        // ECHONL still echoes the newline so the cursor moves on. active_ is set only when the
        // change took, so the destructor restores only settings that were changed.
        active_ = tcsetattr(fd_, TCSAFLUSH, &quiet) == 0;
    }
    ~echo_off() {
        if (active_) tcsetattr(fd_, TCSAFLUSH, &saved_);
    }
    echo_off(const echo_off&) = delete;
    echo_off& operator=(const echo_off&) = delete;

private:
    int fd_;
    termios saved_{};
    bool active_ = false;
};

}  // namespace

std::optional<jet::secret> fd_password_reader::read(const std::string& prompt) {
    const bool terminal = isatty(fd_) == 1;
    std::fputs(prompt.c_str(), stderr);
    std::fflush(stderr);
    std::optional<echo_off> quiet;
    if (terminal) quiet.emplace(fd_);
    jet::secret s;
    bool any = false;
    for (;;) {
        char c = 0;
        const ssize_t n = ::read(fd_, &c, 1);  // unbuffered: no copy is left in a stream buffer
        if (n <= 0) break;
        any = true;
        if (c == '\n') break;
        if (!s.push_back(c)) {
            c = 0;
            throw std::length_error("The password is too long.");
        }
        c = 0;
    }
    // Only piped input drops a trailing carriage return, so scripts with CRLF line ends work.
    if (!terminal && !s.empty() && s.view().back() == '\r') s.pop_back();
    // No byte at all means end of input; an empty line gives an empty secret.
    if (!any) return std::nullopt;
    return s;
}

}  // namespace trv::travadmin
