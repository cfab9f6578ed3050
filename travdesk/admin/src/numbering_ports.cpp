/*
 * Adapters between the numbering dialogs and the registry, the database and the executive.
 * RegistrySiteSettings reads settings with a fallback value and saves a batch under one database
 * transaction after an admin-rights check. ExecutiveNumbering forwards its calls to the executive
 * e_. ReloadNumbering reloads fleet data and turns each failure into a prompt.
 */
#include "admin/numbering_ports.h"

#include "admin/admin_rights.h"
#include "agent/map27_executive.h"
#include "automation/error.h"
#include "core/objects.h"
#include "core/registry.h"
#include "core/texts.h"
#include "dialog_support.h"
#include "jet/engine.h"

namespace travdesk::admin {

namespace {

// Error number that ReloadNumbering treats as information rather than as an error.
constexpr std::uint32_t kNumberingNotConfigured = trv::vb_object_error + 204;

}  // namespace

std::string RegistrySiteSettings::Get(const std::string& key, const std::string& defaultValue) {
    return GetRegistryValue(state_, key, defaultValue);
}

void RegistrySiteSettings::Save(const std::vector<SiteSetting>& values) {
    auto& session = SessionOf(state_);
    RequireAdminRights(session);
    trv::jet::transaction transaction(WsOf(session));
    // Every value is written inside the one transaction, and commit is reached only when all the
    // writes succeeded.
    for (const auto& [key, value] : values) SaveRegistryValueChecked(state_, key, value);
    transaction.commit();
}

void ExecutiveNumbering::LoadFleetData() { e_.LoadFleetData(); }
void ExecutiveNumbering::AskNumbering() { e_.AskNumbering(); }
IMap27Control& ExecutiveNumbering::Map27Control() { return e_.Map27Control(); }

void ReloadNumbering(INumberingRadio& radio, IPrompt& prompt) {
    try {
        radio.LoadFleetData();
    } catch (const trv::automation_error& e) {
        // A numbering that is not configured is an expected state, so it is shown as information.
        // Any other automation error is shown as an error.
        if (e.number() == kNumberingNotConfigured) {
            prompt.Inform(e.description());
        } else {
            prompt.ShowError(e.description());
        }
    } catch (const std::exception& e) {
        prompt.ShowError(FailureDescription(e));
    }
}

}  // namespace travdesk::admin
