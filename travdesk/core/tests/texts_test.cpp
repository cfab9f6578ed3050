/*
 * Tests the text lookups in core/texts.h. LoadResString and RaiseAppError read the built-in
 * English table unless UseStringSource installs another source. RaiseAppError throws an
 * automation_error numbered 0x80040000 plus the text id. StatusInText and StatusOutText prefer
 * texts loaded into StartupState over the formatted templates. The file also checks that texts
 * used as values match across every console language, and TearDown removes any installed source so
 * it cannot reach the next test.
 */
#include "core/texts.h"

#include "automation/error.h"
#include "core/modmain.h"
#include "core_testing/languages.h"

#include <gtest/gtest.h>

namespace {

using namespace travdesk;

class TextsTest : public testing::Test {
protected:
    void TearDown() override { UseStringSource(nullptr); }

    // A fresh StartupState for each test holds the replacement string source and the status
    // tables.
    StartupState state;
};

TEST_F(TextsTest, RaiseAppErrorCarriesTheNumberAndTheText) {
    try {
        RaiseAppError(203);
        FAIL() << "no error raised";
    } catch (const trv::automation_error& e) {
        // 0x80040000 plus 203 is 0x800400CB.
        EXPECT_EQ(e.number(), 0x80040000u + 203);
        EXPECT_EQ(e.description(), "MPT1343 subscriber numbering is not configured.");
    }
}

TEST_F(TextsTest, TextsComeFromTheStringSourceInUse) {
    // The lambda lives in state, so the pointer handed to UseStringSource stays valid until
    // TearDown clears it.
    state.StringSource = [](std::int32_t n) { return "sat " + std::to_string(n); };
    UseStringSource(&state.StringSource);
    EXPECT_EQ(LoadResString(2057), "sat 2057");
    try {
        RaiseAppError(200);
        FAIL() << "no error raised";
    } catch (const trv::automation_error& e) {
        // Both the number and the description follow the id and the installed source.
        EXPECT_EQ(e.number(), AppErrorNumber(200));
        EXPECT_EQ(e.description(), "sat 200");
    }
}

TEST_F(TextsTest, MissingTextRaisesResourceNotFound) {
    try {
        // Id 9999 has no text, so the error carries resource_not_found instead of an application
        // number.
        RaiseAppError(9999);
        FAIL() << "no error raised";
    } catch (const trv::automation_error& e) {
        EXPECT_EQ(e.number(), trv::resource_not_found_error);
    }
}

TEST_F(TextsTest, StatusTextsPreferTheLoadedEntry) {
    // Codes with no loaded entry fall back to the 2059 and 2060 templates, as 5 and 0 do. An entry
    // in one table does not serve the other, so 7 out gets the template.
    state.StatusInTexts[7] = "07 - On duty";
    state.StatusOutTexts[31] = "31 - Last";
    EXPECT_EQ(StatusInText(state, 7), "07 - On duty");
    EXPECT_EQ(StatusOutText(state, 31), "31 - Last");
    EXPECT_EQ(StatusOutText(state, 5), "Status 5 out.");
    EXPECT_EQ(StatusInText(state, 0), "Status 0 in.");
    EXPECT_EQ(StatusOutText(state, 7), "Status 7 out.");
}

TEST_F(TextsTest, StatusCodeOutsideTheTableIsOutOfRange) {
    // The valid codes run from 0 to 31, so -1 and 32 sit just outside that range and 255 well
    // beyond it.
    for (const std::int16_t code : {std::int16_t{-1}, std::int16_t{32}, std::int16_t{255}}) {
        try {
            (void)StatusInText(state, code);
            FAIL() << code;
        } catch (const trv::automation_error& e) {
            EXPECT_EQ(e.number(), kErrSubscriptOutOfRange);
        }
        EXPECT_THROW((void)StatusOutText(state, code), trv::automation_error);
    }
}

TEST_F(TextsTest, EnglishTableHoldsTheTextsAsWritten) {
    // The #01 and #02 markers stay in the texts as placeholders, so 2060 with 5 becomes "Status 5
    // out." above.
    const std::pair<std::int32_t, const char*> texts[] = {
        {101, "TvdUserGuide.hlp"},
        {200, "Unexpected end of records while reading MPT1343 fleet plan records."},
        {201, "Unexpected error while reading MPT1343 fleet plan records: #01"},
        {202, "CVN subsriber numbering is not configured."},
        {203, "MPT1343 subscriber numbering is not configured."},
        {2057, "Radio dispatcher is already running."},
        {2058, "Error: #01. Can't initialize: #02."},
        {2059, "Status #01 in."},
        {2060, "Status #01 out."},
        {2061, "Can't read or update user profile. Retry?"},
        {2062, "Default MAP27 Settings"},
        {2064, "COM2"},
    };
    const auto& t = ConsoleStrings();
    // value_or turns a missing id into a text that fails the comparison and shows up in the
    // message.
    for (const auto& [id, text] : texts) EXPECT_EQ(t.find(id).value_or("<missing>"), text) << id;
}

// Texts the console uses as values (a settings name, a stored or parsed
// value, a workgroup group) must read the same in every language, or a
// session in another language looks up or writes something else.
TEST_F(TextsTest, TextsUsedAsValuesReadTheSameInEveryLanguage) {
    const std::pair<std::int32_t, const char*> values[] = {
        {2062, "settings name of the serial port before start-up"},
        {2064, "default serial port"},
        {2256, "workgroup group of every user"},
        {4097, "initial log period, read as a number"},
        {4167, "serial port offered and stored"},
        {4168, "serial port offered and stored"},
        {4169, "serial port offered and stored"},
        {4170, "serial port offered and stored"},
    };
    const auto& languages = test::ConsoleLanguages();
    // Each language is compared with the first one in the list, and a failure names the id, its
    // use and the language.
    const auto sameInEveryLanguage = [&](std::int32_t id, const std::string& use) {
        for (const auto& language : languages)
            EXPECT_EQ(language.strings(id), languages.front().strings(id)) << id << " (" << use << ") in " << language.name;
    };
    for (const auto& [id, use] : values) sameInEveryLanguage(id, use);
    // The talkgroup positions 1 to 16, read back as numbers from the editor's list.
    for (std::int32_t id = 4180; id <= 4195; ++id) sameInEveryLanguage(id, "talkgroup position");
}

}  // namespace
