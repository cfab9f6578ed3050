#pragma once
// Ports that answer without doing anything, for programs that run the main
// window on its own (the pictures tool, the benchmarks).

#include "console/ports.h"

#include <string>
#include <utility>
#include <vector>

namespace travdesk::console {

struct IdlePrompt : IPrompt {
    bool Confirm(const std::string&) override { return true; }
    bool CriticalConfirm(const std::string&) override { return true; }
    void ShowError(const std::string&) override {}
    void ShowCriticalError(const std::string&) override {}
    void Inform(const std::string&) override {}
    void SetCaption(const std::string&) override {}
};

struct IdleSession : ISessionPort {
    void LogonGui(bool, bool) override {}
    bool IsMemberOf(const std::string&) override { return true; }
    void Logout() override {}
};

class IdleRadio : public IRadioPort {
public:
    IdleRadio(std::string address, std::string callsign)
        : address_(std::move(address)), callsign_(std::move(callsign)) {}
    void Connect() override {}
    void Disconnect() override {}
    std::string MyAddress() override { return address_; }
    std::string MyCallsign() override { return callsign_; }
    void UpdateDutyStatus(const std::string&, bool) override {}
    std::string CurrentNumbering() override { return "MPT1343"; }
    std::string CurrentNumberingName() override { return "MPT1343"; }
    void AskNumbering() override {}
    void AskOperatingCondition() override {}
    void AskNetworkInfo() override {}
    void ResetTran() override {}
    void SendStatus(const std::string&, std::int16_t) override {}
    void SendText(const std::string&, const std::string&, bool) override {}
    void StartCall(const std::string&, bool, bool, bool) override {}
    bool SendRegroup(const std::string&, std::int16_t, const std::string&) override { return false; }
    void SendGroupName(const std::string&, std::int16_t, const std::string&) override {}

private:
    std::string address_;
    std::string callsign_;
};

class IdleStore : public IConsoleStore {
public:
    explicit IdleStore(std::vector<StatusRow> stati) : stati_(std::move(stati)) {}
    void RecordLogon() override {}
    void RecordLogout() override {}
    std::vector<StatusRow> StatusRows() override { return stati_; }
    void ForEachEvent(const EventQuery&, const std::function<void(const EventRow&)>&) override {}

private:
    std::vector<StatusRow> stati_;
};

}  // namespace travdesk::console
