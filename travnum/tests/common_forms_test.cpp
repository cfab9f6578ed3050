/*
 * Tests the shared forms against the module fixture: telephone conversion under the default and a
 * settings-supplied digit map, the four special-address tests, and parsing of the raw "/PPPIIII"
 * form with its error ids.
 */
#include "common_forms.h"
#include "fixture.h"
#include "module_fixture.h"

#include "settings/settings.h"

#include <gtest/gtest.h>

namespace travnum::test {
namespace {

using CommonForms = module_test;

struct conversion {
    std::string number;
    std::string digits;  // expected when error is 0
    // The numbering error id expected, 0 when the call succeeds.
    long error;
};

TEST_F(CommonForms, TelephoneNumbersConvertWithTheDefaultDigitMap) {
    const std::string thirty(30, '5');
    // Rows probe both length rules: the typed limit of 59 counts dashes and is checked before any
    // lookup, so 60 '!' give 117 while 59 give 118; 31 digits from 59 typed characters fail the
    // second rule; a space, a dot, 'Ñ' and the lone byte 0xFF dial no digit.
    for (const auto& c : std::vector<conversion>{
             {"123", "123", 0},
             {"-123-abc", "123222", 0},
             {"*#1", "*#1", 0},
             {"PQRS-TUV-WXYZ", "77778889999", 0},
             {"mno", "666", 0},
             {thirty, thirty, 0},
             {"12", "", 117},
             {"12-", "", 117},
             {"", "", 117},
             {thirty + "5", "", 117},
             {std::string(29, '-') + thirty, thirty, 0},                 // 59 characters
             {std::string(29, '-') + thirty + "5", "", 117},             // 60, before any lookup
             {std::string(59, '!'), "", 118},
             {std::string(60, '!'), "", 117},                            // too long first
             {std::string(28, '-') + "5" + thirty, "", 117},             // 59 typed, 31 digits
             {"555 1234", "", 118},
             {"555.1234", "", 118},
             {"1-0", "", 117},
             {"55Ñ", "", 118},
             {"55\xFF", "", 118},
         }) {
        std::string digits;
        const long id = error_id([&] { digits = ConvertTelephoneNumber(module(), c.number); });
        EXPECT_EQ(id, c.error) << c.number;
        if (c.error == 0) {
            EXPECT_EQ(digits, c.digits) << c.number;
        }
    }
}

TEST_F(CommonForms, TheDigitMapComesFromTheUsersSettings) {
    // The section and key are written in lower case yet read back at index 9, so the settings
    // lookup is expected to ignore case.
    trv::settings::save_setting("travnum", "telephone digit map", "digit9", "WXY");
    trv::settings::save_setting("travnum", "Telephone Digit Map", "DIGIT1", "QZÑ");
    trv::settings::save_setting("travnum", "Telephone Digit Map", "DIGIT0", " ");
    EXPECT_EQ(module().DigitMap()[9], "WXY");
    EXPECT_EQ(module().DigitMap()[2], "ABC");
    // With DIGIT9 now "WXY", Z is found only in DIGIT1; 'ñ' upper-cases to the stored 'Ñ'; Q sits
    // in DIGIT1 before DIGIT7; and the blank in DIGIT0 dials 0.
    for (const auto& c : std::vector<conversion>{{"wxy", "999", 0},
                                                 {"9z9", "919", 0},  // Z now dials 1
                                                 {"1ñ1", "111", 0},
                                                 {"q 1", "101", 0},
                                                 {"22", "", 117}}) {
        std::string digits;
        EXPECT_EQ(error_id([&] { digits = ConvertTelephoneNumber(module(), c.number); }), c.error) << c.number;
        // Failing rows expect empty digits, since the assignment never happens.
        EXPECT_EQ(digits, c.digits) << c.number;
    }
}

TEST(SpecialIdents, EachTestNeedsItsPrefixIdentAndDescriptor) {
    struct row {
        TMap27Address a;
        bool pstn, pabx, short_pstn, all_call;
    };
    for (const auto& r : {
             // Boundary rows: 8120 and 8136 lie just outside the short-PSTN range, the gateways
             // need prefix 0 and ADESC 1, and the all-call holds at any prefix with ADESC 0.
             row{address(0, 8101, 1), true, false, false, false},
             row{address(1, 8101, 1), false, false, false, false},
             row{address(0, 8101, 0), false, false, false, false},
             row{address(0, 8102, 1), false, true, false, false},
             row{address(0, 8121, 0), false, false, true, false},
             row{address(0, 8135, 0), false, false, true, false},
             row{address(0, 8120, 0), false, false, false, false},
             row{address(0, 8136, 0), false, false, false, false},
             row{address(0, 8125, 1), false, false, false, false},
             row{address(3, 8125, 0), false, false, false, false},
             row{address(0, 8191, 0), false, false, false, true},
             row{address(127, 8191, 0), false, false, false, true},
             row{address(5, 8191, 1), false, false, false, false},
         }) {
        SCOPED_TRACE(testing::Message() << r.a.PFIX << "/" << r.a.IDENT << "/" << int{r.a.ADESC});
        EXPECT_EQ(IsPstnAddress(r.a), r.pstn);
        EXPECT_EQ(IsPabxAddress(r.a), r.pabx);
        EXPECT_EQ(IsShortPstnAddress(r.a), r.short_pstn);
        EXPECT_EQ(IsAllCallAddress(r.a), r.all_call);
    }
}

TEST_F(CommonForms, TheRawFormAcceptsUnitsGroupsShortGatewaysAndTheAllCall) {
    struct row {
        const char* text;
        long error;
        std::int16_t prefix, ident;
    };
    for (const auto& r : {
             // "/005000Ñ" has eight characters but nine bytes, and the trailing blank in "/0050005
             // " is not trimmed here.
             row{"/0050005", 0, 5, 5},          row{"/0000000", 0, 0, 0},
             row{"/0000001", 0, 0, 1},          row{"/1278100", 0, 127, 8100},
             row{"/1278191", 0, 127, 8191},     row{"/0008121", 0, 0, 8121},
             row{"/0008135", 0, 0, 8135},       row{"/0018121", 127, 1, 8121},
             row{"/0008136", 127, 0, 8136},     row{"/0008101", 127, 0, 8101},
             row{"/0008102", 127, 0, 8102},     row{"/1280001", 127, 128, 1},
             row{"/9999999", 127, 999, 9999},   row{"/00A0001", 126, 0, 0},
             row{"/005000x", 126, 0, 0},        row{"/-050005", 126, 0, 0},
             row{"/005000Ñ", 126, 0, 0},        row{"/0050005 ", 132, 0, 0},
             row{"/005005", 132, 0, 0},         row{"00050005", 132, 0, 0},
             row{"", 132, 0, 0},                row{"/", 132, 0, 0},
         }) {
        // ADESC 7 shows whether a refused parse left the descriptor untouched.
        TMap27Address a = address(0, 0, 7);
        EXPECT_EQ(error_id([&] { ParseMpt1327Address(module(), r.text, a); }), r.error) << r.text;
        if (r.error == 0 || r.error == 127) {
            // Written before the range test.
            EXPECT_EQ(a.PFIX, r.prefix) << r.text;
            EXPECT_EQ(a.IDENT, r.ident) << r.text;
            EXPECT_EQ(a.ADESC, r.error == 0 ? 0 : 7) << r.text;
        }
    }
}

}  // namespace
}  // namespace travnum::test
