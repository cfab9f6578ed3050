/*
 * Runs the radio's side of the link layer on a pseudo-terminal master. One thread reads frames,
 * negotiates the link with LR and LA frames, delivers LT payloads to the message handler and sends
 * queued messages as LT frames one at a time; each is kept until acknowledged and retransmitted on
 * a timer. All link state lives in radio_link::state under one mutex. The public methods change
 * that state under the lock and set the wake event so the thread recomputes its timeout. Work done
 * while locked only collects wire bytes, frame events and delivered messages; the thread writes
 * and calls handlers after unlocking, so handlers may call back into the link.
 */
#include "map27sim/radio_link.h"

#include "radiolink/frame_codec.h"
#include "serial/pseudo_terminal.h"
#include "sync/event.h"
#include "sync/wait.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace trv::map27sim {
namespace {

using clock = std::chrono::steady_clock;
using radiolink::dl_packet;

constexpr std::uint8_t frame_lr = 0x01, frame_la = 0x02, frame_lt = 0x04;

enum class phase { unlinked, negotiating, linked };

// Time left until t, rounded up to whole milliseconds and never negative; no time point means wait
// forever.
std::chrono::milliseconds until(std::optional<clock::time_point> t, clock::time_point now) {
    if (!t) return sync::forever;
    return std::max(std::chrono::milliseconds{0}, std::chrono::ceil<std::chrono::milliseconds>(*t - now));
}

}  // namespace

struct radio_link::state {
    explicit state(link_config c) : config(c) { reset_offer(); }

    link_config config;
    serial::pseudo_terminal pty;
    sync::event wake{sync::reset_mode::automatic};
    sync::event stop{sync::reset_mode::manual};  // ends a blocked read or write at destruction
    std::atomic<bool> quit{false};

    mutable std::mutex m;
    mutable std::condition_variable changed;
    std::function<void(const bytes&)> on_message;
    std::function<void(const frame_event&)> on_frame;

    // Link state, all under m.
    phase link = phase::unlinked;
    bool heard_control = false;  // nothing goes out before a valid frame came in
    bool sent_lr = false;
    std::uint8_t n1 = 0, k = 0, v = 0;  // what this side offers
    // Send and receive sequence numbers, both restarted at 1 on each link-up, and the number of LT
    // frames the control's last LA allows.
    std::uint8_t vs = 1, vr = 1, send_credit = 0;
    std::optional<bytes> kept;  // the LT frame awaiting its LA
    std::uint8_t kept_ns = 0;
    // Sends of the kept frame so far, the first one included, compared with the retry limit.
    int transmissions = 0;
    std::optional<clock::time_point> retransmit_at, idle_at;
    std::deque<bytes> outgoing;
    // Counts entries into the linked phase, as read by link_ups().
    int link_ups = 0;

    // Faults.
    int corrupt_crc = 0, drop_received = 0, drop_sent = 0;
    bool duplicate_lt = false, silent = false, lr_now = false;

    // Produced while locked, carried out after unlocking.
    bytes wire;
    std::vector<frame_event> seen;
    std::vector<bytes> delivered;

    void reset_offer() {
        n1 = config.n1;
        k = config.k;
        v = config.v;
    }

    // Entering linked from another phase restarts the sequence numbers, clears the credit and
    // starts the idle timer; any other phase drops the kept frame and both timers, so nothing is
    // retransmitted while unlinked. Waiters in wait_linked are woken on every call.
    void enter(phase p) {
        if (p == phase::linked && link != phase::linked) {
            vs = vr = 1;
            send_credit = 0;
            ++link_ups;
            idle_at = clock::now() + config.idle;
        }
        if (p != phase::linked) {
            kept.reset();
            retransmit_at.reset();
            idle_at.reset();
        }
        link = p;
        changed.notify_all();
    }

