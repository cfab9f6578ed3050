/*
 * Tests the dialog in which a logged-on user changes their own password. The dialog has three
 * password boxes, a confirm button and a cancel button. Refusals show through the recording
 * prompt, and a success is reported through the status callback. Each test checks the boxes, the
 * focus and whether the dialog is visible after a click. It then confirms the stored result by
 * logging on with the old or the new password. The last test runs the same change as an operator
 * who was added by the administrator and has a session of their own.
 */
#include "admin/own_password.h"

#include "accounts_fixture.h"
#include "core/texts.h"

#include <QApplication>

#include <gmock/gmock.h>

namespace travdesk::admin::accounts_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class OwnPasswordTest : public AccountsTest {
protected:
    // Each status text the dialog reports is appended to status_.
    OwnPasswordTest() : dialog_(CoreSession(), Prompt(), [this](const std::string& s) { status_.push_back(s); }) {}

    // processEvents lets show-time work and focus settle before a test checks anything.
    frmPassword& Opened() {
        dialog_.show();
        QApplication::processEvents();
        return dialog_;
    }
    // Boxes 0, 1 and 2 hold the old password, the new one and its repetition.
    void Type(const char* old, const char* fresh, const char* again) {
        dialog_.txt[0]->setText(old);
        dialog_.txt[1]->setText(fresh);
        dialog_.txt[2]->setText(again);
    }
    bool AllEmpty() const {
        for (auto* box : dialog_.txt)
            if (!box->text().isEmpty()) return false;
        return true;
    }

    frmPassword dialog_;
    std::vector<std::string> status_;
};

TEST_F(OwnPasswordTest, OpensEmptyWithTheFocusOnTheOldPassword) {
    EXPECT_TRUE(AllEmpty());  // the initial texts never show
    auto& d = Opened();
    EXPECT_EQ(d.windowTitle().toStdString(), LoadResString(4007));
    EXPECT_EQ(QApplication::focusWidget(), d.txt[0]);
    for (auto* box : d.txt) {
        // Each box takes at most 14 characters and masks them, so three typed letters show as
        // three asterisks.
        EXPECT_EQ(box->maxLength(), 14);
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
        box->setText("abc");
        EXPECT_EQ(box->displayText(), "***");
        box->clear();
    }
    // No default button is set, and cmdCancel serves as the cancel button.
    EXPECT_EQ(d.default_button(), nullptr);
    EXPECT_EQ(d.cancel_button(), d.cmdCancel);
}

// Case matters, so "Secret" and "secret" do not match. The old password stays in its box, both new
// boxes are emptied and focus moves to the first new box. The old password still logs on, so
// nothing was stored.
TEST_F(OwnPasswordTest, NewPasswordsDifferingInCaseAreRefused) {
    auto& d = Opened();
    Type(kAdminPassword, "Secret", "secret");
    d.Command2->click();
    EXPECT_THAT(Prompt().Texts("error"), ElementsAre(LoadResString(2230)));
    EXPECT_EQ(d.txt[0]->text().toStdString(), kAdminPassword);
    EXPECT_TRUE(d.txt[1]->text().isEmpty());
    EXPECT_TRUE(d.txt[2]->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), d.txt[1]);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(CanLogOn(kAdmin, kAdminPassword));
}

// Covers both a wrong old password and an empty new one. whileShowing samples the boxes from
// inside the prompt, so the test proves they were already empty while the error was up.
TEST_F(OwnPasswordTest, ARefusedChangeEmptiesEveryBoxBeforeItIsShown) {
    const struct {
        const char* old;
        const char* fresh;
    } cases[] = {{"wrong", "secret"}, {kAdminPassword, ""}};
    auto& d = Opened();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.old);
        // Cleared for each case so that the size check counts only this case's error.
        Prompt().shown.clear();
        bool emptyWhileShown = false;
        Prompt().whileShowing = [&] { emptyWhileShown = AllEmpty(); };
        Type(c.old, c.fresh, c.fresh);
        d.Command2->click();
        ASSERT_EQ(Prompt().Texts("error").size(), 1u);
        EXPECT_TRUE(emptyWhileShown);
        EXPECT_TRUE(AllEmpty());
        EXPECT_EQ(QApplication::focusWidget(), d.txt[0]);
        EXPECT_TRUE(d.isVisible());
        EXPECT_THAT(status_, IsEmpty());
        EXPECT_TRUE(CanLogOn(kAdmin, kAdminPassword));
    }
}

