/*
 * Drives the frmUserManager dialog against the fixture's workgroup and database, clicking its
 * buttons and filling its boxes the way an operator would. Results are read back through the
 * fixture helpers (UserNames, GroupsOf, ProfileRows, CanLogOn) and through the prompts recorded by
 * Prompt(). FaultyAccounts makes a chosen step of adding a user, or a group removal, throw. This
 * shows the writes are rolled back and the error is shown only after the transaction has ended,
 * while another console can still write. The dialog is built at the first Dialog() call and takes
 * ownership of the FaultyAccounts, so a test can change files or prompt answers before it loads.
 */
#include "admin/user_manager.h"

#include "accounts_fixture.h"
#include "core/texts.h"
#include "core_testing/languages.h"
#include "jet/engine.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>

#include <gmock/gmock.h>

#include <regex>
#include <stdexcept>

namespace travdesk::admin::accounts_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Looks the string up at call time, so inside a UsingLanguage scope it yields that language's
// text.
std::string Text(std::int32_t id) { return LoadResString(id); }

// Fails one step of the user manager's operations, after doing its work
// where the step has any, so that what the step changed must be undone.
class FaultyAccounts : public UserAccounts {
public:
    using UserAccounts::UserAccounts;
    // Steps in order: 1 before OpenProfiles, 2 after AddProfile, 3 before NewPersonalId, 4 after
    // AppendAccount, 5 after the first AddToGroup, 6 after any later one, 7 before Commit.
    int failAt = 0;  // the step of Add that fails; 0: none
    bool failRemove = false;

    trv::jet::recordset OpenProfiles() override {
        Step(1);
        return UserAccounts::OpenProfiles();
    }
    void AddProfile(trv::jet::recordset& rs, const NewUser& user) override {
        UserAccounts::AddProfile(rs, user);
        Step(2);
    }
    // Keeps the generated personal id so a test can check its form afterwards.
    std::string NewPersonalId() override {
        Step(3);
        pid = UserAccounts::NewPersonalId();
        return pid;
    }
    void AppendAccount(const std::string& name, const std::string& p, std::string_view password) override {
        UserAccounts::AppendAccount(name, p, password);
        Step(4);
    }
    void AddToGroup(const std::string& user, const std::string& group) override {
        UserAccounts::AddToGroup(user, group);
        // groupsAdded counts every call over the object's life and is never reset, so only the
        // very first call reports step 5 and every later call, in any Add, reports 6.
        Step(++groupsAdded == 1 ? 5 : 6);
    }
    // Step 7 throws with every write done but not committed, so the whole Add must be rolled back.
    void Commit(trv::jet::transaction& tx) override {
        Step(7);
        UserAccounts::Commit(tx);
    }
    void RemoveFromGroup(const std::string& user, const std::string& group) override {
        // Throws before the base call, so this removal does nothing, while earlier writes in the
        // same Apply have already happened.
        if (failRemove) throw std::runtime_error("membership store failed");
        UserAccounts::RemoveFromGroup(user, group);
    }

    std::string pid;

private:
    // The message "step n failed" is what the critical-error prompt must show, which lets the loop
    // test tell the steps apart.
    void Step(int n) {
        if (n == failAt) throw std::runtime_error("step " + std::to_string(n) + " failed");
    }
    int groupsAdded = 0;
};

class UserManagerTest : public AccountsTest {
protected:
    UserManagerTest() {
        auto faulty = std::make_unique<FaultyAccounts>(CoreSession(),
                                                       [this](std::string_view p) { return Session().MakeGuidString(p); });
        // The raw pointer stays usable after ownership moves into the dialog, because the fixture
        // keeps the dialog alive until it is destroyed itself.
        faulty_ = faulty.get();
        faultyOwned_ = std::move(faulty);
        // Eight Yes answers cover every confirmation a single test asks for unless it sets its
        // own.
        Prompt().answers.assign(8, true);  // the operator answers Yes unless a test says otherwise
    }

    // Loaded at the first use, so a test can change the files first.
    frmUserManager& Dialog() {
        // faultyOwned_ is moved out only once, because dialog_ is set on that same call and blocks
        // any rebuild.
        if (!dialog_) dialog_ = std::make_unique<frmUserManager>(std::move(faultyOwned_), Prompt());
        return *dialog_;
    }
    FaultyAccounts& Faulty() { return *faulty_; }

