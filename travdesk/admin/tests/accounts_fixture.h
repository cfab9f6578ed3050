#pragma once
// A real workgroup and console database in a temporary home, the console's
// session logged on as their administrator, and a prompt that records what
// it shows and what was true while it showed it.

#include "admin/user_accounts.h"
#include "core/objects.h"
#include "dbkeeper/db_session.h"
#include "jet/database.h"
#include "jet/engine.h"
#include "recording_prompt.h"
#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace travdesk::admin::accounts_test {

inline constexpr const char* kAdmin = "boss";
inline constexpr const char* kAdminPassword = "boss pass";
inline constexpr const char* kOperator = "ann";
inline constexpr const char* kOperatorPassword = "ann pass";

using test::RecordingPrompt;

// File dialogs of the session, answered from a list (none: cancelled).
struct FileAnswers {
    std::deque<std::optional<std::string>> files;
};
std::unique_ptr<trv::dbkeeper::session_ui> AnsweringUi(FileAnswers& answers);

// The library's session as the core sees it.
class SessionAdapter : public IDbSession {
public:
    explicit SessionAdapter(trv::dbkeeper::DbSession& s) : s_(s) {}
    void SetAppName(const std::string& name) override { s_.AppName(name); }
    void SetSessionName(const std::string& name) override { s_.SessionName(name); }
    void LogonGui(bool recall, bool exclusive) override { s_.LogonGui(recall, exclusive); }
    void Logout() override { s_.Logout(); }
    bool IsMemberOf(const std::string& group) override { return s_.IsMemberOf(group); }
    trv::jet::workspace* Ws() override { return s_.Ws().get(); }
    trv::jet::database* Db() override { return s_.Db().get(); }

private:
    trv::dbkeeper::DbSession& s_;
};

// Groups: "Admins", "Users", "Operators", "Dispatchers". The administrator
// and the operator ann (Users, Operators) each have a profile row.
class AccountsTest : public testing::Test {
protected:
    AccountsTest();
    ~AccountsTest() override;

    trv::dbkeeper::DbSession& Session() { return *session_; }
    IDbSession& CoreSession() { return core_; }
    RecordingPrompt& Prompt() { return prompt_; }
    UserAccounts& Accounts() { return *accounts_; }
    FileAnswers& Files() { return files_; }
    const std::filesystem::path& WorkgroupFile() const { return workgroup_; }
    const std::filesystem::path& DatabaseFile() const { return database_; }

    // A second console's workspace, with the database open.
    std::shared_ptr<trv::jet::workspace> OtherConsole(const std::string& user, const std::string& password);
    // Whether a logon with that password succeeds.
    bool CanLogOn(const std::string& user, const std::string& password);

    // The profile rows as "name|callsign|logged|dr" in user-name order.
    std::vector<std::string> ProfileRows();
    std::int32_t ProfileId(const std::string& user);
    std::vector<std::string> UserNames();
    std::vector<std::string> GroupsOf(const std::string& user);

    // Writes a row from another connection at once: it fails while a write
    // transaction is left open.
    void WriteFromOtherConsole();
    // Changes the database file behind the engine's back, as another program could.
    void RawSql(const char* sql);

private:
    trv::test::temp_home home_;
    std::filesystem::path workgroup_;
    std::filesystem::path database_;
    FileAnswers files_;
    std::unique_ptr<trv::dbkeeper::DbSession> session_ =
        std::make_unique<trv::dbkeeper::DbSession>(AnsweringUi(files_));
    SessionAdapter core_{*session_};
    RecordingPrompt prompt_;
    std::unique_ptr<UserAccounts> accounts_;
};

}  // namespace travdesk::admin::accounts_test