    // Every payload is recorded as a frame event, but it reaches the wire buffer only when the
    // link is not silent, a valid frame has come in from the control and no drop is pending.
    void send(const bytes& payload) {
        frame_event e{direction::to_control, payload, false};
        if (silent || !heard_control) {
            e.dropped = true;
        } else if (drop_sent > 0) {
            --drop_sent;
            e.dropped = true;
        } else {
            radiolink::append_frame(dl_packet{std::span<const std::uint8_t>(payload)}, wire);
            if (corrupt_crc > 0) {
                --corrupt_crc;
                wire.back() ^= 0xFF;  // the CRC's high byte
            }
        }
        seen.push_back(std::move(e));
    }

    // An LR carries this side's current offer of n1, k and v.
    void send_lr() {
        send({frame_lr, n1, k, v});
        sent_lr = true;
    }

    void send_la() {
        // The LA carries the next expected receive number and a credit of one frame; each LA also
        // pushes the idle timer back.
        send({frame_la, vr, 1, 0x00});
        idle_at = clock::now() + config.idle;
    }

    void send_kept() {
        send(*kept);
        ++transmissions;
        retransmit_at = clock::now() + config.retransmission;
    }

    void try_send_next() {
        // Only one LT is ever in flight: a new one goes out only when linked, nothing is kept, the
        // control has given credit and a message is waiting.
        if (link != phase::linked || kept || send_credit == 0 || outgoing.empty()) return;
        // Four header bytes (type, send number, two fixed bytes) precede the message, the same
        // four that on_lt strips from incoming LTs.
        bytes lt{frame_lt, vs, 0x01, 0x00};
        lt.insert(lt.end(), outgoing.front().begin(), outgoing.front().end());
        outgoing.pop_front();
        kept = std::move(lt);
        kept_ns = vs;
        ++vs;
        --send_credit;
        transmissions = 0;
        send_kept();
        // The duplicate goes out once, right after the first send, without counting as a
        // transmission or restarting the retransmit timer.
        if (duplicate_lt) {
            duplicate_lt = false;
            send(*kept);
        }
    }

    // An LR while linked drops the link and restarts the offer from the configuration. If the
    // control's values are within this side's offer and an LR was already sent, agreement is
    // reached: answer la links at once and acknowledges, answer lr repeats the LR and waits for
    // the control's LA. Otherwise each value is lowered to the smaller of the two and offered
    // again, e.g. an offered n1 of 8 against the control's 5 becomes 5.
    void on_lr(const bytes& f) {
        if (link == phase::linked) {
            enter(phase::unlinked);
            sent_lr = false;
            reset_offer();
        }
        const bool acceptable = f[1] <= n1 && f[2] <= k && f[3] <= v;
        if (acceptable && sent_lr) {
            if (config.answer == link_answer::la) {
                enter(phase::linked);
                send_la();
            } else {
                send_lr();
                enter(phase::negotiating);
            }
            return;
        }
        n1 = std::min(n1, f[1]);
        k = std::min(k, f[2]);
        v = std::min(v, f[3]);
        send_lr();
        enter(phase::negotiating);
    }

    void on_la(const bytes& f) {
        // An LA completes negotiation only after this side has sent an LR; in every other unlinked
        // case it is ignored.
        if (link != phase::linked) {
            if (link == phase::negotiating && sent_lr) enter(phase::linked);
            else return;
        }
        // The LA acknowledges the kept frame when its number is one past the kept frame's,
        // wrapping at 8 bits, e.g. a kept 255 is acknowledged by 0.
        if (kept && f[1] == static_cast<std::uint8_t>(kept_ns + 1)) {
            kept.reset();
            retransmit_at.reset();
        }
        // Credit is taken from every LA handled and replaces the previous value rather than adding
        // to it.
        send_credit = f[2];
    }

