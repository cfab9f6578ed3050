/*
 * Tests the fleet plan rules behind the fleet plan form: ValidatePlanField's ranges, parity and
 * number parsing, the decimal point taken from the user's locale, the derivations by which typed
 * boxes fill locked ones, and the order of CheckPlanEntry's refusals. The typed MPT1343 prefix,
 * fleet number and size derive the MPT1327 prefix, base ident and maximum ident. The Shown
 * functions go back from stored terms to typed texts, and PlanValues turns a passing entry into
 * the terms to store.
 */
#include "admin/fleet_plan_rules.h"

#include "admin/frm_fleet_plan.h"
#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace travdesk::admin {
namespace {

// An empty optional, read in the cases as a refused text.
constexpr std::optional<std::int16_t> kInvalid;

struct FieldCase {
    int kind;
    const char* text;
    std::optional<std::int16_t> expected;
    // Most cases run with a point as decimal separator; the locale cases set another.
    const char* point = ".";
};

// Lets gtest print a case readably in failure output instead of as raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << "kind " << c.kind << " '" << c.text << "' point '" << c.point << "'";
}

class ValidatePlanFieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(ValidatePlanFieldTest, GivesTheValueOnlyForAValidText) {
    const auto& c = GetParam();
    EXPECT_EQ(ValidatePlanField(c.kind, c.text, c.point), c.expected)
        << "kind " << c.kind << " text '" << c.text << "' point '" << c.point << "'";
}

// The ranges read off these cases: MPT1327 prefix 0 to 127, base ident 2 to 8100 and even, maximum
// ident 3 to 8099 and odd, MPT1343 prefix 200 to 327, fleet number 2001 to 6050 in exactly four
// characters, and fleet size 2 to 700 and even. Parsing rounds half to even before the checks, so
// 99.5 becomes 100: a valid even base but a refused odd maximum. 4e4 is 40000, past 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ValidatePlanFieldTest,
    testing::Values(
        // Each kind at both ends of its range and one beyond.
        FieldCase{kPlanPrefix1327, "0", 0}, FieldCase{kPlanPrefix1327, "127", 127},
        FieldCase{kPlanPrefix1327, "128", kInvalid}, FieldCase{kPlanPrefix1327, "-1", kInvalid},
        FieldCase{kPlanBaseIdent, "2", 2}, FieldCase{kPlanBaseIdent, "8100", 8100},
        FieldCase{kPlanBaseIdent, "0", kInvalid}, FieldCase{kPlanBaseIdent, "8102", kInvalid},
        FieldCase{kPlanMaxIdent, "3", 3}, FieldCase{kPlanMaxIdent, "8099", 8099},
        FieldCase{kPlanMaxIdent, "1", kInvalid}, FieldCase{kPlanMaxIdent, "8101", kInvalid},
        FieldCase{kPlanPrefix1343, "200", 200}, FieldCase{kPlanPrefix1343, "327", 327},
        FieldCase{kPlanPrefix1343, "199", kInvalid}, FieldCase{kPlanPrefix1343, "328", kInvalid},
        FieldCase{kPlanFleetNumber, "2001", 2001}, FieldCase{kPlanFleetNumber, "6050", 6050},
        FieldCase{kPlanFleetNumber, "2000", kInvalid}, FieldCase{kPlanFleetNumber, "6051", kInvalid},
        FieldCase{kPlanFleetSize, "2", 2}, FieldCase{kPlanFleetSize, "700", 700},
        FieldCase{kPlanFleetSize, "0", kInvalid}, FieldCase{kPlanFleetSize, "702", kInvalid},
        // Parity.
        FieldCase{kPlanBaseIdent, "101", kInvalid}, FieldCase{kPlanMaxIdent, "100", kInvalid},
        FieldCase{kPlanFleetSize, "71", kInvalid}, FieldCase{kPlanPrefix1327, "5", 5},
        // Length bounds: the fleet number has exactly four characters, the others at most theirs.
        FieldCase{kPlanFleetNumber, "201", kInvalid}, FieldCase{kPlanFleetNumber, "20010", kInvalid},
        FieldCase{kPlanPrefix1343, "0201", kInvalid}, FieldCase{kPlanBaseIdent, "00100", kInvalid},
        FieldCase{kPlanFleetSize, "0070", kInvalid}, FieldCase{kPlanFleetSize, "070", 70},
        // Surrounding blanks count towards the length.
        FieldCase{kPlanPrefix1327, " 5 ", 5}, FieldCase{kPlanPrefix1327, "\t12", 12},
        FieldCase{kPlanFleetNumber, " 2001", kInvalid}, FieldCase{kPlanFleetNumber, " 201", kInvalid},
        FieldCase{kPlanPrefix1327, "   ", kInvalid}, FieldCase{kPlanPrefix1327, "", kInvalid},
        FieldCase{kPlanPrefix1327, "1 2", kInvalid},
        // A sign.
        FieldCase{kPlanPrefix1327, "+5", 5}, FieldCase{kPlanPrefix1327, "-0", 0},
        FieldCase{kPlanFleetSize, "-70", kInvalid}, FieldCase{kPlanPrefix1327, "+-5", kInvalid},
        FieldCase{kPlanPrefix1327, "+", kInvalid},
        // An exponent and a fraction; halves round to even.
        FieldCase{kPlanPrefix1343, "2e2", 200}, FieldCase{kPlanFleetNumber, "3E+3", 3000},
        FieldCase{kPlanFleetSize, "2e", kInvalid}, FieldCase{kPlanPrefix1343, "e2", kInvalid},
        FieldCase{kPlanFleetSize, "2.5", 2}, FieldCase{kPlanFleetSize, "3.5", 4},
        FieldCase{kPlanFleetSize, "4.4", 4}, FieldCase{kPlanPrefix1327, ".4", 0},
        FieldCase{kPlanPrefix1327, "5.", 5}, FieldCase{kPlanPrefix1327, ".", kInvalid},
        FieldCase{kPlanBaseIdent, "99.5", 100}, FieldCase{kPlanMaxIdent, "99.5", kInvalid},
        // Too big for 16 bits is simply invalid.
        FieldCase{kPlanFleetNumber, "9E99", kInvalid}, FieldCase{kPlanFleetNumber, "9E9999", kInvalid},
        FieldCase{kPlanPrefix1327, "4e4", kInvalid},
        // Non-decimal forms.
        FieldCase{kPlanFleetNumber, "&H7D1", kInvalid}, FieldCase{kPlanPrefix1343, "&O7", kInvalid},
        FieldCase{kPlanFleetNumber, "0x7D", kInvalid}, FieldCase{kPlanPrefix1327, "1D2", kInvalid},
        FieldCase{kPlanPrefix1327, "inf", kInvalid}, FieldCase{kPlanPrefix1327, "nan", kInvalid},
        FieldCase{kPlanPrefix1327, "(5)", kInvalid}, FieldCase{kPlanPrefix1327, "5$", kInvalid},
        FieldCase{kPlanPrefix1327, "\xd9\xa5", kInvalid},  // an Arabic-Indic five
        // The locale's separator, and only that one.
        FieldCase{kPlanFleetSize, "2,5", 2, ","}, FieldCase{kPlanFleetSize, "2.5", kInvalid, ","},
        FieldCase{kPlanFleetSize, "2,5", kInvalid, "."}, FieldCase{kPlanPrefix1343, "2e2", 200, ","},
        // Any other kind.
        FieldCase{0, "5", kInvalid}, FieldCase{7, "5", kInvalid}));

