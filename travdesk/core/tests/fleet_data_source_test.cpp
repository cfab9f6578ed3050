/*
 * Tests FleetDataSource, which feeds fleet plan rows and CVN registry values to numbering
 * translators. Plans arrive ordered by prefix, then base ident, and a null or unknown type reads
 * as a group. Unreadable rows are left out and named while the readable ones still configure. An
 * empty, shrunk or unreadable plan raises console errors 200 to 203, which ConsoleError gives as
 * offsets from vb_object_error.
 */
#include "core/fleet_data_source.h"

#include "automation/error.h"
#include "core_testing/console_db_fixture.h"
#include "core/registry.h"
#include "core/texts.h"

#include <gmock/gmock.h>

namespace {

using namespace travdesk;
using travdesk::test::ConsoleDbTest;
using trv::jet::value;

// The console error number (80040000h + n) a call raised; 0 for none.
long ConsoleError(const std::function<void()>& call, std::string* description = nullptr) {
    try {
        call();
        return 0;
    } catch (const trv::automation_error& e) {
        if (description) *description = e.description();
        // For example, an error raised as vb_object_error + 203 returns 203.
        return static_cast<long>(e.number()) - static_cast<long>(trv::vb_object_error);
    }
}

class FleetDataSourceTest : public ConsoleDbTest {
protected:
    void Fleet(const char* name, int type, int digits, int prefix, int base, int max) {
        Insert("fleet", {{"fleet_name", name}, {"fleet_type", type}, {"digits", digits},
                         {"prefix", prefix}, {"base_ident", base}, {"max_ident", max}});
    }
    // Built after the base class has filled startup, so the source sees the fixture's session.
    FleetDataSource source{startup};
};

TEST_F(FleetDataSourceTest, PlanArrivesOrderedByPrefixThenBaseIdent) {
    Fleet("groups", 2, 3, 5, 2000, 2099);
    Fleet("units", 1, 3, 5, 1000, 1699);
    Fleet("low", 1, 2, 0, 2, 71);
    Fleet("other", 7, 2, 1, 10, 20);
    // The engine stored type 1, so raw SQL is needed to leave the type null.
    RawSql("update fleet set fleet_type = null where fleet_name = 'low'");  // no type: groups

    // Type 7 still counts, and the expected plan shows it read as a group like the null type.
    ASSERT_EQ(source.NumberOfFleets(), 4);
    // The caller sizes the plan from the count before the rows are read.
    std::vector<travnum::TMpt1343FleetData> plan(4);
    source.RetreiveFleetConfig(plan);
    const std::tuple<travnum::EMpt1343FleetType, int, int, int, int> expected[] = {
        {travnum::MPT1343_GRP, 2, 0, 2, 71},
        {travnum::MPT1343_GRP, 2, 1, 10, 20},
        {travnum::MPT1343_IND, 3, 5, 1000, 1699},
        {travnum::MPT1343_GRP, 3, 5, 2000, 2099},
    };
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const auto& [typ, digits, pfix, base, max] = expected[i];
        EXPECT_EQ(plan[i].TYP, typ) << i;
        EXPECT_EQ(plan[i].DIGITS, digits) << i;
        EXPECT_EQ(plan[i].PFIX, pfix) << i;
        EXPECT_EQ(plan[i].BASE_IDENT, base) << i;
        EXPECT_EQ(plan[i].MAX_IDENT, max) << i;
    }
}

TEST_F(FleetDataSourceTest, ConfiguresAnMpt1343Translator) {
    Fleet("units", 1, 3, 5, 1000, 1699);
    Fleet("groups", 2, 3, 5, 2000, 2099);
    auto translator = travnum::AddressHandler().InstantiateTranslator("MPT1343");
    ASSERT_TRUE(translator);
    translator->Configure(source);
    travnum::TOwnFleetNumbers own;
    own.PFIX = 5;
    own.IDENT = own.IND_BI = 1000;
    own.GRP_BI = 2000;
    own.IND_DIGITS = own.GRP_DIGITS = travnum::EFD_3;
    translator->SetOwnFleetNumbers(own);

    travnum::TMap27Address radio;
    radio.PFIX = 5;
    radio.IDENT = 1005;
    std::string text;
    translator->TranslateFromMap27(radio, text);
    // prefix 5 + 200, fleet 1000 / 2 + 2000, unit 5 + 200
    EXPECT_EQ(text, "2052500205");
    travnum::TMap27Address back;
    // Translating the text back must give the radio's own prefix and ident.
    translator->TranslateIntoMap27(text, back);
    EXPECT_EQ(back.PFIX, 5);
    EXPECT_EQ(back.IDENT, 1005);
}

