#pragma once
// The simulated MAP27 radio, link side: it owns a pseudo-terminal and speaks
// the radio's side of the framing and of the data link on its master (link
// set-up answered by LR or by LA, V(S), V(R), credit, acknowledgements, its own
// retransmission), with injectable faults. Its link logic is its own, apart
// from the control's, so that a fault shared by both cannot hide.
//
// The message side builds on two hooks: set_message_handler (every LT payload
// the control sent, in order, on the simulator's thread) and send_message
// (queue one MAP27 message for the control).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace trv::map27sim {

using bytes = std::vector<std::uint8_t>;

enum class link_answer {
    lr,  // answer an acceptable LR with LR, link up on the control's LA
    la,  // answer an acceptable LR with LA
};

struct link_config {
    std::uint8_t n1 = 0xFF;
    std::uint8_t k = 1;
    std::uint8_t v = 1;
    link_answer answer = link_answer::lr;
    std::chrono::milliseconds retransmission{500};
    int retry_limit = 10;
    std::chrono::milliseconds idle{8000};  // an LA after this long without one
};

enum class direction { from_control, to_control };

// One frame as seen on the line (payload only), for logs and tests.
struct frame_event {
    direction dir;
    bytes payload;
    bool dropped = false;  // lost by an injected fault
};

class radio_link {
public:
    explicit radio_link(link_config config = {});
    ~radio_link();
    radio_link(const radio_link&) = delete;
    radio_link& operator=(const radio_link&) = delete;

    // The device path the control opens.
    const std::string& port_path() const;

    // Handlers run on the simulator's thread; set them before the control
    // connects.
    void set_message_handler(std::function<void(const bytes&)> handler);
    void set_frame_observer(std::function<void(const frame_event&)> observer);

    // Queues one message; it goes out in an LT as soon as the link is up and
    // the control granted credit.
    void send_message(bytes message);

    // Sends one frame payload as it stands (framed, with its CRC), outside
    // the link protocol: for injecting foreign or broken frames.
    void send_frame(bytes payload);

    bool linked() const;
    // Waits until linked (or unlinked, or the time passed); true when reached.
    bool wait_linked(bool up, std::chrono::milliseconds timeout) const;
    // How many times the link came up so far.
    int link_ups() const;
    // The N1 negotiated on the current link.
    std::uint8_t n1() const;

    // Faults.
    void corrupt_next_sent_crc(int frames = 1);
    void drop_next_received(int frames = 1);
    void drop_next_sent(int frames = 1);
    void duplicate_next_lt();
    void set_silent(bool silent);  // neither answers nor sends
    void send_lr_now();            // an LR while linked

private:
    struct state;
    void change(const std::function<void(state&)>& f);

    std::unique_ptr<state> s_;
    std::thread thread_;
};

}  // namespace trv::map27sim
