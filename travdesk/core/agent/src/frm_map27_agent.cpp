/*
 * Runs the call window's logic. It prepares the window for each outgoing or incoming operation,
 * turns the radio's answers and incoming traffic into log lines, state changes and main-window
 * updates, and ends operations on the operator's buttons. The operation in progress is the
 * executive's nlState, which these handlers read and write; with no executive attached, every
 * radio event handler returns at once. An outgoing entry waits in MsgLogPending until delivery or
 * connection writes it, and a regrouping waits in PendingRegroup and PendingUngroup until it is
 * acknowledged or cancelled. transmitting_ tracks press-to-talk, so Transmit is sent only on a
 * real change.
 */
#include "agent/frm_map27_agent.h"

#include "agent/map27_executive.h"
#include "agent_texts.h"
#include "automation/error.h"
#include "core/event_store.h"
#include "core/format.h"
#include "core/modmain.h"
#include "core/registry.h"
#include "core/settings.h"
#include "core/texts.h"
#include "text/ascii_case.h"
#include "text/utf8.h"

#include <chrono>
#include <cstdio>

namespace travdesk {

namespace {

using enum agent_state;
namespace txt = agent_text;

// MAP27 message types of the answers.
constexpr std::int16_t kAckDelivered = 0xC0;
constexpr std::int16_t kAckInProgress = 0xD0;
constexpr std::int16_t kAckFailed = 0xE0;
constexpr std::int16_t kSetupConnected = 0xC4;
constexpr std::int16_t kSetupCalling = 0xD4;
constexpr std::int16_t kSetupFailed = 0xE4;
constexpr std::int16_t kReceiveConnected = 0xC5;
constexpr std::int16_t kReceiveFailed = 0xE5;
// Compared only with IncomingCall's wType.
constexpr std::int16_t kEmergencyCall = 0xA5;
// A bit of IncomingCall's wDetails, tested by mask: when it is set, the call waits for the
// operator to answer.
constexpr std::int16_t kMustBeAnswered = 0x08;

template <class Call>
void WithMainWindow(const StartupState& state, Call&& call) {
    // Does nothing without a main window; attempt swallows any failure inside the call, so a
    // main-window update never stops a handler.
    if (auto* w = state.winMain) trv::attempt([&] { call(*w); });
}

// Characters `from` (1-based) to `to` of a text, counted in UTF-16 units.
std::string Characters(std::string_view text, std::size_t from, std::size_t to) {
    // Walks the UTF-8 text one character at a time, counting UTF-16 units. begin is taken where
    // the count stands at from - 1, and the slice ends once the count reaches to. For example,
    // characters 3 to 10 of "I:12345678" give "12345678". If from is never reached the result is
    // empty, and if to is never reached the slice runs to the end.
    std::size_t unit = 0;
    std::size_t begin = text.size();
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto c = trv::text::decode_utf8(text, pos);
        if (unit + 1 == from) begin = pos;
        pos += c.size;
        unit += c.utf16_units();
        if (unit >= to) return std::string(text.substr(begin, pos - begin));
    }
    return std::string(text.substr(begin));
}

// A status code setting, or -1 when it is not a number.
std::int64_t StatusCodeSetting(const StartupState& state, const char* key, const char* fallback) {
    return setting_text::ReadInteger(GetRegistryValue(state, key, fallback), -1, 0, 31);
}

}  // namespace

frmMap27Agent::frmMap27Agent(StartupState& state, IMap27Control& map27x, IAgentWindow& window)
    : state_(state), map27x_(map27x), window_(window) {
    LoadFormTexts();
    // The listener is added last and removed in the destructor, as the control requires of every
    // listener.
    map27x_.AddListener(this);
}

frmMap27Agent::~frmMap27Agent() {
    map27x_.RemoveListener(this);
    AddressTranslator.reset();
}

void frmMap27Agent::LoadFormTexts() {
    trv::attempt([&] { window_.SetCaption(LoadResString(txt::window_caption)); });
    trv::attempt([&] { window_.SetPttCaption(LoadResString(txt::ptt_caption)); });
    trv::attempt([&] { window_.SetAnswerCaption(LoadResString(txt::answer_caption)); });
    // No link is bound yet: the translator, own address and own callsign stay empty until a
    // connection binds a translator and Numbering fills the address and callsign.
    AddressTranslator.reset();
    strMyAddress.clear();
    strMyCallsign.clear();
}

// --- prepare, log, transmission ---