// A success shows no prompt, reports one status text and hides the dialog; only the new password
// logs on afterwards.
TEST_F(OwnPasswordTest, ASuccessIsReportedInTheStatusBar) {
    auto& d = Opened();
    Type(kAdminPassword, "new secret", "new secret");
    d.Command2->click();
    EXPECT_THAT(Prompt().shown, IsEmpty());
    EXPECT_THAT(status_, ElementsAre(LoadResString(2231)));
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(CanLogOn(kAdmin, "new secret"));
    EXPECT_FALSE(CanLogOn(kAdmin, kAdminPassword));
}

// The one dialog is reopened for each way of hiding it.
TEST_F(OwnPasswordTest, TheBoxesAreEmptyAfterEveryHide) {
    const std::vector<std::pair<const char*, std::function<void(frmPassword&)>>> hides = {
        {"success", [](frmPassword& d) { d.Command2->click(); }},
        {"cancel", [](frmPassword& d) { d.cmdCancel->click(); }},
        {"close box", [](frmPassword& d) { d.close(); }},
    };
    const char* passwords[] = {kAdminPassword, "second", "third", "fourth"};
    int n = 0;
    for (const auto& [how, hide] : hides) {
        SCOPED_TRACE(how);
        auto& d = Opened();
        Type(passwords[n], passwords[n + 1], passwords[n + 1]);
        hide(d);
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(AllEmpty());
        // Only a success changes the stored password, so only then does n advance. After "success"
        // stores "second", both the cancel and the close-box cases type "second" as the old
        // password and "third" as the new one.
        if (std::string(how) == "success") ++n;
    }
}

}  // namespace
}  // namespace travdesk::admin::accounts_test

namespace travdesk::admin::accounts_test {
namespace {

// An administrator adds an operator, who then logs on without the rights and
// changes the own password.
TEST_F(AccountsTest, AnOperatorAddedByTheAdministratorChangesTheOwnPassword) {
    // The operator is added through the administrator's accounts object; its callback passes the
    // string to the session's MakeGuidString.
    const auto accounts = std::make_unique<UserAccounts>(CoreSession(),
                                                         [this](std::string_view p) { return Session().MakeGuidString(p); });
    ASSERT_TRUE(AddUser(*accounts, {"carl", "CARL7", "Operators", false, "first pass"}).done());

    // carl gets his own session on the same workgroup and database files, and the dialog runs on
    // it through SessionAdapter.
    trv::dbkeeper::DbSession carl(AnsweringUi(Files()));
    carl.SystemDb(WorkgroupFile().string());
    carl.JetDb(DatabaseFile().string());
    carl.Logon("carl", "first pass", false);
    EXPECT_FALSE(carl.IsMemberOf("Admins"));
    SessionAdapter session(carl);
    std::vector<std::string> status;
    frmPassword dialog(session, Prompt(), [&](const std::string& s) { status.push_back(s); });
    dialog.show();
    dialog.txt[0]->setText("first pass");
    dialog.txt[1]->setText("own pass");
    dialog.txt[2]->setText("own pass");
    dialog.Command2->click();
    EXPECT_THAT(status, ElementsAre(LoadResString(2231)));
    carl.Logout();
    EXPECT_TRUE(CanLogOn("carl", "own pass"));
}

}  // namespace
}  // namespace travdesk::admin::accounts_test
