#pragma once
// The status-message code list (table status) and the duty codes of the
// key/value table, apart from the editor's window.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "jet/database.h"

namespace travdesk {
class IDbSession;
struct StartupState;
}

namespace travdesk::admin {

inline constexpr int kStatusCodes = 32;  // 0 to 31

// One line of the editor's list: the code's text, then its incoming and
// outgoing texts as far as they could be read.
struct StatusLine {
    std::int32_t code = 0;
    std::vector<std::string> texts;
    bool Whole() const noexcept { return texts.size() == 3; }
};

// Table status of the session's database, open from the editor's load to
// its unload. Save and Remove refuse (text 2290) unless the session's user
// is still a member of "Admins".
class StatusTable {
public:
    explicit StatusTable(IDbSession& session);

    // The rows in code order; the walk ends after the first row that can't be
    // read whole (such as a text that holds Null), which comes last.
    std::vector<StatusLine> Lines();

    // The code's incoming and outgoing texts; none without a row.
    std::optional<std::pair<std::string, std::string>> Texts(int code);

    // Adds the code's row or changes it; a refused row is dropped again.
    void Save(int code, const std::string& inDesc, const std::string& outDesc);

    // Deletes the code's row; false when it has none.
    bool Remove(int code);

private:
    bool Seek(int code);
    IDbSession& session_;
    trv::jet::recordset rs_;
};

// The duty settings of the key/value table.
struct DutyCodes {
    bool enabled = false;
    std::optional<int> onDuty;  // none: nothing chosen
    std::optional<int> offDuty;
};

struct DutyLoad {
    DutyCodes codes;
    std::optional<std::string> failure;  // a stored value the editor can't show
};

// Reads on_off_duty, radio_onduty and radio_offduty with their defaults
// ("0", "1", "2"). The first value that is not a number, or out of range,
// ends the reading with its failure: it and the later values stay unchosen.
using RegistryReader = std::function<std::string(const std::string& key, const std::string& defaultValue)>;
DutyLoad ReadDutyCodes(const RegistryReader& read);

enum class DutyCheck { noOnDuty, noOffDuty, same, ok };
DutyCheck CheckDutyCodes(const DutyCodes& codes);

// Stores the three settings in one transaction of the session's workspace: all of them
// or, on a failure (which reaches the caller), none; refused (text 2290) unless the
// session's user is still a member of "Admins".
void StoreDutyCodes(const StartupState& state, const DutyCodes& codes);

}  // namespace travdesk::admin