void frmMap27Agent::Prepare(const std::string& strRecep) {
    ClearLog();
    window_.SetParty(strRecep);
    // The answer button is enabled anew for every operation, whatever the last one left.
    window_.SetAnswerEnabled(true);
}

void frmMap27Agent::MessagingPrepare(const std::string& strRecep) {
    Prepare(strRecep);
    window_.SetPttShown(false);
    // Messages have no press-to-talk, and the answer button only cancels them.
    window_.SetAnswerCaption(LoadResString(txt::cancel));
}

void frmMap27Agent::CallOutPrepare(const std::string& strCap, const std::string& strRecep) {
    Prepare(strRecep);
    // A call that replaces another must not leave the transmitter keyed.
    StopTransmitting();
    window_.SetPttShown(true);
    window_.SetAnswerCaption(LoadResString(txt::cancel));
    window_.SetCaption(strCap);
}

void frmMap27Agent::InCallPrepare(const std::string& strCap, const std::string& strRecep) {
    CallOutPrepare(strCap, strRecep);
    // Replaces the cancel caption that CallOutPrepare just set.
    window_.SetAnswerCaption(LoadResString(txt::answer));
}

void frmMap27Agent::HideIfVisible() {
    if (window_.IsVisible()) window_.Hide();
}

void frmMap27Agent::AppendLog(const std::string& line) {
    // Lines are joined with CRLF, and the whole log is sent to the window each time.
    log_ = log_.empty() ? line : log_ + "\r\n" + line;
    window_.SetLog(log_);
}

void frmMap27Agent::ClearLog() {
    log_.clear();
    window_.SetLog(log_);
}

void frmMap27Agent::SetTransmit(bool on) {
    // The caption changes even when Transmit then fails; the failure only goes to the log, and
    // transmitting_ keeps its new value.
    trv::attempt([&] { window_.SetPttCaption(LoadResString(on ? txt::transmitting : txt::transmit)); });
    try {
        map27x_.Transmit(on);
    } catch (const std::exception& e) {
        AppendLog(FailureDescription(e));
    }
}

void frmMap27Agent::StopTransmitting() {
    // Transmit(False) also takes the radio off-hook: only send it to end a transmission.
    if (!transmitting_) return;
    transmitting_ = false;
    SetTransmit(false);
}

void frmMap27Agent::PttPress() {
    // A second press while the button is held, such as a double click, sends nothing more.
    if (transmitting_) return;
    transmitting_ = true;
    SetTransmit(true);
}

void frmMap27Agent::PttRelease() { StopTransmitting(); }

void frmMap27Agent::FocusLost() { StopTransmitting(); }

// --- ending operations ---

void frmMap27Agent::EndOperation() {
    if (exec_) exec_->nlState = idle;
    StopTransmitting();
}

void frmMap27Agent::CancelPendingRegrouping() {
    // Each pending command is cancelled in the talkgroup tree and then cleared; the flag is
    // cleared even when there is no main window.
    if (state_.PendingRegroup.PENDING) {
        WithMainWindow(state_, [](IMainWindow& w) { w.TalkgroupTree().CancelRegroup(); });
        state_.PendingRegroup.PENDING = false;
    }
    if (state_.PendingUngroup.PENDING) {
        WithMainWindow(state_, [](IMainWindow& w) { w.TalkgroupTree().CancelUngroup(); });
        state_.PendingUngroup.PENDING = false;
    }
}

void frmMap27Agent::AbandonOperation() {
    StopTransmitting();
    CancelPendingRegrouping();
    // A message abandoned here is never logged.
    state_.MsgLogPending = false;
    if (exec_) exec_->nlState = idle;
    HideIfVisible();
}

void frmMap27Agent::WritePendingEntry() {
    auto& s = state_;
    const auto now = std::chrono::system_clock::now();
    // The event store gets the raw text, with the own callsign as sender and MsgLogTo as
    // recipient. For type 1, a status, the log view gets StatusOutText of the number instead, and
    // it keeps the raw text when that conversion fails.
    LogEvent(s, now, s.MsgLogType, s.MsgLogText, strMyCallsign, s.MsgLogTo);
    if (s.MsgLogType == 1) {
        trv::attempt([&] { s.MsgLogText = StatusOutText(s, static_cast<std::int16_t>(std::stoi(s.MsgLogText))); });
    }
    WithMainWindow(s, [&](IMainWindow& w) { w.LogView().LogShowNewLine(now, s.MsgLogType, s.MsgLogText, strMyCallsign, s.MsgLogTo); });
    s.MsgLogPending = false;
}

