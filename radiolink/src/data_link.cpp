/*
 * Runs a dl_state_machine on one thread of its own. run waits on stop, the timer expiries,
 * comm_exec's receive queue and the down queue from the network layer, and passes each signal to
 * the machine. The machine calls back send, up, start_timer and cancel_timer on that same thread.
 * Its frames go to comm_exec's send queue, and its messages go to the up queue.
 */
#include "radiolink/data_link.h"

#include "sync/wait.h"

#include <system_error>
#include <vector>

namespace trv::radiolink {
namespace {

// Throws before the comm_ reference is bound, so a null pointer never reaches comm_.baud_rate().
comm_exec& required(comm_exec* comm) {
    if (!comm) throw data_link::comm_must_exist();
    return *comm;
}

}  // namespace

// The machine's timer lengths are derived from the port's baud rate, and dl_state_machine throws
// when that rate is 0.
data_link::data_link(comm_exec* comm) : comm_(required(comm)), machine_(comm_.baud_rate(), *this) {}

data_link::~data_link() { stop(); }

void data_link::start() {
    if (thread_.joinable()) return;
    // Clearing stop_ first keeps an earlier stop from ending the new thread at once.
    stop_.reset();
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        throw cannot_start();
    }
}

void data_link::stop() {
    if (!thread_.joinable()) return;
    stop_.set();
    thread_.join();
}

void data_link::run() {
    // Wait order: stop, the five timers, received frames, the network layer.
    std::vector<const sync::event*> signals{&stop_};
    for (const auto& t : timers_) signals.push_back(&t.expired());
    signals.push_back(&comm_.receive_queue().not_empty());
    signals.push_back(&down_.not_empty());
    // Example of the index mapping: index 0 is stop, 1 to dl_timer_count are the timers (the index
    // minus 1 is the dl_timer_id), frames is the receive queue and messages is the down queue.
    const std::size_t frames = 1 + dl_timer_count;
    const std::size_t messages = frames + 1;

    machine_.start();
    for (;;) {
        // Stop comes first in the wait, so it is seen before any other signal.
        const auto which = sync::wait_any(signals);
        // An empty result or index 0 ends the thread.
        if (!which || *which == 0) return;
        if (*which < frames) {
            // Taking the expiry clears it, so each one is handled once.
            timers_[*which - 1].expired().reset();
            machine_.timer_expired(static_cast<dl_timer_id>(*which - 1));
        } else if (*which == frames) {
            if (auto frame = comm_.receive_queue().try_get()) machine_.frame_received(*frame);
        } else if (*which == messages) {
            if (auto message = down_.try_get()) machine_.message_from_network(std::move(message));
        }
    }
}

void data_link::send(std::unique_ptr<dl_packet> frame) { comm_.send_queue().put(std::move(frame), stop_); }

void data_link::up(std::unique_ptr<nl_message> message) { up_.put(std::move(message), stop_); }

void data_link::start_timer(dl_timer_id timer, std::uint32_t ms) { timers_[static_cast<std::size_t>(timer)].start(ms); }

void data_link::cancel_timer(dl_timer_id timer) { timers_[static_cast<std::size_t>(timer)].cancel(); }

}  // namespace trv::radiolink
