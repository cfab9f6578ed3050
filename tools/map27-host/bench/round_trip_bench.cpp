// Round trips: a status sent through the whole control stack and its C0
// answer received as an event, against the simulated radio over a
// pseudo-terminal; beside it the same frames exchanged by two bare processes
// over a pseudo-terminal, the limit of the line. The two run in alternating
// blocks, so a load that comes and goes weighs on both alike. Each side runs
// at least 2 s and 5,000 round trips (TRV_ROUND_TRIPS raises the count);
// TRV_ROUND_TRIP_SIDE=stack or bare runs one side alone, for profiling.

#include "automation/error.h"
#include "automation/ui_post.h"
#include "map27sim/radio_link.h"
#include "map27sim/radio_messages.h"
#include "radiolink/dl_packet.h"
#include "radiolink/frame_codec.h"
#include "radiolink/map27_ctrl.h"
#include "serial/port.h"
#include "serial/pseudo_terminal.h"
#include "sync/event.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;
using clock_type = std::chrono::steady_clock;

namespace {

using bytes = std::vector<std::uint8_t>;

// Each side in turn for about this long, until both have enough.
constexpr auto slice = 100ms;
constexpr auto min_time = 2s;

// Round-trip times of one side, in microseconds.
struct figures {
    std::vector<double> trips;
    double total_s = 0;

    void add(clock_type::duration d) {
        trips.push_back(std::chrono::duration<double, std::micro>(d).count());
        total_s += std::chrono::duration<double>(d).count();
    }
    double rate() const { return total_s > 0 ? static_cast<double>(trips.size()) / total_s : 0; }
    double percentile(double p) const {
        if (trips.empty()) return 0;
        auto sorted = trips;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * static_cast<double>(sorted.size())))];
    }
    bool enough(std::size_t min_trips) const { return trips.size() >= min_trips && total_s >= min_time.count(); }
};

struct acks : trv::radiolink::Map27Events {
    int done = 0;
    bool numbering = false;
    void MessageAck(std::int16_t type, std::int16_t, std::int16_t, std::int16_t) override {
        if (type == 0xC0) ++done;
    }
    void Numbering() override { numbering = true; }
};

class stack_side {
public:
    stack_side() : messages_(radio_), control_(loop_.poster()) {
        messages_.set_rule(trv::map27sim::request_kind::status, {trv::map27sim::answer_mode::normal, false, 0ms, 0});
        control_.AddListener(&events_);
        control_.SetPort(radio_.port_path());
        control_.Connect();
        if (!loop_.run_until([&] { return events_.numbering; }, 10s)) throw std::runtime_error("no link");
    }
    ~stack_side() { control_.RemoveListener(&events_); }

    void run(clock_type::duration span, figures& out) {
        for (const auto end = clock_type::now() + span; clock_type::now() < end;) {
            const auto start = clock_type::now();
            const int before = events_.done;
            for (;;) {
                try {
                    control_.SendStatus(1, 1234, 5);
                    break;
                } catch (const trv::automation_error&) {
                    loop_.run_one(1ms);  // the radio's credit is still on its way
                }
            }
            if (!loop_.run_until([&] { return events_.done > before; }, 10s))
                throw std::runtime_error("no answer");
            out.add(clock_type::now() - start);
        }
    }

private:
    trv::map27sim::radio_link radio_;
    trv::map27sim::radio_messages messages_;
    trv::manual_loop loop_;
    acks events_;
    trv::radiolink::CMap27Ctrl control_;
};

bytes frame(const bytes& payload) {
    bytes wire;
    trv::radiolink::append_frame(trv::radiolink::dl_packet(std::span<const std::uint8_t>(payload)), wire);
    return wire;
}

template <class Line>
bool read_exactly(Line& line, std::size_t n, const trv::sync::event& never) {
    std::vector<std::uint8_t> buf(n);
    std::size_t have = 0;
    while (have < n) {
        std::size_t got = 0;
        if (line.read_some(std::span(buf).subspan(have), got, never) != trv::serial::io_result::ok) return false;
        have += got;
    }
    return true;
}

// The four frames of one round trip, between this process and a child that
// plays the control until the pseudo-terminal goes away. Forked before any
// thread of the stack runs.
class bare_side {
public:
    bare_side() {
        child_ = fork();
        if (child_ == 0) {
            ::close(pty_.master());  // else the master never hangs up
            trv::serial::port port(pty_.slave_path(), 9600);
            for (;;) {
                if (port.write_all(status_, never_) != trv::serial::io_result::ok) _exit(0);
                if (!read_exactly(port, answer().size(), never_)) _exit(0);
                if (port.write_all(la_, never_) != trv::serial::io_result::ok) _exit(0);
            }
        }
        if (child_ < 0) throw std::runtime_error("fork failed");
    }
    ~bare_side() {
        pty_.hang_up();
        int status = 0;
        waitpid(child_, &status, 0);
    }

