/*
 * Adapts the radio agent's executive to the main window's IRadioPort. Almost every call is passed
 * unchanged to the referenced executive and returns its result. Two calls read the shared start-up
 * state instead: UpdateDutyStatus goes through the executive's static form with that state, and
 * LeftOutFleetsMessage asks the state's fleet data source. The adapter holds only references, so
 * the state and the executive must outlive it.
 */
#pragma once
// The radio agent's executive behind the main window's radio calls.

#include "agent/map27_executive.h"
#include "console/ports.h"
#include "core/fleet_data_source.h"

namespace travdesk::console {

// The radio agent's executive as the main window drives it.
class ExecutiveRadio : public IRadioPort {
public:
    // Both are kept by reference and are not owned; neither is checked or copied.
    ExecutiveRadio(StartupState& state, Map27Executive& executive) : state_(state), e_(executive) {}
    void Connect() override { e_.Connect(); }
    void Disconnect() override { e_.Disconnect(); }
    std::string MyAddress() override { return e_.MyAddress(); }
    std::string MyCallsign() override { return e_.MyCallsign(); }
    // Calls the static form of the executive with the start-up state, so this call never goes
    // through e_.
    void UpdateDutyStatus(const std::string& strCaller, bool fSts) override {
        Map27Executive::UpdateDutyStatus(state_, strCaller, fSts);
    }
    std::string CurrentNumbering() override { return e_.CurrentNumbering(); }
    std::string CurrentNumberingName() override { return e_.CurrentNumberingName(); }
    void AskNumbering() override { e_.AskNumbering(); }
    void AskOperatingCondition() override { e_.AskOperatingCondition(); }
    void AskNetworkInfo() override { e_.AskNetworkInfo(); }
    void ResetTran() override { e_.ResetTran(); }
    void SendStatus(const std::string& strRecep, std::int16_t wSts) override { e_.SendStatus(strRecep, wSts); }
    void SendText(const std::string& strRecep, const std::string& strText, bool f8bit) override {
        e_.SendText(strRecep, strText, f8bit);
    }
    void StartCall(const std::string& strRecep, bool fEmer, bool fPrior, bool fAllowTalk) override {
        e_.StartCall(strRecep, fEmer, fPrior, fAllowTalk);
    }
    bool SendRegroup(const std::string& strRecep, std::int16_t wPos, const std::string& strGroup) override {
        return e_.SendRegroup(strRecep, wPos, strGroup);
    }
    void SendGroupName(const std::string& strRecep, std::int16_t wPos, const std::string& strName) override {
        e_.SendGroupName(strRecep, wPos, strName);
    }
    // When the state has no fleet data source, or it is not a FleetDataSource, the cast gives null
    // and the message is empty.
    std::string LeftOutFleetsMessage() override {
        const auto* source = dynamic_cast<const FleetDataSource*>(state_.TheFleetDataSource.get());
        return source ? source->LeftOutMessage() : std::string();
    }

private:
    StartupState& state_;
    Map27Executive& e_;
};

}  // namespace travdesk::console
