#pragma once
// A real console database file in a temporary home with the core's session
// on it, a prompt that records what it shows and answers as told, and a radio
// whose control reports a numbering the test sets.

#include "admin/numbering_commands.h"
#include "admin/numbering_ports.h"
#include "agent/map27_control.h"
#include "core/modmain.h"
#include "core/objects.h"
#include "core_testing/console_db_fixture.h"
#include "jet/database.h"
#include "jet/engine.h"
#include "recording_prompt.h"
#include "testsupport/temp_home.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace travdesk::admin::test {

// The radio's reported numbering; every command other than the asking is refused.
class FakeControl : public IMap27Control {
public:
    std::vector<Map27EventSink*> listeners;
    std::int16_t prefix = 1, ident = 101, baseIdent = 100, topIdent = 199, groupBaseIdent = 300, topGroupIdent = 399;
    bool shortInd = true, shortGrp = true;

    void AddListener(Map27EventSink* l) override { listeners.push_back(l); }
    void RemoveListener(Map27EventSink* l) override { std::erase(listeners, l); }
    void SetPort(const std::string&) override {}
    void SetBaudrate(std::int32_t) override {}
    std::int16_t MyPrefix() const override { return prefix; }
    std::int16_t MyIdent() const override { return ident; }
    std::int16_t BaseIdent() const override { return baseIdent; }
    std::int16_t GroupBaseIdent() const override { return groupBaseIdent; }
    std::int16_t TopIdent() const override { return topIdent; }
    std::int16_t TopGroupIdent() const override { return topGroupIdent; }
    bool ShortInd() const override { return shortInd; }
    bool ShortGrp() const override { return shortGrp; }
    void Connect() override {}
    void Disconnect() override {}
    void Regroup(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) override { Refuse(); }
    void SetGroupName(std::int16_t, std::int16_t, std::int16_t, const std::string&) override { Refuse(); }
    bool AskRadio(std::int16_t) override { return true; }
    void Sleep(std::int32_t) override {}
    void SendStatus(std::int16_t, std::int16_t, std::int16_t) override { Refuse(); }
    void SendText(std::int16_t, std::int16_t, const std::string&, bool) override { Refuse(); }
    void SendCancel() override {}
    void Call(std::int16_t, std::int16_t, bool, bool, bool) override { Refuse(); }
    void OffHook(bool) override {}
    void Transmit(bool) override {}
    void SendDisconnect() override {}
    void CallX(std::int32_t, const std::string&, bool, bool, bool) override { Refuse(); }

    void ReportNumbering() {
        for (auto* l : std::vector<Map27EventSink*>(listeners)) l->Numbering();
    }

private:
    [[noreturn]] static void Refuse();
};

class FakeRadio : public INumberingRadio {
public:
    FakeControl control;
    int reloads = 0;
    int asks = 0;
    std::function<void()> reloadFailure;  // throws what LoadFleetData should raise
    std::function<void()> askFailure;

    void LoadFleetData() override;
    void AskNumbering() override;
    IMap27Control& Map27Control() override { return control; }
};

// A control of a dialog by its object name; fails the test when there is none.
template <class W>
W& Child(const QWidget& parent, const char* name) {
    auto* w = parent.findChild<W*>(name);
    if (w == nullptr) throw std::runtime_error(std::string("no control ") + name);
    return *w;
}

// The controls that Tab visits from `first`, by object name, until it comes back.
std::vector<std::string> TabChain(QWidget& first);

class NumberingTest : public testing::Test {
protected:
    NumberingTest();
    ~NumberingTest() override;

    trv::jet::database& Db() { return *db_; }
    travdesk::test::TestSession& Session() { return *session_; }
    RecordingPrompt& Prompt() { return prompt_; }
    FakeRadio& Radio() { return radio_; }
    RegistrySiteSettings& Settings() { return settings_; }
    StartupState& State() { return state_; }
    NumberingDialogDeps Deps() { return {*session_, prompt_, Settings(), radio_}; }

    void AddFleet(const std::string& name, int type, int digits, int prefix, int base, int max,
                  const std::optional<std::string>& notes = {});
    void SetRegistry(const std::string& key, const std::string& value);
    // Rows of a select, each as its fields' texts joined by "|" (Null as "Null").
    std::vector<std::string> Rows(const std::string& sql, const std::vector<std::string>& fields);
    // Changes the file behind the engine's back, as another program could.
    void RawSql(const std::string& sql);
    // A second console on the same file.
    std::shared_ptr<trv::jet::database> OpenSecondConsole();

private:
    trv::test::temp_home home_;
    std::filesystem::path workgroup_, file_;
    trv::jet::engine engine_;
    std::shared_ptr<trv::jet::workspace> ws_;
    std::shared_ptr<trv::jet::database> db_;
    std::vector<std::shared_ptr<trv::jet::workspace>> others_;
    StartupState state_;
    travdesk::test::TestSession* session_ = nullptr;
    RecordingPrompt prompt_;
    FakeRadio radio_;
    RegistrySiteSettings settings_{state_};
};

}  // namespace travdesk::admin::test
