#include "core/format.h"

#include "ansi.h"

#include <cstdio>

namespace travdesk {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Appends the expansion of the escape whose backslash is at `pos`; returns
// where scanning goes on. Unknown escapes vanish with their backslash.
std::size_t AppendEscape(std::string_view tmpl, std::size_t pos, std::string& out) {
    if (pos + 1 < tmpl.size()) {
        switch (tmpl[pos + 1]) {
            case 'n': out += "\r\n"; break;
            case 't': out += '\t'; break;
            case '\\': out += '\\'; break;
            default: break;
        }
    }
    return pos + 2;
}

// Appends the argument named by the placeholder whose "#" is at `pos`, or
// the "#" itself when it names none; returns where scanning goes on.
std::size_t AppendPlaceholder(std::string_view tmpl, std::size_t pos,
                              std::span<const FormatArg> args, std::string& out) {
    if (pos + 2 < tmpl.size() && IsDigit(tmpl[pos + 1]) && IsDigit(tmpl[pos + 2])) {
        const auto n = static_cast<std::size_t>((tmpl[pos + 1] - '0') * 10 + (tmpl[pos + 2] - '0'));
        if (n >= 1 && n <= args.size()) {
            out += args[n - 1].text();
            return pos + 3;
        }
    }
    out += '#';
    return pos + 1;
}

}  // namespace

std::string FormatMsg(std::string_view tmpl, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(tmpl.size());
    std::size_t pos = 0;
    while (pos < tmpl.size()) {
        const auto hash = tmpl.find('#', pos);
        const auto slash = tmpl.find('\\', pos);
        if (slash != std::string_view::npos && (hash == std::string_view::npos || slash < hash)) {
            out.append(tmpl.substr(pos, slash - pos));
            pos = AppendEscape(tmpl, slash, out);
        } else if (hash != std::string_view::npos) {
            out.append(tmpl.substr(pos, hash - pos));
            pos = AppendPlaceholder(tmpl, hash, args, out);
        } else {
            out.append(tmpl.substr(pos));
            break;
        }
    }
    return out;
}

std::string FormatMsg(std::string_view tmpl, std::initializer_list<FormatArg> args) {
    return FormatMsg(tmpl, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string LogTextView(std::string_view text, std::string_view mode) {
    if (mode != "hex") return std::string(text);
    std::string out;
    for (const unsigned char code : ansi::Encode(text)) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X ", code);
        out += hex;
    }
    return out;
}

}  // namespace travdesk
