/*
 * Runs the link protocol through three states: idle, negotiating and linked. LR frames carry N1, K
 * and V, and both sides lower them to minima until the radio's values are no larger than ours.
 * Once linked, LT frames carry data with N(S) and V(R), and LA frames carry N(R) and a credit.
 * Only one LT is kept for retransmission. Every frame, timer and network event leads to actions
 * through dl_actions and ends with after_event.
 */
#include "radiolink/dl_state_machine.h"

#include <algorithm>
#include <cmath>

namespace trv::radiolink {
namespace {

using enum dl_timer_id;

// Keeps K and V from ever reaching 0.
std::uint8_t at_least_one(std::uint8_t value) { return value == 0 ? 1 : value; }

// Whole milliseconds, and never 0: a time of 0 would cancel the timer.
std::uint32_t whole_ms(double ms) {
    // NaN, negative values and anything below 1 all fail the comparison and give 1.
    if (!(ms >= 1.0)) return 1;
    // Capped one below the all-ones value, which dl_timer::start also takes as a cancel.
    return static_cast<std::uint32_t>(std::min(ms, 4294967294.0));
}

}  // namespace

dl_state_machine::dl_state_machine(std::uint32_t baud, dl_actions& actions) : act_(actions), baud_(baud) {
    // Rejected because compute_times divides by the baud rate.
    if (baud == 0) throw bad_baud_rate();
}

void dl_state_machine::start() {
    restart();
    state_ = DL_IDLE;
    after_event();
}

// --- procedures -----------------------------------------------------------

void dl_state_machine::report(std::uint32_t kind, std::uint8_t value) { act_.up(nl_message::make(kind, value)); }

void dl_state_machine::send_lr() { act_.send(std::make_unique<dl_packet>(dl_packet::LR, n1_, k_, v_)); }

void dl_state_machine::send_la() {
    send_credit_ = receive_credit_;
    act_.send(std::make_unique<dl_packet>(dl_packet::LA, vr_, receive_credit_, 0x00));
}

// The 0x01 in the third byte is the flag that on_lt answers with an immediate LA.
void dl_state_machine::send_lt(std::uint8_t ns) {
    act_.send(std::make_unique<dl_packet>(dl_packet::LT, ns, 0x01, 0x00, kept_lt_->data));
}

void dl_state_machine::send_lr_and_repeat() {
    send_lr();
    act_.start_timer(lr_repeat, lr_repeat_time);
}

void dl_state_machine::restart() {
    // Starting maxima that merge and acceptable only ever lower.
    n1_ = 0xFF;
    k_ = 1;
    v_ = 1;
    // lr_repeat is left out because send_lr_and_repeat restarts it.
    for (auto t : {retransmission, ack_delay, idle, link_failure}) act_.cancel_timer(t);
    send_lr_and_repeat();
}

void dl_state_machine::reset_sequence() {
    vs_ = 1;
    vr_ = 1;
    receive_credit_ = 1;
    send_credit_ = 0;
    retries_left_ = retry_limit;
    last_nr_ = 1;  // else the first retransmission of a new link carries the old N(R)
}

// Example: ours N1=255, K=1 and a radio LR with N1=100, K=3 give N1=100, K=1.
void dl_state_machine::merge(const dl_packet& lr) {
    n1_ = std::min(n1_, lr.at(1));
    k_ = at_least_one(std::min(k_, lr.at(2)));
    v_ = at_least_one(std::min(v_, lr.at(3)));
}

// Example: with our K=1, a radio K of 3 is rejected and we answer with an LR carrying 1; the
// radio's next LR with 1 is accepted. Because merge runs first, this passes only when no radio
// value exceeded our earlier one.
bool dl_state_machine::acceptable(const dl_packet& lr) {
    if (lr.at(1) > n1_ || lr.at(2) > k_ || lr.at(3) > v_) return false;
    // The radio's values, but a K (or V) of 0 would leave no credit to grant.
    n1_ = lr.at(1);
    k_ = at_least_one(lr.at(2));
    v_ = at_least_one(lr.at(3));
    return true;
}

void dl_state_machine::la_now() {
    // An immediate LA replaces any delayed one. Restarting idle means the next LA goes out only
    // after idle_time with nothing sent.
    act_.cancel_timer(ack_delay);
    send_la();
    act_.start_timer(idle, idle_time);
}

void dl_state_machine::compute_times() {
    // Example: N1=255 at 9600 baud gives 65888/9600*1000*1.28 ≈ 8785.07, so 8785 ms. The ack delay
    // is 8785.07 - 18.33, giving 8766 ms.
    const double retransmission_ms = (n1_ * 256.0 + 608.0) / baud_ * 1000.0 * 1.28;
    retransmission_time_ = whole_ms(retransmission_ms);
    ack_delay_time_ = whole_ms(retransmission_ms - 176000.0 / baud_);
    link_failure_time_ = whole_ms(failure_factor * idle_time * 1.28);
}

void dl_state_machine::link_up() {
    // Sequence numbers and credit are reset before the LA so that it carries V(R)=1.
    reset_sequence();
    act_.cancel_timer(lr_repeat);
    send_la();
    report(NL_LINK_UP);
    // compute_times must come before link_failure is started, because that timer uses
    // link_failure_time_.
    compute_times();
    act_.start_timer(idle, idle_time);
    act_.start_timer(link_failure, link_failure_time_);
    state_ = DL_LINKED;
}

void dl_state_machine::link_down() {
    report(NL_LINK_DOWN);
    restart();
    state_ = DL_IDLE;
}

void dl_state_machine::retransmit(std::uint8_t ns) {
    send_lt(ns);
    // The cast wraps V(S) past 255 back to 0.
    vs_ = static_cast<std::uint8_t>(ns + 1);
    act_.start_timer(retransmission, retransmission_time_);
}

void dl_state_machine::after_event() {
    // A kept LT survives only while linked, and this check runs after every handled event.
    if (state_ != DL_LINKED) kept_lt_.reset();
}

// --- events ---------------------------------------------------------------

void dl_state_machine::timer_expired(dl_timer_id timer) {
    if (state_ == DL_LINKED)
        on_linked_timer(timer);
    else
        on_idle_or_negotiating_timer(timer);
    after_event();
}

void dl_state_machine::on_idle_or_negotiating_timer(dl_timer_id timer) {
    // Outside the linked state only lr_repeat matters, and a negotiation that gets no answer falls
    // back to idle.
    if (timer != lr_repeat) return;
    send_lr_and_repeat();
    state_ = DL_IDLE;
}

void dl_state_machine::on_linked_timer(dl_timer_id timer) {
    switch (timer) {
    case retransmission:
        if (--retries_left_ == 0) {
            link_down();
        } else if (kept_lt_) {
            // last_nr_ is the N(R) of the latest LA, which is the N(S) the radio waits for.
            retransmit(last_nr_);
        }
        break;
    case ack_delay:
        send_la();
        act_.start_timer(idle, idle_time);
        break;
    case idle:
        la_now();
        break;
    case link_failure:
        link_down();
        break;
    case lr_repeat:
        break;
    }
}

void dl_state_machine::frame_received(const dl_packet& frame) {
    switch (frame.type()) {
    case dl_packet::LR:
        on_lr(frame);
        break;
    case dl_packet::LA:
        // Recorded in every state, before on_la runs.
        last_nr_ = frame.at(1);
        on_la(frame);
        break;
    case dl_packet::LT:
        on_lt(frame);
        break;
    default:
        return;
    }
    after_event();
}

void dl_state_machine::on_lr(const dl_packet& frame) {
    switch (state_) {
    case DL_IDLE:
        merge(frame);
        send_lr_and_repeat();
        state_ = DL_NEGOTIATING;
        break;
    case DL_NEGOTIATING:
        merge(frame);
        if (acceptable(frame)) {
            link_up();
        } else {
            send_lr_and_repeat();
        }
        break;
    case DL_LINKED:
        // The radio is renegotiating. The link is reported down and we answer with the merged
        // values; after_event then drops any kept LT.
        merge(frame);
        report(NL_LINK_DOWN);
        for (auto t : {retransmission, ack_delay, idle, link_failure}) act_.cancel_timer(t);
        send_lr_and_repeat();
        state_ = DL_IDLE;
        break;
    }
}

void dl_state_machine::on_la(const dl_packet& frame) {
    const std::uint8_t nr = frame.at(1);
    const std::uint8_t credit = frame.at(2);
    switch (state_) {
    case DL_IDLE:
        send_lr_and_repeat();
        break;
    case DL_NEGOTIATING:
        // The LA's credit would be replaced at once by the LA we send.
        link_up();
        break;
    case DL_LINKED:
        // Example: after LT 4 was sent, vs_ is 5, and an LA with N(R)=5 acknowledges it.
        if (nr == vs_) {
            heard_la(credit);
            kept_lt_.reset();
            act_.cancel_timer(retransmission);
            retries_left_ = retry_limit;
        } else if (static_cast<std::uint8_t>(nr + 1) == vs_) {
            heard_la(credit);
            if (--retries_left_ == 0) {
                kept_lt_.reset();
                link_down();
            } else if (kept_lt_) {
                retransmit(nr);
            }
        } else {
            kept_lt_.reset();
            link_down();
        }
        break;
    }
}

void dl_state_machine::heard_la(std::uint8_t credit) {
    // Any LA in sequence counts as a sign of life and restarts both timers.
    act_.start_timer(link_failure, link_failure_time_);
    act_.start_timer(idle, idle_time);
    send_credit_ = credit;
}

void dl_state_machine::on_lt(const dl_packet& frame) {
    switch (state_) {
    case DL_IDLE:
        send_lr_and_repeat();
        break;
    case DL_NEGOTIATING:
        send_lr_and_repeat();
        state_ = DL_IDLE;
        break;
    case DL_LINKED:
        // Every LT restarts the failure timer, even one out of sequence.
        act_.start_timer(link_failure, link_failure_time_);
        if (frame.at(1) != vr_) {
            link_down();
        } else if (receive_credit_ == 0) {
            la_now();  // the data is not taken; the radio sends it again
        } else {
            act_.up(nl_message::make_data(frame.data()));
            ++vr_;
            // The flag asks for an LA at once; otherwise the LA waits for ack_delay.
            if (frame.at(2) == 0x01)
                la_now();
            else
                act_.start_timer(ack_delay, ack_delay_time_);
        }
        break;
    }
}

void dl_state_machine::message_from_network(std::unique_ptr<nl_message> message) {
    // A null message is ignored, and credit is ignored unless the link is up.
    if (!message) return;
    if (message->kind == NL_DATA)
        on_data(std::move(message));
    else if (message->kind == NL_CREDIT && state_ == DL_LINKED)
        on_credit(message->value);
    after_event();
}

void dl_state_machine::on_data(std::unique_ptr<nl_message> message) {
    if (state_ != DL_LINKED) {
        report(NL_REJECTED, NL_LINK_NOT_UP);
    } else if (message->data.size() > max_message_length()) {
        report(NL_REJECTED, NL_TOO_LONG);
    } else if (send_credit_ == 0 || kept_lt_) {
        // Only one LT is kept for retransmission: accepting another before
        // the radio acknowledged it would drop the first unseen.
        report(NL_REJECTED, NL_NO_CREDIT);
    } else {
        report(NL_ACCEPTED);
        retries_left_ = retry_limit;
        kept_lt_ = std::move(message);
        send_lt(vs_);
        ++vs_;
        --send_credit_;
        // If no acknowledging LA arrives, this timer leads to a retransmission or, after
        // retry_limit expiries, to link_down.
        act_.start_timer(retransmission, retransmission_time_);
    }
}

void dl_state_machine::on_credit(std::uint8_t credit) {
    // The credit is capped at K, so a credit of 5 with K=2 grants 2. A credit of 0 sends no LA,
    // and later LTs are refused in on_lt.
    receive_credit_ = std::min(credit, k_);
    if (receive_credit_ != 0) la_now();
}

}  // namespace trv::radiolink
