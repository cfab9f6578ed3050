/*
 * Tests ConfirmAdminRights with a mocked session and a stub prompt for its three outcomes: member,
 * not a member, and a failing query. It then checks on a directory fixture that each writing
 * operation of the admin library refuses once the session loses its administrator flag.
 * SessionStub mocks the membership and logon calls and returns no workspace or database, and
 * PromptStub collects both kinds of error in one list. The second part snapshots every row the
 * writes could touch, clears the flag, runs each write through ExpectRefusedForRights, and finally
 * compares the snapshot and checks that no transaction is left open.
 */
#include "admin/admin_rights.h"

#include "admin/address_directory.h"
#include "admin/fleet_plan_table.h"
#include "admin/numbering_ports.h"
#include "admin/status_codes.h"
#include "core/registry.h"
#include "core/texts.h"
#include "directory_fixture.h"
#include "rights_refusal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace travdesk::admin {
namespace {

using ::testing::Return;
using ::testing::Throw;

class SessionStub : public IDbSession {
public:
    MOCK_METHOD(void, SetAppName, (const std::string&), (override));
    MOCK_METHOD(void, SetSessionName, (const std::string&), (override));
    MOCK_METHOD(void, LogonGui, (bool, bool), (override));
    MOCK_METHOD(void, Logout, (), (override));
    MOCK_METHOD(bool, IsMemberOf, (const std::string&), (override));
    trv::jet::workspace* Ws() override { return nullptr; }
    trv::jet::database* Db() override { return nullptr; }
};

// Critical and plain errors go to the same list, so these tests don't tell them apart. Each
// question is answered No.
class PromptStub : public IPrompt {
public:
    bool Confirm(const std::string&) override { return false; }
    bool CriticalConfirm(const std::string&) override { return false; }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    void ShowCriticalError(const std::string& text) override { errors.push_back(text); }
    void Inform(const std::string&) override {}
    void SetCaption(const std::string&) override {}
    std::vector<std::string> errors;
};

TEST(AdminRights, AMemberOfAdminsOpensWithoutAWord) {
    SessionStub session;
    PromptStub prompt;
    // WillOnce requires exactly one membership query, and its group must be "Admins".
    EXPECT_CALL(session, IsMemberOf("Admins")).WillOnce(Return(true));
    EXPECT_TRUE(ConfirmAdminRights(session, prompt));
    EXPECT_TRUE(prompt.errors.empty());
}

TEST(AdminRights, RightsTakenAwayAfterLogonAreRefusedWithAReason) {
    SessionStub session;
    PromptStub prompt;
    EXPECT_CALL(session, IsMemberOf("Admins")).WillOnce(Return(false));
    EXPECT_FALSE(ConfirmAdminRights(session, prompt));
    ASSERT_EQ(prompt.errors.size(), 1u);
    EXPECT_EQ(prompt.errors[0], LoadResString(2290));
}

TEST(AdminRights, AFailingQuestionRefusesAndShowsItsDescription) {
    SessionStub session;
    PromptStub prompt;
    // An exception thrown by the membership query turns into a refusal, and its message appears in
    // the single error shown.
    EXPECT_CALL(session, IsMemberOf("Admins")).WillOnce(Throw(std::runtime_error("workgroup file is gone")));
    EXPECT_FALSE(ConfirmAdminRights(session, prompt));
    ASSERT_EQ(prompt.errors.size(), 1u);
    EXPECT_NE(prompt.errors[0].find("workgroup file is gone"), std::string::npos);
}

// The library's writing operations ask again at each call, whoever calls
// them: a user who is no longer an administrator changes nothing.
class WritesWithoutRightsTest : public test::DirectoryTest {
protected:
    // Every row the operations below could change.
    std::vector<std::vector<trv::jet::value>> Everything() {
        // Rows of the status, fleet, address and registry tables are joined into one list, so a
        // single comparison covers all four tables.
        auto all = Rows("select status_code, in_desc, out_desc from status", {"status_code", "in_desc", "out_desc"});
        for (auto& row : Rows("select fleet_name, base_ident from fleet order by fleet_name", {"fleet_name", "base_ident"}))
            all.push_back(row);
        for (auto& row : Rows("select callsign from address", {"callsign"})) all.push_back(row);
        for (auto& row : Rows("select \"Key\", \"Value\" from tvd_registry order by \"Key\"", {"Key", "Value"}))
            all.push_back(row);
        return all;
    }
};

TEST_F(WritesWithoutRightsTest, EveryWritingOperationRefusesWithTheRightsTextAndChangesNothing) {
    Insert("status", {{"status_code", 1}, {"in_desc", "One"}, {"out_desc", "1"}});
    const auto car = AddAddress("CAR1", "2052500205", 1);
    SaveRegistryValue(startup, "CVN_MODEL", "1");
    StatusTable status(Session());
    FleetPlanTable fleet(Session());
    RegistrySiteSettings settings(startup);
    const PlanEntryValues entry{"spare", 1, 3, 5, 3000, 3099, {}};
    const auto before = Everything();
    // Cleared only after the setup writes and the snapshot, so only the operations below meet the
    // rights check.
    Session().admin = false;  // taken away by another console

    const std::pair<const char*, std::function<void()>> writes[] = {
        {"status code changed", [&] { status.Save(1, "Taken", "over"); }},
        {"status code added", [&] { status.Save(2, "Two", "2"); }},
        {"status code removed", [&] { status.Remove(1); }},
        {"duty codes", [&] { StoreDutyCodes(startup, {true, 3, 4}); }},
        {"site settings", [&] { settings.Save({{"CVN_MODEL", "2"}, {"CVN_FPP", "3"}}); }},
        {"fleet added", [&] { fleet.Add(entry); }},
        {"fleet changed", [&] { fleet.Update("units", entry); }},
        {"fleet removed", [&] { fleet.Delete("units"); }},
    };
    // Every write is checked for the rights refusal, and SCOPED_TRACE names the one that failed.
    for (const auto& [what, write] : writes) {
        SCOPED_TRACE(what);
        test::ExpectRefusedForRights(write);
    }
    // A Yes is queued so that a No answer can't be the reason CAR1 stays. DeleteAddresses reports
    // the refusal in its result instead of changing rows.
    Prompt().answers = {true};
    const auto deleted = DeleteAddresses(startup, {{car, "CAR1"}});
    EXPECT_FALSE(deleted.changed);
    EXPECT_EQ(deleted.failure, LoadResString(2290));
    EXPECT_EQ(Everything(), before);
    // Depth 0 shows that no refused write left a transaction open on the console's workspace.
    EXPECT_EQ(Session().Ws()->transaction_depth(), 0);
}

}  // namespace
}  // namespace travdesk::admin
