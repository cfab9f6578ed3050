#pragma once
// The one object through which the console drives the radio: one operation
// at a time, the translator bound from connect to disconnect, the per-user
// serial settings, and the lookups between callsigns and radio addresses.
//
// The radio's answers do not come back through here: they reach the call
// window's handlers, which read and write nlState.

#include "agent/agent_errors.h"
#include "agent/frm_map27_agent.h"
#include "agent/map27_control.h"
#include "core/modmain.h"
#include "core/objects.h"
#include "travnum/addressing.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace travdesk {

using TranslatorFactory =
    std::function<std::unique_ptr<travnum::IAddressTranslator>(std::string_view strFormat)>;

class Map27Executive : public IMap27Executive {
public:
    // Takes the control and the window it runs on; the call window is
    // loaded hidden. Without a factory the numbering library's is used.
    Map27Executive(StartupState& state, std::unique_ptr<IMap27Control> control,
                   std::unique_ptr<IAgentWindow> window, TranslatorFactory translators = {});
    ~Map27Executive() override;

    agent_state nlState = agent_state::idle;

    IMap27Control& Map27Control() noexcept { return *control_; }
    frmMap27Agent& CallWindow() noexcept { return *agent_; }

    void Connect();
    void LoadFleetData();
    std::string CurrentNumbering() const;
    std::string CurrentNumberingName() const;
    void Disconnect() override;

    void AskOperatingCondition();
    void AskNumbering();
    void AskNetworkInfo();

    void SetAppName(const std::string& name) override { appName_ = name; }
    std::string DefaultPort() const;
    void SetDefaultPort(const std::string& port);
    std::int32_t DefaultBaud() const;
    void SetDefaultBaud(std::int32_t baud);

    std::string MyAddress() const { return agent_->strMyAddress; }
    std::string MyCallsign() const { return agent_->strMyCallsign; }

    bool SendRegroup(const std::string& strRecep, std::int16_t wPos, const std::string& strGroup);
    void SendGroupName(const std::string& strRecep, std::int16_t wPos, const std::string& strName);
    void SendStatus(const std::string& strRecep, std::int16_t wSts);
    void SendText(const std::string& strRecep, const std::string& strText, bool f8bit);
    void StartCall(const std::string& strRecep, bool fEmer, bool fPrior, bool fAllowTalk);

    static std::optional<std::vector<std::string>> ParseAddressLine(std::string_view strAddressLine);
    void ResetTran();
    std::string MakeFullAddress(const std::string& strRawAddr);
    static std::string LookupCallsign(const StartupState& state, const std::string& strFullIdent);
    static std::string LookupIdent(const StartupState& state, const std::string& strCallsign);
    static void UpdateDutyStatus(StartupState& state, const std::string& strCaller, bool fSts);

private:
    travnum::IAddressTranslator& Translator() const;
    void AskRadio(std::int16_t reason);
    bool RefuseWhenBusy(std::int32_t busyText);
    std::optional<travnum::TMap27Address> PlainAddress(const std::string& strAddress);
    // Looks the recipient up, prepares the window with the caption and
    // translates; none when nothing is to be sent.
    std::optional<travnum::TMap27Address> PrepareMessage(const std::string& strRecep, std::int32_t caption);
    void NoteLogEntry(std::int32_t type, const std::string& entry, const std::string& to);
    template <class Send>
    bool SendToRadio(agent_state state, Send&& send);

    StartupState& state_;
    std::unique_ptr<IMap27Control> control_;
    std::unique_ptr<IAgentWindow> window_;
    std::unique_ptr<frmMap27Agent> agent_;
    TranslatorFactory translators_;
    std::string appName_;
};

}  // namespace travdesk