    QTreeWidgetItem* Row(const std::string& user) {
        const auto found = Dialog().lvUsers->findItems(QString::fromStdString(user), Qt::MatchExactly, 0);
        // Exact match on column 0, the user name; null when no row has that name.
        return found.isEmpty() ? nullptr : found.front();
    }
    void Select(const std::string& user) {
        auto* item = Row(user);
        ASSERT_NE(item, nullptr) << user;
        Dialog().lvUsers->setCurrentItem(item);
    }
    std::vector<std::string> Listed() {
        std::vector<std::string> rows;
        auto* list = Dialog().lvUsers;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            auto* item = list->topLevelItem(i);
            std::string row;
            // Joins the five columns with "|", for example "ann|ANN1|yes|Operators|yes".
            for (int c = 0; c < 5; ++c) row += (c ? "|" : "") + item->text(c).toStdString();
            rows.push_back(row);
        }
        return rows;
    }
    // cmdNew opens the details panel first. The call sign is always CARL7, dial-in rights are
    // always on, and an unknown group name selects nothing.
    void FillNewUser(const char* name, const char* group, const char* pass0, const char* pass1) {
        auto& d = Dialog();
        d.cmdNew->click();
        d.txtUserName->setText(name);
        d.txtCallSign->setText("CARL7");
        d.cmbGroup->setCurrentIndex(d.cmbGroup->findText(group));
        d.txtPass[0]->setText(pass0);
        d.txtPass[1]->setText(pass1);
        d.chkAllowDR->setChecked(true);
    }
    void Press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        // sendEvent delivers the key at once, so the dialog's state can be checked on the next
        // line.
        QApplication::sendEvent(w, &press);
    }
    std::string StatusText() { return Dialog().sbStatus->currentMessage().toStdString(); }

    // Each prompt notes whether a transaction was open and whether another
    // console could write meanwhile.
    struct WhileShown {
        // -1 means no prompt was shown; every prompt overwrites both fields.
        int depth = -1;
        bool othersCouldWrite = false;
    };
    WhileShown& WatchPrompts() {
        // The hook runs while a prompt is up. It records the dialog session's transaction depth
        // and tries a write from another console, which succeeds only if nothing is still locked.
        Prompt().whileShowing = [this] {
            watched_.depth = Session().Ws()->transaction_depth();
            try {
                WriteFromOtherConsole();
                watched_.othersCouldWrite = true;
            } catch (const std::exception&) {
                watched_.othersCouldWrite = false;
            }
        };
        // Returns the member itself, so the values recorded during a later click can be read
        // afterwards.
        return watched_;
    }

private:
    std::unique_ptr<FaultyAccounts> faultyOwned_;
    FaultyAccounts* faulty_ = nullptr;
    std::unique_ptr<frmUserManager> dialog_;
    WhileShown watched_;
};

TEST_F(UserManagerTest, LoadListsEveryUserByNameWithTheirValues) {
    auto& d = Dialog();
    EXPECT_EQ(d.objectName(), "frmUserManager");
    EXPECT_EQ(d.windowTitle().toStdString(), Text(4203));
    EXPECT_EQ(d.ListQuery(), kOrderByUser);
    // Columns are name, call sign, logged on, member of, and dial-in allowed; boss has neither
    // flag.
    EXPECT_THAT(Listed(), ElementsAre("ann|ANN1|yes|Operators|yes", "boss|HQ|no|Admins|no"));
    EXPECT_EQ(StatusText(), "2 users found.");
    EXPECT_TRUE(d.picUserList->isVisibleTo(&d));
    EXPECT_FALSE(d.picUserDetails->isVisibleTo(&d));
    EXPECT_EQ(d.default_button(), d.cmdFind);
}

