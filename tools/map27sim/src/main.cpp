// map27sim: a simulated MAP27 radio on a pseudo-terminal. Prints the device
// path for the control to open, every frame and message on the line, and
// reads commands (traffic to inject, answers, faults) on standard input.

#include "map27sim/hex.h"
#include "map27sim/radio_link.h"
#include "map27sim/radio_messages.h"
#include "map27sim/sim_console.h"
#include "serial/port_name.h"

#include <cerrno>
#include <csignal>
#include <mutex>
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

void usage() {
    std::cerr << "usage: map27sim [--n1 HEX] [--k N] [--answer lr|la] [--map PORT] [--quiet]\n"
                 "  --map PORT  write the port map entry PORT (e.g. COM1) for this device\n";
}


// Accepts only a whole, non-empty text that parses in the given base to 0..255; trailing
// characters or a value out of range return false and leave out unchanged.
bool parse_byte(const char* text, int base, std::uint8_t& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, base);
    if (!text[0] || *end || v < 0 || v > 255) return false;
    out = static_cast<std::uint8_t>(v);
    return true;
}

// Reads commands on standard input until quit or a signal; at the end of
// input the radio stays on the line until a signal ends it.
void run_commands(trv::map27sim::sim_console& console, const sigset_t& signals) {
    // The signals were blocked in main before any thread started, so they arrive only through this
    // descriptor, which poll reports as readable.
    const int signal_fd = signalfd(-1, &signals, SFD_CLOEXEC);
    bool input_open = true;
    std::string pending;
    while (true) {
        // A negative descriptor makes poll ignore that entry, so after the end of input only
        // signals are watched.
        pollfd fds[2] = {{signal_fd, POLLIN, 0}, {input_open ? STDIN_FILENO : -1, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // Any event on the signal descriptor ends the loop before more input is read.
        if (fds[0].revents != 0) break;
        if (fds[1].revents == 0) continue;
        char chunk[512];
        const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
        // End of input or a read error stops reading standard input but keeps the radio on the
        // line.
        if (got <= 0) {
            input_open = false;
            continue;
        }
        pending.append(chunk, static_cast<std::size_t>(got));
        // Runs every complete line in the buffer; a partial line waits for its newline, and a last
        // line that never gets one is not run.
        for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            if (!console.execute(line)) {
                close(signal_fd);
                return;
            }
        }
    }
    close(signal_fd);
}

}  // namespace

int main(int argc, char** argv) {
    trv::map27sim::link_config config;
    std::string map_name;
    bool quiet = false;
    // An option that takes a value consumes the next argument only when that value is valid; an
    // unknown option, a missing value or an invalid one prints the usage and exits with status 2.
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
    // Every thread started later inherits this mask, so SIGINT and SIGTERM reach no thread
    // directly and are left for the signalfd in run_commands.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before any thread starts

    try {
        // One lock keeps lines printed from the link thread, the delayer thread and the console
        // from interleaving.
        std::mutex print_lock;
        auto print = [&print_lock](const std::string& line) {
            std::lock_guard guard(print_lock);
            std::cout << line << std::endl;
        };
        trv::map27sim::radio_link radio(config);
        trv::map27sim::radio_messages messages(radio);
        if (!quiet) {
            // Frame lines show the payload in hex and mark dropped frames with "(not sent)".
            radio.set_frame_observer([&print](const trv::map27sim::frame_event& e) {
                const char* arrow = e.dir == trv::map27sim::direction::from_control ? "control -> radio" : "radio -> control";
                print(std::string(arrow) + "  " + trv::map27sim::to_hex(e.payload) + (e.dropped ? "  (not sent)" : ""));
            });
            messages.set_observer([&print](trv::map27sim::direction dir, const trv::map27sim::bytes& m) {
                const char* arrow = dir == trv::map27sim::direction::from_control ? "control -> radio" : "radio -> control";
                print(std::string("message ") + arrow + "  " + trv::map27sim::describe_message(m));
            });
        }
        // The port map entry is written only when --map was given, pointing at the
        // pseudo-terminal's path.
        if (!map_name.empty()) trv::serial::map_port(map_name, radio.port_path());
        print("map27sim: radio on " + radio.port_path() + " (type help for commands)");
        trv::map27sim::sim_console console(radio, messages, print);
        run_commands(console, signals);
    } catch (const std::exception& e) {
        std::cerr << "map27sim: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
