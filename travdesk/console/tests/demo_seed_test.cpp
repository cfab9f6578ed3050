// The run script's demo data on a real console database: every entry of its
// address directory can be edited and saved as it stands.
#include "core/fleet_data_source.h"
#include "core_testing/console_db_fixture.h"
#include "demo_seed.h"
#include "travnum/addressing.h"

#include <gtest/gtest.h>

namespace travdesk::demo {
namespace {

class DemoSeedTest : public travdesk::test::ConsoleDbTest {};

// The record editor stores an address as the numbering gives it back; the
// demo's fleet plan covers every demo address and each is stored in that form.
TEST_F(DemoSeedTest, EveryAddressIsCoveredByTheFleetPlanInTheFormTheEditorStores) {
    SeedDemoData(Db());
    const auto numbering = Rows("SELECT Value FROM tvd_registry WHERE Key = 'subscriber_numbering'", {"Value"});
    ASSERT_EQ(numbering.size(), 1u);
    auto translator = travnum::AddressHandler().InstantiateTranslator(numbering[0][0].as_text());
    FleetDataSource fleetPlan(startup);
    translator->Configure(fleetPlan);
    const auto addresses = Rows("SELECT callsign, IDENT FROM address", {"callsign", "IDENT"});
    ASSERT_FALSE(addresses.empty());
    for (const auto& row : addresses) {
        const auto ident = row[1].as_text();
        std::string full;
        try {
            travnum::TMap27Address address;
            translator->TranslateIntoMap27(ident, address);
            translator->TranslateFromMap27(address, full);
        } catch (const std::exception& e) {
            ADD_FAILURE() << row[0].as_text() << " " << ident << ": " << e.what();
            continue;
        }
        EXPECT_EQ(full, ident) << row[0].as_text();
    }
}

}  // namespace
}  // namespace travdesk::demo