TEST_F(FleetDataSourceTest, EmptyPlanOrChangedCountIsNotConfigured) {
    // An empty table raises 203 both when counting and when reading.
    EXPECT_EQ(ConsoleError([&] { source.NumberOfFleets(); }), 203);
    std::vector<travnum::TMpt1343FleetData> none;
    EXPECT_EQ(ConsoleError([&] { source.RetreiveFleetConfig(none); }), 203);

    Fleet("units", 1, 3, 5, 1000, 1699);
    std::vector<travnum::TMpt1343FleetData> two(2);  // counted before another console's change
    // One row read into two slots is treated like an empty plan: 203, not the end-of-records
    // error.
    EXPECT_EQ(ConsoleError([&] { source.RetreiveFleetConfig(two); }), 203);
}

TEST_F(FleetDataSourceTest, RowsEndingBeforeTheCountGiveTheEndOfRecordsError) {
    Fleet("units", 1, 3, 5, 1000, 1699);
    Fleet("groups", 2, 3, 5, 2000, 2099);
    int calls = 0;
    // Another console deletes a fleet after the count, before the rows are read.
    Session().onEachCall = [&] {
        if (++calls == 2) RawSql("delete from fleet where fleet_name = 'groups'");
    };
    std::vector<travnum::TMpt1343FleetData> plan(2);
    std::string description;
    EXPECT_EQ(ConsoleError([&] { source.RetreiveFleetConfig(plan); }, &description), 200);
    EXPECT_EQ(description, "Unexpected end of records while reading MPT1343 fleet plan records.");
    EXPECT_EQ(plan[0].BASE_IDENT, 1000);  // the rows read before are kept
    // The hook captures this test's locals by reference, so it is removed before they go out of
    // scope.
    Session().onEachCall = nullptr;
}

// A row that can't be read (another program's or a hand edit) refused every
// logon: it is left out and named, and the readable rows still configure.
TEST_F(FleetDataSourceTest, RowsThatCantBeReadAreLeftOutAndNamed) {
    const struct {
        std::string name;
        const char* columns;  // after the name
        const char* column;
        const char* why;
    } cases[] = {
        {"Nulls", "NULL, NULL, NULL, NULL, NULL, NULL", "digits", "Data type mismatch."},
        {"Wild", "7, 7, 999, -5, 40000, NULL", "max_ident", "Overflow"},
        {"Letters", "1, 3, 5, 1800, 'x', NULL", "max_ident", "Data type mismatch."},
        {"Huge", "1, 3, 70000, 1800, 1900, NULL", "prefix", "Overflow"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        RawSql("delete from fleet");
        Fleet("units", 1, 3, 5, 1000, 1699);
        // The raw insert skips the engine's checks; values follow the name in the table's column
        // order.
        RawSql("insert into fleet values('" + k.name + "', " + k.columns + ")");
        Fleet("groups", 2, 3, 5, 2000, 2099);

        auto translator = travnum::AddressHandler().InstantiateTranslator("MPT1343");
        // The bad row neither throws nor stops configuration.
        translator->Configure(source);  // no failure: the logon goes on
        travnum::TMap27Address radio;
        radio.PFIX = 5;
        radio.IDENT = 2005;
        std::string text;
        translator->TranslateFromMap27(radio, text);
        // 2005 falls in the groups fleet, so this text shows the rows after the bad one were still
        // used.
        EXPECT_EQ(text, "2053000905") << "the readable rows configure the translator";

        // Exactly the one bad row is named, together with the column that failed and the reason.
        ASSERT_EQ(source.LeftOutFleets().size(), 1u);
        const auto& left = source.LeftOutFleets()[0];
        EXPECT_EQ(left.fleet_name, k.name);
        EXPECT_EQ(left.column, k.column);
        EXPECT_EQ(left.description, k.why);
        EXPECT_THAT(source.LeftOutMessage(),
                    testing::EndsWith(":\r\n" + k.name + " (" + k.column + "): " + k.why));
    }
    // The units row, the bad row and the groups row all remain.
    EXPECT_EQ(Rows("select fleet_name from fleet", {"fleet_name"}).size(), 3u) << "nothing is written back";
}

TEST_F(FleetDataSourceTest, APlanOfOnlyBadRowsIsNotConfiguredAndNamesThemAll) {
    RawSql("insert into fleet values('Nulls', NULL, NULL, NULL, NULL, NULL, NULL)");
    RawSql("insert into fleet values('Wild', 7, 7, 999, -5, 40000, NULL)");
    // With every row bad, the plan counts as empty (203), yet both rows are still named in
    // insertion order, joined by CRLF.
    EXPECT_EQ(ConsoleError([&] { source.NumberOfFleets(); }), 203);
    EXPECT_EQ(source.LeftOutMessage(),
              "Fleet plan entries left out:\r\n"
              "Nulls (digits): Data type mismatch.\r\nWild (max_ident): Overflow");

    RawSql("delete from fleet");
    Fleet("units", 1, 3, 5, 1000, 1699);
    EXPECT_EQ(source.NumberOfFleets(), 1);
    // The left-out list is rebuilt on each read, so a mended plan clears it.
    EXPECT_EQ(source.LeftOutMessage(), "") << "a mended plan names nothing";
}

// Unlike a bad row, a plan that can't be read at all stops the numbering,
// and the read error says why.
TEST_F(FleetDataSourceTest, APlanThatCantBeReadGivesTheReadErrorWithItsCause) {
    const struct {
        const char* what;
        std::function<void()> breakThePlan;
        const char* cause;
    } cases[] = {
        {"no database", [&] { Session().failingCalls = 1; }, "Object variable or With block variable not set"},
        {"a column renamed by another program",
         [&] { RawSql("alter table fleet rename column prefix to fleet_prefix"); },
         "Database error. (no such column: prefix)"},
    };
    // A valid row is present, so the failure comes from the break and not from an empty plan.
    Fleet("units", 1, 3, 5, 1000, 1699);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        k.breakThePlan();
        std::string description;
        // 201 carries the cause in its description, unlike the bare 203 of an empty plan.
        EXPECT_EQ(ConsoleError([&] { source.NumberOfFleets(); }, &description), 201);
        EXPECT_EQ(description, std::string("Unexpected error while reading MPT1343 fleet plan records: ") + k.cause);
    }
}

