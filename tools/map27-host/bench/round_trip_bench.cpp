// Round trips per second: a status sent through the whole control stack and its
// C0 answer received as an event, against the simulated radio over a
// pseudo-terminal; then the same frames exchanged by two bare processes over a
// pseudo-terminal, the limit of the line. TRV_ROUND_TRIPS sets the count
// (default 500).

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

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;
using clock_type = std::chrono::steady_clock;

namespace {

using bytes = std::vector<std::uint8_t>;

struct acks : trv::radiolink::Map27Events {
    int done = 0;
    bool numbering = false;
    void MessageAck(std::int16_t type, std::int16_t, std::int16_t, std::int16_t) override {
        if (type == 0xC0) ++done;
    }
    void Numbering() override { numbering = true; }
};

double stack_round_trips(int count) {
    trv::map27sim::radio_link radio;
    trv::map27sim::radio_messages messages(radio);
    messages.set_rule(trv::map27sim::request_kind::status, {trv::map27sim::answer_mode::normal, false, 0ms, 0});
    trv::manual_loop loop;
    acks events;
    trv::radiolink::CMap27Ctrl control(loop.poster());
    control.AddListener(&events);
    control.SetPort(radio.port_path());
    control.Connect();
    if (!loop.run_until([&] { return events.numbering; }, 10s)) throw std::runtime_error("no link");
    const auto start = clock_type::now();
    for (int i = 0; i < count; ++i) {
        const int before = events.done;
        for (;;) {
            try {
                control.SendStatus(1, 1234, 5);
                break;
            } catch (const trv::automation_error&) {
                loop.run_one(1ms);  // the radio's credit is still on its way
            }
        }
        if (!loop.run_until([&] { return events.done > before; }, 10s)) throw std::runtime_error("no answer");
    }
    const std::chrono::duration<double> took = clock_type::now() - start;
    control.RemoveListener(&events);
    return count / took.count();
}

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

// The four frames of one round trip, written and read by two processes.
double bare_round_trips(int count) {
    const bytes status = frame({0x04, 0x01, 0x01, 0x00, 0x80, 0x01, 0x04, 0xD2, 0x00, 0x05});
    bytes answer = frame({0x02, 0x02, 0x01, 0x00});
    const bytes c0 = frame({0x04, 0x01, 0x01, 0x00, 0xC0, 0x01, 0x04, 0xD2, 0x00, 0x00});
    answer.insert(answer.end(), c0.begin(), c0.end());
    const bytes la = frame({0x02, 0x02, 0x01, 0x00});
    trv::serial::pseudo_terminal pty;
    trv::sync::event never{trv::sync::reset_mode::manual};
    const pid_t child = fork();
    if (child == 0) {
        trv::serial::port port(pty.slave_path(), 9600);
        for (int i = 0; i < count; ++i) {
            if (port.write_all(status, never) != trv::serial::io_result::ok) _exit(1);
            if (!read_exactly(port, answer.size(), never)) _exit(1);
            if (port.write_all(la, never) != trv::serial::io_result::ok) _exit(1);
        }
        _exit(0);
    }
    const auto start = clock_type::now();
    for (int i = 0; i < count; ++i) {
        if (!read_exactly(pty, status.size(), never)) break;
        pty.write_all(answer, never);
        if (!read_exactly(pty, la.size(), never)) break;
    }
    const std::chrono::duration<double> took = clock_type::now() - start;
    int status_code = 0;
    waitpid(child, &status_code, 0);
    return count / took.count();
}

}  // namespace

int main() {
    const char* env = std::getenv("TRV_ROUND_TRIPS");
    const int count = env ? std::atoi(env) : 500;
    try {
        const double stack = stack_round_trips(count);
        const double bare = bare_round_trips(count);
        std::printf("status and C0 through the whole stack: %.0f round trips/s\n", stack);
        std::printf("the same frames between two bare processes: %.0f round trips/s\n", bare);
        std::printf("ratio: %.2f\n", stack / bare);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "round trip benchmark: %s\n", e.what());
        return 1;
    }
    return 0;
}
