/*
 * Adapts the radiolink CMap27Ctrl to IMap27Control. Commands pass straight through to ctrl_, while
 * events that ctrl_ raises on this object are forwarded to registered sinks only while the
 * ConnectionGate is open. Connect opens the gate before connecting and closes it again if
 * connecting throws. Disconnect closes the gate before tearing down the link, so later events are
 * dropped. The same post function is handed to both the gate and the control.
 */
#include "agent/radio_control.h"

#include "agent/connection_gate.h"
#include "radiolink/map27_ctrl.h"

#include <algorithm>
#include <vector>

namespace travdesk {

namespace {

class RadioControl final : public IMap27Control, private trv::radiolink::Map27Events {
public:
    // Registers itself with ctrl_ on construction and unregisters in the destructor. Copying is
    // deleted because ctrl_ holds this pointer.
    explicit RadioControl(trv::post_function post) : gate_(post), ctrl_(post) { ctrl_.AddListener(this); }
    ~RadioControl() override { ctrl_.RemoveListener(this); }
    RadioControl(const RadioControl&) = delete;
    RadioControl& operator=(const RadioControl&) = delete;

    void AddListener(Map27EventSink* l) override { listeners_.push_back(l); }
    // Adding the same sink twice is allowed, and std::erase removes every copy of it.
    void RemoveListener(Map27EventSink* l) override { std::erase(listeners_, l); }

    void SetPort(const std::string& p) override { ctrl_.SetPort(p); }
    void SetBaudrate(std::int32_t b) override { ctrl_.SetBaudrate(b); }
    std::int16_t MyPrefix() const override { return ctrl_.GetMyPrefix(); }
    std::int16_t MyIdent() const override { return ctrl_.GetMyIdent(); }
    std::int16_t BaseIdent() const override { return ctrl_.GetBaseIdent(); }
    std::int16_t GroupBaseIdent() const override { return ctrl_.GetGroupBaseIdent(); }
    std::int16_t TopIdent() const override { return ctrl_.GetTopIdent(); }
    std::int16_t TopGroupIdent() const override { return ctrl_.GetTopGroupIdent(); }
    bool ShortInd() const override { return ctrl_.GetShortInd(); }
    bool ShortGrp() const override { return ctrl_.GetShortGrp(); }

    void Connect() override {
        // The gate opens before ctrl_.Connect so that events raised while connecting get through.
        // A failed connect closes the gate again and rethrows.
        gate_.OpenAfterQueued();
        try {
            ctrl_.Connect();
        } catch (...) {
            gate_.Close();
            throw;
        }
    }
    void Disconnect() override {
        // The gate closes first, so events raised during disconnect are dropped by Raise.
        gate_.Close();
        ctrl_.Disconnect();
    }
    void Regroup(std::int16_t p, std::int16_t i, std::int16_t pos, std::int16_t gp, std::int16_t gi) override {
        ctrl_.Regroup(p, i, pos, gp, gi);
    }
    void SetGroupName(std::int16_t p, std::int16_t i, std::int16_t pos, const std::string& n) override {
        ctrl_.SetGroupName(p, i, pos, n);
    }
    bool AskRadio(std::int16_t r) override { return ctrl_.AskRadio(r); }
    void Sleep(std::int32_t d) override { ctrl_.Sleep(d); }
    void SendStatus(std::int16_t p, std::int16_t i, std::int16_t s) override { ctrl_.SendStatus(p, i, s); }
    void SendText(std::int16_t p, std::int16_t i, const std::string& t, bool f8bit) override {
        ctrl_.SendText(p, i, t, f8bit);
    }
    void SendCancel() override { ctrl_.SendCancel(); }
    void Call(std::int16_t p, std::int16_t i, bool e, bool pr, bool a) override { ctrl_.Call(p, i, e, pr, a); }
    void OffHook(bool f) override { ctrl_.OffHook(f); }
    void Transmit(bool f) override { ctrl_.Transmit(f); }
    void SendDisconnect() override { ctrl_.SendDisconnect(); }
    void CallX(std::int32_t t, const std::string& x, bool e, bool pr, bool a) override { ctrl_.CallX(t, x, e, pr, a); }

private:
    template <class Event>
    void Raise(Event&& event) {
        // While the gate is closed, events are dropped rather than queued here.
        if (!gate_.IsOpen()) return;
        // Iterating over a copy lets a sink add or remove listeners during dispatch without
        // invalidating the loop.
        for (auto* l : std::vector<Map27EventSink*>(listeners_)) event(*l);
    }

    void IncomingStatus(std::int16_t p, std::int16_t i, std::int16_t s) override {
        Raise([&](auto& l) { l.IncomingStatus(p, i, s); });
    }
    void OperatingCondition(bool c, bool a, bool t, std::int16_t fs, std::int16_t m) override {
        Raise([&](auto& l) { l.OperatingCondition(c, a, t, fs, m); });
    }
    void IncomingText(const std::string& text, std::int16_t p, std::int16_t i) override {
        Raise([&](auto& l) { l.IncomingText(text, p, i); });
    }
    void Numbering() override {
        Raise([](auto& l) { l.Numbering(); });
    }
    void Cleared(std::int16_t t, std::int16_t c) override {
        Raise([&](auto& l) { l.Cleared(t, c); });
    }
    void SetupProgress(std::int16_t t, std::int16_t c) override {
        Raise([&](auto& l) { l.SetupProgress(t, c); });
    }
    void ReceiveProgress(std::int16_t t, std::int16_t c) override {
        Raise([&](auto& l) { l.ReceiveProgress(t, c); });
    }
    void IncomingCall(std::int16_t t, std::int16_t d, std::int16_t p, std::int16_t i) override {
        Raise([&](auto& l) { l.IncomingCall(t, d, p, i); });
    }
    void MessageAck(std::int16_t t, std::int16_t c, std::int16_t p, std::int16_t i) override {
        Raise([&](auto& l) { l.MessageAck(t, c, p, i); });
    }
    void NetworkInfo(std::int16_t ch, std::int16_t sic) override {
        Raise([&](auto& l) { l.NetworkInfo(ch, sic); });
    }

    ConnectionGate gate_;
    std::vector<Map27EventSink*> listeners_;
    // Declared last, so ctrl_ is built after the gate and the listener list and destroyed before
    // them.
    trv::radiolink::CMap27Ctrl ctrl_;
};

}  // namespace

// The post function is forwarded to RadioControl, which hands it to both the gate and ctrl_.
std::unique_ptr<IMap27Control> CreateRadioControl(trv::post_function post) {
    return std::make_unique<RadioControl>(std::move(post));
}

}  // namespace travdesk
