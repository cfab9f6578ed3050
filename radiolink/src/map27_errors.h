#pragma once
// Which text of the control's string table reports a failure of a layer.
// Connect's texts depend on the step that failed (no memory while building
// the data link is 103, while building the network layer 111).

#include <exception>

namespace trv::radiolink {

enum class connect_step {
    open_port,
    start_serial,
    create_data_link,
    start_data_link,
    create_network_layer,
    start_network_layer,
};

// The text id for a failure of Connect at `step`.
long connect_failure_text(connect_step step, const std::exception_ptr& failure);
// The text id for a failure of a network-layer request.
long request_failure_text(const std::exception_ptr& failure);

inline constexpr long text_cannot_open_port = 101;
inline constexpr long text_not_connected = 106;
inline constexpr long text_empty_group_name = 144;

}  // namespace trv::radiolink
