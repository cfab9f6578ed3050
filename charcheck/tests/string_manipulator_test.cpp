#include "charcheck/string_manipulator.h"

#include "testsupport/temp_home.h"
#include "text/code_page.h"

#include <gtest/gtest.h>

namespace {

struct alpha_case {
    const char* c;
    bool letter;
};

TEST(IsCharAlpha, Windows1252)
{
    const charcheck::StringManipulator sm(trv::text::windows_1252());
    const alpha_case cases[] = {
        {"A", true},
        {"z", true},
        {"\xC3\x89", true},      // É
        {"\xC3\xB1", true},      // ñ
        {"\xC3\x9F", true},      // ß
        {"\xC3\xBF", true},      // ÿ
        {"\xC5\xA0", true},      // Š
        {"\xC5\xB8", true},      // Ÿ
        {"\xC2\xB5", true},      // µ
        {"a1", true},            // only the first character counts
        {"", false},
        {"0", false},
        {"1a", false},
        {"_", false},
        {" ", false},
        {"\xC3\x97", false},     // ×
        {"\xC3\xB7", false},     // ÷
        {"\xE2\x82\xAC", false}, // €
        {"\xC2\xBF", false},     // ¿
        {"\xD0\x96", false},     // Ж: not in the page, becomes "?"
        {"\xC4\x80" "A", false}, // Ā, then a letter that does not count
        {"\xF0\x9F\x98\x80", false},  // outside the Basic Multilingual Plane
        {"\xF0\x90\x90\x80", false},  // a letter (Deseret) outside the plane
        {"?", false},
        {"\xFF", false},         // not UTF-8
        {"\xC3", false},         // cut short
    };
    for (const auto& k : cases)
        EXPECT_EQ(sm.IsCharAlpha(k.c), k.letter) << '"' << k.c << '"';
}

TEST(IsCharAlpha, TheLetterTableIsThePagesNotTheCLibrarys)
{
    const auto* cyrillic = trv::text::find_code_page(1251);
    ASSERT_NE(cyrillic, nullptr);
    const charcheck::StringManipulator sm(*cyrillic);
    EXPECT_TRUE(sm.IsCharAlpha("\xD0\x96"));    // Ж
    EXPECT_FALSE(sm.IsCharAlpha("\xC3\xA9"));   // é: not in 1251
    EXPECT_TRUE(sm.IsCharAlpha("Q"));
}

TEST(IsCharAlpha, TheUsersLocaleChoosesThePageWhenTheObjectIsMade)
{
    trv::test::temp_home home;
    home.set_env("LC_ALL", "ru_RU.CP1251");
    const charcheck::StringManipulator russian;
    home.set_env("LC_ALL", "es_ES.UTF-8");
    const charcheck::StringManipulator spanish;
    EXPECT_TRUE(russian.IsCharAlpha("\xD0\x96"));
    EXPECT_FALSE(spanish.IsCharAlpha("\xD0\x96"));
    EXPECT_TRUE(spanish.IsCharAlpha("\xC3\xB1"));
}

}  // namespace
