#pragma once
// Reads and writes on a non-blocking descriptor that end early on stop.

#include "serial/port.h"

namespace trv::serial::detail {

io_result read_some(int fd, std::span<std::uint8_t> buffer, std::size_t& got, const sync::event& stop);
io_result write_all(int fd, std::span<const std::uint8_t> bytes, const sync::event& stop);

}  // namespace trv::serial::detail
