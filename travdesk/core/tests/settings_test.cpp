/*
 * Tests the preference accessors in core/settings.h against a temporary home. Raw texts are
 * written through the shared settings store under the "Travanto" name, and each test checks what
 * the getters read back: defaults when nothing is stored, fallbacks for unreadable or out-of-range
 * texts, and the exact texts the savers write. The fixture's Store and Stored helpers bypass the
 * accessors. That lets a test plant hand-edited values and inspect the stored text itself.
 */
#include "core/settings.h"

#include "settings/settings.h"
#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

namespace {

using namespace travdesk;

class SettingsTest : public testing::Test {
protected:
    // Writes the text as given, so a case can hold values no saver would ever produce.
    void Store(const char* section, const char* key, const std::string& value) {
        trv::settings::save_setting("Travanto", section, key, value);
    }
    std::string Stored(const char* section, const char* key) {
        return trv::settings::get_setting("Travanto", section, key, "<none>");
    }
    trv::test::temp_home home;
};

TEST_F(SettingsTest, EveryAccessorHasItsDefaultWhenNothingIsStored) {
    EXPECT_EQ(GetLogView(), "text");
    EXPECT_EQ(GetLogTimeUnit(), 0);
    EXPECT_EQ(GetLogTimePeriod(), 30);
    EXPECT_EQ(GetMaxLogSize(), 500);
    EXPECT_EQ(GetMaxAddressListSize(), 500);
    EXPECT_TRUE(GetBeepNotify());
    EXPECT_FALSE(GetPrintfEscapes());
    EXPECT_EQ(GetLogonCount(), 0);
    EXPECT_FLOAT_EQ(GetLogWidth(), 190.0f);
    EXPECT_EQ(GetLastScada(), "");
    EXPECT_EQ(GetDefaultGroupKey(), "");
}

TEST_F(SettingsTest, LogTimePeriodThatIsNotAPositiveNumberReadsAsThirty) {
    // Surrounding spaces and one leading plus are accepted, but trailing text ("12x") or two signs
    // ("+-7") are not. Fractions round half to even, so "2.5" gives 2 and "3.5" gives 4. Zero and
    // negatives fall back to 30.
    const std::pair<std::string, std::int32_t> cases[] = {
        {"0", 30}, {"-3", 30}, {"abc", 30}, {"", 30}, {"12x", 30}, {"45", 45}, {" 7 ", 7}, {"2.5", 2}, {"3.5", 4}, {"1", 1}, {"+7", 7}, {"+-7", 30}};
    // Streaming the stored text after the check makes a failing case name itself.
    for (const auto& [stored, expected] : cases) {
        Store("prefs", "log_time_period", stored);
        EXPECT_EQ(GetLogTimePeriod(), expected) << '"' << stored << '"';
    }
}

// Deliberate: the platform's conversion would give 0 for "0.2" and overflow
// for "99999999999"; neither is a usable period, so both read as the default.
TEST_F(SettingsTest, LogTimePeriodRoundingToZeroOrBeyondThirtyTwoBitsReadsAsThirtyNotAsTheConversionGives) {
    // "0.2" rounds to 0, which is not positive, and both 11-digit values lie beyond the int32
    // limit of 2,147,483,647, so all three give 30 rather than a wrapped or clamped number.
    for (const std::string stored : {"0.2", "99999999999", "-99999999999"}) {
        Store("prefs", "log_time_period", stored);
        EXPECT_EQ(GetLogTimePeriod(), 30) << '"' << stored << '"';
    }
}

TEST_F(SettingsTest, LogWidthOutsideOneToTheScreenWidthReadsAsTheDefault) {
    // With the screen width passed, the accepted range is 1 to 1920. So "1921" and "0.5" fall back
    // to 190, while "1" and "1920" are kept as they are.
    constexpr float kScreen = 1920;
    const std::pair<std::string, float> cases[] = {
        {"1e40", 190}, {"-50", 190}, {"0", 190}, {"0.5", 190}, {"1921", 190}, {"1e10", 190},
        {"1", 1},      {"1920", 1920}, {"250.5", 250.5f}, {"nan", 190}, {"inf", 190}};
    for (const auto& [stored, expected] : cases) {
        Store("prefs", "log_width", stored);
        EXPECT_FLOAT_EQ(GetLogWidth(kScreen), expected) << '"' << stored << '"';
    }
    // Without a screen to measure, only what no float holds reads as the default.
    Store("prefs", "log_width", "1e40");
    // 1e40 is beyond the largest float, about 3.4e38, so it still reads as 190.
    EXPECT_FLOAT_EQ(GetLogWidth(), 190);
    Store("prefs", "log_width", "5000");
    // 5000 would fall back against the 1920 screen above, but without a screen width there is no
    // upper bound to fail.
    EXPECT_FLOAT_EQ(GetLogWidth(), 5000);
}

TEST_F(SettingsTest, BooleansReadTheirTextsAndFallBackOnAnythingElse) {
    // "True" and "False" match without regard to case, and numeric texts read as nonzero true.
    // Only texts like "yes" or "" fall back, and that is why the two expected columns differ just
    // in those rows.
    const std::tuple<std::string, bool, bool> cases[] = {
        // stored, beepnotify (default True), printf_escapes (default False)
        {"True", true, true}, {"False", false, false}, {"true", true, true}, {"FALSE", false, false},
        {"1", true, true},    {"0", false, false},     {"-1", true, true},  {"yes", true, false},
        {"", true, false}};
    for (const auto& [stored, beep, escapes] : cases) {
        Store("prefs", "beepnotify", stored);
        Store("prefs", "printf_escapes", stored);
        EXPECT_EQ(GetBeepNotify(), beep) << '"' << stored << '"';
        EXPECT_EQ(GetPrintfEscapes(), escapes) << '"' << stored << '"';
    }
}

TEST_F(SettingsTest, SaversStoreTextThatTheGettersReadBack) {
    SaveLogView("hex");
    SaveLogTimeUnit(2);
    SaveLogTimePeriod(12);
    SaveBeepNotify(false);
    SavePrintfEscapes(true);
    SaveLogWidth(212.5f);
    SaveLastScada("SCADA 1");
    SaveDefaultGroupKey("DGS1A_2");
    // Booleans are stored as "True"/"False", the float in its shortest form, and the group key
    // under the "dynamic regrouping" section rather than "prefs".
    EXPECT_EQ(Stored("prefs", "beepnotify"), "False");
    EXPECT_EQ(Stored("prefs", "printf_escapes"), "True");
    EXPECT_EQ(Stored("prefs", "log_width"), "212.5");
    EXPECT_EQ(Stored("dynamic regrouping", "defgroupkey"), "DGS1A_2");
    EXPECT_EQ(GetLogView(), "hex");
    EXPECT_EQ(GetLogTimeUnit(), 2);
    EXPECT_EQ(GetLogTimePeriod(), 12);
    EXPECT_FALSE(GetBeepNotify());
    EXPECT_TRUE(GetPrintfEscapes());
    EXPECT_FLOAT_EQ(GetLogWidth(), 212.5f);
    EXPECT_EQ(GetLastScada(), "SCADA 1");
}

TEST_F(SettingsTest, CountLogonAddsOneToWhatIsStored) {
    CountLogon();
    EXPECT_EQ(Stored("prefs", "logoncount"), "1");
    CountLogon();
    EXPECT_EQ(GetLogonCount(), 2);
    // An unreadable count restarts from zero, so the next logon stores 1.
    Store("prefs", "logoncount", "garbage");
    CountLogon();
    EXPECT_EQ(GetLogonCount(), 1);
}

TEST_F(SettingsTest, NumbersEditedByHandThatCannotBeReadGiveTheDefault) {
    Store("prefs", "maxlogsize", "lots");
    Store("prefs", "maxaddresslistsize", "250");
    Store("prefs", "log_time_unit", "70000");
    Store("prefs", "log_width", "190,5");  // a comma as the decimal separator
    EXPECT_EQ(GetMaxLogSize(), 500);
    EXPECT_EQ(GetMaxAddressListSize(), 250);
    EXPECT_EQ(GetLogTimeUnit(), 0);
    // The comma case reads as 190.5, not 190 from stopping at the comma.
    EXPECT_FLOAT_EQ(GetLogWidth(), 190.5f);
}

}  // namespace
