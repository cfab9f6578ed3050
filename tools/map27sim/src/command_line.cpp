#include "map27sim/command_line.h"

#include <cstdio>

namespace trv::map27sim {
namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Value of one hexadecimal digit in either case, or -1 so callers can test for a non-digit.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted text starting after its opening quote; `i` ends after the closing one.
std::string quoted_text(std::string_view line, std::size_t& i) {
    std::string out;
    while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') return out;
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character of the line falls through to the unclosed-text error
        // below.
        if (i >= line.size()) break;
        const char e = line[i++];
        if (e == '"' || e == '\\') {
            out += e;
        } else if (e == 'x' && i + 1 < line.size() && hex_digit(line[i]) >= 0 && hex_digit(line[i + 1]) >= 0) {
            // Two hex digits give one byte, e.g. \x1B yields 1*16+11 = 27; with fewer than two
            // digits left the escape is rejected.
            out += static_cast<char>(hex_digit(line[i]) * 16 + hex_digit(line[i + 1]));
            i += 2;
        } else {
            throw bad_command_line("bad escape in a text");
        }
    }
    throw bad_command_line("a text is not closed with \"");
}

}  // namespace

std::vector<command_word> split_command(std::string_view line) {
    std::vector<command_word> words;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && blank(line[i])) ++i;
        if (i >= line.size()) break;
        if (line[i] == '"') {
            ++i;
            words.push_back({quoted_text(line, i), true});
            // Rejects a text glued to what follows, such as "ab"cd, so a text always stands as a
            // whole word.
            if (i < line.size() && !blank(line[i])) throw bad_command_line("a text must be followed by a blank");
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && !blank(line[i])) {
            if (line[i] == '"') throw bad_command_line("a quote inside a word");
            ++i;
        }
        words.push_back({std::string(line.substr(start, i - start)), false});
    }
    return words;
}

std::string quote_text(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b < 0x20 || b == 0x7F) {
            char buf[5];
            // Control characters and DEL become \xHH with uppercase digits, e.g. a tab becomes
            // \x09; bytes from 0x80 up pass through unchanged.
            std::snprintf(buf, sizeof buf, "\\x%02X", b);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace trv::map27sim