// --- buttons ---

void frmMap27Agent::cmdAnswerHungup_Click() {
    if (!exec_) return;
    try {
        const auto state = exec_->nlState;
        switch (state) {
        case alerting:
            // Answering an alerting call only takes the radio off-hook; the state stays alerting
            // until ReceiveProgress reports the connection.
            try {
                map27x_.OffHook(true);
            } catch (const std::exception& e) {
                AppendLog(FailureDescription(e));
            }
            return;
        case call_setup:
        case status:
        case text:
        case group_name:
        case regroup:
        case talking: {
            if (state == regroup) CancelPendingRegrouping();
            // In talking, any pending entry is left alone; every other state drops its entry
            // unsent.
            if (state != talking) state_.MsgLogPending = false;
            // The state goes idle before the radio is told, so any answers that follow are ignored
            // by the handlers that test nlState.
            EndOperation();
            try {
                if (state == talking) map27x_.SendDisconnect();
                else map27x_.SendCancel();
            } catch (const std::exception& e) {
                AppendLog(FailureDescription(e));
                return;  // the window stays, showing why
            }
            HideIfVisible();
            return;
        }
        default:
            return;
        }
    } catch (...) {
    }
}

void frmMap27Agent::ShowFailure(const std::string& text) { agent_detail::ShowError(state_, text); }

void frmMap27Agent::cmdClose_Click() {
    if (!exec_) {
        // Nothing is in progress without a link; the window may always go.
        HideIfVisible();
        return;
    }
    try {
        const auto state = exec_->nlState;
        switch (state) {
        case regroup:
            // Closing during a regrouping behaves exactly like the answer button: it cancels and
            // hides, or the window stays and shows the failure.
            cmdAnswerHungup_Click();
            return;
        case talking: {
            EndOperation();
            std::string failure;
            try {
                map27x_.SendDisconnect();
            } catch (const std::exception& e) {
                failure = FailureDescription(e);
            }
            // Unlike the answer button, this hides the window even when the disconnect fails, and
            // the failure goes to the prompt afterwards.
            HideIfVisible();
            if (!failure.empty()) agent_detail::ShowError(state_, failure);
            return;
        }
        case call_setup:
        case alerting:
        case status:
        case text:
        case group_name:
            state_.MsgLogPending = false;
            EndOperation();
            // A failed cancel is dropped, and the window hides regardless.
            trv::attempt([&] { map27x_.SendCancel(); });
            HideIfVisible();
            return;
        default:
            // Idle, so there is nothing to tell the radio.
            EndOperation();
            HideIfVisible();
            return;
        }
    } catch (...) {
    }
}

// --- answers to operations ---

void frmMap27Agent::MessageAck(std::int16_t wType, std::int16_t, std::int16_t, std::int16_t) {
    // The radio's answer need not echo the address, so it is not matched
    // against the addressee: it answers whatever message is pending.
    if (!exec_) return;
    const auto state = exec_->nlState;
    if (state == status || state == text) {
        switch (wType) {
        case kAckDelivered:
            // The entry is written only once delivery is confirmed.
            if (state_.MsgLogPending) WritePendingEntry();
            EndOperation();
            WithMainWindow(state_, [](IMainWindow& w) { w.ScadaView().ReflectScadaControl(); });
            HideIfVisible();
            break;
        case kAckInProgress:
            AppendLog(LoadResString(txt::sending));
            break;
        case kAckFailed:
            state_.MsgLogPending = false;
            EndOperation();
            WithMainWindow(state_, [](IMainWindow& w) { w.ScadaView().CancelScadaControl(); });
            HideIfVisible();
            agent_detail::ShowError(state_, LoadResString(txt::message_failed));
            break;
        default:
            break;
        }
    } else if (state == regroup || state == group_name) {
        switch (wType) {
        case kAckDelivered:
            if (state == regroup) {
                auto& regroupCmd = state_.PendingRegroup;
                auto& ungroupCmd = state_.PendingUngroup;
                if (regroupCmd.PENDING) {
                    // PENDING is cleared whether or not storing succeeds; only a stored change is
                    // reflected in the tree.
                    if (StoreRegroup(state_)) WithMainWindow(state_, [](IMainWindow& w) { w.TalkgroupTree().ReflectRegroup(); });
                    regroupCmd.PENDING = false;
                }
                if (ungroupCmd.PENDING) {
                    if (StoreUngroup(state_)) WithMainWindow(state_, [](IMainWindow& w) { w.TalkgroupTree().ReflectUngroup(); });
                    ungroupCmd.PENDING = false;
                }
            }
            // A group name needs no bookkeeping: its delivery just ends the operation.
            EndOperation();
            HideIfVisible();
            break;
        case kAckInProgress:
            AppendLog(LoadResString(txt::regrouping));
            break;
        case kAckFailed:
            if (state == regroup) CancelPendingRegrouping();
            EndOperation();
            HideIfVisible();
            agent_detail::ShowError(state_, LoadResString(txt::regrouping_failed));
            break;
        default:
            break;
        }
    }
}

