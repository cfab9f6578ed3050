/*
 * Drives a MAP27 radio link for the desk through an owned control, an agent window object and a
 * factory that makes address translators. Connect must run first, because it installs the
 * translator that every send, lookup and numbering query reaches through Translator(). Send
 * operations share one busy value, nlState. Each send refuses while nlState is not idle, maps the
 * recipient callsign to an ident through the address table and translates that ident to a prefix
 * and ident pair. It then sets nlState and calls the control, and if the control throws it returns
 * to idle and shows the error. Message log details are staged in StartupState for later use, the
 * serial port and baud rate come from per-application settings, and duty status is written through
 * a stored query only when the registry enables it.
 */
#include "agent/map27_executive.h"

#include "agent_texts.h"
#include "automation/error.h"
#include "core/fleet_data_source.h"
#include "core/format.h"
#include "core/modmain.h"
#include "core/registry.h"
#include "core/settings.h"
#include "core/texts.h"
#include "core/validation.h"
#include "jet/database.h"
#include "settings/settings.h"

#include <limits>
#include <utility>

namespace travdesk {

namespace {

namespace txt = agent_text;
using enum agent_state;
using agent_detail::TrimBlanks;

// One settings section holds both the "port" and "baudrate" keys, read and written by the four
// serial-setting methods below.
constexpr const char* kSerialSection = "serial_comm";
// Reason codes handed to the control's AskRadio by the three Ask wrappers.
constexpr std::int16_t kAskNumbering = 1;
constexpr std::int16_t kAskOperatingCondition = 3;
constexpr std::int16_t kAskNetworkInfo = 4;
// Pause handed to the control's Sleep between SendCancel and SendDisconnect in ResetTran.
constexpr std::int32_t kResetPause = 500;

// Raises object-not-set when either the session or its database is missing, so callers never
// dereference a null database.
trv::jet::database& SessionDatabase(const StartupState& state) {
    auto* db = state.TheDbSession ? state.TheDbSession->Db() : nullptr;
    if (!db) RaisePlatformError(kErrObjectNotSet);
    return *db;
}

// The field `result` of the address row whose `index` equals `key`.
std::optional<std::string> FindAddressField(const StartupState& state, const char* index, const std::string& key, const char* result) {
    // The table is opened read-only so that index and seek can be used. Errors from opening or
    // seeking propagate to the caller, and the lookup wrappers below catch them.
    auto rs = SessionDatabase(state).open_table("address", trv::jet::recordset_type::table, {.read_only = true});
    std::optional<std::string> found;
    rs.index(index);
    rs.seek("=", {key});
    // On no match the result stays empty, so callers fall back to the text they passed in.
    if (!rs.no_match()) found = rs.field(result).as_text();
    rs.close();
    return found;
}

}  // namespace

namespace agent_detail {

void ShowError(const StartupState& state, const std::string& text) {
    if (state.ThePrompt) state.ThePrompt->ShowError(text);
}

// Only spaces are trimmed, not tabs: "  AB 1 " becomes "AB 1", and an empty or all-space input
// returns an empty string.
std::string TrimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

}  // namespace agent_detail

Map27Executive::Map27Executive(StartupState& state, std::unique_ptr<IMap27Control> control, std::unique_ptr<IAgentWindow> window,
                               TranslatorFactory translators)
    : state_(state),
      control_(std::move(control)),
      window_(std::move(window)),
      agent_(std::make_unique<frmMap27Agent>(state_, *control_, *window_)),
      translators_(std::move(translators)),
      appName_(LoadResString(txt::default_app_name)) {
    // An empty factory is replaced with one that uses the standard AddressHandler, so Connect can
    // always call translators_.
    if (!translators_) {
        translators_ = [](std::string_view format) { return travnum::AddressHandler().InstantiateTranslator(format); };
    }
}

Map27Executive::~Map27Executive() = default;

travnum::IAddressTranslator& Map27Executive::Translator() const {
    // Raises when no translator is installed, which is the case before Connect and after
    // Disconnect.
    if (!agent_->AddressTranslator) RaisePlatformError(kErrObjectNotSet);
    return *agent_->AddressTranslator;
}

// --- link ---

void Map27Executive::Connect() {
    // The registry chooses the numbering format and falls back to "MPT1343". A factory that
    // returns null for that choice makes Connect raise no_address_conversion.
    const auto choice = GetRegistryValue(state_, "subscriber_numbering", "MPT1343");
    agent_->AddressTranslator = translators_(choice);
    if (!agent_->AddressTranslator) RaiseAppError(txt::no_address_conversion);
    // The agent gets the executive before the link opens.
    agent_->SetExec(this);
    control_->SetPort(DefaultPort());
    control_->SetBaudrate(DefaultBaud());
    control_->Connect();
    LoadFleetData();
}

void Map27Executive::LoadFleetData() {
    auto& translator = Translator();
    if (!state_.TheFleetDataSource) RaisePlatformError(kErrObjectNotSet);
    try {
        translator.Configure(*state_.TheFleetDataSource);
    } catch (const trv::automation_error& e) {
        // The two not-configured errors are reported as numbering_not_configured, and any other
        // error is rethrown unchanged.
        if (e.number() == core_error::cvn_not_configured || e.number() == core_error::mpt1343_not_configured)
            RaiseAppError(txt::numbering_not_configured);
        throw;
    }
}

std::string Map27Executive::CurrentNumbering() const { return Translator().NumberingClass(); }

std::string Map27Executive::CurrentNumberingName() const { return Translator().NumberingName(); }

void Map27Executive::Disconnect() {
    // Whatever was in progress ends with the link; its answers will never come.
    agent_->AbandonOperation();
    // Returning to idle lets the next send after a reconnect pass RefuseWhenBusy.
    nlState = idle;
    agent_->SetExec(nullptr);
    // Dropping the translator makes Translator() raise until Connect installs a new one.
    agent_->AddressTranslator.reset();
    control_->Disconnect();
}

// The control answers False when the data link refused the query (busy, or
// not ready): the query never left, and the caller must hear of it.
void Map27Executive::AskRadio(std::int16_t reason) {
    if (!control_->AskRadio(reason)) RaiseAppError(txt::message_failed);
}

void Map27Executive::AskOperatingCondition() { AskRadio(kAskOperatingCondition); }
void Map27Executive::AskNumbering() { AskRadio(kAskNumbering); }
void Map27Executive::AskNetworkInfo() { AskRadio(kAskNetworkInfo); }

// --- serial settings ---

std::string Map27Executive::DefaultPort() const {
    // The port falls back to the resource text default_port when no setting is stored.
    return trv::settings::get_setting(appName_, kSerialSection, "port", LoadResString(txt::default_port));
}

void Map27Executive::SetDefaultPort(const std::string& port) {
    trv::settings::save_setting(appName_, kSerialSection, "port", port);
}

std::int32_t Map27Executive::DefaultBaud() const {
    // The stored text defaults to "9600". The fallback handed to ReadInteger is the int64 minimum,
    // which lies outside the int32 bounds, so it cannot be mistaken for a stored number and marks
    // unreadable text as a type mismatch.
    const auto stored = trv::settings::get_setting(appName_, kSerialSection, "baudrate", "9600");
    constexpr auto kNotANumber = std::numeric_limits<std::int64_t>::min();
    const auto baud = setting_text::ReadInteger(stored, kNotANumber, std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max());
    if (baud == kNotANumber) RaisePlatformError(kErrTypeMismatch);
    return static_cast<std::int32_t>(baud);
}

void Map27Executive::SetDefaultBaud(std::int32_t baud) {
    // The baud rate is stored as decimal text, which is the form DefaultBaud parses back.
    trv::settings::save_setting(appName_, kSerialSection, "baudrate", std::to_string(baud));
}

// --- send operations ---

bool Map27Executive::RefuseWhenBusy(std::int32_t busyText) {
    // Returns true and shows the given busy text whenever any operation is in progress; callers
    // then return without sending.
    if (nlState == idle) return false;
    agent_detail::ShowError(state_, LoadResString(busyText));
    return true;
}

std::optional<travnum::TMap27Address> Map27Executive::PlainAddress(const std::string& strAddress) {
    travnum::TMap27Address address;
    try {
        // A translation failure is shown to the user and gives nullopt instead of propagating.
        Translator().TranslateIntoMap27(strAddress, address);
    } catch (const std::exception& e) {
        agent_detail::ShowError(state_, FailureDescription(e));
        return std::nullopt;
    }
    if (address.ADESC != 0) return std::nullopt;  // a gateway number carries no message
    return address;
}

std::optional<travnum::TMap27Address> Map27Executive::PrepareMessage(const std::string& strRecep,
                                                                     std::int32_t caption) {
    // The agent is prepared and the caption is set before translating, so the window is prepared
    // even when the address is then rejected.
    const auto recep = LookupIdent(state_, strRecep);
    agent_->MessagingPrepare(recep);
    agent_->window().SetCaption(LoadResString(caption));
    return PlainAddress(recep);
}

void Map27Executive::NoteLogEntry(std::int32_t type, const std::string& entry, const std::string& to) {
    // The type codes come from the callers: 1 is used for status, 2 for text, and StartCall writes
    // 3 for calls.
    state_.MsgLogType = type;
    state_.MsgLogText = entry;
    state_.MsgLogTo = to;  // as the caller gave it, before any lookup
}

template <class Send>
bool Map27Executive::SendToRadio(agent_state state, Send&& send) {
    // The state is set before the send runs. On an exception it returns to idle and the error is
    // shown. On success the window is shown modeless and the state is left set.
    nlState = state;
    try {
        send();
    } catch (const std::exception& e) {
        nlState = idle;
        agent_detail::ShowError(state_, FailureDescription(e));
        return false;
    }
    agent_->window().ShowModeless();
    return true;
}

// The only send that reports success. Both the member and the group must translate to plain
// addresses, otherwise it returns false without calling the control.
bool Map27Executive::SendRegroup(const std::string& strRecep, std::int16_t wPos, const std::string& strGroup) {
    if (RefuseWhenBusy(txt::regroup_busy)) return false;
    const auto group = LookupIdent(state_, strGroup);
    const auto member = PrepareMessage(strRecep, txt::sending_regroup);
    if (!member) return false;
    const auto target = PlainAddress(group);
    if (!target) return false;
    return SendToRadio(regroup,
                       [&] { control_->Regroup(member->PFIX, member->IDENT, wPos, target->PFIX, target->IDENT); });
}

void Map27Executive::SendGroupName(const std::string& strRecep, std::int16_t wPos, const std::string& strName) {
    if (RefuseWhenBusy(txt::regroup_busy)) return;
    const auto address = PrepareMessage(strRecep, txt::sending_group_name);
    if (!address) return;
    SendToRadio(group_name, [&] { control_->SetGroupName(address->PFIX, address->IDENT, wPos, strName); });
}

void Map27Executive::SendStatus(const std::string& strRecep, std::int16_t wSts) {
    if (RefuseWhenBusy(txt::status_busy)) return;
    // The log entry is noted before the lookup, so it keeps the caller's text; status 42 is logged
    // as "42".
    NoteLogEntry(1, std::to_string(wSts), strRecep);
    const auto address = PrepareMessage(strRecep, txt::sending_status);
    if (!address) return;
    SendToRadio(status, [&] {
        // The pending flag is set only once preparation has succeeded, so refusals and translation
        // failures never set it.
        state_.MsgLogPending = true;
        control_->SendStatus(address->PFIX, address->IDENT, wSts);
    });
}

void Map27Executive::SendText(const std::string& strRecep, const std::string& strText, bool f8bit) {
    if (RefuseWhenBusy(txt::text_busy)) return;
    std::string message = strText;
    // Printf escapes are expanded by FormatMsg with no arguments, and any failure leaves the raw
    // text to be sent.
    if (GetPrintfEscapes()) {
        try {
            message = FormatMsg(strText, {});
        } catch (...) {
        }
    }
    NoteLogEntry(2, message, strRecep);
    const auto address = PrepareMessage(strRecep, txt::sending_text);
    if (!address) return;
    SendToRadio(text, [&] {
        state_.MsgLogPending = true;
        control_->SendText(address->PFIX, address->IDENT, message, f8bit);
    });
}

void Map27Executive::StartCall(const std::string& strRecep, bool fEmer, bool fPrior, bool fAllowTalk) {
    // A busy call brings the open window forward instead of showing an error; the busy text
    // appears only when the window is hidden.
    if (nlState != idle) {
        if (agent_->window().IsVisible()) agent_->window().BringToFront();
        else agent_detail::ShowError(state_, LoadResString(txt::call_busy));
        return;
    }
    // The recipient is recorded raw, before the ident lookup.
    state_.MsgLogTo = strRecep;
    const auto recep = LookupIdent(state_, strRecep);
    agent_->CallOutPrepare(LoadResString(fEmer ? txt::outgoing_emergency_call : txt::outgoing_call), recep);
    travnum::TMap27Address address;
    try {
        Translator().TranslateIntoMap27(recep, address);
    } catch (const std::exception& e) {
        agent_detail::ShowError(state_, FailureDescription(e));
        return;
    }
    // Builds the log text for a call, wrapping it in the emergency_kind format for emergency
    // calls. It runs inside the send lambda, so nothing is logged unless sending starts.
    const auto noteCall = [&](std::int32_t kindText) {
        auto kind = LoadResString(kindText);
        if (fEmer) kind = FormatMsg(LoadResString(txt::emergency_kind), {kind});
        state_.MsgLogPending = true;
        state_.MsgLogType = 3;
        state_.MsgLogText = kind;
    };
    // ADESC 0 places a direct call by prefix and ident. ADESC 1 with the PSTN or PABX gateway
    // ident places a CallX with the EXTDATA digits, for example "02345" under the test table gives
    // PSTN with digits "2345". Any other address sends nothing.
    if (address.ADESC == 0) {
        SendToRadio(call_setup, [&] {
            noteCall(txt::voice);
            control_->Call(address.PFIX, address.IDENT, fEmer, fPrior, fAllowTalk);
        });
    } else if (address.ADESC == 1 &&
               (address.IDENT == travnum::pstn_gateway_ident || address.IDENT == travnum::pabx_gateway_ident)) {
        const bool pstn = address.IDENT == travnum::pstn_gateway_ident;
        const auto digits = address.EXTDATA.value_or("");
        SendToRadio(call_setup, [&] {
            noteCall(pstn ? txt::pstn_call : txt::pabx_call);
            control_->CallX(pstn ? ctPSTN : ctPABX, digits, fEmer, fPrior, fAllowTalk);
        });
    }
}

// --- helpers ---

std::optional<std::vector<std::string>> Map27Executive::ParseAddressLine(std::string_view strAddressLine) {
    std::vector<std::string> addresses;
    std::size_t start = 0;
    // "A; ;B;" traces to "A", then a blank piece that is dropped, then "B", then an empty tail at
    // start 6 that is dropped. start becomes 7 and the loop ends, giving {"A","B"}. Input with no
    // non-blank piece, such as "" or "; ;", gives nullopt.
    while (start <= strAddressLine.size()) {
        const auto end = std::min(strAddressLine.find(';', start), strAddressLine.size());
        if (auto piece = TrimBlanks(strAddressLine.substr(start, end - start)); !piece.empty())
            addresses.push_back(std::move(piece));
        start = end + 1;
    }
    if (addresses.empty()) return std::nullopt;
    return addresses;
}

void Map27Executive::ResetTran() {
    // Unkey first: switching off after the reset would take the radio off-hook.
    agent_->StopTransmitting();
    // The cancel, the pause and the link disconnect run in this order before the agent abandons
    // its operation and the state returns to idle.
    control_->SendCancel();
    control_->Sleep(kResetPause);
    control_->SendDisconnect();
    agent_->AbandonOperation();
    nlState = idle;
}

std::string Map27Executive::MakeFullAddress(const std::string& strRawAddr) {
    // The round trip normalises the text, for example "2001" goes to (1,100) and back to "2001" in
    // the test table. Translator errors are not caught.
    auto& translator = Translator();
    travnum::TMap27Address address;
    translator.TranslateIntoMap27(strRawAddr, address);
    std::string full;
    translator.TranslateFromMap27(address, full);
    return full;
}

std::string Map27Executive::LookupCallsign(const StartupState& state, const std::string& strFullIdent) {
    try {
        // A missing row or any exception gives back the ident unchanged.
        return FindAddressField(state, "i_ident", strFullIdent, "callsign").value_or(strFullIdent);
    } catch (...) {
        return strFullIdent;
    }
}

std::string Map27Executive::LookupIdent(const StartupState& state, const std::string& strCallsign) {
    auto trimmed = TrimBlanks(strCallsign);
    // Text that is not a valid callsign is returned trimmed, without any lookup.
    if (!IsValidCallsign(trimmed)) return trimmed;
    try {
        return FindAddressField(state, "i_callsign", trimmed, "IDENT").value_or(trimmed);
    } catch (...) {
        return trimmed;
    }
}

void Map27Executive::UpdateDutyStatus(StartupState& state, const std::string& strCaller, bool fSts) {
    try {
        // The update runs only when the registry value reads as exactly 1; unreadable text falls
        // back to 0. Every error in this method is swallowed.
        if (setting_text::ReadInteger(GetRegistryValue(state, "on_off_duty", "0"), 0, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max()) != 1)
            return;
        auto q = SessionDatabase(state).query_def("update_duty_status");
        q.set_parameter("cs", strCaller);
        q.set_parameter("ds", fSts);
        q.execute();
        // The individuals list is reloaded only when the query changed rows and a main window
        // exists.
        if (q.records_affected() != 0 && state.winMain) state.winMain->IndividualsList().ReloadInds(std::nullopt);
    } catch (...) {
    }
}

}  // namespace travdesk