TEST_F(UserManagerTest, AddCreatesAccountMembershipsAndProfile) {
    FillNewUser("carl", "Operators", "carl pass", "carl pass");
    // Nine asterisks for the nine characters of "carl pass", since both boxes mask their text.
    for (auto* box : Dialog().txtPass) EXPECT_EQ(box->displayText(), "*********");
    Dialog().cmdAddUser->click();

    EXPECT_THAT(Prompt().shown, IsEmpty());
    EXPECT_THAT(GroupsOf("carl"), ElementsAre("Operators", "Users"));
    // Profile rows read name|call sign|logged on|dial-in, and carl starts off logged off with
    // dial-in rights.
    EXPECT_THAT(ProfileRows(), ElementsAre("ann|ANN1|on|dr", "boss|HQ|off|-", "carl|CARL7|off|dr"));
    // The personal id must be exactly 20 upper-case hex digits.
    EXPECT_TRUE(std::regex_match(Faulty().pid, std::regex("[0-9A-F]{20}"))) << Faulty().pid;
    EXPECT_TRUE(CanLogOn("carl", "carl pass"));
    EXPECT_EQ(StatusText(), Text(2266));
    EXPECT_TRUE(Dialog().picUserList->isVisibleTo(&Dialog()));
    EXPECT_TRUE(Dialog().txtUserName->text().isEmpty());
    EXPECT_TRUE(Dialog().txtPass[0]->text().isEmpty());
    EXPECT_NE(Row("carl"), nullptr);
    EXPECT_EQ(Session().Ws()->transaction_depth(), 0);
}

TEST_F(UserManagerTest, AFaultAtAnyStepOfAddLeavesNothingAndIsShownAfterTheRollback) {
    // All seven rounds share one dialog and one FaultyAccounts; failAt is cleared right after each
    // click so the checks and the Cancel below run without a fault.
    for (int step = 1; step <= 7; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        Prompt().shown.clear();
        auto& watched = WatchPrompts();
        Faulty().failAt = step;
        FillNewUser("carl", "Operators", "carl pass", "carl pass");
        Dialog().cmdAddUser->click();
        Faulty().failAt = 0;

        EXPECT_THAT(Prompt().Texts("critical-error"), ElementsAre("step " + std::to_string(step) + " failed"));
        // Depth 0 and a successful foreign write while the error was up prove the rollback came
        // before the prompt.
        EXPECT_EQ(watched.depth, 0);
        EXPECT_TRUE(watched.othersCouldWrite);
        EXPECT_EQ(Session().Ws()->transaction_depth(), 0);
        EXPECT_NO_THROW(WriteFromOtherConsole());
        EXPECT_THAT(UserNames(), ElementsAre(kAdmin, kOperator));
        // The workspace throws for a user that does not exist, which proves the account was
        // removed too.
        EXPECT_THROW(Session().Ws()->groups_of_user("carl"), std::exception);
        EXPECT_THAT(Session().Ws()->users_of_group("Users"), ElementsAre(kAdmin, kOperator));
        EXPECT_THAT(ProfileRows(), ElementsAre("ann|ANN1|on|dr", "boss|HQ|off|-"));
        EXPECT_FALSE(CanLogOn("carl", "carl pass"));
        // The panel stays as typed for another try.
        EXPECT_TRUE(Dialog().picUserDetails->isVisibleTo(&Dialog()));
        EXPECT_EQ(Dialog().txtUserName->text(), "carl");
        // Back to the list so the next round's FillNewUser starts from a clean panel.
        Dialog().cmdCancelUser->click();
    }
}

// The group every user belongs to is a name in the workgroup, not a caption:
// a Spanish session lists, offers and appends the same groups.
TEST_F(UserManagerTest, EveryLanguageShowsTheOtherGroupAndAddsToTheUsersGroup) {
    for (const auto& language : travdesk::test::ConsoleLanguages()) {
        SCOPED_TRACE(language.name);
        travdesk::test::UsingLanguage texts(language);
        // The language name makes each round's user distinct, because every round adds a user for
        // real.
        const std::string name = "carl" + language.name;
        auto& d = Dialog();
        d.cmdFind->click();
        EXPECT_EQ(Row(kAdmin)->text(3), "Admins");
        EXPECT_EQ(Row(kOperator)->text(3), "Operators");
        FillNewUser(name.c_str(), "Operators", "carl pass", "carl pass");
        // Users is never offered, because every new user joins it without being chosen.
        EXPECT_EQ(d.cmbGroup->findText("Users"), -1);
        d.cmdAddUser->click();

        EXPECT_THAT(Prompt().shown, IsEmpty());
        EXPECT_THAT(GroupsOf(name), ElementsAre("Operators", "Users"));
        ASSERT_NE(Row(name), nullptr);
        EXPECT_EQ(Row(name)->text(3), "Operators");
        // The status is compared with the active language's own string 2266.
        EXPECT_EQ(StatusText(), language.strings(2266));
    }
}

