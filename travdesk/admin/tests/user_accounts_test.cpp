/*
 * Checks how profile ids map to list-item keys, and that the account operations refuse any session
 * whose user is not an administrator. The key tests turn ids into keys and back with UserItemKey
 * and ProfileIdFromKey, and show that keys without a valid hex number raise std::invalid_argument.
 * The rights test logs the operator on in a session of its own. It runs each writing step of
 * UserAccounts and each wrapper that returns an Outcome. It then compares profiles, users,
 * memberships, the administrator's logon and the transaction depth with their state before.
 */
#include "admin/user_accounts.h"

#include "accounts_fixture.h"
#include "core/texts.h"
#include "jet/database.h"
#include "jet/engine.h"
#include "rights_refusal.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace travdesk::admin {
namespace {

TEST(UserItemKey, IsTheProfileIdInUpperCaseHexAndReadsBack) {
    const struct {
        std::int32_t id;
        const char* key;
    } cases[] = {{26, "key1A"}, {255, "keyFF"}, {1, "key1"}, {0x7FFFFFFF, "key7FFFFFFF"}};
    for (const auto& c : cases) {
        EXPECT_EQ(UserItemKey(c.id), c.key);
        EXPECT_EQ(ProfileIdFromKey(c.key), c.id) << c.key;
    }
}

TEST(UserItemKey, AKeyWithoutAHexNumberIsRefused) {
    // "key100000000" has nine hex digits, one past the int32 range, "key1G" and "keyZZ" hold
    // non-hex digits, and "key" and "" carry no number at all.
    for (const char* key : {"key", "", "keyZZ", "key1G", "key100000000"})
        EXPECT_THROW(ProfileIdFromKey(key), std::invalid_argument) << key;
}

}  // namespace

namespace accounts_test {
namespace {

// Every step that writes asks whether the session's user is an
// administrator, whoever calls it.
TEST_F(AccountsTest, EveryWritingStepOfAnOperatorWhoIsNoAdministratorIsRefusedAndChangesNothing) {
    trv::dbkeeper::DbSession annSession(AnsweringUi(Files()));
    annSession.SystemDb(WorkgroupFile().string());
    annSession.JetDb(DatabaseFile().string());
    annSession.Logon(kOperator, kOperatorPassword, false);
    SessionAdapter session(annSession);
    // The id maker returns the same 32-character string for any prefix, so no step needs the
    // session to make one.
    UserAccounts accounts(session, [](std::string_view) { return std::string(32, 'A'); });
    // Captured before any step runs, so the final comparison shows that no refused step left a
    // trace.
    const auto rows = ProfileRows();
    const auto annId = ProfileId(kOperator);
    const auto bossId = ProfileId(kAdmin);
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"AddProfile", [&] {
             auto profiles = accounts.OpenProfiles();
             accounts.AddProfile(profiles, {"carl", "CARL7", "Operators", false, "carl pass"});
         }},
        {"AppendAccount", [&] { accounts.AppendAccount("carl", "CARLPID00001", "carl pass"); }},
        {"AddToGroup", [&] { accounts.AddToGroup(kOperator, "Admins"); }},
        {"RemoveFromGroup", [&] { accounts.RemoveFromGroup(kAdmin, "Admins"); }},
        {"DeleteAccount", [&] { accounts.DeleteAccount(kAdmin); }},
        {"ChangeProfile", [&] { accounts.ChangeProfile(annId, "TAKEN", true); }},
        {"DropProfile", [&] { accounts.DropProfile(bossId); }},
        {"UnlogProfile", [&] { accounts.UnlogProfile(annId); }},
        {"SetPassword", [&] { accounts.SetPassword(kAdmin, "taken over"); }},
    };
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        test::ExpectRefusedForRights(step);
    }
    // These wrappers report through an Outcome instead of throwing, so each must come back failed
    // with the rights message 2290.
    const Outcome outcomes[] = {
        AddUser(accounts, {"carl", "CARL7", "Operators", false, "carl pass"}),
        ApplyUser(accounts, {annId, kOperator, "Operators", "Dispatchers", "TAKEN", true}),
        DeleteUser(accounts, bossId, kAdmin),
        UnlogUser(accounts, annId),
        ResetPassword(accounts, kAdmin, "taken over"),
    };
    for (const auto& outcome : outcomes) {
        EXPECT_EQ(outcome.kind, Outcome::Kind::failed);
        EXPECT_EQ(outcome.error, LoadResString(2290));
    }
    EXPECT_EQ(ProfileRows(), rows);
    EXPECT_EQ(UserNames(), (std::vector<std::string>{kAdmin, kOperator}));
    EXPECT_EQ(GroupsOf(kOperator), (std::vector<std::string>{"Operators", "Users"}));
    EXPECT_TRUE(CanLogOn(kAdmin, kAdminPassword));
    // Depth 0 on ann's own workspace shows that no refused step left a transaction open.
    EXPECT_EQ(annSession.Ws()->transaction_depth(), 0);
    annSession.Logout();
}

}  // namespace
}  // namespace accounts_test
}  // namespace travdesk::admin
