/*
 * Maps the exception behind a failed Connect or network-layer request to a text id by rethrowing
 * it and matching its type. A not-connected or bad-baud-rate failure has a fixed text whatever the
 * step; any other failure is reported by the step it happened in.
 */
#include "map27_errors.h"

#include "network_layer.h"
#include "radiolink/comm_exec.h"
#include "radiolink/data_link.h"

#include <new>

namespace trv::radiolink {

long connect_failure_text(connect_step step, const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const comm_exec::must_connect&) {
        return text_not_connected;
    } catch (const data_link::bad_baud_rate&) {
        return text_cannot_open_port;
    } catch (...) {
    }
    // Any other exception, no_memory included, gets its step's text; both start steps give 104.
    switch (step) {
        case connect_step::open_port: return text_cannot_open_port;
        case connect_step::start_serial: return 102;
        case connect_step::create_data_link: return 103;
        case connect_step::start_data_link: return 104;
        case connect_step::create_network_layer: return 111;
        case connect_step::start_network_layer: return 104;
    }
    return text_cannot_open_port;
}

long request_failure_text(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const network_layer::busy&) {
        return 107;
    } catch (const network_layer::rejected& r) {
        // NL_TOO_LONG and NL_NO_CREDIT each have their own text; any other reason gives 108.
        return r.reason == NL_TOO_LONG ? 110 : r.reason == NL_NO_CREDIT ? 109 : 108;
    } catch (const network_layer::incorrect_ext_number&) {
        return 142;
    } catch (const network_layer::incorrect_call_type&) {
        return 143;
    } catch (const network_layer::zero_group_name&) {
        return text_empty_group_name;
    } catch (...) {
        // no_memory, and anything else that ran out of resources
        return 105;
    }
}

}  // namespace trv::radiolink
