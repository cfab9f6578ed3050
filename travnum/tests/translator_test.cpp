/*
 * Tests the two subscriber-number translators through the module fixture. The address handler
 * hands out a translator only for an exact, case-sensitive scheme name, and "CVN" is an alias of
 * CORVANE. The remaining tests follow one translator through Configure, SetOwnFleetNumbers and the
 * two Translate calls. They check which error id each step leaves behind.
 */
#include "corvane_translator.h"
#include "fixture.h"
#include "module_fixture.h"
#include "mpt1343_translator.h"

#include <gtest/gtest.h>

namespace travnum::test {
namespace {

using Translators = module_test;

// One fleet record, handed to the MPT1343 source whenever a test configures that translator.
const std::vector<TMpt1343FleetData> one_fleet{{MPT1343_IND, EFD_2, 5, 2, 71}};
// The CORVANE parameters used whenever a test configures that translator.
const TCorvane medium{2, 1, CVN_MODEL_M};

TEST_F(Translators, TheHandlerGivesATranslatorForExactSchemeNamesOnly) {
    struct row {
        const char* format;
        // A null here means the handler must refuse the name; a non-null value is the expected
        // NumberingClass.
        const char* numbering_class;  // null: no translator
    };
    // Lowercase, mixed case, a leading space and the empty string are all refused, so the match is
    // exact, not folded or trimmed.
    for (const auto& r : {row{"MPT1343", "MPT1343"}, row{"CORVANE", "CORVANE"}, row{"CVN", "CORVANE"},
                          row{"mpt1343", nullptr}, row{"cvn", nullptr}, row{"Corvane", nullptr},
                          row{" MPT1343", nullptr}, row{"", nullptr}}) {
        const auto translator = AddressHandler().InstantiateTranslator(r.format);
        if (!r.numbering_class) {
            EXPECT_EQ(translator, nullptr) << r.format;
            continue;
        }
        ASSERT_NE(translator, nullptr) << r.format;
        EXPECT_EQ(translator->NumberingClass(), r.numbering_class);
    }
}

TEST_F(Translators, NamesAreTheLocalizedDisplayTexts) {
    EXPECT_EQ(CMpt1343Translator(module()).NumberingName(), "MPT1343 Subscriber Numbering");
    EXPECT_EQ(CCorvaneTranslator(module()).NumberingName(), "CVN Subscriber Numbering");
}

TEST_F(Translators, ErrorsCarryTheLibrarysNumberAndText) {
    CMpt1343Translator t(module());
    TMap27Address a;
    // Translating before any Configure raises the library's own error, and raised captures it for
    // inspection.
    const auto e = raised([&] { t.TranslateIntoMap27("25", a); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number(), 0x80040082u);
    EXPECT_EQ(e->description(), "MPT1343 subscriber numbering is not configured.");
}

// Own numbers count only when handed in after the last Configure.
TEST_F(Translators, EveryConfigureDiscardsTheOwnNumbers) {
    fleet_source fleets(one_fleet);
    corvane_source params(medium);
    CMpt1343Translator mpt(module());
    CCorvaneTranslator corvane(module());
    struct scheme {
        IAddressTranslator& t;
        trv::automation_object& source;
        TOwnFleetNumbers own;
        const char* short_number;
    };
    for (auto& s : {scheme{mpt, fleets, own_numbers(5, 2, 100), "25"},
                    scheme{corvane, params, own_numbers(3, 1602, 1672), "25"}}) {
        TMap27Address a;
        s.t.SetOwnFleetNumbers(s.own);
        s.t.Configure(s.source);
        // Own numbers set before Configure are discarded by it, so a short number fails with id
        // 119.
        EXPECT_EQ(error_id([&] { s.t.TranslateIntoMap27(s.short_number, a); }), 119) << s.t.NumberingClass();
        s.t.SetOwnFleetNumbers(s.own);
        // Setting the same own numbers after Configure makes the same short number translate
        // without error.
        EXPECT_EQ(error_id([&] { s.t.TranslateIntoMap27(s.short_number, a); }), 0) << s.t.NumberingClass();
        // A second Configure with the same source discards them again, so the short number fails
        // once more.
        s.t.Configure(s.source);
        EXPECT_EQ(error_id([&] { s.t.TranslateIntoMap27(s.short_number, a); }), 119) << s.t.NumberingClass();
    }
}

TEST_F(Translators, AWrongSourceTypeFailsWithTheTypeErrorAndLeavesTheTranslatorUnconfigured) {
    fleet_source fleets(one_fleet);
    corvane_source params(medium);
    not_a_source neither;
    CMpt1343Translator mpt(module());
    CCorvaneTranslator corvane(module());
    struct row {
        IAddressTranslator& t;
        trv::automation_object& good;
        trv::automation_object& wrong;
        // The id each translator reports when unconfigured: 130 for MPT1343 and 131 for CORVANE.
        long not_configured;
    };
    // Each translator gets the other scheme's source and a non-source object, so both kinds of
    // wrong type are covered.
    for (const auto& r : {row{mpt, fleets, params, 130}, row{mpt, fleets, neither, 130},
                          row{corvane, params, fleets, 131}, row{corvane, params, neither, 131}}) {
        // Configuring with the right source first shows that the failed call also undoes an
        // earlier good configuration.
        r.t.Configure(r.good);
        const auto e = raised([&] { r.t.Configure(r.wrong); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->number(), trv::type_mismatch_error);
        TMap27Address a;
        // After the type error the translator counts as unconfigured and fails with its own
        // not-configured id.
        EXPECT_EQ(error_id([&] { r.t.TranslateIntoMap27("/0050005", a); }), r.not_configured);
    }
}

TEST_F(Translators, AnErrorOfTheSourcePassesThroughUnchanged) {
    const trv::automation_error console_error(trv::vb_object_error + 203,
                                              "MPT1343 subscriber numbering is not configured.");
    fleet_source fleets(one_fleet);
    corvane_source params(medium);
    CMpt1343Translator mpt(module());
    CCorvaneTranslator corvane(module());
    mpt.Configure(fleets);
    corvane.Configure(params);
    // From here on, each source raises the given error the next time the translator reads from it.
    fleets.fail_with(console_error);
    params.fail_with(trv::automation_error(trv::vb_object_error + 202, "CVN subsriber numbering is not configured."));
    struct row {
        IAddressTranslator& t;
        trv::automation_object& source;
        std::uint32_t number;
        const char* description;
        long not_configured;
    };
    for (const auto& r : {row{mpt, fleets, trv::vb_object_error + 203, "MPT1343 subscriber numbering is not configured.", 130},
                          row{corvane, params, trv::vb_object_error + 202, "CVN subsriber numbering is not configured.", 131}}) {
        // Configure lets the source's error through with its number and description unchanged.
        const auto e = raised([&] { r.t.Configure(r.source); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->number(), r.number);
        EXPECT_EQ(e->description(), r.description);
        std::string text;
        // A Configure that failed inside the source also leaves the translator unconfigured, in
        // the reverse direction too.
        EXPECT_EQ(error_id([&] { r.t.TranslateFromMap27(address(5, 5), text); }), r.not_configured);
    }
}

}  // namespace
}  // namespace travnum::test
