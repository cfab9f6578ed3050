#pragma once
// The radio control: the only way in and out of the MAP27 stack. The host
// sets port and baudrate, calls Connect, calls methods that send requests,
// and receives every radio message as an event.
//
// Every method, property and event runs on the host's thread. The stack's
// threads reach the host only through the post function it gives the
// control; events are raised from those posted tasks, one at a time, in the
// radio's order, to every listener. A sending method blocks until the data
// link has accepted or rejected its message, and never waits for the radio.
// Failures are automation errors 1000 (Connect) or 1001 (every other method)
// with a text of the control's string table.

#include "automation/ui_post.h"
#include "radiolink/map27_messages.h"
#include "radiolink/window_message.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace trv::radiolink {

class comm_exec;
class data_link;
class network_layer;

inline constexpr std::uint32_t map27_connect_error = 1000;
inline constexpr std::uint32_t map27_method_error = 1001;

// The control's events; a listener overrides those it wants.
class Map27Events {
public:
    virtual ~Map27Events() = default;
    virtual void IncomingStatus(std::int16_t /*wPrefix*/, std::int16_t /*wIdent*/, std::int16_t /*wStatus*/) {}
    virtual void OperatingCondition(bool /*InContact*/, bool /*Active*/, bool /*Transmitting*/,
                                    std::int16_t /*wFieldStrength*/, std::int16_t /*wMCDT*/) {}
    virtual void IncomingText(const std::string& /*strTextMessage*/, std::int16_t /*wPrefix*/,
                              std::int16_t /*wIdent*/) {}
    virtual void Numbering() {}
    virtual void Cleared(std::int16_t /*wType*/, std::int16_t /*wCause*/) {}
    virtual void ProtocolError(std::int16_t /*wReason*/) {}
    virtual void SetupProgress(std::int16_t /*wType*/, std::int16_t /*wCause*/) {}
    virtual void ReceiveProgress(std::int16_t /*wType*/, std::int16_t /*wCause*/) {}
    virtual void IncomingCall(std::int16_t /*wType*/, std::int16_t /*wDetails*/, std::int16_t /*wPrefix*/,
                              std::int16_t /*wIdent*/) {}
    virtual void MessageAck(std::int16_t /*wType*/, std::int16_t /*wCause*/, std::int16_t /*wPrefix*/,
                            std::int16_t /*wIdent*/) {}
    virtual void NetworkInfo(std::int16_t /*wRadioChannelNumber*/, std::int16_t /*wSystemIdentityCode*/) {}
};

class CMap27Ctrl {
public:
    // `post_to_host` queues a task onto the host's thread; without one the
    // control raises no events.
    explicit CMap27Ctrl(post_function post_to_host);
    ~CMap27Ctrl();
    CMap27Ctrl(const CMap27Ctrl&) = delete;
    CMap27Ctrl& operator=(const CMap27Ctrl&) = delete;

    // Listeners are not owned; one must be removed before it is destroyed.
    void AddListener(Map27Events* listener);
    void RemoveListener(Map27Events* listener);

    // Properties. The port name is kept as the serial layer stores names
    // (serial::stored_port_name).
    std::string GetPort() const { return port_; }
    void SetPort(const std::string& strPort);
    std::int32_t GetBaudrate() const { return baudrate_; }
    void SetBaudrate(std::int32_t nNewValue);
    std::int32_t GetTimeout() const { return timeout_; }
    void SetTimeout(std::int32_t nNewValue);
    bool GetNumberingIsValid() const { return numbering_is_valid_; }
    void SetNumberingIsValid(bool fNewValue);
    // The radio's own numbering; puts are accepted and change nothing.
    std::int16_t GetMyPrefix() const;
    std::int16_t GetMyIdent() const;
    std::int16_t GetBaseIdent() const;
    std::int16_t GetGroupBaseIdent() const;
    std::int16_t GetTopIdent() const;
    std::int16_t GetTopGroupIdent() const;
    bool GetShortInd() const { return numbering_.short_units; }
    bool GetShortGrp() const { return numbering_.short_groups; }
    void SetMyPrefix(std::int16_t) {}
    void SetMyIdent(std::int16_t) {}
    void SetBaseIdent(std::int16_t) {}
    void SetGroupBaseIdent(std::int16_t) {}
    void SetTopIdent(std::int16_t) {}
    void SetTopGroupIdent(std::int16_t) {}
    void SetShortInd(bool) {}
    void SetShortGrp(bool) {}
    // A put of port, baudrate, timeout or NumberingIsValid marks the control modified.
    bool IsModified() const { return modified_; }

    // Methods.
    void Connect();
    void Disconnect();
    void Regroup(std::int16_t wPrefix, std::int16_t wIdent, std::int16_t wPosition, std::int16_t wGroupPrefix,
                 std::int16_t wGroupIdent);
    void SetGroupName(std::int16_t wPrefix, std::int16_t wIdent, std::int16_t wPosition, const std::string& strName);
    void QueryGroup(std::int16_t wPrefix, std::int16_t wIdent, std::int16_t wPosition);
    bool AskRadio(std::int16_t wReason);
    void Sleep(std::int32_t dwDelay);
    void SendStatus(std::int16_t wPrefix, std::int16_t wIdent, std::int16_t wStatus);
    void SendText(std::int16_t wPrefix, std::int16_t wIdent, const std::string& strText, bool f8bit);
    void SendCancel();
    void Call(std::int16_t wPrefix, std::int16_t wIdent, bool fEmergency, bool fPriority, bool fAllowReplies);
    void OffHook(bool fToggle);
    void Transmit(bool fToggle);
    void SendDisconnect();
    void CallX(std::int32_t ctCallType, const std::string& strXNumber, bool fEmergency, bool fPriority,
               bool fAllowReplies);

    bool IsConnected() const noexcept { return network_ != nullptr; }

    // The window procedure: raises the event a posted message stands for.
    void OnWindowMessage(const window_message& message);

private:
    struct post_target;
    template <class Request>
    auto send(Request request);
    template <class Event>
    void fire(Event event);
    void build_stack();

    post_function post_;
    std::shared_ptr<post_target> target_;
    std::vector<Map27Events*> listeners_;
    bool numbering_is_valid_ = false;
    numbering_record numbering_;
    std::unique_ptr<comm_exec> comm_;  // for the control's whole life
    std::unique_ptr<data_link> link_;
    std::unique_ptr<network_layer> network_;
    std::string port_ = "COM1";
    std::int32_t baudrate_ = 9600;
    std::int32_t timeout_ = 5000;
    bool modified_ = false;
};

}  // namespace trv::radiolink
