#pragma once
// The MAP27 message layer. Toward the host: one blocking operation per
// request, which returns once the data link has accepted or rejected the
// message. Toward the radio: a receive thread that decodes each message into
// a window message for the host's thread, returns credit, and answers link-up
// with a credit and a query of the radio's numbering.
//
// Every data message queued down is answered by the data link exactly once,
// in queue order. The layer notes who owns each answer (a waiting caller, or
// nobody for its own queries) inside the down queue's lock at the moment the
// message is stored, so each answer reaches the one that queued it.

#include "radiolink/it_queue.h"
#include "radiolink/map27_messages.h"
#include "radiolink/nl_message.h"
#include "radiolink/window_message.h"
#include "sync/event.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace trv::radiolink {

class network_layer {
public:
    struct dl_must_exist : std::invalid_argument {
        dl_must_exist() : std::invalid_argument("the network layer needs a data link") {}
    };
    struct cannot_start : std::runtime_error {
        cannot_start() : std::runtime_error("cannot start the network-layer thread") {}
    };
    struct no_memory : std::runtime_error {
        no_memory() : std::runtime_error("no memory for the message") {}
    };
    struct busy : std::runtime_error {
        busy() : std::runtime_error("a request is outstanding") {}
    };
    struct rejected : std::runtime_error {
        explicit rejected(std::uint8_t why) : std::runtime_error("rejected by the data link"), reason(why) {}
        std::uint8_t reason;
    };
    using incorrect_ext_number = radiolink::incorrect_ext_number;
    using incorrect_call_type = radiolink::incorrect_call_type;
    using zero_group_name = radiolink::zero_group_name;

    // Where decoded messages go; called on the receive thread, must not block.
    using window_sink = std::function<void(window_message)>;

    // The data link's up queue (get side) and down queue (put side);
    // dl_must_exist without them.
    network_layer(it_queue<nl_message>* up, it_queue<nl_message>* down, window_sink window);
    ~network_layer();
    network_layer(const network_layer&) = delete;
    network_layer& operator=(const network_layer&) = delete;

    void start();
    // Ends the receive thread; a caller still waiting is released with rejected.
    void stop();

    void grant_credit();
    // Queues a radio query without waiting for its answer.
    void query_radio(std::uint8_t reason);

    // False when busy or rejected.
    bool ask_radio(std::uint16_t reason);
    void send_status(std::uint16_t prefix, std::uint16_t ident, std::uint16_t status);
    void send_text(std::uint16_t prefix, std::uint16_t ident, std::string_view text, bool eight_bit);
    void call(std::uint16_t prefix, std::uint16_t ident, bool emergency, bool priority, bool replies_allowed);
    void call_x(std::int32_t call_type, std::string_view digits, bool emergency, bool priority,
                bool replies_allowed);
    // `position` is the host's position minus one.
    void regroup(std::uint16_t prefix, std::uint16_t ident, std::int32_t position, std::uint16_t group_prefix,
                 std::uint16_t group_ident);
    void set_group_name(std::uint16_t prefix, std::uint16_t ident, std::int32_t position, std::string_view name,
                        bool delete_name);
    void send_cancel();
    void send_disconnect();
    void off_hook(bool on);
    void transmit(bool on);

    std::uint16_t last_prefix() const noexcept { return last_prefix_; }
    std::uint16_t last_ident() const noexcept { return last_ident_; }
    bool is_busy() const noexcept { return busy_; }

    static std::optional<window_message> decode(const nl_message& message);

private:
    // Written by the receive thread before it sets the answer signal. Atomics,
    // since the event's hand-over is invisible to the thread sanitizer.
    struct answer_slot {
        std::atomic<bool> answered{false};
        std::atomic<bool> accepted{false};
        std::atomic<std::uint8_t> reason{0};
    };
    struct addressee {
        std::uint16_t prefix;
        std::uint16_t ident;
    };

    template <class Build>
    void request(Build build, std::optional<addressee> to);
    // Queues a data message; `owner` (null for the layer's own) is recorded as
    // the owner of its answer while the queue holds its lock.
    bool queue_data(map27_bytes bytes, std::shared_ptr<answer_slot> owner);
    void run();
    void handle(const nl_message& m);
    void hand_over(bool accepted, std::uint8_t reason);
    static void answer(answer_slot& slot, bool accepted, std::uint8_t reason);
    void release_waiting();
    bool wait_for_answer(const answer_slot& slot) const;

    it_queue<nl_message>& up_;
    it_queue<nl_message>& down_;
    window_sink window_;
    sync::event stop_{sync::reset_mode::manual};
    // One for every request: an event made per request cost two system calls.
    sync::event answer_signal_{sync::reset_mode::manual};
    std::thread thread_;
    std::atomic<bool> busy_{false};
    std::atomic<std::uint8_t> reject_reason_{0};
    std::uint16_t last_prefix_ = 0;
    std::uint16_t last_ident_ = 0;
    std::mutex owners_lock_;
    std::list<std::shared_ptr<answer_slot>> owners_;  // in down-queue order
};

}  // namespace trv::radiolink