void frmMap27Agent::SetupProgress(std::int16_t wType, std::int16_t) {
    // Progress counts only while a call is being set up; progress arriving after a cancel finds
    // the state idle and is dropped.
    if (!exec_ || exec_->nlState != call_setup) return;
    switch (wType) {
    case kSetupConnected:
        exec_->nlState = talking;
        window_.SetAnswerCaption(LoadResString(txt::hungup));
        AppendLog(LoadResString(txt::connected));
        // An outgoing call is logged only once it is connected.
        if (state_.MsgLogPending) WritePendingEntry();
        break;
    case kSetupCalling:
        AppendLog(LoadResString(txt::calling));
        break;
    case kSetupFailed:
        EndOperation();
        HideIfVisible();
        agent_detail::ShowError(state_, LoadResString(txt::call_failed));
        break;
    default:
        break;
    }
}

void frmMap27Agent::ReceiveProgress(std::int16_t wType, std::int16_t) {
    if (!exec_ || exec_->nlState != alerting) return;
    if (wType == kReceiveConnected) {
        exec_->nlState = talking;
        window_.SetAnswerCaption(LoadResString(txt::hungup));
        AppendLog(LoadResString(txt::connected));
    } else if (wType == kReceiveFailed) {
        // A failed incoming call hides the window without an error prompt, unlike a failed setup.
        EndOperation();
        HideIfVisible();
    }
}

void frmMap27Agent::Cleared(std::int16_t, std::int16_t) {
    if (!exec_) return;
    switch (exec_->nlState) {
    case call_setup:
    case talking:
    case alerting:
    case status:
    case text:
        state_.MsgLogPending = false;
        break;
    case regroup:
    case group_name:
        CancelPendingRegrouping();
        break;
    default:
        // Nothing is in progress, so a clear is not logged.
        return;
    }
    AppendLog(LoadResString(txt::cleared));
    EndOperation();
    HideIfVisible();
}

// --- incoming traffic and radio reports ---

std::string frmMap27Agent::SenderText(std::int16_t wPrefix, std::int16_t wIdent) {
    travnum::TMap27Address address;
    address.PFIX = wPrefix;
    address.IDENT = wIdent;
    address.ADESC = 0;
    if (AddressTranslator) {
        try {
            std::string full;
            AddressTranslator->TranslateFromMap27(address, full);
            return full;
        } catch (...) {
        }
    }
    // Without a translator, or when translation throws, the raw prefix and ident are shown: prefix
    // 5 and ident 123 give "/0050123". Both are taken as unsigned 16-bit values, so the longest
    // result, eleven characters, fits the buffer.
    char raw[16];
    std::snprintf(raw, sizeof raw, "/%03u%04u", static_cast<unsigned>(static_cast<std::uint16_t>(wPrefix)),
                  static_cast<unsigned>(static_cast<std::uint16_t>(wIdent)));
    return raw;
}

void frmMap27Agent::LogIncoming(std::int32_t eventType, const std::string& desc, const std::string& shown,
                                const std::string& from) {
    const auto now = std::chrono::system_clock::now();
    // The store keeps desc while the view shows shown; the sender comes first and the own callsign
    // is the recipient.
    trv::attempt([&] { LogEvent(state_, now, eventType, desc, from, strMyCallsign); });
    WithMainWindow(state_, [&](IMainWindow& w) { w.LogView().LogShowNewLine(now, eventType, shown, from, strMyCallsign); });
}