TEST_F(FleetDataSourceTest, CvnParametersConfigureACvnTranslator) {
    // The translator takes these registry values through the source when Configure runs.
    SaveRegistryValue(startup, "CVN_MODEL", "1");
    SaveRegistryValue(startup, "CVN_FPP", "2");
    SaveRegistryValue(startup, "CVN_MEP", "1");
    auto translator = travnum::AddressHandler().InstantiateTranslator("CORVANE");
    ASSERT_TRUE(translator);
    translator->Configure(source);
    travnum::TMap27Address a;
    translator->TranslateIntoMap27("730203", a);
    EXPECT_EQ(a.PFIX, 3);
    EXPECT_EQ(a.IDENT, 5);
}

TEST_F(FleetDataSourceTest, CvnDefaultsAndNotConfigured) {
    travnum::TCorvane cvn;
    cvn.FPP = 4;
    // With no CVN_MODEL the read raises 202, sets MODEL to -1 and leaves the other fields
    // untouched.
    EXPECT_EQ(ConsoleError([&] { source.RetreiveCorvaneConfig(cvn); }), 202);
    EXPECT_EQ(cvn.MODEL, -1);
    EXPECT_EQ(cvn.FPP, 4);  // left as it was

    SaveRegistryValue(startup, "CVN_MODEL", "3");
    source.RetreiveCorvaneConfig(cvn);
    EXPECT_EQ(cvn.MODEL, travnum::CVN_MODEL_XL);
    // Once a model is stored, an unset FPP and MEP fall back to 10 and 0, replacing the 4 set
    // earlier.
    EXPECT_EQ(cvn.FPP, 10);
    EXPECT_EQ(cvn.MEP, 0);

    // A non-numeric FPP raises the platform type mismatch, not a console number.
    SaveRegistryValue(startup, "CVN_FPP", "abc");
    try {
        source.RetreiveCorvaneConfig(cvn);
        FAIL() << "no error";
    } catch (const trv::automation_error& e) {
        EXPECT_EQ(e.number(), kErrTypeMismatch);  // reaches the caller unchanged
    }
}

}  // namespace
