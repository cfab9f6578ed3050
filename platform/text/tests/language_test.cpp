/*
 * Tests the mapping from locale names to language ids, the reverse mapping, and the LC_ALL,
 * LC_MESSAGES, LANG order of user_default_lang_id, using temp_home to set the variables.
 */
#include "text/language.h"

#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Language, LocaleNamesGiveTheirLanguageIds) {
    struct row {
        const char* locale;
        std::uint16_t id;
    };
    // "es" and "es_XX" both fall back to default_sub 3. "zh_CN.GB2312" and "C.UTF-8" lose their
    // codesets before lookup, and "tlh" is an unknown three-letter code.
    for (const auto& r : {row{"es_ES.UTF-8", 0x0C0A}, row{"es_ES", 0x0C0A}, row{"es_MX.UTF-8", 0x080A},
                          row{"es_AR", 0x2C0A}, row{"es", 0x0C0A}, row{"es_XX", 0x0C0A},
                          row{"en_US.UTF-8", 0x0409}, row{"en_GB", 0x0809}, row{"de_DE.UTF-8", 0x0407},
                          row{"de_AT@euro", 0x0C07}, row{"fr_CA", 0x0C0C}, row{"pt_BR", 0x0416},
                          row{"pt", 0x0816}, row{"zh_CN.GB2312", 0x0804}, row{"nb_NO", 0x0414},
                          row{"C", 0x0409}, row{"C.UTF-8", 0x0409}, row{"POSIX", 0x0409}, row{"", 0x0409},
                          row{"xx_YY", 0x0409}, row{"tlh", 0x0409}}) {
        EXPECT_EQ(trv::text::language_id_of_locale(r.locale), r.id) << r.locale;
    }
}

TEST(Language, LanguageIdsGiveTheirLocaleNames) {
    struct row {
        std::uint16_t id;
        const char* locale;
    };
    // 040Ah has no es_ variant with sub 1, so only "es" comes back. 0414h gives "nb", the first
    // language with primary 14h, which has no variant. 0000h and 007Fh have unknown primaries.
    for (const auto& r : {row{0x0C0A, "es_ES"}, row{0x080A, "es_MX"}, row{0x2C0A, "es_AR"}, row{0x040A, "es"},
                          row{0x0409, "en_US"}, row{0x0809, "en_GB"}, row{0x0C07, "de_AT"}, row{0x0416, "pt_BR"},
                          row{0x0804, "zh_CN"}, row{0x0414, "nb"}, row{0x0000, "en_US"}, row{0x007F, "en_US"}}) {
        EXPECT_EQ(trv::text::locale_of_language_id(r.id), r.locale) << std::hex << r.id;
    }
    // A user's locale comes back as itself, or as its language's usual country.
    for (const char* locale : {"es_ES", "es_MX", "de_DE", "fr_CA", "pt_PT"})
        EXPECT_EQ(trv::text::locale_of_language_id(trv::text::language_id_of_locale(locale)), locale);
    // The codeset is dropped on the way in, so only "es_ES" returns.
    EXPECT_EQ(trv::text::locale_of_language_id(trv::text::language_id_of_locale("es_ES.UTF-8")), "es_ES");
    // "C" is no known language, so it goes to 0409h and then "en_US".
    EXPECT_EQ(trv::text::locale_of_language_id(trv::text::language_id_of_locale("C")), "en_US");
}

TEST(Language, TheFirstNonEmptyLocaleVariableDecides) {
    trv::test::temp_home home;
    struct row {
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        std::uint16_t id;
    };
    // In the last row LC_ALL="C" is non-empty and decides, giving English although both others
    // name Spanish.
    for (const auto& r : {row{"es_ES.UTF-8", "de_DE", "fr_FR", 0x0C0A}, row{"", "de_DE", "fr_FR", 0x0407},
                          row{"", "", "fr_FR", 0x040C}, row{"", "", "", 0x0409},
                          row{"C", "es_ES", "es_ES", 0x0409}}) {
        // An empty value is skipped exactly as an unset one would be.
        home.set_env("LC_ALL", r.lc_all);
        home.set_env("LC_MESSAGES", r.lc_messages);
        home.set_env("LANG", r.lang);
        EXPECT_EQ(trv::text::user_default_lang_id(), r.id) << r.lc_all << "|" << r.lc_messages << "|" << r.lang;
    }
}

}  // namespace
