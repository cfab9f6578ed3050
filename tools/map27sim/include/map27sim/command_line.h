#pragma once
// The line syntax of the simulator's and the control host's commands: words
// separated by blanks; a text in double quotes with the escapes \" \\ and
// \xHH (any byte). Output quotes text the same way.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace trv::map27sim {

struct bad_command_line : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

struct command_word {
    std::string text;
    bool quoted = false;
    bool operator==(const command_word&) const = default;
};

// Splits one line; bad_command_line for an open quote or a bad escape.
std::vector<command_word> split_command(std::string_view line);

// `text` in double quotes, with \" and \\ and \xHH for control characters.
std::string quote_text(std::string_view text);

}  // namespace trv::map27sim
