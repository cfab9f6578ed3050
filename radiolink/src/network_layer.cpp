/*
 * Runs the request side and the receive thread of the MAP27 layer over the data link's two queues.
 * A request builds its bytes, marks the layer busy and queues them with a new answer_slot recorded
 * in owners_. It then blocks in wait_for_answer until hand_over on the receive thread fills that
 * slot from NL_ACCEPTED or NL_REJECTED and sets answer_signal_, or until stop_ is set. The receive
 * thread also passes decoded data to the window sink and grants credit. When the thread ends,
 * release_waiting rejects every slot still listed.
 */
#include "network_layer.h"

#include "map27_decoder.h"

#include <new>
#include <system_error>

namespace trv::radiolink {
namespace {

// A null pointer throws before the reference members are bound.
it_queue<nl_message>& existing(it_queue<nl_message>* q) {
    if (q == nullptr) throw network_layer::dl_must_exist();
    return *q;
}

}  // namespace

network_layer::network_layer(it_queue<nl_message>* up, it_queue<nl_message>* down, window_sink window)
    : up_(existing(up)), down_(existing(down)), window_(std::move(window)) {}

network_layer::~network_layer() { stop(); }

void network_layer::start() {
    // A start while the thread runs does nothing.
    if (thread_.joinable()) return;
    // A restart clears stop_ and any owners left over, so no old entry takes an answer meant for a
    // new request.
    stop_.reset();
    {
        std::lock_guard guard(owners_lock_);
        owners_.clear();
    }
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        throw cannot_start();
    }
    busy_ = false;
}

void network_layer::stop() {
    if (!thread_.joinable()) return;
    stop_.set();
    thread_.join();
}

bool network_layer::queue_data(map27_bytes bytes, std::shared_ptr<answer_slot> owner) {
    std::unique_ptr<nl_message> m;
    std::list<std::shared_ptr<answer_slot>> entry;
    try {
        // Both allocations happen before the put, so bad_alloc becomes no_memory with nothing
        // queued.
        m = nl_message::make_data(bytes);
        entry.push_back(std::move(owner));
    } catch (const std::bad_alloc&) {
        throw no_memory();
    }
    // Splicing allocates nothing, so the record of the owner cannot fail
    // once the message is in the ring.
    return down_.put(std::move(m), stop_, [&] {
        std::lock_guard guard(owners_lock_);
        owners_.splice(owners_.end(), entry);
    });
}

void network_layer::grant_credit() {
    try {
        down_.put(nl_message::make(NL_CREDIT, 1), stop_);
    } catch (const std::bad_alloc&) {
        // Not sent: the next received message or link-up grants again.
    }
}

void network_layer::query_radio(std::uint8_t reason) {
    try {
        // Its owner is null, so hand_over drops the answer; allocation failures are swallowed
        // because no caller waits.
        queue_data(encode_radio_query(reason), nullptr);
    } catch (const no_memory&) {
    } catch (const std::bad_alloc&) {
    }
}

template <class Build>
void network_layer::request(Build build, std::optional<addressee> to) {
    // Only one request at a time; a second caller gets busy while the first waits.
    if (busy_) throw busy();
    map27_bytes bytes;
    try {
        bytes = build();
    } catch (const std::bad_alloc&) {
        throw no_memory();
    }
    if (bytes.empty()) return;  // nothing to send (an empty text)
    auto slot = std::make_shared<answer_slot>();
    // Reset before queuing so that a signal left over from an earlier answer does not end this
    // wait at once; wait_for_answer still checks the slot itself.
    answer_signal_.reset();
    busy_ = true;
    struct clear_busy {
        std::atomic<bool>& flag;
        ~clear_busy() { flag = false; }
    } guard{busy_};
    const bool answered = queue_data(std::move(bytes), slot) && wait_for_answer(*slot);
    // If the queue refused the message or the wait ended unanswered, the reason last stored by
    // hand_over is thrown; otherwise the slot's own reason is thrown.
    if (!answered || !slot->accepted.load()) throw rejected(answered ? slot->reason.load() : reject_reason_.load());
    // Only accepted addressed requests set the addressee that send_cancel and send_disconnect use.
    if (to) {
        last_prefix_ = to->prefix;
        last_ident_ = to->ident;
    }
}

bool network_layer::ask_radio(std::uint16_t reason) {
    try {
        request([&] { return encode_radio_query(reason); }, std::nullopt);
        return true;
    } catch (const busy&) {
        return false;
    } catch (const rejected&) {
        return false;
    }
}

void network_layer::send_status(std::uint16_t prefix, std::uint16_t ident, std::uint16_t status) {
    request([&] { return encode_status(prefix, ident, status); }, addressee{prefix, ident});
}