// Precedence follows POSIX: LC_ALL overrides LC_NUMERIC, which overrides LANG, so the separator
// changes only when the variable in force does.
TEST(UserDecimalPoint, FollowsTheUsersLocale) {
    trv::test::temp_home home;
    home.set_env("LC_ALL", "es_ES.UTF-8");
    EXPECT_EQ(UserDecimalPoint(), ",");
    EXPECT_EQ(ValidatePlanField(kPlanFleetSize, "2,5", UserDecimalPoint()), 2);
    home.set_env("LC_ALL", "");
    home.set_env("LC_NUMERIC", "");
    home.set_env("LANG", "en_GB.UTF-8");
    EXPECT_EQ(UserDecimalPoint(), ".");
    home.set_env("LC_NUMERIC", "de_DE.UTF-8");
    EXPECT_EQ(UserDecimalPoint(), ",");
}

// --- derivations while typing ---

TEST(PlanDerivations, TypedBoxesDeriveTheirLockedBoxes) {
    struct Case {
        const char* prefix1343;
        const char* prefix1327;
    };
    // The MPT1327 prefix is the MPT1343 one less 200, so 205 gives 5; a prefix outside 200 to 327,
    // or an empty one, gives an empty box.
    for (const auto& c : {Case{"205", "5"}, Case{"200", "0"}, Case{"327", "127"}, Case{"328", ""}, Case{"199", ""},
                          Case{"", ""}})
        EXPECT_EQ(DerivedPrefix1327(c.prefix1343, "."), c.prefix1327) << c.prefix1343;
    struct Fleet {
        const char* number;
        const char* base;
    };
    // The base ident is twice the fleet number's excess over 2000: 2012 gives 24 and 6050 gives
    // 8100. An invalid number, including a wrong length or a value past 16 bits, gives empty.
    for (const auto& c : {Fleet{"2012", "24"}, Fleet{"2001", "2"}, Fleet{"6050", "8100"}, Fleet{"2000", ""},
                          Fleet{"6051", ""}, Fleet{"201", ""}, Fleet{"20012", ""}, Fleet{"9E99", ""}})
        EXPECT_EQ(DerivedBaseIdent(c.number, "."), c.base) << c.number;
}

