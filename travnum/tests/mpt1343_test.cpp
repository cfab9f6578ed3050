/*
 * Tests CMpt1343Translator against one fixed six-entry fleet plan combined with an own-number
 * setting chosen by the own enum. Each row gets a fresh translator from configured(), which reads
 * the plan through a fleet_source and sets own numbers unless the kind is none. Rows compare the
 * raised library error id and, on success, the written address fields or the produced text.
 * Further tests round trip every ident of the plan's prefixes and check that an unconfigured or
 * badly configured translator refuses all input with 130.
 */
#include "fixture.h"
#include "module_fixture.h"
#include "mpt1343_translator.h"

#include <gtest/gtest.h>

namespace travnum::test {
namespace {

// none leaves SetOwnFleetNumbers uncalled; the other kinds choose bases and digit counts in
// own_of.
enum class own { none, two_digit, mixed, three_digit, near_top, far_beyond };

// Every kind uses prefix 5; two_digit falls to the default. With near_top, unit short numbers
// count from 20 at base 8090, so "30" gives 8090 + 10 = 8100, and group numbers count from 90 at
// base 8095, so "95" also gives 8100.
TOwnFleetNumbers own_of(own kind) {
    switch (kind) {
    case own::mixed: return own_numbers(5, 1000, 2000, EFD_2, EFD_3);
    case own::three_digit: return own_numbers(5, 1000, 2000, EFD_3, EFD_3);
    case own::near_top: return own_numbers(5, 8090, 8095);
    case own::far_beyond: return own_numbers(5, 32767, 32767, EFD_3, EFD_3);
    default: return own_numbers(5, 1000, 2000);
    }
}

// Each entry gives kind, digit count, prefix and first and last ident, as the rows bear out: the
// prefix-7 unit fleet spans idents 10 to 800, yet ident 709 already ends its number in 899 and 710
// raises 129. The two prefix-0 entries overlap at idents 2 to 20.
const std::vector<TMpt1343FleetData> plan{
    {MPT1343_GRP, EFD_2, 0, 2, 20},       // first in plan order wins over the next
    {MPT1343_IND, EFD_2, 0, 2, 71},
    {MPT1343_IND, EFD_3, 5, 1000, 1699},
    {MPT1343_GRP, EFD_3, 5, 2000, 2099},
    {MPT1343_IND, EFD_3, 7, 10, 800},     // wider than 3-digit unit numbers reach
    {MPT1343_IND, static_cast<EFleetDigits>(4), 9, 2, 100},
};

class Mpt1343 : public module_test {
protected:
    // A fresh translator per call; the local source ends with this call, so the rows exercise only
    // what Configure took from it.
    CMpt1343Translator& configured(own kind) {
        translator = std::make_unique<CMpt1343Translator>(module());
        fleet_source source(plan);
        translator->Configure(source);
        if (kind != own::none) translator->SetOwnFleetNumbers(own_of(kind));
        return *translator;
    }
    std::unique_ptr<CMpt1343Translator> translator;
};

// extdata stays empty for rows that expect the preset EXTDATA to survive; adesc defaults to 0.
struct into_row {
    own numbers;
    std::string text;
    long error;
    std::int16_t prefix = 0, ident = 0;
    std::uint8_t adesc = 0;
    std::optional<std::string> extdata = std::nullopt;
};

// Short own numbers map by offset: with two_digit, unit number 25 is 1000 + (25 - 20) = 1005 and
// group number 99 is 2000 + (99 - 90) = 2009; numbers of the wrong digit count for the kind raise
// 120.
TEST_F(Mpt1343, DispatcherNumbersTranslateIntoRadioAddresses) {
    const std::vector<into_row> rows{
        // Short numbers of the own fleet.
        {own::two_digit, "25", 0, 5, 1005},
        {own::two_digit, "  25  ", 0, 5, 1005},
        {own::two_digit, "20", 0, 5, 1000},
        {own::two_digit, "79", 0, 5, 1059},
        {own::two_digit, "90", 0, 5, 2000},
        {own::two_digit, "99", 0, 5, 2009},
        {own::two_digit, "19", 120},
        {own::two_digit, "250", 120},
        {own::mixed, "25", 0, 5, 1005},
        {own::mixed, "905", 0, 5, 2005},
        {own::mixed, "95", 120},
        {own::three_digit, "200", 0, 5, 1000},
        {own::three_digit, "799", 0, 5, 1599},
        {own::three_digit, "999", 0, 5, 2099},
        {own::three_digit, "25", 120},
        {own::none, "25", 119},
        {own::none, "905", 119},
        // A short number whose reported base pushes it past the unit and group idents.
        {own::near_top, "30", 0, 5, 8100},
        {own::near_top, "31", 127},          // would be the PSTN gateway 8101
        {own::near_top, "95", 0, 5, 8100},
        {own::near_top, "96", 127},
        {own::far_beyond, "799", 127},
        {own::far_beyond, "999", 127},
        // Fleet and unit within the own prefix.
        {own::two_digit, "200125", 0, 5, 7},
        {own::two_digit, "200195", 0, 5, 7},
        {own::two_digit, "2001200", 0, 5, 2},
        {own::two_digit, "2001999", 0, 5, 101},
        {own::two_digit, "605020", 0, 5, 8100},
        {own::two_digit, "605090", 0, 5, 8100},
        {own::none, "200125", 119},
        {own::none, "200025", 119},          // own numbers are asked first
        {own::two_digit, "200025", 121},
        {own::two_digit, "605125", 121},
        {own::two_digit, "200119", 122},
        {own::two_digit, "2001199", 123},
        // The computed ident must be a unit or group ident.
        {own::two_digit, "604531", 127},     // would be the PSTN gateway 8101
        {own::two_digit, "6000391", 127},    // would be the all-call 8191
        {own::two_digit, "605021", 127},
        {own::two_digit, "6050899", 127},
        // Dialled prefix, fleet and unit; no own numbers needed.
        {own::none, "200200125", 0, 0, 7},
        {own::none, "3272001200", 0, 127, 2},
        {own::none, "327605020", 0, 127, 8100},
        {own::none, "327605021", 127},
        {own::none, "3276050201", 127},
        {own::none, "328200125", 124},
        {own::none, "199200125", 124},
        {own::none, "199200025", 124},       // the prefix is checked before the fleet
        {own::none, "200200025", 121},
        {own::none, "200200119", 122},
        {own::none, "2002001199", 123},
        // Other lengths.
        {own::two_digit, "2", 125},
        {own::two_digit, "2001", 125},
        {own::two_digit, "20012", 125},
        {own::two_digit, "20020012", 125},
        {own::two_digit, "20020012000", 125},
        // Gateways: a leading 0 or 8 always dials one.
        {own::none, "0123", 0, 0, 8101, 1, "123"},
        {own::none, "0-123-abc", 0, 0, 8101, 1, "123222"},
        {own::none, " 0*#5 ", 0, 0, 8101, 1, "*#5"},
        {own::none, "8555", 0, 0, 8102, 1, "555"},
        {own::two_digit, "85", 117},
        {own::two_digit, "0", 117},
        {own::two_digit, "0555 1234", 118},
        {own::two_digit, "8200125", 0, 0, 8102, 1, "200125"},
        // Anything else is read as the raw form.
        {own::none, "/0050005", 0, 5, 5},
        {own::none, " /1278191 ", 0, 127, 8191},
        {own::none, "/0000000", 0, 0, 0},
        {own::none, "/0008121", 0, 0, 8121},
        {own::none, "/0018121", 127},
        {own::none, "/0008101", 127},
        {own::none, "/0008102", 127},
        {own::none, "/1280001", 127},
        {own::none, "/00A0001", 126},
        {own::two_digit, "2001 25", 132},
        {own::two_digit, "25a", 132},
        {own::two_digit, "", 132},
        {own::two_digit, "   ", 132},
        {own::two_digit, "٢٥", 132},
    };
    for (const auto& r : rows) {
        auto& t = configured(r.numbers);
        TMap27Address a;
        // Presets LENGTH, IS_GROUP and EXTDATA so the checks show which fields a translation
        // writes: gateway rows replace EXTDATA and set ADESC 1, all other success rows keep
        // "kept".
        a.LENGTH = 9;
        a.IS_GROUP = true;
        a.EXTDATA = "kept";
        // ASSERT ends the whole test at the first row whose error id differs.
        ASSERT_EQ(error_id([&] { t.TranslateIntoMap27(r.text, a); }), r.error) << "\"" << r.text << "\"";
        if (r.error) continue;
        EXPECT_EQ(a.PFIX, r.prefix) << r.text;
        EXPECT_EQ(a.IDENT, r.ident) << r.text;
        EXPECT_EQ(a.ADESC, r.adesc) << r.text;
        EXPECT_EQ(a.EXTDATA, r.extdata.value_or("kept")) << r.text;
        EXPECT_EQ(a.LENGTH, 9) << r.text;
        EXPECT_TRUE(a.IS_GROUP) << r.text;
    }
}

// Rows share one translator without own numbers. Where two plan entries cover an ident, the first
// listed decides: ident 20 at prefix 0 lies in the group entry, which cannot number it, so 129 is
// raised although the unit entry covers 20 too.
TEST_F(Mpt1343, RadioAddressesTranslateIntoFullDispatcherNumbers) {
    struct row {
        TMap27Address a;
        long error;
        std::string text = {};
    };
    const std::vector<row> rows{
        {address(0, 2), 0, "200200190"},           // group fleet listed first
        {address(0, 11), 0, "200200199"},
        {address(0, 20), 129},                     // the first matching entry decides
        {address(0, 21), 0, "200200139"},          // unit fleet beyond the group fleet
        {address(0, 71), 0, "200200189"},
        {address(0, 72), 128},
        {address(5, 1000), 0, "2052500200"},
        {address(5, 1699), 0, "2052500899"},
        {address(5, 2099), 0, "2053000999"},
        {address(5, 1700), 128},
        {address(6, 1000), 128},
        {address(7, 709), 0, "2072005899"},
        {address(7, 710), 129},
        {address(9, 5), 129},                      // a fleet of 4-digit numbers
        {address(0, 50, 1), 0, "200200168"},       // descriptor 1 with a plain ident
        {address(0, 8101, 1, "1234"), 0, "01234"},
        {address(0, 8102, 1, "555"), 0, "8555"},
        {address(0, 8101, 1), 0, "0"},
        {address(0, 8125), 0, "/0008125"},
        {address(5, 8191), 0, "/0058191"},
        {address(127, 8191), 0, "/1278191"},
        {address(3, 8101, 1, "1"), 127},
        {address(0, 8101), 127},
        {address(5, 8125), 127},
        {address(0, 1), 127},
        {address(0, 0), 127},
        {address(0, 8101 - 1), 128},
        {address(128, 5), 127},
        {address(-1, 5), 127},
        {address(0, -5), 127},
    };
    auto& t = configured(own::none);
    for (const auto& r : rows) {
        std::string text = "untouched";
        EXPECT_EQ(error_id([&] { t.TranslateFromMap27(r.a, text); }), r.error) << r.a.PFIX << "/" << r.a.IDENT;
        if (r.error == 0) {
            EXPECT_EQ(text, r.text) << r.a.PFIX << "/" << r.a.IDENT;
        }
    }
}

TEST_F(Mpt1343, EveryTranslatedAddressTypesBackInUnchanged) {
    auto& t = configured(own::none);
    int translated = 0;
    // Only prefixes that appear in the plan are tried, with every ident from 0 to 8191 on each.
    for (int p : {0, 5, 7, 9}) {
        const auto prefix = static_cast<std::int16_t>(p);
        for (int ident = 0; ident <= 8191; ++ident) {
            const auto a = address(prefix, static_cast<std::int16_t>(ident));
            std::string text;
            if (error_id([&] { t.TranslateFromMap27(a, text); }) != 0) continue;
            ++translated;
            TMap27Address back;
            ASSERT_EQ(error_id([&] { t.TranslateIntoMap27(text, back); }), 0) << text;
            EXPECT_EQ(back.PFIX, prefix) << text;
            EXPECT_EQ(back.IDENT, ident) << text;
        }
    }
    // Plan idents (10 + 51 on prefix 0, 700 + 100 on 5, 700 on 7), the four
    // all-calls and the short gateway idents.
    EXPECT_EQ(translated, 61 + 800 + 700 + 4 + 15);
}

// Without Configure every form raises 130, including the empty text a configured translator
// rejects with 132 and the gateway numbers that need neither own numbers nor plan, so the
// configuration check runs before any parsing.
TEST_F(Mpt1343, AnUnconfiguredTranslatorRefusesEveryForm) {
    CMpt1343Translator t(module());
    t.SetOwnFleetNumbers(own_of(own::two_digit));
    for (const char* text : {"25", "200125", "200200125", "0123", "8555", "/0050005", ""}) {
        TMap27Address a;
        EXPECT_EQ(error_id([&] { t.TranslateIntoMap27(text, a); }), 130) << text;
    }
    for (const auto& a : {address(0, 8101, 1, "1"), address(5, 8191), address(0, 5)}) {
        std::string text;
        EXPECT_EQ(error_id([&] { t.TranslateFromMap27(a, text); }), 130);
    }
}

// An empty plan still counts as configured, so translation reports 128 rather than 130. A source
// reporting a negative fleet count makes Configure raise 130, and afterwards the translator
// answers 130 again, so the earlier empty configuration does not survive the failed Configure.
TEST_F(Mpt1343, ConfigureReadsThePlanSizedByTheSource) {
    CMpt1343Translator t(module());
    fleet_source empty({});
    t.Configure(empty);
    std::string text;
    EXPECT_EQ(error_id([&] { t.TranslateFromMap27(address(0, 5), text); }), 128);

    // Implements the source interface with a count of -1 and a fetch that writes nothing.
    struct negative_count final : trv::automation_object, IMpt1343FleetConfigSource {
        std::int32_t NumberOfFleets() override { return -1; }
        void RetreiveFleetConfig(std::vector<TMpt1343FleetData>&) override {}
    } negative;
    EXPECT_EQ(error_id([&] { t.Configure(negative); }), 130);
    EXPECT_EQ(error_id([&] { t.TranslateFromMap27(address(0, 5), text); }), 130);
}

}  // namespace
}  // namespace travnum::test