void network_layer::send_text(std::uint16_t prefix, std::uint16_t ident, std::string_view text, bool eight_bit) {
    request([&] { return encode_text(prefix, ident, text, eight_bit); }, addressee{prefix, ident});
}

void network_layer::call(std::uint16_t prefix, std::uint16_t ident, bool emergency, bool priority,
                         bool replies_allowed) {
    request([&] { return encode_call(prefix, ident, emergency, priority, replies_allowed); },
            addressee{prefix, ident});
}

void network_layer::call_x(std::int32_t call_type, std::string_view digits, bool emergency, bool priority,
                           bool replies_allowed) {
    std::uint16_t gateway = 0;
    request(
        [&] {
            auto bytes = encode_call_x(call_type, digits, emergency, priority, replies_allowed);
            gateway = gateway_ident(call_type);
            return bytes;
        },
        std::nullopt);
    // After acceptance, the gateway becomes the last addressee with prefix 0, matching the address
    // encode_call_x built.
    last_prefix_ = 0;
    last_ident_ = gateway;
}

void network_layer::regroup(std::uint16_t prefix, std::uint16_t ident, std::int32_t position,
                            std::uint16_t group_prefix, std::uint16_t group_ident) {
    request([&] { return encode_regroup(prefix, ident, position, group_prefix, group_ident); },
            addressee{prefix, ident});
}

void network_layer::set_group_name(std::uint16_t prefix, std::uint16_t ident, std::int32_t position,
                                   std::string_view name, bool delete_name) {
    request([&] { return encode_group_name(prefix, ident, position, name, delete_name); },
            addressee{prefix, ident});
}

void network_layer::send_cancel() {
    // Before any addressed request has been accepted, this goes to prefix 0, ident 0.
    request([&] { return encode_cancel(last_prefix_, last_ident_); }, std::nullopt);
}

void network_layer::send_disconnect() {
    request([&] { return encode_disconnect(last_prefix_, last_ident_); }, std::nullopt);
}

void network_layer::off_hook(bool on) {
    request([&] { return encode_off_hook(on); }, std::nullopt);
}

void network_layer::transmit(bool on) {
    request([&] { return encode_transmit(on); }, std::nullopt);
}

std::optional<window_message> network_layer::decode(const nl_message& message) {
    return decode_map27(message.data);
}

void network_layer::hand_over(bool accepted, std::uint8_t reason) {
    std::shared_ptr<answer_slot> owner;
    {
        std::lock_guard guard(owners_lock_);
        if (owners_.empty()) return;  // an answer nobody queued for
        // The link answers each message once and in queue order, so the front entry owns this
        // answer.
        owner = std::move(owners_.front());
        owners_.pop_front();
    }
    if (!owner) return;  // the answer to the layer's own query
    if (!accepted) reject_reason_ = reason;
    answer(*owner, accepted, reason);
    // The signal is shared, so each waiter checks its own slot again.
    answer_signal_.set();
}

void network_layer::answer(answer_slot& slot, bool accepted, std::uint8_t reason) {
    slot.accepted = accepted;
    slot.reason = reason;
    // answered is written last, so a waiter that sees it also sees accepted and reason.
    slot.answered = true;
}

bool network_layer::wait_for_answer(const answer_slot& slot) const {
    while (!slot.answered) {
        // Any result other than 0 ends the wait with whatever the slot holds then.
        if (sync::wait_any({&answer_signal_, &stop_}) != 0u) return slot.answered;
        // Set for a caller before this one: clear it, then look again, so
        // an answer that comes in between is not lost.
        if (!slot.answered) answer_signal_.reset();
    }
    return true;
}

void network_layer::handle(const nl_message& m) {
    switch (m.kind) {
        case NL_DATA:
            // The message is posted only if it decodes and a sink is set; credit is granted either
            // way.
            if (auto posted = decode(m); posted && window_) window_(std::move(*posted));
            grant_credit();
            break;
        case NL_LINK_UP:
            grant_credit();
            query_radio(query_numbering);
            break;
        case NL_ACCEPTED: hand_over(true, 0); break;
        case NL_REJECTED: hand_over(false, m.value); break;
        default: break;
    }
}

void network_layer::release_waiting() {
    std::list<std::shared_ptr<answer_slot>> waiting;
    {
        std::lock_guard guard(owners_lock_);
        // Swapped out under the lock so the slots are answered without holding it.
        waiting.swap(owners_);
    }
    for (auto& owner : waiting)
        if (owner) answer(*owner, false, reject_reason_.load());
    answer_signal_.set();
}

void network_layer::run() {
    while (auto m = up_.get(stop_)) handle(*m);
    release_waiting();
}

}  // namespace trv::radiolink