TEST_F(UserManagerTest, AddWithNoGroupChosenFailsAtTheGroupAndIsUndone) {
    FillNewUser("carl", "", "carl pass", "carl pass");
    // Clears the selection explicitly so that no group is chosen, whatever findText returned for
    // the empty name.
    Dialog().cmbGroup->setCurrentIndex(-1);
    Dialog().cmdAddUser->click();
    // Exactly one critical error, and the checks below show the account and profile written before
    // the group step were undone.
    EXPECT_EQ(Prompt().Texts("critical-error").size(), 1u);
    EXPECT_THAT(UserNames(), ElementsAre(kAdmin, kOperator));
    EXPECT_THAT(ProfileRows(), ElementsAre("ann|ANN1|on|dr", "boss|HQ|off|-"));
}

TEST_F(UserManagerTest, AddWithDifferingPasswordsWritesNothing) {
    FillNewUser("carl", "Operators", "carl pass", "Carl pass");
    Dialog().cmdAddUser->click();
    // Differing entries give a plain error rather than a critical one, and both boxes are cleared
    // while the name stays.
    EXPECT_THAT(Prompt().Texts("error"), ElementsAre(Text(2230)));
    EXPECT_TRUE(Dialog().txtPass[0]->text().isEmpty());
    EXPECT_TRUE(Dialog().txtPass[1]->text().isEmpty());
    EXPECT_EQ(Dialog().txtUserName->text(), "carl");
    EXPECT_THAT(UserNames(), ElementsAre(kAdmin, kOperator));
    EXPECT_THAT(ProfileRows(), ElementsAre("ann|ANN1|on|dr", "boss|HQ|off|-"));
}

TEST_F(UserManagerTest, AddWithAnEmptyPasswordIsRefusedAndWritesNothing) {
    FillNewUser("carl", "Operators", "", "");
    auto& watched = WatchPrompts();
    Dialog().cmdAddUser->click();
    ASSERT_EQ(Prompt().Texts("critical-error").size(), 1u);
    // Depth 0 while the message is up shows the empty password was refused with no transaction
    // open.
    EXPECT_NE(Prompt().Texts("critical-error")[0].find("must not be empty"), std::string::npos);
    EXPECT_EQ(watched.depth, 0);
    EXPECT_THAT(UserNames(), ElementsAre(kAdmin, kOperator));
    EXPECT_THAT(ProfileRows(), ElementsAre("ann|ANN1|on|dr", "boss|HQ|off|-"));
    EXPECT_FALSE(CanLogOn("carl", ""));
    EXPECT_NE(StatusText(), Text(2266));
    EXPECT_TRUE(Dialog().picUserDetails->isVisibleTo(&Dialog()));
}

TEST_F(UserManagerTest, ModifyShowsTheRowAndApplyStoresIt) {
    Select(kOperator);
    auto& d = Dialog();
    d.cmdModify->click();
    EXPECT_EQ(d.txtUserName->text(), "ann");
    // In modify mode the name is fixed and the password boxes and Add are hidden, so only Apply
    // can store.
    EXPECT_TRUE(d.txtUserName->isReadOnly());
    EXPECT_EQ(d.cmbGroup->currentText(), "Operators");
    EXPECT_TRUE(d.chkAllowDR->isChecked());
    EXPECT_FALSE(d.txtPass[0]->isVisibleTo(&d));
    EXPECT_FALSE(d.cmdAddUser->isVisibleTo(&d));
    EXPECT_TRUE(d.cmdApply->isVisibleTo(&d));
    for (int i = 0; i < d.cmbGroup->count(); ++i) EXPECT_NE(d.cmbGroup->itemText(i), "Users");

    d.txtCallSign->setText("ANN2");
    d.cmbGroup->setCurrentIndex(d.cmbGroup->findText("Dispatchers"));
    d.chkAllowDR->setChecked(false);
    d.cmdApply->click();

    EXPECT_THAT(Prompt().shown, IsEmpty());
    EXPECT_THAT(GroupsOf(kOperator), ElementsAre("Dispatchers", "Users"));
    // The list is reloaded after Apply, showing the new call sign, group and cleared dial-in flag.
    EXPECT_THAT(Listed(), ElementsAre("ann|ANN2|yes|Dispatchers|no", "boss|HQ|no|Admins|no"));
    EXPECT_EQ(StatusText(), Text(2260));
    EXPECT_TRUE(d.picUserList->isVisibleTo(&d));
}

