// The main window's database reads on a real console database.
#include "console/database_store.h"
#include "console/log_model.h"
#include "core_testing/console_db_fixture.h"
#include "jet/database.h"

#include <gtest/gtest.h>

namespace travdesk::console {
namespace {

using trv::jet::date_time;
using trv::jet::value;

// Runs `DatabaseStore` against the real console database opened by the fixture.
class DatabaseStoreTest : public travdesk::test::ConsoleDbTest {
protected:
    // The database is reached through the session by a callable on each use, so session failures
    // reach the store.
    DatabaseStore store{startup, [this] { return startup.TheDbSession->Db(); }};

    // Time stamps lie `secondsAgo` before now, and a null `to` gives a null `to_address`.
    void AddEvent(std::int64_t secondsAgo, int type, const char* desc, const char* from, const char* to) {
        Insert("event", {{"time_stamp", value(date_time::now().plus_seconds(-secondsAgo).to_text())},
                         {"event_type", value(type)},
                         {"desc", value(std::string(desc))},
                         {"from_address", value(std::string(from))},
                         {"to_address", to ? value(std::string(to)) : value()}});
    }
};

TEST_F(DatabaseStoreTest, StatusRowsInCodeOrder) {
    Insert("status", {{"status_code", value(7)}, {"in_desc", value("On duty")}, {"out_desc", value("Stand by")}});
    // Inserted with code 7 first, yet read back sorted by code; the null `in_desc` comes back
    // empty.
    Insert("status", {{"status_code", value(2)}, {"in_desc", value()}, {"out_desc", value("Come back")}});
    const auto rows = store.StatusRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].code, 2);
    EXPECT_EQ(rows[0].in_desc, "");
    EXPECT_EQ(rows[0].out_desc, "Come back");
    EXPECT_EQ(rows[1].in_desc, "On duty");
}

TEST_F(DatabaseStoreTest, EventsOfThePeriodOfTheOwnRadio) {
    AddEvent(7200, 1, "3", "BASE", "CAR1");    // before the period
    AddEvent(600, 2, "AB", "CAR2", "2001234");  // to the own address
    AddEvent(300, 3, "Voice", "BASE", "CAR3");
    AddEvent(200, 1, "4", "CAR4", "CAR5");      // not the own radio's
    std::vector<EventRow> rows;
    // The 7200-second event falls outside the period asked for. The 200-second one involves
    // neither the own address nor BASE, so only the middle two events remain.
    store.ForEachEvent({"2001234", "BASE", "n", 30}, [&](const EventRow& r) { rows.push_back(r); });
    ASSERT_EQ(rows.size(), 2u);
    // Event type 2 comes back with the "text" icon.
    EXPECT_EQ(rows[0].icon_key, "text");
    EXPECT_EQ(rows[0].from_address, "CAR2");
    EXPECT_EQ(rows[0].desc, "AB");
    EXPECT_EQ(rows[1].event_type, 3);
    EXPECT_EQ(rows[1].to_address, "CAR3");
    // The age window allows for the time the test itself takes to run.
    const auto age = std::chrono::system_clock::now() - rows[1].time_stamp;
    EXPECT_GE(age, std::chrono::seconds(299));
    EXPECT_LE(age, std::chrono::seconds(360));
}

TEST_F(DatabaseStoreTest, BusyPeriodShowsTheNewestTraffic) {
    // Forty calls, each a second newer than the last. A limit of 25 keeps the newest: 40-25 = 15,
    // so calls 15 through 39.
    for (int i = 0; i < 40; ++i) AddEvent(1000 - i, 3, ("call " + std::to_string(i)).c_str(), "BASE", "CAR");
    LogModel log(startup, LocalCalendar());
    log.Reload(store, {"2001234", "BASE", "h", 1}, {"2001234", "BASE"}, "text", 25);
    std::vector<std::string> texts;
    for (const auto& l : log.Lines())
        if (l.icon != "newday") texts.push_back(l.text.substr(l.text.find('[')));
    ASSERT_EQ(texts.size(), 25u);
    EXPECT_EQ(texts.front(), "[CAR] call 15");
    EXPECT_EQ(texts.back(), "[CAR] call 39");
}

TEST_F(DatabaseStoreTest, NoSessionDatabaseIsAnError) {
    // Two failing calls, one for each store call below, so both must throw.
    Session().failingCalls = 2;
    EXPECT_THROW(store.StatusRows(), std::exception);
    EXPECT_THROW(store.ForEachEvent({}, [](const EventRow&) {}), std::exception);
}

}  // namespace
}  // namespace travdesk::console
