#pragma once
// What the numbering dialogs need of the rest of the console: the site-wide
// settings they store and the radio executive whose translator they feed.

#include <string>
#include <vector>

namespace travdesk {
class IMap27Control;
class IPrompt;
class Map27Executive;
struct StartupState;
}  // namespace travdesk

namespace travdesk::admin {

struct SiteSetting {
    std::string key;
    std::string value;
};

// Rows of the database's key/value table.
class ISiteSettings {
public:
    virtual ~ISiteSettings() = default;
    // The stored value, or the default when there is none; never fails.
    virtual std::string Get(const std::string& key, const std::string& defaultValue) = 0;
    // Stores the values together: all of them or, on a failure (which reaches
    // the caller with the database's error), none.
    virtual void Save(const std::vector<SiteSetting>& values) = 0;
};

// The key/value table of the session's database; the values are stored in
// one transaction of the session's workspace, and only while the session's
// user is still a member of "Admins" (text 2290 otherwise).
class RegistrySiteSettings : public ISiteSettings {
public:
    explicit RegistrySiteSettings(const StartupState& state) : state_(state) {}
    std::string Get(const std::string& key, const std::string& defaultValue) override;
    void Save(const std::vector<SiteSetting>& values) override;

private:
    const StartupState& state_;
};

class INumberingRadio {
public:
    virtual ~INumberingRadio() = default;
    // Configures the running translator again from the database.
    virtual void LoadFleetData() = 0;
    // Asks the radio for its own numbering; the answer is the control's Numbering event.
    virtual void AskNumbering() = 0;
    virtual IMap27Control& Map27Control() = 0;
};

// The console's radio executive behind the interface.
class ExecutiveNumbering : public INumberingRadio {
public:
    explicit ExecutiveNumbering(Map27Executive& executive) : e_(executive) {}
    void LoadFleetData() override;
    void AskNumbering() override;
    IMap27Control& Map27Control() override;

private:
    Map27Executive& e_;
};

// Reloads the numbering configuration after a dialog changed it: an
// unconfigured numbering is told as information, any other failure as an
// error; nothing else follows.
void ReloadNumbering(INumberingRadio& radio, IPrompt& prompt);

}  // namespace travdesk::admin
