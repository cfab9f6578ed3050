#pragma once
// A command-line host of one radio control: runs one command line at a time
// on the host's thread and prints one line for its answer and one line for
// every event the control raises.

#include "automation/ui_post.h"
#include "radiolink/map27_ctrl.h"

#include <functional>
#include <string>
#include <string_view>

namespace trv::map27host {

class host_session : private radiolink::Map27Events {
public:
    using line_sink = std::function<void(const std::string&)>;

    host_session(post_function post_to_host, line_sink out);
    ~host_session() override;
    host_session(const host_session&) = delete;
    host_session& operator=(const host_session&) = delete;

    // A property name alone reads it, with a value sets it; a method runs.
    void execute(std::string_view line);

    radiolink::CMap27Ctrl& control() noexcept { return control_; }

private:
    void IncomingStatus(std::int16_t wPrefix, std::int16_t wIdent, std::int16_t wStatus) override;
    void OperatingCondition(bool InContact, bool Active, bool Transmitting, std::int16_t wFieldStrength,
                            std::int16_t wMCDT) override;
    void IncomingText(const std::string& strTextMessage, std::int16_t wPrefix, std::int16_t wIdent) override;
    void Numbering() override;
    void Cleared(std::int16_t wType, std::int16_t wCause) override;
    void ProtocolError(std::int16_t wReason) override;
    void SetupProgress(std::int16_t wType, std::int16_t wCause) override;
    void ReceiveProgress(std::int16_t wType, std::int16_t wCause) override;
    void IncomingCall(std::int16_t wType, std::int16_t wDetails, std::int16_t wPrefix, std::int16_t wIdent) override;
    void MessageAck(std::int16_t wType, std::int16_t wCause, std::int16_t wPrefix, std::int16_t wIdent) override;
    void NetworkInfo(std::int16_t wRadioChannelNumber, std::int16_t wSystemIdentityCode) override;

    line_sink out_;
    radiolink::CMap27Ctrl control_;
};

}  // namespace trv::map27host
