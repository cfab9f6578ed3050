/*
 * Checks where the library module takes its texts from, depending on LC_ALL and on whether a
 * Spanish satellite server is registered in the private home's class folder. The satellite
 * replaces English names and error descriptions, a text it lacks raises resource_not_found_error,
 * and the C locale ignores it.
 */
#include "corvane_translator.h"
#include "fixture.h"
#include "module_fixture.h"
#include "mpt1343_translator.h"

#include <gtest/gtest.h>

namespace travnum::test {
namespace {

class Library : public module_test {
protected:
    // Sets the locale and registers the satellite before any test calls module(), which creates
    // the module lazily.
    void spanish_user_with_satellite() {
        home.set_env("LC_ALL", "es_ES.UTF-8");
        trv::register_server(TRV_TEST_SATELLITE, home.root() / "classes");
    }
};

TEST_F(Library, EnglishTextsComeFromTheOwnTableWithoutASatellite) {
    home.set_env("LC_ALL", "es_ES.UTF-8");
    EXPECT_EQ(CMpt1343Translator(module()).NumberingName(), "MPT1343 Subscriber Numbering");
    EXPECT_EQ(module().text(105), "Subscriber number is not valid.");
    EXPECT_EQ(module().text(133),
              "2-digit subscriber number can't be used because your fleet is neither a small fleet nor a mini fleet.");
}

TEST_F(Library, ASpanishUserGetsTheSatellitesTexts) {
    spanish_user_with_satellite();
    EXPECT_EQ(CMpt1343Translator(module()).NumberingName(), "Plan de Discado en Formato MPT1343");
    EXPECT_EQ(CCorvaneTranslator(module()).NumberingName(), "Plan de Discado en Formato CVN");
    CMpt1343Translator t(module());
    TMap27Address a;
    const auto e = raised([&] { t.TranslateIntoMap27("25", a); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number(), trv::vb_object_error + 130);
    EXPECT_EQ(e->description(), "La numeración MPT1343 no está configurada.");
}

TEST_F(Library, ATextTheSatelliteLacksFailsWithoutFallingBackToEnglish) {
    spanish_user_with_satellite();
    CCorvaneTranslator t(module());
    TMap27Address a;
    const auto e = raised([&] { t.TranslateIntoMap27("25", a); });  // 131 is not in the satellite
    ASSERT_TRUE(e);
    // The raised number is the resource error itself, not vb_object_error + 131, so error_id would
    // report -1 for it.
    EXPECT_EQ(e->number(), trv::resource_not_found_error);
}

TEST_F(Library, AnEnglishUserIgnoresTheSpanishSatellite) {
    spanish_user_with_satellite();
    // module() has not been called yet, so the module is first created here after LC_ALL is back
    // to C, with the satellite still registered.
    home.set_env("LC_ALL", "C");
    EXPECT_EQ(CCorvaneTranslator(module()).NumberingName(), "CVN Subscriber Numbering");
}

TEST_F(Library, TheDigitMapDefaultsToTheTelephoneKeypad) {
    EXPECT_EQ(module().DigitMap(), default_digit_map());
    EXPECT_EQ(default_digit_map(),
              (digit_map{"", "", "ABC", "DEF", "GHI", "JKL", "MNO", "PQRS", "TUV", "WXYZ"}));
}

}  // namespace
}  // namespace travnum::test
