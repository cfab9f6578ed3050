// map27sim: a simulated MAP27 radio on a pseudo-terminal. Prints the device
// path for the control to open and every frame on the line.

#include "map27sim/hex.h"
#include "map27sim/radio_link.h"
#include "serial/port_name.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

void usage() {
    std::cerr << "usage: map27sim [--n1 HEX] [--k N] [--answer lr|la] [--map PORT] [--quiet]\n"
                 "  --map PORT  write the port map entry PORT (e.g. COM1) for this device\n";
}


bool parse_byte(const char* text, int base, std::uint8_t& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, base);
    if (!text[0] || *end || v < 0 || v > 255) return false;
    out = static_cast<std::uint8_t>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    trv::map27sim::link_config config;
    std::string map_name;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--n1" && value && parse_byte(value, 16, config.n1)) {
            ++i;
        } else if (arg == "--k" && value && parse_byte(value, 10, config.k)) {
            ++i;
        } else if (arg == "--answer" && value && (std::string(value) == "lr" || std::string(value) == "la")) {
            config.answer = std::string(value) == "la" ? trv::map27sim::link_answer::la : trv::map27sim::link_answer::lr;
            ++i;
        } else if (arg == "--map" && value) {
            map_name = value;
            ++i;
        } else if (arg == "--quiet") {
            quiet = true;
        } else {
            usage();
            return 2;
        }
    }

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before any thread starts

    try {
        trv::map27sim::radio_link radio(config);
        if (!quiet) {
            radio.set_frame_observer([](const trv::map27sim::frame_event& e) {
                const char* arrow = e.dir == trv::map27sim::direction::from_control ? "control -> radio" : "radio -> control";
                std::cout << arrow << "  " << trv::map27sim::to_hex(e.payload) << (e.dropped ? "  (not sent)" : "") << std::endl;
            });
        }
        if (!map_name.empty()) trv::serial::map_port(map_name, radio.port_path());
        std::cout << "map27sim: radio on " << radio.port_path() << std::endl;
        int sig = 0;
        sigwait(&signals, &sig);
    } catch (const std::exception& e) {
        std::cerr << "map27sim: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
