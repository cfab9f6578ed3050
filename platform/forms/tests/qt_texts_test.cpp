/*
 * Checks use_qt_texts, which installs Qt's own translations for a locale through a handle that
 * keeps them in use while it lives and is null when Qt has no catalogue for the language, and
 * use_qt_texts_of_user, which takes that locale from the environment.
 */
#include "forms/qt_texts.h"

#include "testsupport/temp_home.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace trv::forms {
namespace {

// A QFileDialog text serves as the probe for which catalogue is installed.
QString LookIn() { return QCoreApplication::translate("QFileDialog", "Look in:"); }

TEST(QtTexts, QtsOwnDialogsSpeakTheLanguageWhileTheTextsAreInUse) {
    {
        const auto spanish = use_qt_texts("es_ES");
        ASSERT_NE(spanish, nullptr) << "Qt's translations are not installed";
        EXPECT_EQ(LookIn(), "Ver en:");
        EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), "&Copiar");
    }
    // The Spanish handle went at the end of the block above, so Qt's English is back.
    EXPECT_EQ(LookIn(), "Look in:");
    const auto mexican = use_qt_texts("es_MX");  // no catalogue of its own: Spanish
    ASSERT_NE(mexican, nullptr);
    EXPECT_EQ(LookIn(), "Ver en:");
}

TEST(QtTexts, ALanguageWithoutACatalogueKeepsQtsEnglish) {
    EXPECT_EQ(use_qt_texts("sw_KE"), nullptr);
    EXPECT_EQ(LookIn(), "Look in:");
}

TEST(QtTexts, TheUsersLanguageIsTheOneOfTheProgramsOwnTexts) {
    trv::test::temp_home home;
    struct row {
        const char* lc_all;
        const char* lang;
        const char* language;  // Qt alone would take its list of languages from it
        const char* look_in;
    };
    // LC_ALL wins over LANG, and LANGUAGE is not looked at: "es" there still leaves English when
    // LC_ALL is C or LANG is en_US.
    for (const auto& r : {row{"", "es_ES.UTF-8", "", "Ver en:"}, row{"es_AR.UTF-8", "C", "", "Ver en:"},
                          row{"C", "es_ES.UTF-8", "es", "Look in:"}, row{"", "en_US.UTF-8", "es", "Look in:"}}) {
        home.set_env("LC_ALL", r.lc_all);
        home.set_env("LC_MESSAGES", "");
        home.set_env("LANG", r.lang);
        home.set_env("LANGUAGE", r.language);
        // Each row's handle goes at the end of its iteration, before the next row sets the
        // environment.
        const auto texts = use_qt_texts_of_user();
        EXPECT_EQ(LookIn(), r.look_in) << r.lc_all << " " << r.lang << " " << r.language;
    }
}

}  // namespace
}  // namespace trv::forms
