#pragma once
// The radio control as the radio agent drives it: the real control sits
// behind this through an adapter, tests put a fake in its place.
//
// Events reach every listener on the host's thread, one at a time, in the
// radio's order. Each method fails with the control's automation error.

#include <cstdint>
#include <string>

namespace travdesk {

// The control's events; a listener overrides those it wants.
class Map27EventSink {
public:
    virtual ~Map27EventSink() = default;
    virtual void IncomingStatus(std::int16_t /*wPrefix*/, std::int16_t /*wIdent*/, std::int16_t /*wStatus*/) {}
    virtual void OperatingCondition(bool /*InContact*/, bool /*Active*/, bool /*Transmitting*/,
                                    std::int16_t /*wFieldStrength*/, std::int16_t /*wMCDT*/) {}
    virtual void IncomingText(const std::string& /*strTextMessage*/, std::int16_t /*wPrefix*/,
                              std::int16_t /*wIdent*/) {}
    virtual void Numbering() {}
    virtual void Cleared(std::int16_t /*wType*/, std::int16_t /*wCause*/) {}
    virtual void SetupProgress(std::int16_t /*wType*/, std::int16_t /*wCause*/) {}
    virtual void ReceiveProgress(std::int16_t /*wType*/, std::int16_t /*wCause*/) {}
    virtual void IncomingCall(std::int16_t /*wType*/, std::int16_t /*wDetails*/, std::int16_t /*wPrefix*/,
                              std::int16_t /*wIdent*/) {}
    virtual void MessageAck(std::int16_t /*wType*/, std::int16_t /*wCause*/, std::int16_t /*wPrefix*/,
                            std::int16_t /*wIdent*/) {}
    virtual void NetworkInfo(std::int16_t /*wRadioChannelNumber*/, std::int16_t /*wSystemIdentityCode*/) {}
};

// External call types of CallX.
inline constexpr std::int32_t ctPSTN = 1;
inline constexpr std::int32_t ctPABX = 2;

class IMap27Control {
public:
    virtual ~IMap27Control() = default;

    // Listeners are not owned; one must be removed before it is destroyed.
    virtual void AddListener(Map27EventSink* listener) = 0;
    virtual void RemoveListener(Map27EventSink* listener) = 0;

    virtual void SetPort(const std::string& strPort) = 0;
    virtual void SetBaudrate(std::int32_t nBaudrate) = 0;

    // The radio's own numbering, as last reported.
    virtual std::int16_t MyPrefix() const = 0;
    virtual std::int16_t MyIdent() const = 0;
    virtual std::int16_t BaseIdent() const = 0;
    virtual std::int16_t GroupBaseIdent() const = 0;
    virtual std::int16_t TopIdent() const = 0;
    virtual std::int16_t TopGroupIdent() const = 0;
    virtual bool ShortInd() const = 0;
    virtual bool ShortGrp() const = 0;

    // Connect starts a new connection: events of an earlier one that are
    // still on their way are never delivered.
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual void Regroup(std::int16_t wPrefix, std::int16_t wIdent, std::int16_t wPosition,
                         std::int16_t wGroupPrefix, std::int16_t wGroupIdent) = 0;
    virtual void SetGroupName(std::int16_t wPrefix, std::int16_t wIdent, std::int16_t wPosition,
                              const std::string& strName) = 0;
    virtual bool AskRadio(std::int16_t wReason) = 0;
    virtual void Sleep(std::int32_t dwDelay) = 0;
    virtual void SendStatus(std::int16_t wPrefix, std::int16_t wIdent, std::int16_t wStatus) = 0;
    virtual void SendText(std::int16_t wPrefix, std::int16_t wIdent, const std::string& strText, bool f8bit) = 0;
    virtual void SendCancel() = 0;
    virtual void Call(std::int16_t wPrefix, std::int16_t wIdent, bool fEmergency, bool fPriority,
                      bool fAllowReplies) = 0;
    virtual void OffHook(bool fToggle) = 0;
    virtual void Transmit(bool fToggle) = 0;
    virtual void SendDisconnect() = 0;
    virtual void CallX(std::int32_t ctCallType, const std::string& strXNumber, bool fEmergency, bool fPriority,
                       bool fAllowReplies) = 0;
};

}  // namespace travdesk
