#pragma once
// The MAP27 data link's protocol logic, without threads or clocks: it takes
// events (timer expiries, received frames, messages from the network layer)
// and acts through dl_actions (frames to send, link messages up, timers to
// start or cancel). The protocol thread of data_link drives it; tests drive
// it on a virtual clock.

#include "radiolink/dl_packet.h"
#include "radiolink/nl_message.h"

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace trv::radiolink {

enum class dl_timer_id { lr_repeat, retransmission, ack_delay, idle, link_failure };
inline constexpr int dl_timer_count = 5;

enum dl_state { DL_IDLE = 0, DL_NEGOTIATING = 1, DL_LINKED = 2 };

class dl_actions {
public:
    virtual ~dl_actions() = default;
    virtual void send(std::unique_ptr<dl_packet> frame) = 0;
    virtual void up(std::unique_ptr<nl_message> message) = 0;
    // ms is at least 1.
    virtual void start_timer(dl_timer_id timer, std::uint32_t ms) = 0;
    virtual void cancel_timer(dl_timer_id timer) = 0;
};

class dl_state_machine {
public:
    struct bad_baud_rate : std::runtime_error {
        bad_baud_rate() : std::runtime_error("the port reports a baud rate of 0") {}
    };

    static constexpr std::uint32_t lr_repeat_time = 3000;
    static constexpr std::uint32_t idle_time = 8000;
    static constexpr std::uint8_t retry_limit = 10;
    static constexpr int failure_factor = 3;

    // Throws bad_baud_rate for a rate of 0.
    dl_state_machine(std::uint32_t baud, dl_actions& actions);

    // The protocol thread's first act: restart (LR at once).
    void start();
    void timer_expired(dl_timer_id timer);
    void frame_received(const dl_packet& frame);
    void message_from_network(std::unique_ptr<nl_message> message);

    dl_state state() const noexcept { return state_; }
    std::uint8_t n1() const noexcept { return n1_; }
    std::uint8_t k() const noexcept { return k_; }
    std::uint8_t v() const noexcept { return v_; }
    std::uint8_t vs() const noexcept { return vs_; }
    std::uint8_t vr() const noexcept { return vr_; }
    std::uint8_t send_credit() const noexcept { return send_credit_; }
    std::uint8_t receive_credit() const noexcept { return receive_credit_; }
    std::uint32_t retransmission_time() const noexcept { return retransmission_time_; }
    std::uint32_t ack_delay_time() const noexcept { return ack_delay_time_; }
    std::uint32_t link_failure_time() const noexcept { return link_failure_time_; }
    bool has_kept_lt() const noexcept { return kept_lt_ != nullptr; }
    // The largest network-layer message an LT may carry now.
    std::uint32_t max_message_length() const noexcept { return (std::uint32_t{n1_} + 1) * 16; }

private:
    void after_event();
    void on_idle_or_negotiating_timer(dl_timer_id timer);
    void on_linked_timer(dl_timer_id timer);
    void on_lr(const dl_packet& frame);
    void on_la(const dl_packet& frame);
    void heard_la(std::uint8_t credit);
    void on_lt(const dl_packet& frame);
    void on_data(std::unique_ptr<nl_message> message);
    void on_credit(std::uint8_t credit);

    void send_lr();
    void send_la();
    void send_lt(std::uint8_t ns);
    void restart();
    void reset_sequence();
    void merge(const dl_packet& lr);
    bool acceptable(const dl_packet& lr);
    void la_now();
    void link_up();
    void link_down();
    void retransmit(std::uint8_t ns);
    void compute_times();
    void report(std::uint32_t kind, std::uint8_t value = 0);
    void send_lr_and_repeat();

    dl_actions& act_;
    std::uint32_t baud_;
    dl_state state_ = DL_IDLE;
    std::uint8_t n1_ = 0xFF, k_ = 1, v_ = 1;
    std::uint32_t retransmission_time_ = 0, ack_delay_time_ = 0, link_failure_time_ = 0;
    std::uint8_t vs_ = 1, vr_ = 1;
    std::uint8_t receive_credit_ = 1, send_credit_ = 0;
    std::uint8_t retries_left_ = retry_limit;
    std::uint8_t last_nr_ = 1;
    std::unique_ptr<nl_message> kept_lt_;
};

}  // namespace trv::radiolink
