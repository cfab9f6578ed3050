/*
 * Turns port names into device paths. resolve_port_name first returns an absolute path as typed,
 * then tries the process map, then the stored per-user settings, then the COMn default. Both maps
 * key on the upper-cased name, and the process map is shared between threads under
 * process_map_lock.
 */
#include "serial/port_name.h"

#include "settings/settings.h"
#include "text/ascii_case.h"

#include <charconv>
#include <map>
#include <mutex>
#include <stdexcept>

namespace trv::serial {
namespace {

constexpr std::string_view settings_app = "serial";
constexpr std::string_view map_section = "ports";

std::optional<std::string> default_device(const std::string& name) {
    if (name.size() < 4 || name.compare(0, 3, "COM") != 0) return std::nullopt;
    unsigned n = 0;
    const char* first = name.data() + 3;
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, n);
    // COM1 becomes /dev/ttyS0 and COM12 becomes /dev/ttyS11. "COM", "COM0", "COM01", "COM1x" and
    // "COM-1" give nothing.
    if (ec != std::errc{} || end != last || n == 0 || *first == '0') return std::nullopt;
    return "/dev/ttyS" + std::to_string(n - 1);
}

std::mutex process_map_lock;
std::map<std::string, std::string>& process_map() {
    // A function-local static, built on first use.
    static std::map<std::string, std::string> entries;
    return entries;
}

void check_device(const std::string& device) {
    if (device.empty() || device.front() != '/') throw std::invalid_argument("a port maps to an absolute device path");
}

}  // namespace

std::string stored_port_name(std::string_view name) {
    if (name.starts_with('/')) return std::string(name);
    return text::ascii_upper(name);
}

std::optional<std::string> resolve_port_name(const std::string& name) {
    const std::string key = stored_port_name(name);
    if (key.starts_with('/')) return key;
    // An empty name, or one that was empty before upper-casing, has no device.
    if (key.empty()) return std::nullopt;
    {
        std::lock_guard guard(process_map_lock);
        const auto it = process_map().find(key);
        if (it != process_map().end()) return it->second;
    }
    const std::string mapped = settings::get_setting(settings_app, map_section, key);
    // An empty setting counts as no entry. A stored entry that is not absolute gives nothing
    // rather than falling back to the COMn default.
    if (!mapped.empty()) return mapped.front() == '/' ? std::optional(mapped) : std::nullopt;
    return default_device(key);
}

void map_port(const std::string& name, const std::string& device) {
    check_device(device);
    // The device is checked before anything is written, so a relative path never reaches the
    // settings.
    settings::save_setting(settings_app, map_section, text::ascii_upper(name), device);
}

void map_port_for_process(const std::string& name, const std::string& device) {
    check_device(device);
    std::lock_guard guard(process_map_lock);
    // A later entry for the same upper-cased name replaces the earlier one.
    process_map()[text::ascii_upper(name)] = device;
}

}  // namespace trv::serial
