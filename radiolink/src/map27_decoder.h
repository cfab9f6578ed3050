#pragma once
// Turns a MAP27 message from the radio into the window message that carries
// it to the host's thread; nothing for unknown types and messages too short
// for what their type reads.

#include "radiolink/window_message.h"

#include <cstdint>
#include <optional>
#include <span>

namespace trv::radiolink {

std::optional<window_message> decode_map27(std::span<const std::uint8_t> message);

}  // namespace trv::radiolink