void frmMap27Agent::IncomingStatus(std::int16_t wPrefix, std::int16_t wIdent, std::int16_t wStatus) {
    if (!exec_) return;
    const auto from = Map27Executive::LookupCallsign(state_, SenderText(wPrefix, wIdent));
    // The number stays as the shown text when StatusInText fails.
    std::string shown = std::to_string(wStatus);
    trv::attempt([&] { shown = StatusInText(state_, wStatus); });
    LogIncoming(1, std::to_string(wStatus), shown, from);
    // Each check sits in its own attempt, so a failing setting or duty update skips neither the
    // other check nor the beep. When unset, the settings fall back to 1 for on duty and 2 for off
    // duty.
    trv::attempt([&] {
        if (StatusCodeSetting(state_, "radio_onduty", "1") == wStatus) Map27Executive::UpdateDutyStatus(state_, from, true);
    });
    trv::attempt([&] {
        if (StatusCodeSetting(state_, "radio_offduty", "2") == wStatus) Map27Executive::UpdateDutyStatus(state_, from, false);
    });
    trv::attempt([&] {
        if (GetBeepNotify()) window_.MessageBeep();
    });
}

void frmMap27Agent::IncomingText(const std::string& strTextMessage, std::int16_t wPrefix, std::int16_t wIdent) {
    if (!exec_) return;
    const auto sender = SenderText(wPrefix, wIdent);
    const auto from = Map27Executive::LookupCallsign(state_, sender);
    WithMainWindow(state_, [&](IMainWindow& w) {
        const auto unit = agent_detail::TrimBlanks(w.ScadaView().ScadaUnitText());
        // Only text from the unit that the SCADA view shows updates it, matched without regard to
        // case against either the raw address or the callsign; an empty unit matches nothing.
        if (unit.empty() || !(trv::text::iequals(unit, sender) || trv::text::iequals(unit, from))) return;
        const auto length = trv::text::utf16_length(strTextMessage);
        const auto startsWith = [&](const char* p) { return strTextMessage.rfind(p, 0) == 0; };
        // Lengths are counted in UTF-16 units. "I:" then 8 characters updates the sensors, "O:"
        // then 8 updates the controls, and "B:" then 16 updates both. For example,
        // "B:1111000000001111" sends characters 3 to 10 to the sensors and 11 to 18 to the
        // controls. Any other text only goes to the log.
        if (length == 10 && startsWith("I:")) {
            w.ScadaView().UpdateScadaSensors(Characters(strTextMessage, 3, 10));
        } else if (length == 10 && startsWith("O:")) {
            w.ScadaView().UpdateScadaControls(Characters(strTextMessage, 3, 10));
        } else if (length == 18 && startsWith("B:")) {
            w.ScadaView().UpdateScadaSensors(Characters(strTextMessage, 3, 10));
            w.ScadaView().UpdateScadaControls(Characters(strTextMessage, 11, 18));
        }
    });
    LogIncoming(2, strTextMessage, strTextMessage, from);
    trv::attempt([&] {
        if (GetBeepNotify()) window_.MessageBeep();
    });
}

void frmMap27Agent::IncomingCall(std::int16_t wType, std::int16_t wDetails, std::int16_t wPrefix,
                                 std::int16_t wIdent) {
    if (!exec_) return;
    const auto from = Map27Executive::LookupCallsign(state_, SenderText(wPrefix, wIdent));
    std::int32_t captionText = txt::incoming_call;
    // Gateway idents count only with prefix 0; the all-call ident counts with any prefix.
    if (wPrefix == 0 && wIdent == travnum::pstn_gateway_ident) captionText = txt::incoming_pstn_call;
    else if (wPrefix == 0 && wIdent == travnum::pabx_gateway_ident) captionText = txt::incoming_pabx_call;
    else if (wIdent == travnum::all_call_ident) captionText = txt::incoming_sys_wide_call;
    std::string caption = LoadResString(captionText);
    // An emergency call wraps the chosen caption in the emergency text.
    if (wType == kEmergencyCall) caption = FormatMsg(LoadResString(txt::emergency_caption), {caption});

    // The call replaces whatever was in progress; a regrouping it interrupts
    // will never be acknowledged.
    if (exec_->nlState == regroup) CancelPendingRegrouping();
    InCallPrepare(caption, from);
    // With the bit set, the call waits in alerting for the operator to answer; otherwise it is
    // connected at once.
    if ((wDetails & kMustBeAnswered) != 0) {
        exec_->nlState = alerting;
    } else {
        exec_->nlState = talking;
        window_.SetAnswerCaption(LoadResString(txt::hungup));
        AppendLog(LoadResString(txt::connected));
    }
    LogIncoming(3, caption, caption, from);
    // Shown last, once the caption, party and state are all set.
    window_.ShowModeless();
}

