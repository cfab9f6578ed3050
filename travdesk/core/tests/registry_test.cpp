/*
 * Tests reads and writes of the key-value registry table, and the logon mark on a user profile,
 * against a test console database. The fixture's session can be told to fail its next calls, and
 * its prompt records questions and plays back answers. That lets the tests check which failures
 * are raised, which are silent and when the operator is asked to retry.
 */
#include "core/registry.h"

#include "automation/error.h"
#include "core_testing/console_db_fixture.h"

#include <gmock/gmock.h>

namespace {

using namespace travdesk;
using travdesk::test::ConsoleDbTest;
using testing::ElementsAre;
using testing::IsEmpty;
using trv::jet::value;

// The exact question asked before each retry of a profile update.
constexpr const char* kRetry = "Can't read or update user profile. Retry?";

class RegistryTest : public ConsoleDbTest {
protected:
    std::vector<std::vector<value>> Registry() {
        // Sorted by key so comparisons do not depend on row order.
        return Rows("select * from tvd_registry order by \"Key\"", {"Key", "Value"});
    }
};

TEST_F(RegistryTest, MissingKeyAndNullValueGiveTheDefault) {
    EXPECT_EQ(GetRegistryValue(startup, "subscriber_numbering", "MPT1343"), "MPT1343");
    Insert("tvd_registry", {{"Key", "subscriber_numbering"}, {"Value", "CORVANE"}});
    Insert("tvd_registry", {{"Key", "CVN_MODEL"}, {"Value", value()}});
    EXPECT_EQ(GetRegistryValue(startup, "subscriber_numbering", "MPT1343"), "CORVANE");
    // Key lookup ignores case, and a null value counts as missing.
    EXPECT_EQ(GetRegistryValue(startup, "SUBSCRIBER_NUMBERING", "MPT1343"), "CORVANE");
    EXPECT_EQ(GetRegistryValue(startup, "CVN_MODEL", "-1"), "-1");
    EXPECT_THAT(Prompt().errors, IsEmpty());
}

TEST_F(RegistryTest, AValueThatCannotBeReadIsTheCallersErrorNotTheDefault) {
    Insert("tvd_registry", {{"Key", "subscriber_numbering"}, {"Value", "CORVANE"}});
    // Session calls count failingCalls down, so only the next call fails and the one after reads
    // normally.
    Session().failingCalls = 1;
    // A read failure reaches the caller as an exception instead of turning into the default.
    EXPECT_THROW(GetRegistryValue(startup, "subscriber_numbering", "MPT1343"), trv::automation_error);
    EXPECT_EQ(GetRegistryValue(startup, "subscriber_numbering", "MPT1343"), "CORVANE");
    EXPECT_THAT(Prompt().errors, IsEmpty());
}

TEST_F(RegistryTest, SaveAddsOneRowOrChangesOnlyTheValue) {
    SaveRegistryValue(startup, "on_off_duty", "1");
    EXPECT_THAT(Registry(), ElementsAre(ElementsAre(value("on_off_duty"), value("1"))));
    // Saving an existing key changes its value instead of adding a row.
    SaveRegistryValue(startup, "on_off_duty", "0");
    SaveRegistryValue(startup, "radio_onduty", "7");
    EXPECT_THAT(Registry(), ElementsAre(ElementsAre(value("on_off_duty"), value("0")),
                                        ElementsAre(value("radio_onduty"), value("7"))));
}

TEST_F(RegistryTest, SaveFailuresAreSilent) {
    Session().failingCalls = 1;
    SaveRegistryValue(startup, "on_off_duty", "1");
    // Too long for the value field; this failure is swallowed like the one above, and no error is
    // shown.
    SaveRegistryValue(startup, "x", std::string(300, 'v'));  // longer than the field
    EXPECT_THAT(Registry(), IsEmpty());
    EXPECT_THAT(Prompt().errors, IsEmpty());
}

TEST_F(RegistryTest, CheckedSaveRaisesTheDatabaseFailure) {
    SaveRegistryValueChecked(startup, "on_off_duty", "1");
    EXPECT_THAT(Registry(), ElementsAre(ElementsAre(value("on_off_duty"), value("1"))));
    try {
        SaveRegistryValueChecked(startup, "x", std::string(300, 'v'));  // longer than the field
        ADD_FAILURE() << "saved";
    } catch (const trv::automation_error& e) {
        // The database's own description is passed on to the caller.
        EXPECT_THAT(e.description(), testing::HasSubstr("too small"));
    }
    Session().failingCalls = 1;
    EXPECT_THROW(SaveRegistryValueChecked(startup, "on_off_duty", "0"), trv::automation_error);
    // The failed update left the earlier value in place.
    EXPECT_THAT(Registry(), ElementsAre(ElementsAre(value("on_off_duty"), value("1"))));
    EXPECT_THAT(Prompt().errors, IsEmpty());
}

class LogonMarkTest : public ConsoleDbTest {
protected:
    void AddProfile(const std::string& user, bool allowDr) {
        Insert("user_profile", {{"UserName", user}, {"callsign", "DISP1"}, {"logged_on", false},
                                {"allow_dr", allowDr}});
    }
    value LoggedOn() {
        const auto rows = Rows("select logged_on from user_profile", {"logged_on"});
        // A null value stands for no profile row at all.
        return rows.empty() ? value() : rows.front().front();
    }
};

TEST_F(LogonMarkTest, LogonFindsTheProfileWhateverTheCaseOfTheName) {
    // Stored in upper case; the logon must find the profile whatever case the user name has.
    AddProfile("DISPATCHER1", true);
    RecordLogon(startup);
    ASSERT_TRUE(startup.CurrentProfileId.has_value());
    EXPECT_TRUE(startup.AllowDynamicRegrouping);
    EXPECT_EQ(LoggedOn(), value(true));
    EXPECT_THAT(Prompt().questions, IsEmpty());

    RecordLogout(startup);
    EXPECT_FALSE(startup.CurrentProfileId.has_value());
    EXPECT_FALSE(startup.AllowDynamicRegrouping);
    EXPECT_EQ(LoggedOn(), value(false));
}

TEST_F(LogonMarkTest, UserWithoutProfileLosesThePreviousRight) {
    AddProfile("someone else", true);
    startup.AllowDynamicRegrouping = true;
    startup.CurrentProfileId = 99;
    // No profile matches the user, so the logon clears the earlier profile id and right and marks
    // no row.
    RecordLogon(startup);
    EXPECT_FALSE(startup.CurrentProfileId.has_value());
    EXPECT_FALSE(startup.AllowDynamicRegrouping);
    EXPECT_THAT(Prompt().questions, IsEmpty());
    EXPECT_EQ(LoggedOn(), value(false));
}

TEST_F(LogonMarkTest, LogonRetriesWhileTheOperatorAnswersYes) {
    AddProfile(kUser, false);
    // Two failures answered yes twice: the third attempt succeeds.
    Session().failingCalls = 2;
    Prompt().answers = {true, true};
    RecordLogon(startup);
    EXPECT_THAT(Prompt().questions, ElementsAre(kRetry, kRetry));
    EXPECT_TRUE(startup.CurrentProfileId.has_value());
    EXPECT_EQ(LoggedOn(), value(true));
}

TEST_F(LogonMarkTest, LogonGivesUpWhenTheOperatorAnswersNo) {
    AddProfile(kUser, true);
    // More failures than answers: the second question gets no, so the logon stops there and clears
    // the state.
    Session().failingCalls = 5;
    Prompt().answers = {true, false};
    RecordLogon(startup);
    EXPECT_THAT(Prompt().questions, ElementsAre(kRetry, kRetry));
    EXPECT_FALSE(startup.CurrentProfileId.has_value());
    EXPECT_FALSE(startup.AllowDynamicRegrouping);
    EXPECT_EQ(LoggedOn(), value(false));
}

TEST_F(LogonMarkTest, LogoutWithoutAMarkTouchesNoRow) {
    AddProfile(kUser, true);
    Insert("user_profile", {{"UserName", "x"}, {"logged_on", true}});
    startup.AllowDynamicRegrouping = true;
    Session().failingCalls = 1;  // would fail if the table were opened
    RecordLogout(startup);
    EXPECT_FALSE(startup.AllowDynamicRegrouping);
    EXPECT_THAT(Prompt().questions, IsEmpty());
    // The count is untouched, so the table was never opened.
    EXPECT_EQ(Session().failingCalls, 1);
}

TEST_F(LogonMarkTest, LogoutRetriesAndKeepsTheMarkWhenGivenUp) {
    AddProfile(kUser, true);
    RecordLogon(startup);
    const auto id = startup.CurrentProfileId;

    // Three failures with a no on the second question: the mark and the profile id stay as they
    // were.
    Session().failingCalls = 3;
    Prompt().answers = {true, false};
    RecordLogout(startup);
    EXPECT_THAT(Prompt().questions, ElementsAre(kRetry, kRetry));
    EXPECT_EQ(startup.CurrentProfileId, id);
    EXPECT_EQ(LoggedOn(), value(true));

    Prompt().questions.clear();
    // One failure and a yes: the retry clears both the mark and the id.
    Session().failingCalls = 1;
    Prompt().answers = {true};
    RecordLogout(startup);
    EXPECT_THAT(Prompt().questions, ElementsAre(kRetry));
    EXPECT_FALSE(startup.CurrentProfileId.has_value());
    EXPECT_EQ(LoggedOn(), value(false));
}

}  // namespace
