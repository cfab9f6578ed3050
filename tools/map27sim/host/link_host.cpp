/*
 * Stands in for the network layer above the control's data link. next waits on the link's up queue
 * and answers each data message with one credit, next_of skips other kinds until a deadline, and
 * put hands messages down. The serial executive starts before the link is built on it and closes
 * only after the link is gone.
 */
#include "link_host.h"

namespace trv::map27sim {

using namespace radiolink;

link_host::link_host(const std::string& port, std::uint32_t baud) {
    comm_.open(port, baud);
    comm_.start();
    link_ = std::make_unique<data_link>(&comm_);
    link_->start();
}

link_host::~link_host() {
    link_.reset();
    comm_.close();
}

std::unique_ptr<nl_message> link_host::next(std::chrono::milliseconds timeout) {
    if (!link_->up_queue().not_empty().wait(timeout)) return nullptr;
    auto m = link_->up_queue().try_get();
    if (m && m->kind == NL_DATA) put(nl_message::make(NL_CREDIT, 1));
    return m;
}

std::unique_ptr<nl_message> link_host::next_of(std::uint32_t kind, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The time left is recomputed on each pass, so skipped messages use up the one time-out
        // instead of restarting it.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return nullptr;
        auto m = next(left);
        if (!m || m->kind == kind) return m;
    }
}

void link_host::send(const std::vector<std::uint8_t>& message) { put(nl_message::make_data(message)); }

void link_host::put(std::unique_ptr<nl_message> m) { link_->down_queue().put(std::move(m), never_); }

}  // namespace trv::map27sim
