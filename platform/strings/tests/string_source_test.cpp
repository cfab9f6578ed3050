/*
 * Tests the class-name rules, how the user's locale becomes the language number, the order of the
 * satellite lookup, and dropping a satellite. Each fixture test points the class registry at a
 * private temporary folder and registers the test satellites there, so real registrations are
 * never seen.
 */
#include "stringsource/string_source.h"

#include "automation/error.h"
#include "testsupport/temp_home.h"
#include "text/language.h"

#include <gtest/gtest.h>

namespace stringsource_test {
extern const trv::string_table strings;
}

namespace fs = std::filesystem;

namespace {

// Returns the automation error number LoadString raises, or 0 when it raises nothing.
std::uint32_t error_of(trv::IStringSource& source, std::int32_t n) {
    try {
        source.LoadString(n);
    } catch (const trv::automation_error& e) {
        return e.number();
    }
    return 0;
}

class StringSource : public ::testing::Test {
protected:
    // Lookups and registrations use only this test's folder. The folder is cleared again in
    // TearDown.
    void SetUp() override { trv::set_class_registry_folder(registry); }
    void TearDown() override { trv::set_class_registry_folder({}); }

    // Blanking LC_MESSAGES and LANG leaves LC_ALL as the only setting that decides the language.
    void user_language(const char* locale) {
        home.set_env("LC_ALL", locale);
        home.set_env("LC_MESSAGES", "");
        home.set_env("LANG", "");
    }
    void register_spanish() { trv::register_server(TRV_TEST_SATELLITE_PLA, registry); }
    void register_spain() { trv::register_server(TRV_TEST_SATELLITE_SLC0A, registry); }

