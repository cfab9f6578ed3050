#pragma once
// Port names as the system stores them. A name beginning with "/" is a device
// path, used as typed. Any other name is upper-cased and looked up in the port
// map, the per-user settings of application "serial", section "ports"
// (COM1=/dev/ttyUSB0); without an entry, COMn is /dev/ttyS<n-1>.

#include <optional>
#include <string>
#include <string_view>

namespace trv::serial {

// The name as the system keeps it: a device path as typed, any other name
// upper-cased.
std::string stored_port_name(std::string_view name);

// The device path of a port name; nothing when the name maps to no device.
// A mapped device must be an absolute path.
std::optional<std::string> resolve_port_name(const std::string& name);

// Writes the port map entry of `name` (upper-cased); throws
// std::invalid_argument when `device` is not an absolute path.
void map_port(const std::string& name, const std::string& device);

// A port map entry for this process only, consulted before the settings;
// the same checks as map_port.
void map_port_for_process(const std::string& name, const std::string& device);

}  // namespace trv::serial
