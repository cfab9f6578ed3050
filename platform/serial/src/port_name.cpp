#include "serial/port_name.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace trv::serial {
namespace {

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

std::optional<std::string> default_device(const std::string& name) {
    if (name.size() < 4 || name.compare(0, 3, "COM") != 0) return std::nullopt;
    unsigned n = 0;
    const char* first = name.data() + 3;
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc{} || end != last || n == 0 || *first == '0') return std::nullopt;
    return "/dev/ttyS" + std::to_string(n - 1);
}

}  // namespace

std::optional<std::string> resolve_port_name(const std::string& name) {
    if (!name.empty() && name.front() == '/') return name;
    return default_device(upper(name));
}

}  // namespace trv::serial