    void on_lt(const bytes& f) {
        if (link != phase::linked) return;
        // An in-order LT is delivered and acknowledged, a repeat of the previous one is only
        // acknowledged again, and any other number is ignored without an LA.
        if (f[1] == vr) {
            delivered.emplace_back(f.begin() + 4, f.end());
            ++vr;
            send_la();
        } else if (f[1] == static_cast<std::uint8_t>(vr - 1)) {
            send_la();  // our LA was lost: acknowledge the repeat again
        }
    }

    // A dropped frame is recorded but neither marks the control as heard nor is handled. Any other
    // frame marks it heard, even while silent, so sends can go out once silence is lifted.
    void received(const bytes& f) {
        if (drop_received > 0) {
            --drop_received;
            seen.push_back({direction::from_control, f, true});
            return;
        }
        seen.push_back({direction::from_control, f, false});
        heard_control = true;
        if (silent) return;
        switch (f[0]) {
        case frame_lr: on_lr(f); break;
        case frame_la: on_la(f); break;
        case frame_lt: on_lt(f); break;
        default: break;
        }
    }

    void on_time(clock::time_point now) {
        // A forced LR restarts negotiation from the configured offer, but only after the control
        // has been heard; the request is consumed either way.
        if (lr_now) {
            lr_now = false;
            if (heard_control) {
                enter(phase::unlinked);
                reset_offer();
                send_lr();
                enter(phase::negotiating);
            }
        }
        // When the retransmit time has passed with a frame kept, the link drops once retry_limit
        // sends were made, otherwise the frame goes out again; e.g. with a limit of 3 the frame is
        // sent three times and the third timeout drops the link.
        if (retransmit_at && now >= *retransmit_at && kept) {
            if (transmissions >= config.retry_limit) {
                enter(phase::unlinked);
                sent_lr = false;
                reset_offer();
            } else {
                send_kept();
            }
        }
        // An idle link sends an LA, which also restarts the idle timer.
        if (link == phase::linked && idle_at && now >= *idle_at) send_la();
        try_send_next();
    }

    // The nearer of the two timers, or forever when neither is set.
    std::chrono::milliseconds next_timeout(clock::time_point now) const {
        if (!retransmit_at) return until(idle_at, now);
        if (!idle_at) return until(retransmit_at, now);
        return std::min(until(retransmit_at, now), until(idle_at, now));
    }
};

radio_link::radio_link(link_config config) : s_(std::make_unique<state>(config)) {
    thread_ = std::thread([this] {
        radiolink::frame_reader reader;
        std::array<std::uint8_t, 512> chunk;
        // Each round computes the timeout under the lock, waits for input, the wake event or the
        // timeout, feeds any bytes to the frame reader, then handles frames and timers under the
        // lock.
        while (!s_->quit) {
            std::chrono::milliseconds timeout;
            {
                std::lock_guard guard(s_->m);
                timeout = s_->next_timeout(clock::now());
            }
            const auto woke = sync::wait_io(s_->pty.master(), POLLIN, s_->wake, timeout);
            if (s_->quit) return;
            std::vector<bytes> frames;
            if (woke == sync::io_wait::ready) {
                // The wait above said ready: read at once, without waiting a second time.
                const ssize_t got = ::read(s_->pty.master(), chunk.data(), chunk.size());
                if (got > 0) {
                    for (ssize_t i = 0; i < got; ++i)
                        if (auto p = reader.feed(chunk[static_cast<std::size_t>(i)]))
                            frames.emplace_back(p->payload().begin(), p->payload().end());
                } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                    s_->wake.wait(std::chrono::milliseconds{10});  // no control on the line
                }
            }
            std::vector<frame_event> seen;
            std::vector<bytes> delivered;
            std::function<void(const bytes&)> on_message;
            std::function<void(const frame_event&)> on_frame;
            {
                std::lock_guard guard(s_->m);
                // Frames are handled in arrival order before the timers, so an LA read in this
                // round clears the kept frame before its retransmission could fire.
                for (const auto& f : frames) s_->received(f);
                s_->on_time(clock::now());
                delivered.swap(s_->delivered);
                // The handlers are copied out so they run without the lock and may call
                // send_message or other locked methods.
                on_message = s_->on_message;
                on_frame = s_->on_frame;
            }
            // An answer the handler queues goes out in one write with the LA
            // of the message it answers, as a radio sends them back to back.
            if (on_message)
                for (const auto& d : delivered) on_message(d);
            bytes wire;
            {
                std::lock_guard guard(s_->m);
                // After delivery, a message the handler queued is turned into an LT now, joining
                // the LA already in the wire buffer.
                if (!delivered.empty()) s_->try_send_next();
                wire.swap(s_->wire);
                seen.swap(s_->seen);
            }
            if (!wire.empty()) s_->pty.write_all(wire, s_->stop);
            // Frame events are reported after the write, in the order they were produced.
            if (on_frame)
                for (const auto& e : seen) on_frame(e);
        }
    });
}

