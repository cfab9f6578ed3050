// map27-host: a command-line host of one radio control. Reads one command per
// line on standard input and prints the answer and every event, one line each.

#include "automation/ui_post.h"
#include "map27host/host_session.h"
#include "serial/port_name.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

namespace {

void usage() { std::cerr << "usage: map27-host [--map NAME=DEVICE]...\n"; }

void print_line(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    // Each option takes the next argument as its value.
    for (int i = 1; i < argc; i += 2) {
        const std::string arg = argv[i];
        const std::string entry = i + 1 < argc ? argv[i + 1] : "";
        const auto eq = entry.find('=');
        if (arg != "--map" || eq == std::string::npos || eq == 0) {
            usage();
            return 2;
        }
        try {
            trv::serial::map_port_for_process(entry.substr(0, eq), entry.substr(eq + 1));
        } catch (const std::exception& e) {
            std::cerr << "map27-host: " << e.what() << "\n";
            return 2;
        }
    }

    // Commands and events both run as tasks on this thread, in arrival order.
    trv::manual_loop loop;
    bool end_of_input = false;
    trv::map27host::host_session session(loop.poster(), print_line);
    std::thread reader([&loop, &session, &end_of_input] {
        std::string line;
        while (std::getline(std::cin, line)) loop.post([&session, line] { session.execute(line); });
        loop.post([&end_of_input] { end_of_input = true; });
    });
    while (!end_of_input) loop.run_one(std::chrono::hours(1));
    reader.join();
    session.control().Disconnect();
    return 0;
}
