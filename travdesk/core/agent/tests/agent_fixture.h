#pragma once
// The radio agent on a fake radio control, a fake window, a recording main
// window, a table-driven translator and a real console database.

#include "agent/map27_executive.h"
#include "core_testing/console_db_fixture.h"
#include "core_testing/panes_in_one.h"

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace travdesk {
// A failed check shows the state's number.
inline void PrintTo(agent_state state, std::ostream* os) { *os << static_cast<int>(state); }
}  // namespace travdesk

namespace travdesk::test {

// Records every call as text, e.g. "SendStatus(1,100,5)"; fails every
// call while `failing` is set, with the control's own kind of error.
class FakeControl : public IMap27Control {
public:
    std::vector<std::string> calls;
    bool failing = false;
    bool askAccepted = true;  // what AskRadio answers: false when the data link refuses the query
    std::vector<Map27EventSink*> listeners;
    std::int16_t prefix = 0, ident = 0;

    void AddListener(Map27EventSink* l) override { listeners.push_back(l); }
    void RemoveListener(Map27EventSink* l) override { std::erase(listeners, l); }
    void SetPort(const std::string& p) override { Record("SetPort(" + p + ")"); }
    void SetBaudrate(std::int32_t b) override { Record("SetBaudrate(" + std::to_string(b) + ")"); }
    std::int16_t MyPrefix() const override { return prefix; }
    std::int16_t MyIdent() const override { return ident; }
    std::int16_t BaseIdent() const override { return 100; }
    std::int16_t GroupBaseIdent() const override { return 500; }
    std::int16_t TopIdent() const override { return 199; }
    std::int16_t TopGroupIdent() const override { return 599; }
    bool ShortInd() const override { return true; }
    bool ShortGrp() const override { return false; }
    void Connect() override { Record("Connect()"); }
    void Disconnect() override { Record("Disconnect()"); }
    void Regroup(std::int16_t p, std::int16_t i, std::int16_t pos, std::int16_t gp, std::int16_t gi) override;
    void SetGroupName(std::int16_t p, std::int16_t i, std::int16_t pos, const std::string& n) override;
    bool AskRadio(std::int16_t r) override;
    void Sleep(std::int32_t d) override { Record("Sleep(" + std::to_string(d) + ")"); }
    void SendStatus(std::int16_t p, std::int16_t i, std::int16_t s) override;
    void SendText(std::int16_t p, std::int16_t i, const std::string& t, bool f8bit) override;
    void SendCancel() override { Record("SendCancel()"); }
    void Call(std::int16_t p, std::int16_t i, bool e, bool pr, bool a) override;
    void OffHook(bool f) override { Record(std::string("OffHook(") + (f ? "1" : "0") + ")"); }
    void Transmit(bool f) override { Record(std::string("Transmit(") + (f ? "1" : "0") + ")"); }
    void SendDisconnect() override { Record("SendDisconnect()"); }
    void CallX(std::int32_t t, const std::string& x, bool e, bool pr, bool a) override;

    // Raises an event to every listener, as the control does.
    template <class Event>
    void Fire(Event&& event) {
        for (auto* l : std::vector<Map27EventSink*>(listeners)) event(*l);
    }

    std::string Calls() const;  // the calls so far, blank-separated
    static constexpr const char* kFailure = "MAP27 Controller is busy.";

private:
    void Record(const std::string& call);
};

class FakeWindow : public IAgentWindow {
public:
    bool visible = false;
    int broughtToFront = 0;
    int beeps = 0;
    bool pttShown = false;
    bool answerEnabled = false;
    std::string caption, party, log, answerCaption, pttCaption;

    void ShowModeless() override { visible = true; }
    void Hide() override { visible = false; }
    bool IsVisible() const override { return visible; }
    void BringToFront() override { ++broughtToFront; }
    void SetCaption(const std::string& t) override { caption = t; }
    void SetParty(const std::string& l) override { party = l; }
    void SetLog(const std::string& t) override { log = t; }
    void SetAnswerCaption(const std::string& t) override { answerCaption = t; }
    void SetAnswerEnabled(bool e) override { answerEnabled = e; }
    void SetPttCaption(const std::string& t) override { pttCaption = t; }
    void SetPttShown(bool s) override { pttShown = s; }
    void MessageBeep() override { ++beeps; }
};

// Records the calls the agent makes of the main window by name.
class RecordingMainWindow : public fakes::PanesInOne {
public:
    std::vector<std::string> calls;
    std::vector<std::string> logLines;  // "type|text|from|to"
    std::string scadaUnit;
    std::string callsignPanel, identPanel, statusBar;
    std::vector<std::string> sensors, controls;

