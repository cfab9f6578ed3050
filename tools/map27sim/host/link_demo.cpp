// The link at work: the control's data link comes up against the simulated
// radio on a pseudo-terminal, one message goes each way, and every frame on
// the line is printed.

#include "link_host.h"
#include "map27sim/hex.h"
#include "map27sim/radio_link.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>

using namespace std::chrono_literals;
using namespace trv;

namespace {

// Serializes output from the main thread and from the frame observer, which runs on the
// simulator's thread.
std::mutex print_lock;


const char* frame_name(std::uint8_t type) {
    switch (type) {
    case 0x01: return "LR";
    case 0x02: return "LA";
    case 0x04: return "LT";
    default: return "??";
    }
}

void say(const std::string& line) {
    std::lock_guard g(print_lock);
    std::cout << line << std::endl;
}

const char* kind_name(std::uint32_t kind) {
    switch (kind) {
    case radiolink::NL_DATA: return "data";
    case radiolink::NL_LINK_UP: return "link up";
    case radiolink::NL_LINK_DOWN: return "link down";
    case radiolink::NL_ACCEPTED: return "accepted";
    case radiolink::NL_REJECTED: return "rejected";
    default: return "other";
    }
}

// Waits up to 10 s for a message of `kind`, skipping others, and logs it with its data in hex when
// it has any. It returns false after printing a time-out line.
bool await(map27sim::link_host& host, std::uint32_t kind) {
    auto m = host.next_of(kind, 10s);
    if (!m) {
        say(std::string("no \"") + kind_name(kind) + "\" within 10 s");
        return false;
    }
    say(std::string("  data link reports: ") + kind_name(kind) + (m->data.empty() ? "" : "  " + map27sim::to_hex(m->data)));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The optional first argument gives the idle seconds, 20 when absent.
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    try {
        map27sim::link_config config;
        config.n1 = 0x3F;
        map27sim::radio_link radio(config);
        // Called for every frame in both directions; it does not look at `dropped`, so lost frames
        // print like the others.
        radio.set_frame_observer([](const map27sim::frame_event& e) {
            const bool up = e.dir == map27sim::direction::from_control;
            say(std::string(up ? "control -> radio  " : "radio -> control  ") + frame_name(e.payload[0]) + "  " +
                map27sim::to_hex(e.payload));
        });
        say("simulated radio on " + radio.port_path());
        map27sim::link_host host(radio.port_path(), 9600);
        if (!await(host, radiolink::NL_LINK_UP)) return 1;
        host.send({0xB0, 0x01});  // ask the radio for its numbering
        // Waits for the data link's NL_ACCEPTED, not for the radio's answer to the query.
        if (!await(host, radiolink::NL_ACCEPTED)) return 1;
        // 1040 is 0x0410, so prefix 1 and ident 1040 go out as 01 04 10, followed by 00 02 for
        // status 2.
        radio.send_message({0x80, 0x01, 0x04, 0x10, 0x00, 0x02});  // status 2 from prefix 1, ident 1040
        if (!await(host, radiolink::NL_DATA)) return 1;
        say("link is up; idle acknowledgements follow every 8 s for " + std::to_string(seconds) +
            " s (Ctrl-C ends)");
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        // Keeps pulling link messages until the end, so credits still go back while the observer
        // prints the idle frames.
        while (std::chrono::steady_clock::now() < end)
            host.next(std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()));
        say("done");
    } catch (const std::exception& e) {
        std::cerr << "link demo: " << e.what() << "\n";
        return 1;
    }
}
