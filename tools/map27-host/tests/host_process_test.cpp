// The map27-host program itself, driven through pipes, against the simulated
// radio over a pseudo-terminal. Reads are bounded, never delays.

#include "map27sim/radio_link.h"
#include "map27sim/radio_messages.h"
#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Runs the built host program as a child with its standard input and output on pipes. Output is
// read line by line within a 10 s bound, and the destructor kills and reaps a child that finish
// did not wait for.
class host_process {
public:
    explicit host_process(const std::vector<std::string>& args) {
        int in[2], out[2];
        // `in` carries the test's lines to the child's standard input, and `out` carries its
        // standard output back.
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
        // Built before the fork: the child only duplicates and executes.
        std::vector<char*> argv{const_cast<char*>(TRV_MAP27_HOST)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // In the child the pipe ends replace stdin and stdout, and the parent's ends are closed.
        // If execv returns, _exit(127) leaves without running the copied parent's destructors.
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            close(in[1]);
            close(out[0]);
            execv(TRV_MAP27_HOST, argv.data());
            _exit(127);
        }
        // The parent closes the child's ends so that the child sees end of input once to_ closes,
        // and a read of from_ sees end of file once the child exits.
        close(in[0]);
        close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    // Closing to_ first lets the child end by itself; a child still running without a wait is
    // killed so that none is left behind.
    ~host_process() {
        if (to_ >= 0) close(to_);
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(from_);
    }

    void send(const std::string& line) {
        const std::string l = line + "\n";
        ASSERT_EQ(write(to_, l.data(), l.size()), static_cast<ssize_t>(l.size()));
    }
    // The next output line; empty when none came within the bound.
    std::string line() {
        // Gives a complete buffered line first. Otherwise it polls for the time left and reads up
        // to 256 bytes, returning empty on time-out, end of file or a read error; an empty output
        // line looks the same as none.
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (true) {
            if (const auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string l = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return l;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd p{from_, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
            char chunk[256];
            const ssize_t got = read(from_, chunk, sizeof chunk);
            if (got <= 0) return {};
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
    }
    // Skips lines until `wanted`; false when it never came.
    bool expect(const std::string& wanted) {
        // The first empty result ends the search, so a time-out gives false.
        for (std::string l = line(); !l.empty(); l = line())
            if (l == wanted) return true;
        return false;
    }
    // Closes standard input and returns the exit status.
    int finish() {
        // Closing stdin ends the host's reader loop, and main then returns 0. A child ended by a
        // signal gives -1.
        close(to_);
        to_ = -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int to_ = -1;
    int from_ = -1;
    bool waited_ = false;
    std::string buffer_;
};

}  // namespace

TEST(HostProcess, MapsAPortConnectsSendsAndExitsAtTheEndOfInput) {
    trv::test::temp_home home;
    trv::map27sim::radio_link radio;
    trv::map27sim::radio_messages messages(radio);
    // The --map entry ties the name COM7 to the pseudo-terminal, so "port com7" opens the
    // simulated radio.
    host_process host({"--map", "COM7=" + radio.port_path()});
    host.send("port com7");
    EXPECT_EQ(host.line(), "ok");
    host.send("Connect");
    EXPECT_EQ(host.line(), "ok");
    ASSERT_TRUE(host.expect("event Numbering"));
    host.send("SendStatus 1 1234 5");
    EXPECT_EQ(host.line(), "ok");
    // Both acks follow the ok directly, in-progress before done.
    EXPECT_EQ(host.line(), "event MessageAck 208 0 1 1234");
    EXPECT_EQ(host.line(), "event MessageAck 192 0 1 1234");
    host.send("nonsense");
    EXPECT_EQ(host.line(), "error 0 unknown command: nonsense");
    EXPECT_EQ(host.finish(), 0);
}

TEST(HostProcess, RefusesABadPortMapEntry) {
    // An entry without "=" makes the host exit with status 2 before it reads any command.
    host_process host({"--map", "COM7"});
    EXPECT_EQ(host.finish(), 2);
}
