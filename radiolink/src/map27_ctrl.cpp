/*
 * Offers an automation-style control over a radio. Connect stacks comm_exec, data_link and
 * network_layer, each built on the queues or port of the one below, and Disconnect removes them
 * from the top. Host calls go through send, which turns failures into automation errors. Messages
 * from the network layer are posted to the host's thread through post_, unpacked in
 * OnWindowMessage and fired to every registered Map27Events listener.
 */
#include "radiolink/map27_ctrl.h"

#include "automation/error.h"
#include "automation/string_table.h"
#include "map27_errors.h"
#include "network_layer.h"
#include "radiolink/comm_exec.h"
#include "radiolink/data_link.h"
#include "serial/port_name.h"
#include "text/code_page.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace trv::radiolink {
namespace texts {
extern const trv::string_table strings;
}

namespace {

// Keeps the low 16 bits as signed: 0xFFFF gives -1 and 0x12345 gives 0x2345.
std::int16_t i2(std::uint32_t v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFFu)); }
// Reinterprets as unsigned: -1 gives 65535.
std::uint16_t u16(std::int16_t v) { return static_cast<std::uint16_t>(v); }
// Example: bits(0x00AB1203, 8, 8) gives 0x12.
std::uint32_t bits(std::uint32_t v, unsigned from, unsigned count) { return v >> from & ((1u << count) - 1u); }

[[noreturn]] void raise(std::uint32_t number, long text) {
    throw automation_error(number, load_text(texts::strings, text));
}

// Host texts (UTF-8) to the single-byte text the radio carries, and back.
std::string to_radio(const std::string& text) { return text::ansi_code_page().from_utf8(text); }
std::string from_radio(const std::string& bytes) { return text::ansi_code_page().to_utf8(bytes); }

}  // namespace

// What posted tasks reach; it dies with the control, so late posts are dropped.
struct CMap27Ctrl::post_target {
    // Posted tasks hold only a weak_ptr to this object, so lock fails once target_ is reset.
    CMap27Ctrl* control;
};

CMap27Ctrl::CMap27Ctrl(post_function post_to_host)
    : post_(std::move(post_to_host)),
      target_(std::make_shared<post_target>(post_target{this})),
      comm_(std::make_unique<comm_exec>()) {}

CMap27Ctrl::~CMap27Ctrl() {
    // Layers are removed before target_, and tasks already posted then lock nothing.
    Disconnect();
    target_.reset();
}

void CMap27Ctrl::AddListener(Map27Events* listener) {
    // Null pointers and duplicates are ignored, so each listener is called once per event.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void CMap27Ctrl::RemoveListener(Map27Events* listener) {
    // Removing a listener that is not registered does nothing.
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

template <class Event>
void CMap27Ctrl::fire(Event event) {
    // A handler may add or remove listeners; one removed meanwhile is not called.
    const auto snapshot = listeners_;
    for (Map27Events* l : snapshot)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) event(*l);
}

void CMap27Ctrl::SetPort(const std::string& strPort) {
    // Port and baud take effect at the next Connect, when build_stack reads them.
    port_ = serial::stored_port_name(strPort);
    modified_ = true;
}

void CMap27Ctrl::SetBaudrate(std::int32_t nNewValue) {
    baudrate_ = nNewValue;
    modified_ = true;
}

void CMap27Ctrl::SetTimeout(std::int32_t nNewValue) {
    timeout_ = nNewValue;
    modified_ = true;
}

void CMap27Ctrl::SetNumberingIsValid(bool fNewValue) {
    numbering_is_valid_ = fNewValue;
    modified_ = true;
}

std::int16_t CMap27Ctrl::GetMyPrefix() const { return numbering_.prefix; }
// Each identifier keeps only its low 16 bits, so values above 32767 come out negative.
std::int16_t CMap27Ctrl::GetMyIdent() const { return i2(numbering_.own_ident); }
std::int16_t CMap27Ctrl::GetBaseIdent() const { return i2(numbering_.base_ident); }
std::int16_t CMap27Ctrl::GetGroupBaseIdent() const { return i2(numbering_.group_base_ident); }
std::int16_t CMap27Ctrl::GetTopIdent() const { return i2(numbering_.top_ident); }
std::int16_t CMap27Ctrl::GetTopGroupIdent() const { return i2(numbering_.top_group_ident); }

