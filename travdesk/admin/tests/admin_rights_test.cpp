#include "admin/admin_rights.h"

#include "core/texts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
    EXPECT_CALL(session, IsMemberOf("Admins")).WillOnce(Throw(std::runtime_error("workgroup file is gone")));
    EXPECT_FALSE(ConfirmAdminRights(session, prompt));
    ASSERT_EQ(prompt.errors.size(), 1u);
    EXPECT_NE(prompt.errors[0].find("workgroup file is gone"), std::string::npos);
}

}  // namespace
}  // namespace travdesk::admin
