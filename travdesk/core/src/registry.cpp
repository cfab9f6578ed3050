#include "core/registry.h"

#include "core/modmain.h"
#include "core_texts.h"
#include "core/texts.h"
#include "jet/database.h"
#include "jet/engine.h"
#include "session_db.h"

namespace travdesk {

namespace {

using trv::jet::recordset;
using trv::jet::recordset_type;

recordset OpenRegistry(const StartupState& state, bool readOnly, const std::string& key) {
    auto rs = SessionDb(state).open_table("tvd_registry", recordset_type::table, {.read_only = readOnly});
    rs.index("i_key");
    rs.seek("=", {key});
    return rs;
}

// The session user's profile row, positioned (or no_match).
recordset OpenOwnProfile(const StartupState& state) {
    auto rs = SessionDb(state).open_table("user_profile", recordset_type::table);
    rs.index("i_user");
    rs.seek("=", {SessionWs(state).user_name()});
    return rs;
}

void SetLoggedOn(recordset& rs, bool on) {
    rs.edit();
    rs.set_field("logged_on", on);
    rs.update();
}

bool OperatorWantsRetry(const StartupState& state) {
    return state.ThePrompt && state.ThePrompt->Confirm(LoadResString(core_text::profile_retry));
}

}  // namespace

std::string GetRegistryValue(const StartupState& state, const std::string& key, const std::string& defaultValue) {
    // Only a value that is not stored gives the default: a value that could not
    // be read (another console holding the table) must not pass for it.
    auto rs = OpenRegistry(state, true, key);
    std::string result = defaultValue;
    if (!rs.no_match()) {
        const auto v = rs.field("Value");
        if (!v.is_null()) result = v.as_text();
    }
    rs.close();
    return result;
}

void SaveRegistryValueChecked(const StartupState& state, const std::string& key, const std::string& value) {
    auto rs = OpenRegistry(state, false, key);
    if (rs.no_match()) {
        rs.add_new();
        rs.set_field("Key", key);
    } else {
        rs.edit();
    }
    rs.set_field("Value", value);
    rs.update();
    rs.close();
}

void SaveRegistryValue(const StartupState& state, const std::string& key, const std::string& value) {
    try {
        SaveRegistryValueChecked(state, key, value);
    } catch (...) {
        // Saving a system-wide setting never reports.
    }
}

void RecordLogon(StartupState& state) {
    for (;;) {
        state.CurrentProfileId.reset();
        state.AllowDynamicRegrouping = false;
        try {
            auto rs = OpenOwnProfile(state);
            if (!rs.no_match()) {
                state.CurrentProfileId = static_cast<std::int32_t>(rs.field("profile_id").as_integer());
                const auto allow = rs.field("allow_dr");
                state.AllowDynamicRegrouping = !allow.is_null() && allow.as_bool();
                SetLoggedOn(rs, true);
            }
            rs.close();
            return;  // a user without a profile has no mark and no right
        } catch (...) {
            if (!OperatorWantsRetry(state)) return;
        }
    }
}

void RecordLogout(StartupState& state) {
    state.AllowDynamicRegrouping = false;
    if (!state.CurrentProfileId) return;
    for (;;) {
        try {
            auto rs = OpenOwnProfile(state);
            if (!rs.no_match()) SetLoggedOn(rs, false);
            rs.close();
            state.CurrentProfileId.reset();
            return;
        } catch (...) {
            if (!OperatorWantsRetry(state)) return;  // the mark stays to be cleared later
        }
    }
}

}  // namespace travdesk
