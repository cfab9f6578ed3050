/*
 * Tests the name and callsign checks in core/validation.h, which count characters rather than
 * UTF-8 bytes and take their letters from a replaceable letter test.
 */
#include "core/validation.h"

#include <gtest/gtest.h>

namespace {

using namespace travdesk;

struct RuleCase {
    std::string text;
    bool name;
    bool callsign;
};

TEST(Validation, NameAndCallsignRules) {
    // Both need a letter first and only letters, digits, spaces or underscores after it, and a
    // callsign allows at most 14 characters. Accented Latin letters pass, while € and 漢 fail under
    // the default letter test.
    const RuleCase cases[] = {
        {"ABCDEFGHIJKLMN", true, true},    // 14 characters
        {"ABCDEFGHIJKLMNO", true, false},  // 15 characters
        {"éléphant", true, true},
        {"Ñandú 2", true, true},
        {"A b_c 9", true, true},
        {"", false, false},
        {"1abc", false, false},
        {" abc", false, false},
        {"_abc", false, false},
        {"a-b", false, false},
        {"a.b", false, false},
        {"a/b", false, false},
        {"a€", false, false},
        {"ééééééééééééé1", true, true},    // 14 characters in 27 bytes
        {"ééééééééééééé12", true, false},
        {"a漢", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidName(c.text), c.name) << '"' << c.text << '"';
        EXPECT_EQ(IsValidCallsign(c.text), c.callsign) << '"' << c.text << '"';
    }
}

TEST(Validation, StartsWithDigit) {
    EXPECT_TRUE(StartsWithDigit("0800"));
    EXPECT_TRUE(StartsWithDigit("9a"));
    EXPECT_FALSE(StartsWithDigit(""));
    EXPECT_FALSE(StartsWithDigit("a1"));
    EXPECT_FALSE(StartsWithDigit("٣"));  // only decimal digits 0 to 9
}

TEST(Validation, LettersComeFromTheLetterTest) {
    // Only "x" is a letter here, so "a" fails; the empty function then restores the default test.
    SetLetterTest([](std::string_view ch) { return ch == "x"; });
    EXPECT_TRUE(IsValidName("x1 x"));
    EXPECT_FALSE(IsValidName("a"));
    SetLetterTest({});
    EXPECT_TRUE(IsValidName("a"));
}

}  // namespace
