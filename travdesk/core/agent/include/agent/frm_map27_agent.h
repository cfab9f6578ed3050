#pragma once
// The call and progress window: host of the radio control's events, the
// progress of the operation in progress, its buttons and press-to-talk.
// The logic lives here, free of widgets; the widget behind IAgentWindow
// only shows what it is told and reports the operator's presses.

#include "agent/map27_control.h"
#include "travnum/addressing.h"

#include <cstdint>
#include <memory>
#include <string>

namespace travdesk {

class Map27Executive;
struct StartupState;

// The window on screen.
class IAgentWindow {
public:
    virtual ~IAgentWindow() = default;
    virtual void ShowModeless() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    virtual void BringToFront() = 0;
    virtual void SetCaption(const std::string& text) = 0;
    virtual void SetParty(const std::string& line) = 0;  // the only line of the party list
    virtual void SetLog(const std::string& text) = 0;
    virtual void SetAnswerCaption(const std::string& text) = 0;
    virtual void SetAnswerEnabled(bool enabled) = 0;
    virtual void SetPttCaption(const std::string& text) = 0;
    virtual void SetPttShown(bool shown) = 0;  // shown and enabled, or hidden and disabled
    virtual void MessageBeep() = 0;            // the information sound
};

// Values of nlState: what the radio operation in progress waits for.
enum class agent_state : std::int16_t {
    idle = 0,
    call_setup = 1,
    talking = 3,
    alerting = 4,
    status = 5,
    text = 6,
    regroup = 8,
    group_name = 9,
};

class frmMap27Agent : public Map27EventSink {
public:
    // Loads the window (hidden) and listens to the control.
    frmMap27Agent(StartupState& state, IMap27Control& map27x, IAgentWindow& window);
    ~frmMap27Agent() override;
    frmMap27Agent(const frmMap27Agent&) = delete;
    frmMap27Agent& operator=(const frmMap27Agent&) = delete;

    // The translator in use; none while no radio link is connected.
    std::unique_ptr<travnum::IAddressTranslator> AddressTranslator;
    std::string strMyAddress;
    std::string strMyCallsign;

    IMap27Control& map27x() noexcept { return map27x_; }
    IAgentWindow& window() noexcept { return window_; }

    void MessagingPrepare(const std::string& strRecep);
    void CallOutPrepare(const std::string& strCap, const std::string& strRecep);
    void InCallPrepare(const std::string& strCap, const std::string& strRecep);
    void SetExec(Map27Executive* exec) noexcept { exec_ = exec; }

    // Ends whatever operation is in progress without asking the radio: idle,
    // hidden, a pending regrouping cancelled, transmission switched off.
    void AbandonOperation();
    // Switches transmission off when press-to-talk is held; else nothing is sent.
    void StopTransmitting();

    // The operator.
    void cmdAnswerHungup_Click();
    void cmdClose_Click();
    void PttPress();    // a key or mouse press on press-to-talk (auto-repeat already left out)
    void PttRelease();
    // A failure of the window's own handling, shown with the prompt's error.
    void ShowFailure(const std::string& text);
    void FocusLost();   // press-to-talk lost the focus, or the window was hidden

    const std::string& LogText() const noexcept { return log_; }
    bool Transmitting() const noexcept { return transmitting_; }

    // Answers to operations.
    void MessageAck(std::int16_t wType, std::int16_t wCause, std::int16_t wPrefix, std::int16_t wIdent) override;
    void SetupProgress(std::int16_t wType, std::int16_t wCause) override;
    void ReceiveProgress(std::int16_t wType, std::int16_t wCause) override;
    void Cleared(std::int16_t wType, std::int16_t wCause) override;

    // Incoming traffic and radio reports.
    void IncomingStatus(std::int16_t wPrefix, std::int16_t wIdent, std::int16_t wStatus) override;
    void IncomingText(const std::string& strTextMessage, std::int16_t wPrefix, std::int16_t wIdent) override;
    void IncomingCall(std::int16_t wType, std::int16_t wDetails, std::int16_t wPrefix, std::int16_t wIdent) override;
    void Numbering() override;
    void OperatingCondition(bool InContact, bool Active, bool Transmitting, std::int16_t wFieldStrength,
                            std::int16_t wMCDT) override;
    void NetworkInfo(std::int16_t wRadioChannelNumber, std::int16_t wSystemIdentityCode) override;

private:
    void Prepare(const std::string& strRecep);
    void HideIfVisible();
    void AppendLog(const std::string& line);
    void ClearLog();
    void SetTransmit(bool on);
    void LoadFormTexts();
    void EndOperation();
    void CancelPendingRegrouping();
    void WritePendingEntry();
    std::string SenderText(std::int16_t wPrefix, std::int16_t wIdent);
    void LogIncoming(std::int32_t eventType, const std::string& desc, const std::string& shown,
                     const std::string& from);

    StartupState& state_;
    IMap27Control& map27x_;
    IAgentWindow& window_;
    Map27Executive* exec_ = nullptr;
    std::string log_;
    bool transmitting_ = false;
};

}  // namespace travdesk
