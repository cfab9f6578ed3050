/*
 * Plays the radio's message layer over a radio_link. Each message the link delivers is recorded,
 * reported to the observer and, when kind_of_request recognises it, answered according to the rule
 * set for its kind. Answers and injected traffic go through send_now, which reports to the
 * observer and queues the message on the link; delayed answers wait in a time-ordered multimap
 * that a delayer thread sends when due. One mutex guards rules, numbering, the received list, the
 * alerting flag and the delay queue. The handler runs on the link's thread and the delayer on its
 * own, so the observer is called from either, as well as from callers that inject.
 */
#include "map27sim/radio_messages.h"

#include "map27sim/hex.h"

namespace trv::map27sim {
namespace {

using clock = std::chrono::steady_clock;

std::uint8_t hi(std::uint16_t v) { return static_cast<std::uint8_t>(v >> 8); }
std::uint8_t lo(std::uint16_t v) { return static_cast<std::uint8_t>(v & 0xFF); }

// Type, prefix, 13-bit ident, no extension.
bytes addressed(std::uint8_t type, std::uint8_t prefix, std::uint16_t ident) {
    // The ident's high byte keeps only five bits, e.g. ident 1234 (0x04D2) gives 04 D2.
    return {type, prefix, static_cast<std::uint8_t>((ident >> 8) & 0x1F), lo(ident), 0x00};
}

// The answer to an addressed request, addressed back to the same unit.
bytes reply(std::uint8_t type, const bytes& request, std::uint8_t cause) {
    // Copies the prefix and ident bytes from the request, zero for any it lacks, then a zero
    // extension byte and the cause.
    bytes r{type, request.size() > 1 ? request[1] : std::uint8_t{0}, request.size() > 2 ? request[2] : std::uint8_t{0},
            request.size() > 3 ? request[3] : std::uint8_t{0}, 0x00, cause};
    return r;
}

std::string address_of(const bytes& m) {
    if (m.size() < 4) return "?";
    // Formats bytes 1 to 3 as prefix/ident, masking the prefix to seven bits and the ident to
    // thirteen, e.g. 01 04 D2 gives 1/1234.
    return std::to_string(m[1] & 0x7F) + "/" + std::to_string((m[2] & 0x1F) << 8 | m[3]);
}

// Built once on first use; these are the names request_kind_named accepts.
const std::map<std::string, request_kind>& kind_names() {
    static const std::map<std::string, request_kind> names = {
        {"numbering", request_kind::numbering}, {"condition", request_kind::condition},
        {"network", request_kind::network},     {"status", request_kind::status},
        {"short-data", request_kind::short_data}, {"call", request_kind::call},
        {"answer-call", request_kind::answer_call}, {"cancel", request_kind::cancel},
        {"disconnect", request_kind::disconnect},
    };
    return names;
}

}  // namespace

std::optional<request_kind> kind_of_request(const bytes& m) {
    if (m.empty()) return std::nullopt;
    switch (m[0]) {
        case 0xB0:
            // B0 needs a subtype byte, and subtypes other than 1, 3 and 4 are not answered.
            if (m.size() < 2) return std::nullopt;
            if (m[1] == 1) return request_kind::numbering;
            if (m[1] == 3) return request_kind::condition;
            if (m[1] == 4) return request_kind::network;
            return std::nullopt;
        case 0x80: return request_kind::status;
        case 0x81: case 0x82: return request_kind::short_data;
        case 0xA4: case 0xA5: return request_kind::call;
        // B2 is a request only with subtype 02; other B2 messages are not answered.
        case 0xB2: return m.size() >= 2 && m[1] == 0x02 ? std::optional{request_kind::answer_call} : std::nullopt;
        case 0xA6: return request_kind::cancel;
        case 0x86: return request_kind::disconnect;
        default: return std::nullopt;
    }
}

std::optional<request_kind> request_kind_named(const std::string& name) {
    const auto it = kind_names().find(name);
    if (it == kind_names().end()) return std::nullopt;
    return it->second;
}

std::string describe_message(const bytes& m) {
    std::string what = "unknown";
    if (!m.empty()) {
        const std::uint8_t t = m[0];
        // The field after the address starts at 5 plus the extension length in the low nibble of
        // byte 4, e.g. at byte 5 for no extension; messages of four bytes or fewer have no such
        // field.
        const std::size_t field = m.size() > 4 ? 5 + (m[4] & 0x0F) : m.size();
        const std::string tail = field < m.size() ? " " + std::to_string(m[field]) : "";
        switch (t) {
            case 0x80: what = "status " + address_of(m) + tail; break;
            case 0x81: case 0x82: {
                what = "short data " + address_of(m);
                // A coding byte with high nibble E is shown as packed; otherwise the bytes after
                // it are shown as text, masked to seven bits when the nibble is B, with
                // unprintable bytes shown as ?.
                if (field < m.size() && (m[field] >> 4) != 0x0E) {
                    what += " \"";
                    for (std::size_t i = field + 1; i < m.size(); ++i) {
                        const auto c = static_cast<unsigned char>(m[i] & ((m[field] >> 4) == 0x0B ? 0x7F : 0xFF));
                        what += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : "?";
                    }
                    what += "\"";
                } else {
                    what += " (packed)";
                }
                break;
            }
            case 0x86: what = "disconnect " + address_of(m); break;
            case 0xA4: what = "call " + address_of(m) + tail; break;
            case 0xA5: what = "emergency call " + address_of(m) + tail; break;
            case 0xA6: what = "cancel " + address_of(m); break;
            case 0xB0: what = "radio query" + (m.size() > 1 ? " " + std::to_string(m[1]) : std::string{}); break;
            case 0xB1: what = "numbering " + address_of(m); break;
            case 0xB2: what = "operating condition" + (m.size() > 1 ? " " + to_hex({m.begin() + 1, m.end()}) : ""); break;
            case 0xB4: what = "protocol error"; break;
            case 0xB5: what = "network info"; break;
            case 0xC0: case 0xD0: case 0xE0:
                what = std::string(t == 0xC0 ? "ack" : t == 0xD0 ? "in progress" : "failed") + " " + address_of(m) + tail;
                break;
            case 0xC4: case 0xD4: case 0xE4: what = "setup progress " + to_hex({t}) + tail; break;
            case 0xC5: case 0xD5: case 0xE5: what = "receive progress " + to_hex({t}) + tail; break;
            default: break;
        }
    }
    // The full hex always comes first, then the description in brackets, e.g. 80 01 04 D2 00 05
    // gives "status 1/1234 5".
    return to_hex(m) + "  (" + what + ")";
}

// The delayer thread exists before the handler is installed, so it is ready for the first delayed
// answer.
radio_messages::radio_messages(radio_link& link) : link_(link) {
    delayer_ = std::thread([this] { run_delayed(); });
    link_.set_message_handler([this](const bytes& m) { on_message(m); });
}

// The handler is removed first so no new answer starts on the link's thread, then the delayer is
// stopped; messages still in the delay queue are not sent.
radio_messages::~radio_messages() {
    link_.set_message_handler({});
    {
        std::lock_guard g(m_);
        quit_ = true;
    }
    delayed_changed_.notify_all();
    delayer_.join();
}

void radio_messages::set_rule(request_kind kind, answer_rule rule) {
    std::lock_guard g(m_);
    rules_[kind] = rule;
}

answer_rule radio_messages::rule(request_kind kind) const {
    std::lock_guard g(m_);
    const auto it = rules_.find(kind);
    // A kind with no rule set answers normally with an in-progress message first, no delay and
    // cause 0.
    return it == rules_.end() ? answer_rule{} : it->second;
}

void radio_messages::set_numbering(radio_numbering n) {
    std::lock_guard g(m_);
    numbering_ = n;
}

void radio_messages::set_observer(std::function<void(direction, const bytes&)> observer) {
    std::lock_guard g(m_);
    observer_ = std::move(observer);
}

std::vector<bytes> radio_messages::received() const {
    std::lock_guard g(m_);
    return received_;
}

// Counts every message since construction, so n is a total, not a number of new messages.
bool radio_messages::wait_received(std::size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock g(m_);
    return received_changed_.wait_for(g, timeout, [&] { return received_.size() >= n; });
}

// The observer is copied under the lock and called without it, so it may call back; it sees each
// message before the message is queued on the link.
void radio_messages::send_now(const bytes& message) {
    std::function<void(direction, const bytes&)> observer;
    {
        std::lock_guard g(m_);
        observer = observer_;
    }
    if (observer) observer(direction::to_control, message);
    link_.send_message(message);
}

void radio_messages::send_later(bytes message, std::chrono::milliseconds delay) {
    // A zero or negative delay sends at once on the caller's thread.
    if (delay.count() <= 0) {
        send_now(message);
        return;
    }
    {
        std::lock_guard g(m_);
        delayed_.emplace(clock::now() + delay, std::move(message));
    }
    // The delayer wakes and waits again for the earliest due time, which may now be sooner.
    delayed_changed_.notify_all();
}

void radio_messages::run_delayed() {
    std::unique_lock g(m_);
    // Sends in time order; messages due at the same time keep the order they were added in, since
    // a multimap inserts equal keys after the existing ones.
    while (!quit_) {
        if (delayed_.empty()) {
            delayed_changed_.wait(g);
            continue;
        }
        const auto first = delayed_.begin();
        if (clock::now() < first->first) {
            // Woken early by a new message or by quit; the loop then looks at the earliest entry
            // again.
            delayed_changed_.wait_until(g, first->first);
            continue;
        }
        bytes m = std::move(first->second);
        delayed_.erase(first);
        // The lock is released while sending because send_now takes the same mutex.
        g.unlock();
        send_now(m);
        g.lock();
    }
}

void radio_messages::inject(bytes message) { send_now(message); }

void radio_messages::inject_status(std::uint8_t prefix, std::uint16_t ident, std::uint8_t status) {
    auto m = addressed(0x80, prefix, ident);
    m.push_back(status);
    inject(std::move(m));
}

void radio_messages::inject_text(std::uint8_t prefix, std::uint16_t ident, const std::string& text, bool eight_bit) {
    // Texts of up to 22 bytes in eight-bit coding, or 25 in seven-bit coding, go as 81 and longer
    // ones as 82; the coding byte is F7 for eight-bit and B7 otherwise.
    auto m = addressed(text.size() <= (eight_bit ? 22u : 25u) ? 0x81 : 0x82, prefix, ident);
    m.push_back(eight_bit ? 0xF7 : 0xB7);
    for (char c : text) m.push_back(static_cast<std::uint8_t>(c));
    inject(std::move(m));
}

// The alert is marked before the call goes out, so an answer the control sends at once finds it.
void radio_messages::inject_call(std::uint8_t prefix, std::uint16_t ident, std::uint8_t details, bool emergency) {
    {
        std::lock_guard g(m_);
        alerting_ = true;
    }
    auto m = addressed(emergency ? 0xA5 : 0xA4, prefix, ident);
    m.push_back(details);
    inject(std::move(m));
}

// A cleared message ends any alert and is addressed to prefix 0, ident 0.
void radio_messages::inject_cleared(std::uint8_t type, std::uint8_t cause) {
    {
        std::lock_guard g(m_);
        alerting_ = false;
    }
    auto m = addressed(type, 0, 0);
    m.push_back(cause);
    inject(std::move(m));
}

void radio_messages::inject_protocol_error(std::uint8_t reason) { inject({0xB4, reason}); }

void radio_messages::inject_operating_condition(std::uint8_t condition, std::uint8_t field_strength,
                                                std::uint8_t mcdt) {
    inject({0xB2, condition, field_strength, mcdt});
}

void radio_messages::inject_network_info(std::uint16_t channel, std::uint16_t system_code) {
    // Both values go high byte first, e.g. channel 0x0123 as 01 23.
    inject({0xB5, hi(channel), lo(channel), hi(system_code), lo(system_code)});
}

void radio_messages::on_message(const bytes& m) {
    std::function<void(direction, const bytes&)> observer;
    {
        std::lock_guard g(m_);
        // The request is recorded before it is answered, so wait_received sees it no later than
        // its answer is queued.
        received_.push_back(m);
        observer = observer_;
    }
    received_changed_.notify_all();
    if (observer) observer(direction::from_control, m);
    if (const auto kind = kind_of_request(m)) answer(*kind, m);
}

void radio_messages::answer(request_kind kind, const bytes& m) {
    // The rule is read once; a change made meanwhile applies to the next request.
    const answer_rule r = rule(kind);
    if (r.mode == answer_mode::none) return;
    const bool fail = r.mode == answer_mode::fail;
    const auto delay = r.mode == answer_mode::delay ? r.delay : std::chrono::milliseconds{0};
    std::vector<bytes> answers;
    radio_numbering n;
    {
        std::lock_guard g(m_);
        n = numbering_;
        // Unless the mode is none, which has already returned, an answer-call request is answered
        // only while a call alerts, and only once per alert, since the flag is cleared here.
        if (kind == request_kind::answer_call) {
            if (!alerting_) return;
            alerting_ = false;
        }
    }
    switch (kind) {
        case request_kind::numbering:
            // Prefix and ident, then base, top, group base and top group as high-low byte pairs;
            // bit 7 of a base's high byte is set when its short flag is off, e.g. base 1000 with
            // short units gives 03 E8.
            answers.push_back({0xB1, n.prefix, hi(n.ident), lo(n.ident),
                               static_cast<std::uint8_t>(hi(n.base) | (n.short_units ? 0 : 0x80)), lo(n.base),
                               hi(n.top), lo(n.top),
                               static_cast<std::uint8_t>(hi(n.group_base) | (n.short_groups ? 0 : 0x80)),
                               lo(n.group_base), hi(n.top_group), lo(n.top_group)});
            break;
        // These two answers are fixed; fail has no effect on them, only none, delay and repeat do.
        case request_kind::condition: answers.push_back({0xB2, 0x04, 0x1F, 0x00}); break;
        case request_kind::network: answers.push_back({0xB5, 0x00, 0x10, 0x81, 0x23}); break;
        case request_kind::status:
        case request_kind::short_data:
            // With in_progress, D0 comes first with cause 0, and the final C0 or E0 carries the
            // rule's cause.
            if (r.in_progress) answers.push_back(reply(0xD0, m, 0));
            answers.push_back(reply(fail ? 0xE0 : 0xC0, m, r.cause));
            break;
        case request_kind::call:
            if (r.in_progress) answers.push_back(reply(0xD4, m, 0));
            answers.push_back(reply(fail ? 0xE4 : 0xC4, m, r.cause));
            break;
        // Not addressed: four zero bytes follow the type, then the cause.
        case request_kind::answer_call: answers.push_back({fail ? std::uint8_t{0xE5} : std::uint8_t{0xC5}, 0, 0, 0, 0, r.cause}); break;
        case request_kind::cancel: answers.push_back(reply(0xA6, m, r.cause)); break;
        case request_kind::disconnect: answers.push_back(reply(0x86, m, r.cause)); break;
    }
    // Repeat sends the whole sequence twice in order, e.g. D4 C4 D4 C4; under delay, all answers
    // of one request share the same due time.
    const int times = r.mode == answer_mode::repeat ? 2 : 1;
    for (int i = 0; i < times; ++i)
        for (const auto& a : answers) send_later(a, delay);
}

}  // namespace trv::map27sim