TEST_F(UserManagerTest, ApplyOnAUserDeletedElsewhereEndsSilently) {
    Select(kOperator);
    Dialog().cmdModify->click();
    // The profile vanishes behind the dialog's back, so Apply finds no row. It shows nothing,
    // keeps the panel open and leaves memberships alone.
    RawSql("DELETE FROM user_profile WHERE UserName = 'ann'");
    Dialog().txtCallSign->setText("ANN2");
    Dialog().cmdApply->click();
    EXPECT_THAT(Prompt().shown, IsEmpty());
    EXPECT_THAT(GroupsOf(kOperator), ElementsAre("Operators", "Users"));
    EXPECT_TRUE(Dialog().picUserDetails->isVisibleTo(&Dialog()));
    EXPECT_EQ(Session().Ws()->transaction_depth(), 0);
}

TEST_F(UserManagerTest, ApplyFailingAfterTheProfileChangedRollsItBack) {
    Select(kOperator);
    Dialog().cmdModify->click();
    Dialog().txtCallSign->setText("ANN2");
    // Makes the group change fail after the profile row has been updated, so the ANN1 row below
    // proves the update was rolled back.
    Faulty().failRemove = true;
    auto& watched = WatchPrompts();
    Dialog().cmdApply->click();
    EXPECT_THAT(Prompt().Texts("critical-error"), ElementsAre("membership store failed"));
    EXPECT_EQ(watched.depth, 0);
    EXPECT_TRUE(watched.othersCouldWrite);
    EXPECT_THAT(ProfileRows(), ElementsAre("ann|ANN1|on|dr", "boss|HQ|off|-"));
}

TEST_F(UserManagerTest, ApplyOnAUserOnlyInUsersFailsAtTheOldGroupAndChangesNothing) {
    {
        // Another console leaves ann only in Users, so her Member of column is empty and the group
        // box opens with nothing selected.
        auto other = OtherConsole(kAdmin, kAdminPassword);
        other->remove_from_group(kOperator, "Operators");
        other->close();
    }
    Select(kOperator);
    EXPECT_EQ(Row(kOperator)->text(3), "");
    Dialog().cmdModify->click();
    EXPECT_EQ(Dialog().cmbGroup->currentIndex(), -1);
    Dialog().txtCallSign->setText("ANN2");
    Dialog().cmbGroup->setCurrentIndex(Dialog().cmbGroup->findText("Operators"));
    Dialog().cmdApply->click();
    // Apply fails once while removing her from her old group, and neither her groups nor her
    // profile change.
    EXPECT_EQ(Prompt().Texts("critical-error").size(), 1u);
    EXPECT_THAT(GroupsOf(kOperator), ElementsAre("Users"));
    EXPECT_THAT(ProfileRows(), ElementsAre("ann|ANN1|on|dr", "boss|HQ|off|-"));
}

TEST_F(UserManagerTest, TheLastAdministratorCanBeNeitherMovedNorDeleted) {
    Select(kAdmin);
    Dialog().cmdModify->click();
    Dialog().cmbGroup->setCurrentIndex(Dialog().cmbGroup->findText("Operators"));
    Dialog().cmdApply->click();
    ASSERT_EQ(Prompt().Texts("critical-error").size(), 1u);
    // The message is fixed English text, not a resource string.
    EXPECT_EQ(Prompt().Texts("critical-error")[0], "The last member of the Admins group cannot be removed.");
    EXPECT_THAT(GroupsOf(kAdmin), ElementsAre("Admins", "Users"));
    Dialog().cmdCancelUser->click();

    Prompt().shown.clear();
    Select(kAdmin);
    Dialog().cmdDel->click();
    // Delete asks for confirmation (2261) first, and only then refuses to remove the last
    // administrator.
    EXPECT_THAT(Prompt().Texts("critical-confirm"), ElementsAre(Text(2261)));
    EXPECT_THAT(Prompt().Texts("critical-error"), ElementsAre("The last member of the Admins group cannot be removed."));
    EXPECT_THAT(UserNames(), ElementsAre(kAdmin, kOperator));
    EXPECT_THAT(ProfileRows(), ElementsAre("ann|ANN1|on|dr", "boss|HQ|off|-"));
    EXPECT_NE(Row(kAdmin), nullptr);
}