    void LogShowNewLine(EventTime, std::int32_t type, const std::string& text, const std::string& from,
                        const std::string& to) override;
    void ReflectRegroup() override { calls.push_back("ReflectRegroup"); }
    void ReflectUngroup() override { calls.push_back("ReflectUngroup"); }
    void CancelRegroup() override { calls.push_back("CancelRegroup"); }
    void CancelUngroup() override { calls.push_back("CancelUngroup"); }
    void ReflectScadaControl() override { calls.push_back("ReflectScadaControl"); }
    void CancelScadaControl() override { calls.push_back("CancelScadaControl"); }
    void UpdateScadaSensors(const std::string& b) override { sensors.push_back(b); }
    void UpdateScadaControls(const std::string& b) override { controls.push_back(b); }
    std::string ScadaUnitText() const override { return scadaUnit; }
    void ShowOperatingConditions(bool present, std::int16_t fs) override;
    void SetCallsignPanel(const std::string& t) override { callsignPanel = t; }
    void SetIdentPanel(const std::string& t) override { identPanel = t; }
    void SbrMessage(const std::string& s) override { statusBar = s; }
    void ReloadDynamicGroups(const std::string& s) override { calls.push_back("ReloadDynamicGroups(" + s + ")"); }
    void ReloadInds(const std::optional<std::string>&) override { calls.push_back("ReloadInds"); }
    void DisplayDiags(const travnum::TOwnFleetNumbers& own) override;

    std::string Calls() const;
};

// Translates by a fixed table: "2001" is 1/100, "2002" is 1/101, "2003" is
// 1/102, group "5001" is 1/500, "0123" the PSTN gateway with digits 123 and
// "8123" the PABX gateway; any other text or address is not expressible.
class TableTranslator : public travnum::IAddressTranslator {
public:
    std::string NumberingClass() const override { return "MPT1343"; }
    std::string NumberingName() const override { return "MPT1343 test numbering"; }
    void Configure(trv::automation_object&) override;
    void SetOwnFleetNumbers(const travnum::TOwnFleetNumbers& own) override { ownIdent = own.IDENT; }
    void TranslateIntoMap27(std::string_view text, travnum::TMap27Address& result) override;
    void TranslateFromMap27(const travnum::TMap27Address& address, std::string& result) override;

    int configured = 0;
    std::uint32_t configureFails = 0;  // the numbering error Configure raises, or 0
    std::int16_t ownIdent = -1;
    static constexpr const char* kInvalid = "Invalid subscriber address.";
};

class AgentTest : public ConsoleDbTest {
protected:
    using ExecutiveMaker =
        std::function<std::unique_ptr<Map27Executive>(StartupState&, std::unique_ptr<IMap27Control>, TranslatorFactory)>;
    // The executive on a FakeWindow, or as `make` builds it.
    explicit AgentTest(ExecutiveMaker make = {});
    ~AgentTest() override;

    Map27Executive& Exec() { return *exec_; }
    frmMap27Agent& Agent() { return exec_->CallWindow(); }
    FakeControl& Control() { return *control_; }
    FakeWindow& Window() { return *window_; }  // only on the fake window
    RecordingMainWindow& Main() { return main_; }
    TableTranslator& Translator();

    // A directory entry of a radio.
    void AddRadio(const std::string& callsign, const std::string& ident);
    void SetRegistry(const std::string& key, const std::string& value);
    std::size_t EventRows();
    // The event rows as "type|desc|from|to", oldest first.
    std::vector<std::string> Events();
    // Connects and forgets the calls that took.
    void ConnectAndForget();

private:
    RecordingMainWindow main_;
    FakeControl* control_ = nullptr;
    FakeWindow* window_ = nullptr;
    std::unique_ptr<Map27Executive> exec_;
};

}  // namespace travdesk::test