// Quit is set first; stop then ends a blocked write and wake ends the wait, so the thread sees
// quit and returns before the join.
radio_link::~radio_link() {
    s_->quit = true;
    s_->stop.set();
    s_->wake.set();
    thread_.join();
}

const std::string& radio_link::port_path() const { return s_->pty.slave_path(); }

void radio_link::set_message_handler(std::function<void(const bytes&)> handler) {
    std::lock_guard guard(s_->m);
    s_->on_message = std::move(handler);
}

void radio_link::set_frame_observer(std::function<void(const frame_event&)> observer) {
    std::lock_guard guard(s_->m);
    s_->on_frame = std::move(observer);
}

void radio_link::send_message(bytes message) {
    {
        std::lock_guard guard(s_->m);
        s_->outgoing.push_back(std::move(message));
    }
    // From a message handler the link's own thread sends it right after.
    if (std::this_thread::get_id() != thread_.get_id()) s_->wake.set();
}

// Payloads shorter than the frame header are zero-padded to its length; the frame goes through
// send, so silence, drops and CRC corruption still apply to it.
void radio_link::send_frame(bytes payload) {
    if (payload.size() < dl_packet::header_length) payload.resize(dl_packet::header_length);
    change([&](state& s) { s.send(payload); });
}

bool radio_link::linked() const {
    std::lock_guard guard(s_->m);
    return s_->link == phase::linked;
}

// Returns true as soon as the link is, or becomes, up or down as asked, false when the timeout
// passes first.
bool radio_link::wait_linked(bool up, std::chrono::milliseconds timeout) const {
    std::unique_lock guard(s_->m);
    return s_->changed.wait_for(guard, timeout, [&] { return (s_->link == phase::linked) == up; });
}

int radio_link::link_ups() const {
    std::lock_guard guard(s_->m);
    return s_->link_ups;
}

std::uint8_t radio_link::n1() const {
    std::lock_guard guard(s_->m);
    return s_->n1;
}

// Applies a change under the lock, then wakes the thread so it recomputes its timers and sends
// what the change produced.
void radio_link::change(const std::function<void(state&)>& f) {
    {
        std::lock_guard guard(s_->m);
        f(*s_);
    }
    s_->wake.set();
}

// Fault counts add up, e.g. two calls with 1 drop the next two frames; each frame sent or received
// uses up one.
void radio_link::corrupt_next_sent_crc(int frames) { change([&](state& s) { s.corrupt_crc += frames; }); }
void radio_link::drop_next_received(int frames) { change([&](state& s) { s.drop_received += frames; }); }
void radio_link::drop_next_sent(int frames) { change([&](state& s) { s.drop_sent += frames; }); }
void radio_link::duplicate_next_lt() { change([](state& s) { s.duplicate_lt = true; }); }
void radio_link::set_silent(bool silent) { change([&](state& s) { s.silent = silent; }); }
void radio_link::send_lr_now() { change([](state& s) { s.lr_now = true; }); }

}  // namespace trv::map27sim
