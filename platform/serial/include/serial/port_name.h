#pragma once
// Port names as the system stores them. A name beginning with "/" is a device
// path, used as typed. Any other name is upper-cased and looked up in the port
// map; without an entry, COMn is /dev/ttyS<n-1>.

#include <optional>
#include <string>

namespace trv::serial {

// The device path of a port name; nothing when the name maps to no device.
std::optional<std::string> resolve_port_name(const std::string& name);

}  // namespace trv::serial