    // One trip is the time from the end of the last to the end of this one,
    // the child's next status included; the first of a slice starts with it.
    void run(clock_type::duration span, figures& out) {
        // The two ends on two processors, as the stack's threads are: two
        // processes sharing one run several times faster and at random. This
        // end stays where the scheduler put it, the child goes next to it.
        cpu_set_t before;
        const bool pinned = sched_getaffinity(0, sizeof before, &before) == 0 && pin_apart(before);
        struct restore {
            bool pinned;
            cpu_set_t& mask;
            ~restore() {
                if (pinned) sched_setaffinity(0, sizeof mask, &mask);
            }
        } unpin{pinned, before};
        const bytes reply = answer();
        auto last = clock_type::now();
        for (const auto end = last + span; last < end;) {
            if (!read_exactly(pty_, status_.size(), never_) || pty_.write_all(reply, never_) != trv::serial::io_result::ok ||
                !read_exactly(pty_, la_.size(), never_))
                throw std::runtime_error("the bare exchange broke off");
            const auto now = clock_type::now();
            out.add(now - last);
            last = now;
        }
    }

private:
    // Pins this thread to the processor it runs on and the child to the next
    // one it may use; false (nothing pinned) when there is no second one.
    bool pin_apart(const cpu_set_t& allowed) const {
        const int here = sched_getcpu();
        if (here < 0) return false;
        for (int step = 1; step < CPU_SETSIZE; ++step) {
            const int other = (here + step) % CPU_SETSIZE;
            if (!CPU_ISSET(other, &allowed)) continue;
            return pin(child_, other) && pin(0, here);
        }
        return false;
    }
    static bool pin(pid_t who, int cpu) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        return sched_setaffinity(who, sizeof one, &one) == 0;
    }

    static bytes answer() {
        bytes a = frame({0x02, 0x02, 0x01, 0x00});
        const bytes c0 = frame({0x04, 0x01, 0x01, 0x00, 0xC0, 0x01, 0x04, 0xD2, 0x00, 0x00});
        a.insert(a.end(), c0.begin(), c0.end());
        return a;
    }

    const bytes status_ = frame({0x04, 0x01, 0x01, 0x00, 0x80, 0x01, 0x04, 0xD2, 0x00, 0x05});
    const bytes la_ = frame({0x02, 0x02, 0x01, 0x00});
    trv::serial::pseudo_terminal pty_;
    trv::sync::event never_{trv::sync::reset_mode::manual};
    pid_t child_ = -1;
};

void print(const char* what, const figures& f) {
    std::printf("%s: %.0f round trips/s over %zu in %.2f s; one round trip: median %.0f us, 99th percentile %.0f us\n",
                what, f.rate(), f.trips.size(), f.total_s, f.percentile(0.5), f.percentile(0.99));
}

}  // namespace

int main() {
    const char* count_env = std::getenv("TRV_ROUND_TRIPS");
    const std::size_t min_trips = count_env ? static_cast<std::size_t>(std::max(1, std::atoi(count_env))) : 5000;
    const char* side_env = std::getenv("TRV_ROUND_TRIP_SIDE");
    const std::string side = side_env ? side_env : "";
    try {
        std::optional<bare_side> bare;
        if (side != "stack") bare.emplace();
        std::optional<stack_side> stack;
        if (side != "bare") stack.emplace();
        figures through_stack, between_processes;
        while ((stack && !through_stack.enough(min_trips)) || (bare && !between_processes.enough(min_trips))) {
            if (stack) stack->run(slice, through_stack);
            if (bare) bare->run(slice, between_processes);
        }
        if (stack) print("status and C0 through the whole stack", through_stack);
        if (bare) print("the same frames between two bare processes", between_processes);
        // The medians' ratio as well: a load that comes and goes moves the tail, and the rate with it.
        if (stack && bare)
            std::printf("ratio stack/bare: %.2f (of the medians: %.2f)\n", through_stack.rate() / between_processes.rate(),
                        between_processes.percentile(0.5) / through_stack.percentile(0.5));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "round trip benchmark: %s\n", e.what());
        return 1;
    }
    return 0;
}