void CMap27Ctrl::build_stack() {
    // step records the last stage reached, so the error text names the stage that failed.
    auto step = connect_step::open_port;
    try {
        comm_->open(port_, static_cast<std::uint32_t>(baudrate_));
        // A line that reads back 0 baud would leave the link's timers without a base.
        if (comm_->baud_rate() == 0) throw comm_exec::cannot_connect("the port reports 0 baud");
        step = connect_step::start_serial;
        comm_->start();
        step = connect_step::create_data_link;
        link_ = std::make_unique<data_link>(comm_.get());
        step = connect_step::start_data_link;
        link_->start();
        step = connect_step::create_network_layer;
        network_layer::window_sink sink;
        if (post_) {
            // The sink captures a copy of post_ and a weak_ptr, never this, so a message that
            // arrives after the control is gone is dropped.
            sink = [post = post_, target = std::weak_ptr<post_target>(target_)](window_message m) {
                post([target, m = std::move(m)] {
                    if (auto t = target.lock()) t->control->OnWindowMessage(m);
                });
            };
        }
        auto network = std::make_unique<network_layer>(&link_->up_queue(), &link_->down_queue(), std::move(sink));
        step = connect_step::start_network_layer;
        network->start();
        // network_ is set only after start succeeds; a failed start lets the local pointer destroy
        // the layer.
        network_ = std::move(network);
    } catch (...) {
        const long text = connect_failure_text(step, std::current_exception());
        // Teardown runs in reverse order before the mapped error is raised.
        link_.reset();  // stops its thread
        comm_->close();
        raise(map27_connect_error, text);
    }
}

void CMap27Ctrl::Connect() {
    if (IsConnected()) raise(map27_connect_error, text_cannot_open_port);
    build_stack();
}

void CMap27Ctrl::Disconnect() {
    // Top first, because the network layer holds pointers to the link's queues and the link holds
    // a pointer to comm_exec.
    network_.reset();
    link_.reset();
    comm_->close();
}

template <class Request>
auto CMap27Ctrl::send(Request request) {
    if (!IsConnected()) raise(map27_method_error, text_not_connected);
    try {
        // automation_error passes through unchanged, and any other exception becomes a method
        // error with a text chosen by its type.
        return request(*network_);
    } catch (const automation_error&) {
        throw;
    } catch (...) {
        raise(map27_method_error, request_failure_text(std::current_exception()));
    }
}

void CMap27Ctrl::Regroup(std::int16_t wPrefix, std::int16_t wIdent, std::int16_t wPosition,
                         std::int16_t wGroupPrefix, std::int16_t wGroupIdent) {
    send([&](network_layer& nl) {
        // The host position is passed one lower, so position 1 becomes 0.
        nl.regroup(u16(wPrefix), u16(wIdent), wPosition - 1, u16(wGroupPrefix), u16(wGroupIdent));
    });
}

void CMap27Ctrl::SetGroupName(std::int16_t wPrefix, std::int16_t wIdent, std::int16_t wPosition,
                              const std::string& strName) {
    send([&](network_layer& nl) {
        nl.set_group_name(u16(wPrefix), u16(wIdent), wPosition - 1, to_radio(strName), false);
    });
}

void CMap27Ctrl::QueryGroup(std::int16_t, std::int16_t, std::int16_t) {}

bool CMap27Ctrl::AskRadio(std::int16_t wReason) {
    return send([&](network_layer& nl) { return nl.ask_radio(u16(wReason)); });
}

void CMap27Ctrl::Sleep(std::int32_t dwDelay) {
    // Zero or negative delays return at once; otherwise the calling thread is blocked.
    if (dwDelay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(dwDelay));
}

void CMap27Ctrl::SendStatus(std::int16_t wPrefix, std::int16_t wIdent, std::int16_t wStatus) {
    send([&](network_layer& nl) { nl.send_status(u16(wPrefix), u16(wIdent), u16(wStatus)); });
}

void CMap27Ctrl::SendText(std::int16_t wPrefix, std::int16_t wIdent, const std::string& strText, bool f8bit) {
    send([&](network_layer& nl) { nl.send_text(u16(wPrefix), u16(wIdent), to_radio(strText), f8bit); });
}

void CMap27Ctrl::SendCancel() {
    send([](network_layer& nl) { nl.send_cancel(); });
}

void CMap27Ctrl::Call(std::int16_t wPrefix, std::int16_t wIdent, bool fEmergency, bool fPriority,
                      bool fAllowReplies) {
    send([&](network_layer& nl) { nl.call(u16(wPrefix), u16(wIdent), fEmergency, fPriority, fAllowReplies); });
}