TEST_F(UserManagerTest, DeleteRemovesAccountAndProfileOnYesOnly) {
    Select(kOperator);
    // The first Delete is answered No and changes nothing; the second is answered Yes.
    Prompt().answers = {false, true};
    Dialog().cmdDel->click();
    EXPECT_THAT(UserNames(), ElementsAre(kAdmin, kOperator));

    Dialog().cmdDel->click();
    EXPECT_THAT(UserNames(), ElementsAre(kAdmin));
    EXPECT_THAT(ProfileRows(), ElementsAre("boss|HQ|off|-"));
    EXPECT_EQ(Row(kOperator), nullptr);
    EXPECT_EQ(StatusText(), Text(2262));
}

TEST_F(UserManagerTest, DeleteOfARowGoneElsewhereEndsSilently) {
    Select(kOperator);
    RawSql("DELETE FROM user_profile WHERE UserName = 'ann'");
    // With the profile already gone, Delete ends without an error and leaves both the account and
    // the row in the list.
    Dialog().cmdDel->click();
    EXPECT_THAT(Prompt().Texts("critical-error"), IsEmpty());
    EXPECT_THAT(UserNames(), ElementsAre(kAdmin, kOperator));
    EXPECT_NE(Row(kOperator), nullptr);
}

TEST_F(UserManagerTest, ResetSetsThePasswordTypedTwice) {
    Select(kOperator);
    auto& d = Dialog();
    d.cmdModify->click();
    // The first click only reveals the password boxes and asks nothing.
    d.cmdResetPassword->click();  // shows the boxes for the new password
    EXPECT_TRUE(d.txtPass[0]->isVisibleTo(&d));
    EXPECT_THAT(Prompt().shown, IsEmpty());

    d.txtPass[0]->setText("fresh one");
    d.txtPass[1]->setText("fresh one");
    // With the boxes shown, the same button confirms (2267), sets the password, then informs
    // (2268).
    d.cmdResetPassword->click();
    EXPECT_THAT(Prompt().Texts("critical-confirm"), ElementsAre(Text(2267)));
    EXPECT_THAT(Prompt().Texts("inform"), ElementsAre(Text(2268)));
    EXPECT_EQ(StatusText(), Text(2268));
    EXPECT_TRUE(CanLogOn(kOperator, "fresh one"));
    EXPECT_FALSE(CanLogOn(kOperator, kOperatorPassword));
    EXPECT_TRUE(d.txtPass[0]->text().isEmpty());
    EXPECT_TRUE(d.picUserDetails->isVisibleTo(&d));
}

TEST_F(UserManagerTest, ResetRefusesDifferingOrEmptyEntries) {
    const struct {
        const char* first;
        const char* second;
        const char* kind;
    } cases[] = {{"fresh one", "fresh One", "error"}, {"", "", "critical-error"}};
    Select(kOperator);
    auto& d = Dialog();
    d.cmdModify->click();
    d.cmdResetPassword->click();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Prompt().shown.clear();
        d.txtPass[0]->setText(c.first);
        d.txtPass[1]->setText(c.second);
        d.cmdResetPassword->click();
        ASSERT_EQ(Prompt().Texts(c.kind).size(), 1u);
        if (std::string(c.kind) == "error") {
            EXPECT_EQ(Prompt().Texts("error")[0], Text(2230));
        }
        EXPECT_THAT(Prompt().Texts("inform"), IsEmpty());
        EXPECT_TRUE(d.txtPass[0]->text().isEmpty());
        EXPECT_TRUE(d.txtPass[1]->text().isEmpty());
        // After each refusal the old password still works and an empty one never does.
        EXPECT_TRUE(CanLogOn(kOperator, kOperatorPassword));
        EXPECT_FALSE(CanLogOn(kOperator, ""));
    }
}

TEST_F(UserManagerTest, UnlogClearsTheMarkOfALoggedOnUserOnly) {
    Select(kAdmin);  // shown as "no": nothing asked
    Dialog().cmdUnlog->click();
    EXPECT_THAT(Prompt().shown, IsEmpty());

    Select(kOperator);
    Dialog().cmdUnlog->click();
    // ann was shown logged on, so a confirmation (2269) is asked and her profile is marked off.
    EXPECT_THAT(Prompt().Texts("critical-confirm"), ElementsAre(Text(2269)));
    EXPECT_THAT(ProfileRows(), ElementsAre("ann|ANN1|off|dr", "boss|HQ|off|-"));
    EXPECT_EQ(Row(kOperator)->text(2).toStdString(), Text(2264));
    EXPECT_EQ(StatusText(), Text(2270));
}

