/*
 * Tests Windows-1252 conversion in both directions, each page's letter table, codeset parsing from
 * locale names, the order of the locale variables, and UTF-8 decoding with its UTF-16 unit counts.
 * Environment variables are set through temp_home's set_env.
 */
#include "text/code_page.h"

#include "testsupport/temp_home.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

namespace {

using trv::text::code_page_of_locale;
using trv::text::find_code_page;
using trv::text::windows_1252;

TEST(CodePage, Windows1252ConvertsStrictly)
{
    struct row {
        const char* utf8;
        const char* bytes;
    };
    for (const auto& r : {
             row{"", ""},
             row{"Az09 _", "Az09 _"},
             row{"\xC3\xA9\xC3\xBF\xC3\x97", "\xE9\xFF\xD7"},    // é ÿ ×
             row{"\xE2\x82\xAC\xC5\xB8\xC5\xA0", "\x80\x9F\x8A"},  // € Ÿ Š
             row{"\xC4\x80", "?"},                                 // Ā: not in the page
             row{"\xD0\x96", "?"},                                 // Ж
             row{"\xF0\x9F\x98\x80", "??"},                         // two UTF-16 units
             row{"\xFF", "?"},                                      // not UTF-8
             row{"\xC3", "?"},                                      // cut short
             row{"\xC0\xAF", "??"},                                 // overlong
             row{"\xED\xA0\x80", "???"},                            // a surrogate half
             row{"a\xC3\xA9" "b", "a\xE9" "b"},
         }) {
        EXPECT_EQ(windows_1252().from_utf8(r.utf8), r.bytes) << r.utf8;
    }
}

TEST(CodePage, EveryByteOfThePageComesBackFromUtf8)
{
    // Only assigned bytes can round-trip: an unassigned 81h comes back from to_utf8 as U+0081,
    // which from_unicode cannot find and turns into '?'.
    std::string all;  // every assigned byte
    for (int b = 1; b < 256; ++b)
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            all += static_cast<char>(b);
    const auto& page = windows_1252();
    EXPECT_EQ(page.from_utf8(page.to_utf8(all)), all);
    // 81h is unassigned in 1252 and keeps its own value, U+0081, written as C2 81.
    EXPECT_EQ(page.to_utf8("\x80\xC9\x81"), "\xE2\x82\xAC\xC3\x89\xC2\x81");  // euro, E acute, unassigned
}

TEST(CodePage, LettersComeFromEachPagesOwnTable)
{
    struct row {
        int page;
        unsigned char byte;
        bool letter;
    };
    // Every row names its page by number, so the ASSERT below also checks that each listed page
    // has a table.
    for (const auto& r : {
             row{1252, 'A', true},  row{1252, 'z', true},  row{1252, '@', false}, row{1252, '[', false},
             row{1252, 0xAA, true}, row{1252, 0xB5, true}, row{1252, 0xD7, false}, row{1252, 0xF7, false},
             row{1252, 0x80, false}, row{1252, 0x81, false}, row{1252, 0xBF, false},
             row{1251, 0xC6, true}, row{1251, 0xB9, false},  // Ж, №
             row{1250, 0xB3, true}, row{1250, 0xD7, false},  // ł, ×
             row{20866, 0xE1, true}, row{28592, 0xB1, true},  // А in KOI8-R, ą in ISO-8859-2
             row{28591, 0xA4, false}, row{28605, 0xBC, true},  // ¤ in ISO-8859-1, Œ in -15
         }) {
        const auto* page = find_code_page(r.page);
        ASSERT_NE(page, nullptr) << r.page;
        EXPECT_EQ(page->is_letter(r.byte), r.letter) << r.page << " byte " << int{r.byte};
    }
}

// These rows cover codeset case and separators, an '@' after the codeset, names without a dot, a
// parsed number with no table (850), an unmapped ISO part (12), an empty number and trailing
// letters.
TEST(CodePage, TheLocaleNamesThePage)
{
    struct row {
        const char* locale;
        int page;
    };
    for (const auto& r : {
             row{"ru_RU.CP1251", 1251},       row{"el_GR.windows-1253", 1253}, row{"th_TH.cp874", 874},
             row{"pl_PL.ISO-8859-2", 28592},  row{"de_DE.iso885915@euro", 28605},
             row{"ru_UA.koi8u", 21866},       row{"ru_RU.KOI8-R", 20866},
             row{"en_US.UTF-8", 1252},        row{"de_DE@euro", 1252},       row{"es_ES", 1252},
             row{"C", 1252},                  row{"", 1252},                  row{"xx.CP850", 1252},
             row{"xx.ISO-8859-12", 1252},     row{"xx.CP", 1252},             row{"xx.CP12x", 1252},
         }) {
        EXPECT_EQ(code_page_of_locale(r.locale).number(), r.page) << r.locale;
    }
}

// Trace: LC_ALL is empty and skipped, so LC_CTYPE gives 1251. A set LC_ALL then wins with 1253.
// With both cleared, LANG gives 28592, and with all three empty the default 1252 remains.
TEST(CodePage, TheFirstNonEmptyOfLcAllLcCtypeAndLang)
{
    trv::test::temp_home home;
    home.set_env("LC_ALL", "");
    home.set_env("LC_CTYPE", "ru_RU.CP1251");
    home.set_env("LANG", "pl_PL.ISO-8859-2");
    EXPECT_EQ(trv::text::ansi_code_page().number(), 1251);
    home.set_env("LC_ALL", "el_GR.CP1253");
    EXPECT_EQ(trv::text::ansi_code_page().number(), 1253);
    home.set_env("LC_ALL", "");
    home.set_env("LC_CTYPE", "");
    EXPECT_EQ(trv::text::ansi_code_page().number(), 28592);
    home.set_env("LANG", "");
    EXPECT_EQ(trv::text::ansi_code_page().number(), 1252);
}

TEST(Utf8, CharactersAndTheirUtf16Units)
{
    // One character each of 1, 2, 3 and 4 bytes; pos must land exactly on the end.
    const std::string_view text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const std::pair<char32_t, std::size_t> expected[] = {{U'a', 1}, {0xE9, 2}, {0x20AC, 3}, {0x1F600, 4}};
    std::size_t pos = 0;
    for (const auto& [code, size] : expected) {
        const auto ch = trv::text::decode_utf8(text, pos);
        EXPECT_TRUE(ch.valid);
        EXPECT_EQ(ch.code, code);
        EXPECT_EQ(ch.size, size);
        EXPECT_EQ(ch.utf16_units(), code > 0xFFFF ? 2u : 1u);
        pos += ch.size;
    }
    EXPECT_EQ(pos, text.size());
    EXPECT_FALSE(trv::text::decode_utf8("\xF4\x90\x80\x80", 0).valid);  // above U+10FFFF
}

}  // namespace
