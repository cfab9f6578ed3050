#include "admin/numbering_ports.h"

#include "agent/map27_executive.h"
#include "automation/error.h"
#include "core/objects.h"
#include "core/registry.h"
#include "core/texts.h"

namespace travdesk::admin {

namespace {

constexpr std::uint32_t kNumberingNotConfigured = trv::vb_object_error + 204;

class RegistrySettings : public ISiteSettings {
public:
    std::string Get(const std::string& key, const std::string& defaultValue) override {
        return GetRegistryValue(key, defaultValue);
    }
    void Save(const std::string& key, const std::string& value) override { SaveRegistryValueChecked(key, value); }
};

}  // namespace

ISiteSettings& DatabaseSiteSettings() {
    static RegistrySettings settings;
    return settings;
}

void ExecutiveNumbering::LoadFleetData() { e_.LoadFleetData(); }
void ExecutiveNumbering::AskNumbering() { e_.AskNumbering(); }
IMap27Control& ExecutiveNumbering::Map27Control() { return e_.Map27Control(); }

void ReloadNumbering(INumberingRadio& radio, IPrompt& prompt) {
    try {
        radio.LoadFleetData();
    } catch (const trv::automation_error& e) {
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