TEST_F(UserManagerTest, UnlogOfARowGoneElsewhereChangesNothing) {
    Select(kOperator);
    RawSql("DELETE FROM user_profile WHERE UserName = 'ann'");
    Dialog().cmdUnlog->click();
    EXPECT_THAT(Prompt().Texts("critical-error"), IsEmpty());
    // The row keeps its old logged-on text 2263 because nothing was changed.
    EXPECT_EQ(Row(kOperator)->text(2).toStdString(), Text(2263));
}

TEST_F(UserManagerTest, SearchAndOrderByTheirColumns) {
    auto& d = Dialog();
    d.txtLookFor->setText("ann");
    d.cmdFind->click();
    EXPECT_THAT(Listed(), ElementsAre("ann|ANN1|yes|Operators|yes"));
    EXPECT_EQ(StatusText(), "1 users found.");

    d.txtLookFor->clear();
    d.cmdFind->click();
    // Emitting sectionClicked stands for a header click: column 1 orders by call sign, column 2 is
    // ignored, and column 0 returns to ordering by user.
    emit d.lvUsers->header()->sectionClicked(1);
    EXPECT_EQ(d.ListQuery(), kOrderByCallsign);
    EXPECT_THAT(Listed(), ElementsAre("ann|ANN1|yes|Operators|yes", "boss|HQ|no|Admins|no"));
    emit d.lvUsers->header()->sectionClicked(2);  // "Logged on" does not order
    EXPECT_EQ(d.ListQuery(), kOrderByCallsign);
    emit d.lvUsers->header()->sectionClicked(0);
    EXPECT_EQ(d.ListQuery(), kOrderByUser);
}

TEST_F(UserManagerTest, ItemKeysCarryTheProfileId) {
    // Profile ids 26 and 255, as the database gives them after many users.
    RawSql("INSERT INTO user_profile (profile_id, UserName, logged_on, allow_dr) "
           "VALUES (26, 'k26', 1, 0), (255, 'k255', 1, 0)");
    // Keys follow UserItemKey: 26 gives key1A and 255 gives keyFF.
    EXPECT_EQ(Row("k26")->data(0, Qt::UserRole).toString(), "key1A");
    EXPECT_EQ(Row("k255")->data(0, Qt::UserRole).toString(), "keyFF");
    // A profile without an account is listed with its "Member of" empty.
    EXPECT_EQ(Row("k255")->text(3), "");
    Select("k255");
    Dialog().cmdUnlog->click();
    EXPECT_THAT(Prompt().Texts("critical-confirm"), ElementsAre(Text(2269)));
    EXPECT_EQ(StatusText(), Text(2270));
    // Only k255 is marked off, and k255 sorts before k26 because '5' comes before '6'.
    EXPECT_THAT(ProfileRows(), ElementsAre("ann|ANN1|on|dr", "boss|HQ|off|-", "k255||off|-", "k26||on|-"));
}