TEST(PlanDerivations, SizeDerivesTheMaximumAndMaySwitchToThreeDigits) {
    struct Case {
        const char* size;
        const char* base;
        FleetKind kind;
        std::optional<std::string> maxIdent;
        bool threeDigits;
    };
    // The maximum is base plus size less one, so 70 units on 24 end at 93. Three digits are asked
    // for once a unit fleet passes 70 or a group fleet passes 10, and never without a kind. An
    // empty maxIdent clears the box, while nullopt leaves it as it was.
    const Case cases[] = {
        {"2", "2", FleetKind::units, "3", false},
        {"70", "24", FleetKind::units, "93", false},
        {"72", "24", FleetKind::units, "95", true},
        {"10", "24", FleetKind::groups, "33", false},
        {"12", "24", FleetKind::groups, "35", true},
        {"72", "24", FleetKind::none, "95", false},
        // An invalid size empties the maximum.
        {"71", "24", FleetKind::units, "", false},
        {"0", "24", FleetKind::units, "", false},
        {"702", "24", FleetKind::units, "", false},
        {"0070", "24", FleetKind::units, "", false},
        // Without a valid base the maximum stays and the digits do not change.
        {"72", "", FleetKind::units, std::nullopt, false},
        {"72", "25", FleetKind::units, std::nullopt, false},
    };
    for (const auto& c : cases) {
        const auto d = DeriveFromSize(c.size, c.base, c.kind, ".");
        EXPECT_EQ(d.maxIdent, c.maxIdent) << c.size << " on " << c.base;
        EXPECT_EQ(d.threeDigits, c.threeDigits) << c.size << " on " << c.base;
    }
}

TEST(PlanDerivations, StoredTermsFillTheTypedBoxesOnlyWhenValid) {
    // These run the derivations backwards: prefix 5 shows 205, base 24 shows 2012, and an odd base
    // has no fleet number.
    EXPECT_EQ(ShownPrefix1343("5", "."), "205");
    EXPECT_EQ(ShownPrefix1343("128", "."), std::nullopt);
    EXPECT_EQ(ShownFleetNumber("24", "."), "2012");
    EXPECT_EQ(ShownFleetNumber("8100", "."), "6050");
    EXPECT_EQ(ShownFleetNumber("25", "."), std::nullopt);
    EXPECT_EQ(ShownFleetSize("93", "24", "."), "70");
    // The size is maximum less base plus one: 21 - 24 + 1 gives -2.
    EXPECT_EQ(ShownFleetSize("21", "24", "."), "-2");  // fails the size check next, which empties the maximum
    EXPECT_EQ(ShownFleetSize("93", "", "."), std::nullopt);
    EXPECT_EQ(ShownFleetSize("94", "24", "."), std::nullopt);
}

// --- the save checks ---

PlanEntryTexts GoodUnitFleet() {
    // A consistent unit fleet: 205 derives 5, 2012 derives base 24, and 24 + 70 - 1 gives the
    // maximum 93.
    PlanEntryTexts e;
    e.name = "Units2052012";
    e.kind = FleetKind::units;
    e.prefix1343 = "205";
    e.prefix1327 = "5";
    e.fleetNumber = "2012";
    e.baseIdent = "24";
    e.fleetSize = "70";
    e.maxIdent = "93";
    e.digitsIndex = 0;
    return e;
}

