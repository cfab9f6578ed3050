// CPU time of the control's link stack (and the simulated radio) while linked
// and idle. The threads sleep between events, so the figure should stay near 0.
// TRV_IDLE_SECONDS sets the length (default 60).

#include "link_host.h"
#include "map27sim/radio_link.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

using namespace std::chrono_literals;

namespace {

double cpu_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

}  // namespace

int main() {
    const char* env = std::getenv("TRV_IDLE_SECONDS");
    const int seconds = env ? std::atoi(env) : 60;
    trv::map27sim::radio_link radio;
    trv::map27sim::link_host host(radio.port_path(), 9600);
    if (!host.next_of(trv::radiolink::NL_LINK_UP, 10s)) {
        std::fprintf(stderr, "the link did not come up\n");
        return 1;
    }
    const double before = cpu_seconds();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end)
        host.next(std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()));
    const double used = cpu_seconds() - before;
    std::printf("linked and idle for %d s: %.1f ms CPU (%.3f %% of one core)\n", seconds, used * 1000.0,
                used * 100.0 / seconds);
    return 0;
}