void frmMap27Agent::Numbering() {
    if (!exec_) return;
    travnum::TOwnFleetNumbers own;
    trv::attempt([&] {
        // All reads share one attempt, so a read that fails leaves the remaining fields of own
        // unset.
        own.PFIX = map27x_.MyPrefix();
        own.IDENT = map27x_.MyIdent();
        own.IND_BI = map27x_.BaseIdent();
        own.IND_MI = map27x_.TopIdent();
        own.GRP_BI = map27x_.GroupBaseIdent();
        own.GRP_MI = map27x_.TopGroupIdent();
        own.IND_DIGITS = map27x_.ShortInd() ? travnum::EFD_2 : travnum::EFD_3;
        own.GRP_DIGITS = map27x_.ShortGrp() ? travnum::EFD_2 : travnum::EFD_3;
    });
    trv::attempt([&] {
        if (AddressTranslator) AddressTranslator->SetOwnFleetNumbers(own);
    });
    WithMainWindow(state_, [&](IMainWindow& w) { w.DiagnosticsView().DisplayDiags(own); });

    std::string ownAddress;
    bool translated = false;
    trv::attempt([&] {
        travnum::TMap27Address address;
        address.PFIX = map27x_.MyPrefix();
        address.IDENT = map27x_.MyIdent();
        address.ADESC = 0;
        // translated stays false when there is no translator or the translation throws; the own
        // address and callsign then keep their last values.
        if (!AddressTranslator) return;
        AddressTranslator->TranslateFromMap27(address, ownAddress);
        translated = true;
    });
    if (translated) {
        strMyAddress = ownAddress;
        const auto cs = Map27Executive::LookupCallsign(state_, strMyAddress);
        const bool changed = strMyCallsign != cs;
        // A changed callsign first goes off duty under its old name.
        if (!strMyCallsign.empty() && changed) Map27Executive::UpdateDutyStatus(state_, strMyCallsign, false);
        strMyCallsign = cs;
        // When the lookup gives back the address unchanged, "---" stands in the callsign panel and
        // no duty status is set.
        if (cs != strMyAddress) {
            WithMainWindow(state_, [&](IMainWindow& w) { w.StatusBar().SetCallsignPanel("  " + cs); });
            WithMainWindow(state_, [&](IMainWindow& w) { w.StatusBar().SetIdentPanel(strMyAddress); });
            Map27Executive::UpdateDutyStatus(state_, cs, true);
        } else {
            WithMainWindow(state_, [&](IMainWindow& w) { w.StatusBar().SetCallsignPanel("---"); });
            WithMainWindow(state_, [&](IMainWindow& w) { w.StatusBar().SetIdentPanel(strMyAddress); });
        }
        // Dynamic groups are reloaded only when the callsign changed, including the first callsign
        // after strMyCallsign was empty.
        if (changed) WithMainWindow(state_, [](IMainWindow& w) { w.TalkgroupTree().ReloadDynamicGroups(""); });
    }
    // Ready is shown even when no address could be translated.
    WithMainWindow(state_, [](IMainWindow& w) { w.StatusBar().SbrMessage(LoadResString(txt::ready)); });
}

void frmMap27Agent::OperatingCondition(bool InContact, bool, bool, std::int16_t wFieldStrength, std::int16_t) {
    if (!exec_) return;
    // Only contact and field strength are shown; the other readings are ignored.
    WithMainWindow(state_, [&](IMainWindow& w) { w.StatusBar().ShowOperatingConditions(InContact, wFieldStrength); });
    WithMainWindow(state_, [](IMainWindow& w) { w.StatusBar().SbrMessage(LoadResString(txt::ready)); });
}

void frmMap27Agent::NetworkInfo(std::int16_t wRadioChannelNumber, std::int16_t wSystemIdentityCode) {
    if (!exec_) return;
    char code[8];
    // The system identity code is shown as four hex digits of its unsigned 16-bit value, so 0x1A2B
    // gives "1A2B"; the channel number passes as it is.
    std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(static_cast<std::uint16_t>(wSystemIdentityCode)));
    WithMainWindow(state_, [&](IMainWindow& w) {
        w.StatusBar().SbrMessage(FormatMsg(LoadResString(txt::network_info), {wRadioChannelNumber, std::string(code)}));
    });
}

}  // namespace travdesk
