#pragma once
// The simulated radio, message side: answers the control's requests as a
// radio would, each answer configurable, and injects incoming traffic. It
// sits on a radio_link and speaks through its two message hooks.

#include "map27sim/radio_link.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace trv::map27sim {

// The requests whose answers can be configured.
enum class request_kind {
    numbering,     // B0 01, answered B1
    condition,     // B0 03, answered B2
    network,       // B0 04, answered B5
    status,        // 80, answered C0 (or E0)
    short_data,    // 81 / 82: texts, regroup and group-name commands; C0 (or E0)
    call,          // A4 / A5, gateway calls too; C4 (or E4)
    answer_call,   // B2 02 while an incoming call alerts; C5 (or E5)
    cancel,        // A6, answered A6
    disconnect,    // 86, answered 86
};

enum class answer_mode {
    normal,  // answer with success
    none,    // no answer
    fail,    // answer with the failure type
    delay,   // answer with success after the rule's delay
    repeat,  // answer twice
};

struct answer_rule {
    answer_mode mode = answer_mode::normal;
    bool in_progress = true;  // D0 / D4 first (status, short data, calls)
    std::chrono::milliseconds delay{0};
    std::uint8_t cause = 0;  // of the final answer
};

struct radio_numbering {
    std::uint8_t prefix = 1;
    std::uint16_t ident = 1234;
    std::uint16_t base = 1000, top = 1499;
    std::uint16_t group_base = 100, top_group = 199;
    bool short_units = true, short_groups = false;
};

// A request's kind, or nothing for messages the radio does not answer.
std::optional<request_kind> kind_of_request(const bytes& message);
// Parses a kind's name ("status", "short-data", ...).
std::optional<request_kind> request_kind_named(const std::string& name);
// One line describing a MAP27 message in either direction.
std::string describe_message(const bytes& message);

class radio_messages {
public:
    explicit radio_messages(radio_link& link);
    ~radio_messages();
    radio_messages(const radio_messages&) = delete;
    radio_messages& operator=(const radio_messages&) = delete;

    void set_rule(request_kind kind, answer_rule rule);
    answer_rule rule(request_kind kind) const;
    void set_numbering(radio_numbering n);
    // Every message in either direction, on the simulator's threads.
    void set_observer(std::function<void(direction, const bytes&)> observer);

    // Incoming traffic for the control.
    void inject(bytes message);
    void inject_status(std::uint8_t prefix, std::uint16_t ident, std::uint8_t status);
    void inject_text(std::uint8_t prefix, std::uint16_t ident, const std::string& text, bool eight_bit);
    // An incoming call; it alerts until the control answers it (B2 02).
    void inject_call(std::uint8_t prefix, std::uint16_t ident, std::uint8_t details, bool emergency = false);
    void inject_cleared(std::uint8_t type, std::uint8_t cause);
    void inject_protocol_error(std::uint8_t reason);
    void inject_operating_condition(std::uint8_t condition, std::uint8_t field_strength, std::uint8_t mcdt);
    void inject_network_info(std::uint16_t channel, std::uint16_t system_code);

    // Messages received from the control so far, in order.
    std::vector<bytes> received() const;
    // Waits until `n` messages have been received; false when the time passed.
    bool wait_received(std::size_t n, std::chrono::milliseconds timeout) const;

private:
    void on_message(const bytes& m);
    void answer(request_kind kind, const bytes& m);
    void send_later(bytes message, std::chrono::milliseconds delay);
    void send_now(const bytes& message);
    void run_delayed();

    radio_link& link_;
    mutable std::mutex m_;
    // Apart, so a message received wakes no delayer and a delay no reader.
    mutable std::condition_variable received_changed_;
    std::condition_variable delayed_changed_;
    std::map<request_kind, answer_rule> rules_;
    radio_numbering numbering_;
    std::function<void(direction, const bytes&)> observer_;
    std::vector<bytes> received_;
    bool alerting_ = false;
    std::multimap<std::chrono::steady_clock::time_point, bytes> delayed_;
    bool quit_ = false;
    std::thread delayer_;
};

}  // namespace trv::map27sim
