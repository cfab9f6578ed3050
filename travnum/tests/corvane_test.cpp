/*
 * Exercises CCorvaneTranslator in both directions through table-driven rows, then round trips
 * every ident for each valid FPP/MEP pair and model, and finally an unconfigured translator. Each
 * row builds a fresh translator through configured(), which feeds TCorvane parameters through a
 * corvane_source and may set own fleet numbers. Outcomes are compared as library error ids from
 * error_id, where 0 means success, and only then are the written address or text checked. The
 * round trip also compares its count of translatable idents with representable_idents.
 */
#include "corvane_translator.h"
#include "fixture.h"
#include "module_fixture.h"

#include <gtest/gtest.h>

namespace travnum::test {
namespace {

// Takes plain ints and casts them, so rows can pass models outside the enum, such as 4 or -1, and
// negative or oversized FPP and MEP values that reach the parameter checks.
TCorvane cvn(int fpp, int mep, int model) {
    return TCorvane{static_cast<std::int16_t>(fpp), static_cast<std::int16_t>(mep),
                    static_cast<ECvnNumberingModel>(model)};
}

const TCorvane fpp2_mep1_m = cvn(2, 1, CVN_MODEL_M);

class Corvane : public module_test {
protected:
    // Replaces any earlier translator, so each row starts fresh. The source is a local that is
    // gone before the rows translate, so the rows test only what Configure took from it. Own
    // numbers are set only when given; without them short numbers raise 119.
    CCorvaneTranslator& configured(TCorvane params, std::optional<TOwnFleetNumbers> own = std::nullopt) {
        translator = std::make_unique<CCorvaneTranslator>(module());
        corvane_source source(params);
        translator->Configure(source);
        if (own) translator->SetOwnFleetNumbers(*own);
        return *translator;
    }
    // Owns the translator that configured() hands out by reference; that reference stays valid
    // only until the next configured() call destroys it.
    std::unique_ptr<CCorvaneTranslator> translator;
};

// Own fleets: a small fleet (idents 1602 on), a large one (2 on), a mini one.
const TOwnFleetNumbers small_fleet = own_numbers(3, 1602, 1672);
const TOwnFleetNumbers large_fleet = own_numbers(3, 2, 500);

TEST_F(Corvane, DispatcherNumbersTranslateIntoRadioAddresses) {
    // An error of 0 marks a success row; prefix and ident default to 0 and are read only on
    // success.
    struct row {
        TCorvane params;
        std::optional<TOwnFleetNumbers> own;
        std::string text;
        long error;
        std::int16_t prefix = 0, ident = 0;
    };
    const auto none = std::nullopt;
    const std::vector<row> rows{
        // Full numbers with FPP 2, MEP 1, model M and prefix 3.
        {fpp2_mep1_m, none, "730203", 0, 3, 5},
        {fpp2_mep1_m, none, "731998", 0, 3, 1600},
        {fpp2_mep1_m, none, "731999", 106},
        {fpp2_mep1_m, none, "732138", 0, 3, 1700},
        {fpp2_mep1_m, none, "739138", 0, 3, 7300},
        {fpp2_mep1_m, none, "939124", 0, 3, 7330},
        {fpp2_mep1_m, none, "839191", 0, 3, 7355},
        {fpp2_mep1_m, none, " 730203 ", 0, 3, 5},
        {fpp2_mep1_m, none, "730999", 106},      // no number reaches ident 801
        {fpp2_mep1_m, none, "830203", 106},      // 8 and 9 lead only to mini fleets
        {fpp2_mep1_m, none, "932138", 106},
        {fpp2_mep1_m, none, "939142", 106},
        {fpp2_mep1_m, none, "939194", 106},
        {fpp2_mep1_m, none, "630203", 106},
        {fpp2_mep1_m, none, "70203", 0, 0, 5},   // the model plays no part here
        {fpp2_mep1_m, none, "7050203", 0, 5, 5},
        {fpp2_mep1_m, none, "71270203", 0, 127, 5},
        {fpp2_mep1_m, none, "71280203", 112},
        {fpp2_mep1_m, none, "7", 106},
        {fpp2_mep1_m, none, "7020", 106},
        {fpp2_mep1_m, none, "712702030", 106},
        {cvn(0, 0, CVN_MODEL_S), none, "70638", 0, 0, 500},
        {cvn(0, 0, CVN_MODEL_S), none, "70203", 106},  // no large fleets
        // Short numbers check only the kind of fleet the ident falls in.
        {fpp2_mep1_m, small_fleet, "25", 0, 3, 1607},
        {fpp2_mep1_m, small_fleet, "95", 0, 3, 1677},
        {fpp2_mep1_m, small_fleet, "15", 106},
        {fpp2_mep1_m, large_fleet, "25", 133},
        {fpp2_mep1_m, none, "25", 119},
        {cvn(10, 0, CVN_MODEL_M), none, "25", 114},
        {fpp2_mep1_m, large_fleet, "205", 0, 3, 7},
        {fpp2_mep1_m, large_fleet, "998", 0, 3, 598},
        {fpp2_mep1_m, large_fleet, "999", 106},
        {fpp2_mep1_m, large_fleet, "150", 106},
        {fpp2_mep1_m, small_fleet, "205", 113},
        {fpp2_mep1_m, none, "205", 119},
        {cvn(0, 0, CVN_MODEL_M), none, "205", 107},
        {cvn(0, 0, CVN_MODEL_M), small_fleet, "205", 107},
        {fpp2_mep1_m, own_numbers(3, 32000, 32000), "89", 133},  // no 16-bit overflow
        // Text rules, in their order.
        {fpp2_mep1_m, none, "", 104},
        {fpp2_mep1_m, none, "   ", 104},
        {fpp2_mep1_m, none, "12/", 103},
        {fpp2_mep1_m, none, "7302 03", 103},
        {fpp2_mep1_m, none, "٢٥", 103},
        {fpp2_mep1_m, none, "/0030005", 0, 3, 5},
        {fpp2_mep1_m, none, "/0008121", 0, 0, 8121},
        {fpp2_mep1_m, none, "/003", 132},
        {fpp2_mep1_m, none, "/00A0005", 126},
        {fpp2_mep1_m, none, "/0008101", 127},
        // The parameters are checked first.
        {cvn(11, 0, CVN_MODEL_M), none, "", 101},
        {cvn(-1, 0, CVN_MODEL_M), none, "730203", 101},
        {cvn(2, 9, CVN_MODEL_M), none, "", 102},
        {cvn(2, -1, CVN_MODEL_M), none, "/0030005", 102},
    };
    for (const auto& r : rows) {
        auto& t = configured(r.params, r.own);
        // LENGTH and IS_GROUP are preset to non-default values so the checks below show the
        // translation leaves them alone while it writes PFIX, IDENT and ADESC.
        TMap27Address a;
        a.LENGTH = 4;
        a.IS_GROUP = true;
        // ASSERT ends the whole test at the first row whose error id differs; the quotes in the
        // message expose leading or trailing spaces.
        ASSERT_EQ(error_id([&] { t.TranslateIntoMap27(r.text, a); }), r.error) << "\"" << r.text << "\"";
        if (r.error) continue;
        EXPECT_EQ(a.PFIX, r.prefix) << r.text;
        EXPECT_EQ(a.IDENT, r.ident) << r.text;
        EXPECT_EQ(a.ADESC, 0) << r.text;
        EXPECT_EQ(a.LENGTH, 4) << r.text;
        EXPECT_TRUE(a.IS_GROUP) << r.text;
    }
}

// The rows show each model's prefix limit: S refuses any nonzero prefix with 109, M accepts 9 but
// gives 110 for 10, L gives 111 for 100, and XL accepts 127 but gives 112 for 128.
TEST_F(Corvane, RadioAddressesTranslateIntoDispatcherNumbers) {
    struct row {
        TCorvane params;
        TMap27Address a;
        long error;
        std::string text = {};
    };
    const std::vector<row> rows{
        {fpp2_mep1_m, address(3, 5), 0, "730203"},
        {fpp2_mep1_m, address(3, 800), 0, "730998"},
        {fpp2_mep1_m, address(3, 801), 106},
        {fpp2_mep1_m, address(3, 802), 0, "731200"},
        {fpp2_mep1_m, address(3, 1600), 0, "731998"},
        {fpp2_mep1_m, address(3, 1601), 106},
        {fpp2_mep1_m, address(3, 1602), 0, "732020"},
        {fpp2_mep1_m, address(3, 1700), 0, "732138"},
        {fpp2_mep1_m, address(3, 7201), 0, "738999"},
        {fpp2_mep1_m, address(3, 7300), 0, "739138"},
        {fpp2_mep1_m, address(3, 7330), 0, "939124"},
        {fpp2_mep1_m, address(3, 7355), 0, "839191"},
        {fpp2_mep1_m, address(3, 7348), 106},
        {fpp2_mep1_m, address(3, 7349), 106},
        {fpp2_mep1_m, address(3, 8001), 0, "939993"},
        {fpp2_mep1_m, address(3, 8002), 106},
        {fpp2_mep1_m, address(3, 0), 106},
        {fpp2_mep1_m, address(3, 1), 106},
        {fpp2_mep1_m, address(3, 8191), 0, "/0038191"},
        {fpp2_mep1_m, address(0, 8121), 0, "/0008121"},
        {fpp2_mep1_m, address(3, 8121), 106},
        {fpp2_mep1_m, address(0, 8101, 1, "123"), 106},
        {fpp2_mep1_m, address(0, 8102, 1, "123"), 106},
        {fpp2_mep1_m, address(-1, 5), 108},
        {cvn(0, 0, CVN_MODEL_S), address(0, 500), 0, "70638"},
        {cvn(0, 0, CVN_MODEL_S), address(5, 500), 109},
        {fpp2_mep1_m, address(9, 5), 0, "790203"},
        {fpp2_mep1_m, address(10, 5), 110},
        {cvn(2, 1, CVN_MODEL_L), address(5, 5), 0, "7050203"},
        {cvn(2, 1, CVN_MODEL_L), address(100, 5), 111},
        {cvn(2, 1, CVN_MODEL_XL), address(5, 5), 0, "7050203"},
        {cvn(2, 1, CVN_MODEL_XL), address(100, 5), 0, "71000203"},
        {cvn(2, 1, CVN_MODEL_XL), address(127, 7330), 0, "91279124"},
        {cvn(2, 1, CVN_MODEL_XL), address(128, 5), 112},
        // A model outside the four cannot write the prefix part.
        {cvn(2, 1, 4), address(0, 5), 131},
        {cvn(2, 1, -1), address(3, 5), 131},
        {cvn(2, 1, 4), address(0, 8191), 0, "/0008191"},
        // The parameters come first.
        {cvn(11, 0, CVN_MODEL_M), address(3, 5, 1), 101},
        {cvn(2, 9, CVN_MODEL_M), address(-1, 5), 102},
        {cvn(2, 9, 7), address(-1, 5), 102},
    };
    for (const auto& r : rows) {
        auto& t = configured(r.params);
        // The text is compared only on success rows, so the preset matters only there.
        std::string text = "untouched";
        EXPECT_EQ(error_id([&] { t.TranslateFromMap27(r.a, text); }), r.error) << r.a.PFIX << "/" << r.a.IDENT;
        if (r.error == 0) {
            EXPECT_EQ(text, r.text) << r.a.PFIX << "/" << r.a.IDENT;
        }
    }
}

// Idents with a number: large fleets lose the last ident of each partition,
// mini blocks of 80 lose two; the all-call (and at prefix 0 the 15 short
// gateway idents) are written in the raw form.
int representable_idents(const TCorvane& p, std::int16_t prefix) {
    // For FPP 2, MEP 1 and prefix 9: 799*2 + 800*7 + 780*1 + 1 = 7979 idents; at prefix 0 the 15
    // extra make 7994.
    return 799 * p.FPP + 800 * (10 - p.FPP - p.MEP) + 780 * p.MEP + 1 + (prefix == 0 ? 15 : 0);
}

TEST_F(Corvane, EveryNumberProducedFromAnIdentTranslatesBackToTheSameAddress) {
    // One prefix per model, the largest each accepts per the rows above: S 0, M 9, L 99, XL 127.
    const std::vector<std::pair<int, std::vector<std::int16_t>>> prefixes{
        {CVN_MODEL_S, {0}}, {CVN_MODEL_M, {9}}, {CVN_MODEL_L, {99}}, {CVN_MODEL_XL, {127}}};
    // Walks all 66 pairs with FPP + MEP at most 10, each with all four models, so 264
    // configurations each try 8192 idents.
    for (int fpp = 0; fpp <= 10; ++fpp) {
        for (int mep = 0; mep <= 10 - fpp; ++mep) {
            for (const auto& [model, model_prefixes] : prefixes) {
                const TCorvane params = cvn(fpp, mep, model);
                auto& t = configured(params);
                for (std::int16_t prefix : model_prefixes) {
                    SCOPED_TRACE(testing::Message() << "FPP " << fpp << " MEP " << mep << " model " << model
                                                    << " prefix " << prefix);
                    int translated = 0;
                    for (int ident = 0; ident <= 8191; ++ident) {
                        const auto a = address(prefix, static_cast<std::int16_t>(ident));
                        std::string text;
                        // Any refusal must be error 106; another id stops the test. Refused idents
                        // are skipped and not counted.
                        try {
                            t.TranslateFromMap27(a, text);
                        } catch (const trv::automation_error& e) {
                            ASSERT_EQ(e.number(), trv::vb_object_error + 106) << ident;
                            continue;
                        }
                        ++translated;
                        TMap27Address back;
                        ASSERT_EQ(error_id([&] { t.TranslateIntoMap27(text, back); }), 0) << ident << " " << text;
                        // A read-back must restore prefix and ident exactly and leave ADESC 0;
                        // FAIL returns from the test at the first mismatch.
                        if (back.PFIX != prefix || back.IDENT != ident || back.ADESC != 0)
                            FAIL() << ident << " gives " << text << " which reads back as " << back.PFIX << "/"
                                   << back.IDENT << "/" << int{back.ADESC};
                    }
                    EXPECT_EQ(translated, representable_idents(params, prefix));
                }
            }
        }
    }
}

// Without Configure every form raises 131, even the empty text a configured translator rejects
// with 104, so the configuration check precedes the text rules; own numbers set beforehand change
// nothing.
TEST_F(Corvane, AnUnconfiguredTranslatorRefusesEveryForm) {
    CCorvaneTranslator t(module());
    t.SetOwnFleetNumbers(small_fleet);
    for (const char* text : {"25", "730203", "/0030005", "", "x"}) {
        TMap27Address a;
        EXPECT_EQ(error_id([&] { t.TranslateIntoMap27(text, a); }), 131) << text;
    }
    for (const auto& a : {address(3, 5), address(3, 8191), address(0, 8101, 1)}) {
        std::string text;
        EXPECT_EQ(error_id([&] { t.TranslateFromMap27(a, text); }), 131);
    }
}

}  // namespace
}  // namespace travnum::test