TEST_F(UserManagerTest, EscapeClosesTheListButOnlyLeavesTheDetails) {
    auto& d = Dialog();
    d.show();
    d.cmdNew->click();
    // Escape on the details panel returns to the list, Shift+Escape does nothing, and Escape on
    // the list rejects the dialog.
    Press(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.picUserList->isVisible());
    Press(&d, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(d.isVisible());
    Press(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_THAT(ProfileRows(), ElementsAre("ann|ANN1|on|dr", "boss|HQ|off|-"));
}

TEST_F(UserManagerTest, RightsTakenAwayElsewhereKeepTheDialogShut) {
    {
        auto other = OtherConsole(kAdmin, kAdminPassword);
        other->add_to_group(kOperator, "Admins");
        other->close();
    }
    // ann, an administrator at logon, loses the right at another console.
    trv::dbkeeper::DbSession annSession(AnsweringUi(Files()));
    annSession.SystemDb(WorkgroupFile().string());
    annSession.JetDb(DatabaseFile().string());
    annSession.Logon(kOperator, kOperatorPassword, false);
    // ann is an administrator at logon; the removal below happens after that, so ShowUserManager
    // must check again as it opens.
    ASSERT_TRUE(annSession.IsMemberOf("Admins"));
    {
        auto other = OtherConsole(kAdmin, kAdminPassword);
        other->remove_from_group(kOperator, "Admins");
        other->close();
    }
    SessionAdapter session(annSession);
    ShowUserManager(session, Prompt(), {}, nullptr);
    EXPECT_THAT(Prompt().Texts("error"), ElementsAre(Text(2290)));
    // No dialog was left open after the refusal.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Rights taken away at another console while the dialog is open: every
// command that writes asks again and changes nothing.
TEST_F(UserManagerTest, RightsTakenAwayWhileTheDialogIsOpenRefuseEveryWritingCommand) {
    auto& d = Dialog();
    {
        auto other = OtherConsole(kAdmin, kAdminPassword);
        other->add_to_group(kOperator, "Admins");
        other->close();
    }
    {
        auto ann = OtherConsole(kOperator, kOperatorPassword);
        // At ann's console, kAdmin loses Admins, the right the open dialog depends on.
        ann->remove_from_group(kAdmin, "Admins");
        ann->close();
    }
    const auto rows = ProfileRows();
    const auto modify = [&] {
        Select(kOperator);
        d.cmdModify->click();
    };
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Add", [&] {
             FillNewUser("carl", "Operators", "carl pass", "carl pass");
             d.cmdAddUser->click();
         }},
        {"Apply", [&] {
             modify();
             d.txtCallSign->setText("ANN9");
             d.cmbGroup->setCurrentIndex(d.cmbGroup->findText("Dispatchers"));
             d.cmdApply->click();
         }},
        {"Reset Password", [&] {
             modify();
             d.cmdResetPassword->click();
             d.txtPass[0]->setText("taken over");
             d.txtPass[1]->setText("taken over");
             d.cmdResetPassword->click();
         }},
        {"Delete", [&] {
             Select(kOperator);
             d.cmdDel->click();
         }},
        {"Unlog", [&] {
             Select(kOperator);
             d.cmdUnlog->click();
         }},
    };
    for (const auto& [what, command] : commands) {
        SCOPED_TRACE(what);
        Prompt().shown.clear();
        // Fresh Yes answers for each command, so every confirmation lets the command go on to the
        // rights check.
        Prompt().answers.assign(4, true);
        command();
        EXPECT_THAT(Prompt().Texts("critical-error"), ElementsAre(Text(2290)));
        EXPECT_EQ(ProfileRows(), rows);
        EXPECT_THAT(UserNames(), ElementsAre(kAdmin, kOperator));
        // ann's memberships, including the Admins grant, stay exactly as set above.
        EXPECT_THAT(GroupsOf(kOperator), ElementsAre("Admins", "Operators", "Users"));
        EXPECT_TRUE(CanLogOn(kOperator, kOperatorPassword));
        EXPECT_EQ(Session().Ws()->transaction_depth(), 0);
        // Some commands leave the details panel open; cancelling returns to the list so the next
        // command's Select works.
        if (d.picUserDetails->isVisibleTo(&d)) d.cmdCancelUser->click();
    }
}

TEST_F(UserManagerTest, ShutDownMayUnloadTheOpenDialog) {
    // Runs once ShowUserManager's modal loop is running and deletes the dialog under it; the test
    // expects the call to return with no modal widget left.
    QTimer::singleShot(0, [] {
        if (auto* w = QApplication::activeModalWidget()) delete w;  // as the shut-down's unload does
    });
    ShowUserManager(CoreSession(), Prompt(), {}, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(UserManagerTest, AnAdministratorGetsTheDialog) {
    QString opened;
    // Records which dialog opened and closes it, so ShowUserManager returns without any prompt
    // having been shown.
    QTimer::singleShot(0, [&] {
        if (auto* w = QApplication::activeModalWidget()) {
            opened = w->objectName();
            w->close();
        }
    });
    ShowUserManager(CoreSession(), Prompt(), {}, nullptr);
    EXPECT_EQ(opened, "frmUserManager");
    EXPECT_THAT(Prompt().shown, IsEmpty());
}

}  // namespace
}  // namespace travdesk::admin::accounts_test