void CMap27Ctrl::OffHook(bool fToggle) {
    send([&](network_layer& nl) { nl.off_hook(fToggle); });
}

void CMap27Ctrl::Transmit(bool fToggle) {
    send([&](network_layer& nl) { nl.transmit(fToggle); });
}

void CMap27Ctrl::SendDisconnect() {
    send([](network_layer& nl) { nl.send_disconnect(); });
}

void CMap27Ctrl::CallX(std::int32_t ctCallType, const std::string& strXNumber, bool fEmergency, bool fPriority,
                       bool fAllowReplies) {
    send([&](network_layer& nl) {
        nl.call_x(ctCallType, to_radio(strXNumber), fEmergency, fPriority, fAllowReplies);
    });
}

// Runs on the host's thread through the posted task. Fields are taken from wparam and lparam by
// bit position.
void CMap27Ctrl::OnWindowMessage(const window_message& m) {
    const std::uint32_t w = m.wparam;
    const std::uint32_t l = m.lparam;
    switch (m.message) {
        case WM_MAP27_OPERATING_CONDITION:
            fire([&](Map27Events& e) {
                // Example: l=0x00120305 gives the flags 1, 0, 1 from bits 2, 1 and 0, then 0x03
                // from bits 8-15 and 0x12 from bits 16-23.
                e.OperatingCondition(bits(l, 2, 1) != 0, bits(l, 1, 1) != 0, bits(l, 0, 1) != 0, i2(bits(l, 8, 8)),
                                     i2(bits(l, 16, 8)));
            });
            // Until numbering is valid, each operating condition asks the radio for it again;
            // running out of memory is ignored, so the next condition retries.
            if (!numbering_is_valid_ && IsConnected()) {
                try {
                    network_->ask_radio(query_numbering);
                } catch (const network_layer::no_memory&) {
                }
            }
            break;
        case WM_MAP27_STATUS:
            fire([&](Map27Events& e) { e.IncomingStatus(i2(bits(l, 8, 8)), i2(bits(l, 16, 16)), i2(bits(l, 0, 8))); });
            break;
        case WM_MAP27_TEXT:
            // A message whose record is not a text_record fires nothing.
            if (const auto* r = std::get_if<text_record>(&m.record)) {
                const std::string text = from_radio(r->text);
                fire([&](Map27Events& e) { e.IncomingText(text, r->prefix, i2(r->ident)); });
            }
            break;
        case WM_MAP27_NUMBERING:
            if (const auto* r = std::get_if<numbering_record>(&m.record)) {
                // Stored before the event fires, so handlers already read the new values through
                // the getters.
                numbering_ = *r;
                numbering_is_valid_ = true;
                fire([](Map27Events& e) { e.Numbering(); });
            }
            break;
        case WM_MAP27_ACK:
            fire([&](Map27Events& e) {
                e.MessageAck(i2(bits(w, 0, 8)), i2(bits(w, 8, 8)), i2(bits(l, 0, 16)), i2(bits(l, 16, 16)));
            });
            break;
        case WM_MAP27_CLEARED:
            fire([&](Map27Events& e) { e.Cleared(i2(bits(w, 0, 8)), i2(bits(w, 8, 8))); });
            break;
        case WM_MAP27_PROTOCOL_ERROR:
            // The error code is the low 16 bits of wparam.
            fire([&](Map27Events& e) { e.ProtocolError(i2(bits(w, 0, 16))); });
            break;
        case WM_MAP27_SETUP_PROGRESS:
            fire([&](Map27Events& e) { e.SetupProgress(i2(bits(w, 0, 8)), i2(bits(w, 8, 8))); });
            break;
        case WM_MAP27_RECEIVE_PROGRESS:
            fire([&](Map27Events& e) { e.ReceiveProgress(i2(bits(w, 0, 8)), i2(bits(w, 8, 8))); });
            break;
        case WM_MAP27_INCOMING_CALL:
            fire([&](Map27Events& e) {
                e.IncomingCall(i2(bits(w, 0, 8)), i2(bits(w, 8, 8)), i2(bits(l, 0, 8)), i2(bits(l, 16, 16)));
            });
            break;
        case WM_MAP27_NETWORK_INFO:
            fire([&](Map27Events& e) { e.NetworkInfo(i2(bits(l, 0, 16)), i2(bits(l, 16, 16))); });
            break;
        default: break;
    }
}

}  // namespace trv::radiolink