TEST(PlanSaveChecks, AGoodEntryPassesAndGivesItsStoredTerms) {
    auto e = GoodUnitFleet();
    // A leading blank is kept in the stored name; only an all-blank name is refused.
    e.name = " Depot";
    EXPECT_EQ(CheckPlanEntry(e, "."), std::nullopt);
    const auto v = PlanValues(e, ".");
    EXPECT_EQ(v.name, " Depot");  // blanks as typed
    // Units store type 1 and groups type 2; digits index 0 stores 2 digits and index 1 stores 3.
    EXPECT_EQ(v.fleetType, 1);
    EXPECT_EQ(v.digits, 2);
    EXPECT_EQ(v.prefix, 5);
    EXPECT_EQ(v.baseIdent, 24);
    EXPECT_EQ(v.maxIdent, 93);
    // Notes left unset stay absent rather than empty.
    EXPECT_EQ(v.notes, std::nullopt);
    e.notes = "yard";
    e.kind = FleetKind::groups;
    e.digitsIndex = 1;
    e.fleetSize = "10";
    e.maxIdent = "33";
    EXPECT_EQ(PlanValues(e, ".").notes, "yard");
    EXPECT_EQ(PlanValues(e, ".").fleetType, 2);
    EXPECT_EQ(PlanValues(e, ".").digits, 3);
}

TEST(PlanSaveChecks, TheFirstFailingCheckGivesItsTextAndFocus) {
    struct Case {
        const char* what;
        void (*spoil)(PlanEntryTexts&);
        PlanRefusal refusal;
    };
    // Each refusal carries a text number and the box to focus; a missing type leaves focus where
    // it is. A group fleet of 102 is refused on its size, while a unit fleet of 102 passes below,
    // so the size limit depends on the kind.
    const Case cases[] = {
        {"blank name", [](PlanEntryTexts& e) { e.name = "   "; }, {2171, PlanFocus::name}},
        {"no type", [](PlanEntryTexts& e) { e.kind = FleetKind::none; }, {2172, PlanFocus::unchanged}},
        {"bad MPT1343 prefix", [](PlanEntryTexts& e) { e.prefix1343 = "328"; }, {2173, PlanFocus::prefix1343}},
        {"bad fleet number", [](PlanEntryTexts& e) { e.fleetNumber = "6051"; }, {2174, PlanFocus::fleetNumber}},
        {"odd size", [](PlanEntryTexts& e) { e.fleetSize = "71"; }, {2175, PlanFocus::fleetSize}},
        {"group fleet of 102",
         [](PlanEntryTexts& e) {
             e.kind = FleetKind::groups;
             e.fleetSize = "102";
             e.maxIdent = "125";
         },
         {2175, PlanFocus::fleetSize}},
        {"no digits", [](PlanEntryTexts& e) { e.digitsIndex.reset(); }, {2176, PlanFocus::digits}},
        // Several faults: the earliest check speaks.
        {"name and digits",
         [](PlanEntryTexts& e) {
             e.name.clear();
             e.digitsIndex.reset();
         },
         {2171, PlanFocus::name}},
        {"number and size",
         [](PlanEntryTexts& e) {
             e.fleetNumber.clear();
             e.fleetSize.clear();
         },
         {2174, PlanFocus::fleetNumber}},
        // The locked boxes are checked too, with the text of the box they come from.
        {"empty MPT1327 prefix", [](PlanEntryTexts& e) { e.prefix1327.clear(); }, {2173, PlanFocus::prefix1343}},
        {"odd base ident from the radio", [](PlanEntryTexts& e) { e.baseIdent = "25"; },
         {2174, PlanFocus::fleetNumber}},
        {"size typed before the fleet number",
         [](PlanEntryTexts& e) {
             // Base 200 with maximum 93 gives a size of 93 - 200 + 1 = -106, which the size check
             // refuses.
             e.fleetNumber = "2100";
             e.baseIdent = "200";  // the maximum 93 still closes the old base's range
         },
         {2175, PlanFocus::fleetSize}},
        {"maximum above 8100",
         [](PlanEntryTexts& e) {
             // Base 8100 with 70 units ends at 8169, past the largest maximum 8099, so the size is
             // refused.
             e.fleetNumber = "6050";
             e.baseIdent = "8100";
             e.maxIdent = "8169";
         },
         {2175, PlanFocus::fleetSize}},
        {"empty maximum", [](PlanEntryTexts& e) { e.maxIdent.clear(); }, {2175, PlanFocus::fleetSize}},
    };
    // Each case spoils a fresh good entry, so only its own faults differ.
    for (const auto& c : cases) {
        auto e = GoodUnitFleet();
        c.spoil(e);
        EXPECT_EQ(CheckPlanEntry(e, "."), c.refusal) << c.what;
    }
    auto unit = GoodUnitFleet();
    unit.fleetSize = "102";
    unit.maxIdent = "125";
    EXPECT_EQ(CheckPlanEntry(unit, "."), std::nullopt) << "a unit fleet of 102";
}

}  // namespace
}  // namespace travdesk::admin