    trv::test::temp_home home;
    // This member is declared after home, so it is built once home's folder exists.
    fs::path registry = home.root() / "classes";
};

TEST(StringSourceNames, ClassNamesFollowTheLanguageId) {
    struct row {
        const char* prefix;
        std::int16_t lang_id;
        const char* sublanguage;
        const char* primary;
    };
    for (const auto& r : {
             // Each row gives a prefix and id, then the two names expected. The rows cover an
             // upper-cased lower-case prefix, a negative id and a primary part of zero.
             row{"TRVN", 0x0C0A, "TRVNSLC0A.CResourceStrs", "TRVNPLA.CResourceStrs"},
             row{"TRVD", 0x0409, "TRVDSL409.CResourceStrs", "TRVDPL9.CResourceStrs"},
             row{"trvb", 0x080A, "TRVBSL80A.CResourceStrs", "TRVBPLA.CResourceStrs"},
             row{"TRVG", static_cast<std::int16_t>(0x8C0A), "TRVGSL8C0A.CResourceStrs", "TRVGPLA.CResourceStrs"},
             row{"TRVG", 0x0400, "TRVGSL400.CResourceStrs", "TRVGPL0.CResourceStrs"},
         }) {
        EXPECT_EQ(trv::sublanguage_class_name(r.prefix, r.lang_id), r.sublanguage);
        EXPECT_EQ(trv::primary_language_class_name(r.prefix, r.lang_id), r.primary);
    }
}

TEST_F(StringSource, TheUsersLocaleGivesTheLanguageIdAndTheClassNames) {
    struct row {
        const char* locale;
        std::int16_t lang_id;
        const char* sublanguage;
        const char* primary;
    };
    // The "C" locale maps to 0x0409, US English.
    for (const auto& r : {row{"es_ES.UTF-8", 0x0C0A, "TRVNSLC0A.CResourceStrs", "TRVNPLA.CResourceStrs"},
                          row{"C", 0x0409, "TRVNSL409.CResourceStrs", "TRVNPL9.CResourceStrs"}}) {
        user_language(r.locale);
        trv::CStringSourceImpl source(stringsource_test::strings);
        EXPECT_EQ(source.LangID(), r.lang_id) << r.locale;
        EXPECT_EQ(trv::sublanguage_class_name("TRVN", source.LangID()), r.sublanguage);
        EXPECT_EQ(trv::primary_language_class_name("TRVN", source.LangID()), r.primary);
    }
}

TEST_F(StringSource, WithoutASatelliteEveryTextComesFromTheOwnTable) {
    user_language("es_ES.UTF-8");
    trv::CStringSourceImpl source(stringsource_test::strings);
    // No satellite is registered under the "TRVX" prefix, so the own table answers. Number 3
    // exists only there, and number 4 exists nowhere.
    trv::IStringSource& strings = source.LoadStringSource("TRVX");
    EXPECT_EQ(&strings, &source);
    EXPECT_FALSE(source.HasSatellite());
    EXPECT_EQ(strings.LoadString(2), "Two #01");
    EXPECT_EQ(strings.LoadString(3), "Only in English");
    EXPECT_EQ(error_of(strings, 4), trv::resource_not_found_error);
}

TEST_F(StringSource, ASpanishUserGetsTheRegisteredSatelliteWithNoFallBackForMissingTexts) {
    // es_MX has no sublanguage satellite, so the primary Spanish one is used. Its missing number 3
    // raises an error instead of falling back to English.
    user_language("es_MX.UTF-8");
    register_spanish();
    trv::CStringSourceImpl source(stringsource_test::strings);
    trv::IStringSource& strings = source.LoadStringSource("trvx");
    ASSERT_TRUE(source.HasSatellite());
    EXPECT_EQ(strings.LoadString(1), "Uno");
    EXPECT_EQ(strings.LoadString(2), "Dos #01");
    EXPECT_EQ(error_of(strings, 3), trv::resource_not_found_error);
}

TEST_F(StringSource, TheCountrysSatelliteComesBeforeTheLanguagesOne) {
    register_spanish();
    register_spain();
    // es_ES finds the SLC0A satellite first. es_AR has no sublanguage satellite registered, so the
    // primary one answers.
    for (const auto& [locale, first] : {std::pair{"es_ES.UTF-8", "Uno de España"}, std::pair{"es_AR", "Uno"}}) {
        user_language(locale);
        trv::CStringSourceImpl source(stringsource_test::strings);
        EXPECT_EQ(source.LoadStringSource("TRVX").LoadString(1), first) << locale;
    }
}

// Instances share no state: a second deliverable with another prefix, and an English instance made
// earlier, keep their own table.
TEST_F(StringSource, OtherLanguagesAndOtherPrefixesKeepTheirOwnTable) {
    register_spanish();
    user_language("C");
    trv::CStringSourceImpl english(stringsource_test::strings);
    EXPECT_EQ(english.LoadStringSource("TRVX").LoadString(1), "One");

    user_language("es_ES.UTF-8");
    trv::CStringSourceImpl spanish(stringsource_test::strings);
    trv::CStringSourceImpl other_deliverable(stringsource_test::strings);
    EXPECT_EQ(spanish.LoadStringSource("TRVX").LoadString(1), "Uno");
    EXPECT_EQ(other_deliverable.LoadStringSource("TRVY").LoadString(1), "One");
    EXPECT_EQ(english.LoadString(1), "One");
}

TEST_F(StringSource, ALookupThatFindsNothingDropsTheEarlierSatellite) {
    user_language("es_ES.UTF-8");
    register_spanish();
    trv::CStringSourceImpl source(stringsource_test::strings);
    EXPECT_EQ(source.LoadStringSource("TRVX").LoadString(1), "Uno");
    // Changing LangID alone keeps the old satellite until LoadStringSource runs again. For 0x0409
    // that lookup finds nothing, so the satellite is dropped.
    source.LangID(0x0409);
    EXPECT_EQ(source.LoadString(1), "Uno");  // until the next lookup
    EXPECT_EQ(source.LoadStringSource("TRVX").LoadString(1), "One");
    EXPECT_FALSE(source.HasSatellite());
}

TEST(StringSourceInterface, TheInterfacesOwnBodyHasNoTexts) {
    trv::IStringSource nothing;
    EXPECT_EQ(nothing.LoadString(1), "");
}

}  // namespace
