#pragma once
// The simulator's commands, one line each: inject traffic, set answers and
// faults. Prints "ok" or "error TEXT" for each line.

#include "map27sim/radio_link.h"
#include "map27sim/radio_messages.h"

#include <functional>
#include <string>
#include <string_view>

namespace trv::map27sim {

class sim_console {
public:
    using line_sink = std::function<void(const std::string&)>;

    sim_console(radio_link& link, radio_messages& messages, line_sink out);

    // False after "quit".
    bool execute(std::string_view line);

    static const char* help();

private:
    radio_link& link_;
    radio_messages& messages_;
    line_sink out_;
};

}  // namespace trv::map27sim
