#pragma once
// A real console database file with its workgroup in a temporary home, the
// core's session pointed at it, and a prompt that records what it shows.

#include "core/modmain.h"
#include "jet/database.h"
#include "jet/engine.h"
#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace travdesk::test {

class RecordingPrompt : public IPrompt {
public:
    std::vector<std::string> errors;
    std::vector<std::string> questions;
    std::vector<std::string> criticalQuestions;  // those of them asked critically
    std::deque<bool> answers;  // Confirm answers in turn; No once they run out
    std::function<void()> whileAsking;  // runs as each question is shown: what the user sees then
    std::function<void()> whileShowingError;  // runs as each error is shown, as the prompt's own loop would

    bool Confirm(const std::string& s) override;
    bool CriticalConfirm(const std::string& s) override {
        criticalQuestions.push_back(s);
        return Confirm(s);
    }
    void ShowError(const std::string& s) override {
        errors.push_back(s);
        if (whileShowingError) whileShowingError();
    }
    void ShowCriticalError(const std::string& s) override { errors.push_back(s); }
    void Inform(const std::string&) override {}
    void SetCaption(const std::string&) override {}
};

// The session's database can be taken away for a number of calls, so a
// procedure meets a failure and then a working database.
class TestSession : public IDbSession {
public:
    TestSession(std::shared_ptr<trv::jet::workspace> ws, std::shared_ptr<trv::jet::database> db)
        : ws_(std::move(ws)), db_(std::move(db)) {}
    void SetAppName(const std::string&) override {}
    void SetSessionName(const std::string&) override {}
    void LogonGui(bool, bool) override {}
    void Logout() override {}
    bool IsMemberOf(const std::string& group) override { return admin && group == "Admins"; }
    trv::jet::workspace* Ws() override { return ws_.get(); }
    trv::jet::database* Db() override;

    int failingCalls = 0;  // the next calls of Db() give no database
    bool admin = false;    // the user is a member of "Admins"
    // Runs at each call of Db() before it answers, so a test can change the
    // file between two reads of one procedure.
    std::function<void()> onEachCall;

private:
    std::shared_ptr<trv::jet::workspace> ws_;
    std::shared_ptr<trv::jet::database> db_;
};

// Runs SQL on a database file behind the engine's back, as another program could
// (to store what the engine itself refuses, such as a Null in a required column).
void RunRawSql(const std::filesystem::path& file, const std::string& sql);

class ConsoleDbTest : public testing::Test {
protected:
    ConsoleDbTest();
    ~ConsoleDbTest() override;

    trv::jet::database& Db() { return *db_; }
    TestSession& Session() { return *session_; }
    RecordingPrompt& Prompt() { return *prompt_; }

    // Rows in and out of a table, as field name/value pairs.
    using Row = std::vector<std::pair<std::string, trv::jet::value>>;
    void Insert(const std::string& table, const Row& row);
    std::vector<std::vector<trv::jet::value>> Rows(const std::string& sql,
                                                   const std::vector<std::string>& fields);

    // RunRawSql on this test's database file.
    void RawSql(const std::string& sql);
    // Declares a column anew without a type, as a table made by another program
    // may have it, so it holds what the engine's column never gives back (a text
    // in a truth column); its values stay.
    void UntypedColumn(const std::string& table, const std::string& column);
    // The duty settings of the key/value table, each as "key=value", by key.
    std::vector<std::string> DutySettings();

    static constexpr const char* kUser = "dispatcher1";

    // A fresh start-up state per test, its session and prompt the ones above.
    StartupState startup;

private:
    trv::test::temp_home home_;
    std::filesystem::path file_;
    std::shared_ptr<trv::jet::workspace> ws_;
    std::shared_ptr<trv::jet::database> db_;
    TestSession* session_ = nullptr;
    RecordingPrompt* prompt_ = nullptr;
};

}  // namespace travdesk::test
