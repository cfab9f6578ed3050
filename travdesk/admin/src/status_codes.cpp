/*
 * Reads and edits the status table, keyed by status code, and the on and off duty codes kept in
 * the registry. StatusTable holds one recordset, rs_, on the table's primary key. Seek moves rs_,
 * so Texts, Save and Remove each act on the row that Seek found. ReadDutyCodes parses three
 * settings through NumberOf and InRange and records the first failure as text. StoreDutyCodes
 * saves only codes that pass CheckDutyCodes, and does so through RegistrySiteSettings.
 */
#include "admin/status_codes.h"

#include "admin/admin_rights.h"
#include "admin/numbering_ports.h"
#include "dialog_support.h"
#include "core/texts.h"

#include <charconv>

namespace travdesk::admin {

namespace {

using trv::jet::value;

// A stored setting read as a whole number, blanks around it allowed.
int NumberOf(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars accepts a minus sign but not a plus, so one leading plus is dropped first. For
    // example, " +7 " gives 7, "7x" and "" are a type mismatch, and "99999999999" is an overflow.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Both empty text and trailing characters that were not parsed count as a type mismatch.
    if (text.empty() || ec == std::errc::invalid_argument || end != text.data() + text.size())
        RaisePlatformError(kErrTypeMismatch);
    if (ec == std::errc::result_out_of_range) RaisePlatformError(kErrOverflow);
    return number;
}

// Both bounds are inclusive.
int InRange(int number, int first, int last) {
    if (number < first || number > last) RaisePlatformError(kErrInvalidPropertyValue);
    return number;
}

// A null field is a type mismatch, not empty text.
std::string TextOf(const value& v) {
    if (v.is_null()) RaisePlatformError(kErrTypeMismatch);
    return v.as_text();
}

}  // namespace

StatusTable::StatusTable(IDbSession& session) : session_(session), rs_(DbOf(session).open_table("status")) {
    rs_.index("PrimaryKey");
}

// Exact match on the primary key. On no match, rs_ is left without a current row.
bool StatusTable::Seek(int code) {
    rs_.seek("=", {code});
    return !rs_.no_match();
}

std::vector<StatusLine> StatusTable::Lines() {
    std::vector<StatusLine> lines;
    rs_.move_first();
    // Reads from the first row and stops at the first row that cannot be read. If the code itself
    // failed, that row is dropped. Otherwise it is kept with partial texts, so a null in_desc
    // leaves a row whose only text is the code.
    for (; !rs_.eof(); rs_.move_next()) {
        auto& line = lines.emplace_back();
        try {
            line.code = static_cast<std::int32_t>(rs_.field("status_code").as_integer());
            line.texts.push_back(std::to_string(line.code));
            line.texts.push_back(TextOf(rs_.field("in_desc")));
            line.texts.push_back(TextOf(rs_.field("out_desc")));
        } catch (...) {
            if (line.texts.empty()) lines.pop_back();
            break;
        }
    }
    return lines;
}

std::optional<std::pair<std::string, std::string>> StatusTable::Texts(int code) {
    if (!Seek(code)) return std::nullopt;
    return std::pair{TextOf(rs_.field("in_desc")), TextOf(rs_.field("out_desc"))};
}

// An existing code is edited, while a new code is added with its key set. A failed write cancels
// the pending edit before rethrowing, so rs_ is not left mid-update.
void StatusTable::Save(int code, const std::string& inDesc, const std::string& outDesc) {
    RequireAdminRights(session_);
    if (Seek(code)) {
        rs_.edit();
    } else {
        rs_.add_new();
        rs_.set_field("status_code", code);
    }
    try {
        rs_.set_field("in_desc", inDesc);
        rs_.set_field("out_desc", outDesc);
        rs_.update();
    } catch (...) {
        rs_.cancel_update();
        throw;
    }
}

// Returns false and changes nothing when the code is absent.
bool StatusTable::Remove(int code) {
    RequireAdminRights(session_);
    if (!Seek(code)) return false;
    rs_.delete_current();
    return true;
}

DutyLoad ReadDutyCodes(const RegistryReader& read) {
    DutyLoad load;
    try {
        // The second argument is the text used when the setting is absent. Enabled accepts only 0
        // or 1, and each duty code must lie between 0 and kStatusCodes - 1. The first failure
        // stops the reads, so with radio_onduty set to "abc", enabled is set, both codes stay
        // empty, and failure holds the text.
        load.codes.enabled = InRange(NumberOf(read("on_off_duty", "0")), 0, 1) == 1;
        load.codes.onDuty = InRange(NumberOf(read("radio_onduty", "1")), 0, kStatusCodes - 1);
        load.codes.offDuty = InRange(NumberOf(read("radio_offduty", "2")), 0, kStatusCodes - 1);
    } catch (const std::exception& e) {
        load.failure = FailureDescription(e);
    }
    return load;
}

DutyCheck CheckDutyCodes(const DutyCodes& codes) {
    // Tests presence, not value, so code 0 is a valid duty code.
    if (!codes.onDuty) return DutyCheck::noOnDuty;
    if (!codes.offDuty) return DutyCheck::noOffDuty;
    return *codes.onDuty == *codes.offDuty ? DutyCheck::same : DutyCheck::ok;
}

void StoreDutyCodes(const StartupState& state, const DutyCodes& codes) {
    // Refuses missing or equal codes before anything is written.
    if (CheckDutyCodes(codes) != DutyCheck::ok) RaisePlatformError(kErrInvalidPropertyValue);
    RegistrySiteSettings(state).Save({{"on_off_duty", codes.enabled ? "1" : "0"},
                                      {"radio_onduty", std::to_string(*codes.onDuty)},
                                      {"radio_offduty", std::to_string(*codes.offDuty)}});
}

}  // namespace travdesk::admin
