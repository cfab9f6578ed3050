#include "console/log_model.h"

#include "core/modmain.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace travdesk::console {
namespace {

using namespace std::chrono;

// Days are whole 24-hour spans since the epoch; texts show seconds of the day.
LogCalendar TestCalendar() {
    return {
        [](EventTime t) { return std::to_string(duration_cast<seconds>(t.time_since_epoch()).count() % 86400); },
        [](EventTime t) { return "day " + std::to_string(duration_cast<days>(t.time_since_epoch()).count()); },
        [](EventTime t) { return static_cast<std::int64_t>(duration_cast<days>(t.time_since_epoch()).count()); },
    };
}

EventTime At(int day, int second) { return EventTime{days(day) + seconds(second)}; }

const OwnRadio kOwn{"2001234", "BASE"};

class FakeStore : public IConsoleStore {
public:
    std::vector<EventRow> rows;
    EventQuery seen;
    void RecordLogon() override {}
    void RecordLogout() override {}
    std::vector<StatusRow> StatusRows() override { return {}; }
    void ForEachEvent(const EventQuery& q, const std::function<void(const EventRow&)>& row) override {
        seen = q;
        for (const auto& r : rows) row(r);
    }
};

TEST(LogModel, EventLineShowsTimePartyAndText) {
    StartupState startup;
    LogModel log(startup, TestCalendar());
    log.LogShowNewLine(At(1, 60), 2, "AB", "BASE", "CAR7", kOwn, "text", 500);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], (LogLine{"day 1", "newday", ""}));
    EXPECT_EQ(log.Lines()[1], (LogLine{" 60 [CAR7] AB", "textout", "CAR7"}));
    log.LogShowNewLine(At(1, 61), 2, "AB", "CAR7", "2001234", kOwn, "hex", 500);
    EXPECT_EQ(log.Lines()[2], (LogLine{" 61 [CAR7] 41 42 ", "textin", "CAR7"}));
    // Status and call lines are never shown as hex.
    log.LogShowNewLine(At(1, 62), 1, "AB", "CAR7", "BASE", kOwn, "hex", 500);
    EXPECT_EQ(log.Lines()[3].text, " 62 [CAR7] AB");
}

TEST(LogModel, DayLinesOnEveryCalendarDayChange) {
    StartupState startup;
    LogModel log(startup, TestCalendar());
    log.LogShowNewLine(At(1, 10), 1, "x", "BASE", "A", kOwn, "text", 500);
    log.LogShowNewLine(At(1, 86000), 1, "x", "BASE", "A", kOwn, "text", 500);
    log.LogShowNewLine(At(2, 5), 1, "x", "BASE", "A", kOwn, "text", 500);
    log.LogShowNewLine(At(1, 20), 1, "x", "BASE", "A", kOwn, "text", 500);  // an earlier day too
    std::vector<std::string> icons;
    for (const auto& l : log.Lines()) icons.push_back(l.icon);
    EXPECT_EQ(icons, (std::vector<std::string>{"newday", "statusout", "statusout", "newday", "statusout", "newday",
                                               "statusout"}));
    log.Clear();
    EXPECT_FALSE(log.CurrentLogDate());
    log.LogShowNewLine(At(1, 30), 1, "x", "BASE", "A", kOwn, "text", 500);
    EXPECT_EQ(log.Lines().front().icon, "newday");
}

TEST(LogModel, FullListDropsOneOldestLinePerNewLine) {
    StartupState startup;
    LogModel log(startup, TestCalendar());
    for (int i = 0; i < 499; ++i) log.LogShowNewLine(At(1, i), 1, "x", "BASE", "A", kOwn, "text", 500);
    ASSERT_EQ(log.Lines().size(), 500u);  // with its day line
    auto change = log.LogShowNewLine(At(1, 600), 1, "x", "BASE", "A", kOwn, "text", 500);
    EXPECT_TRUE(change.removedFirst);
    EXPECT_EQ(log.Lines().size(), 500u);
    change = log.LogShowNewLine(At(2, 1), 1, "x", "BASE", "A", kOwn, "text", 500);
    EXPECT_EQ(change.added.size(), 2u);
    EXPECT_EQ(log.Lines().size(), 501u);
}

TEST(LogModel, OwnToOwnIsOutWhenAppendedAndInAfterReload) {
    StartupState startup;
    LogModel log(startup, TestCalendar());
    log.LogShowNewLine(At(1, 1), 1, "x", "BASE", "2001234", kOwn, "text", 500);
    EXPECT_EQ(log.Lines().back().icon, "statusout");
    FakeStore store;
    store.rows = {{At(1, 1), 1, "status", "3", "BASE", "2001234"}};
    startup.StatusInTexts[3] = "03 - In";
    log.Reload(store, {}, kOwn, "text", 500);
    EXPECT_EQ(log.Lines().back(), (LogLine{" 1 [BASE] 03 - In", "statusin", "BASE"}));
    startup.StatusInTexts[3].clear();
}

TEST(LogModel, ReloadKeepsTheNewestRowsOldestFirst) {
    FakeStore store;
    for (int i = 0; i < 1200; ++i)
        store.rows.push_back({At(i < 1000 ? 1 : 2, i), 3, "call", "call " + std::to_string(i), "BASE", "CAR"});
    StartupState startup;
    LogModel log(startup, TestCalendar());
    log.Reload(store, {}, kOwn, "text", 500);
    std::vector<std::string> texts;
    for (const auto& l : log.Lines())
        if (l.icon != "newday") texts.push_back(l.text);
    ASSERT_EQ(texts.size(), 500u);
    EXPECT_EQ(texts.front(), " 700 [CAR] call 700");
    EXPECT_EQ(texts.back(), " 1199 [CAR] call 1199");
    EXPECT_EQ(log.Lines().size(), 502u);  // a day line for each of the two days
}

TEST(LogModel, ReloadSkipsRowsThatCantBeShown) {
    FakeStore store;
    store.rows = {{At(1, 1), 1, "status", "77", "CAR", "BASE"},
                  {At(1, 2), 2, "text", std::nullopt, "CAR", "BASE"},
                  {At(1, 3), 2, "text", "AB", "CAR", "BASE"},
                  {At(1, 4), 3, "call", "Voice", "BASE", std::nullopt}};
    StartupState startup;
    LogModel log(startup, TestCalendar());
    log.Reload(store, {}, kOwn, "hex", 500);
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[1], (LogLine{" 3 [CAR] 41 42 ", "textin", "CAR"}));
    EXPECT_EQ(log.Lines()[2], (LogLine{" 4 [] Voice", "callout", ""}));
}

// A row shows one line: every line break of a text shows as a mark on it,
// so no word falls below the row, appended or reloaded alike.
TEST(LogModel, LineBreaksShowAsMarksOnTheLine) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"First\nSecond\nThird", "First \u21B5 Second \u21B5 Third"},
        {"First\r\nSecond", "First \u21B5 Second"},
        {"First\rSecond", "First \u21B5 Second"},
        {"\nStarts with a break", " \u21B5 Starts with a break"},
        {"Ends with a break\r\n", "Ends with a break \u21B5 "},
        {"Two\n\nbreaks", "Two \u21B5  \u21B5 breaks"},
        {"Line\u2028separator", "Line \u21B5 separator"},
        {"No break", "No break"},
    };
    for (const auto& c : cases) {
        StartupState startup;
        LogModel log(startup, TestCalendar());
        log.LogShowNewLine(At(1, 5), 2, c.text, "CAR1", "BASE", kOwn, "text", 500);
        const LogLine expected{std::string(" 5 [CAR1] ") + c.shown, "textin", "CAR1"};
        EXPECT_EQ(log.Lines().back(), expected) << "appended: " << c.text;
        FakeStore store;
        store.rows = {{At(1, 5), 2, "text", c.text, "CAR1", "BASE"}};
        log.Reload(store, {}, kOwn, "text", 500);
        EXPECT_EQ(log.Lines().back(), expected) << "reloaded: " << c.text;
    }
    // The hex view shows the breaks' own codes.
    StartupState startup;
    LogModel log(startup, TestCalendar());
    log.LogShowNewLine(At(1, 5), 2, "A\r\nB", "CAR1", "BASE", kOwn, "hex", 500);
    EXPECT_EQ(log.Lines().back().text, " 5 [CAR1] 41 0D 0A 42 ");
}

TEST(LogModel, LocalCalendarFollowsTheLocalZone) {
    const std::string saved = getenv("TZ") ? getenv("TZ") : "";
    setenv("TZ", "UTC+2", 1);  // two hours behind UTC
    tzset();
    const auto cal = LocalCalendar();
    EXPECT_EQ(cal.longTime(At(1, 3 * 3600 + 61)), "01:01:01");
    EXPECT_EQ(cal.dayNumber(At(1, 2 * 3600 - 1)), 0);
    EXPECT_EQ(cal.dayNumber(At(1, 2 * 3600)), 1);
    if (saved.empty()) unsetenv("TZ");
    else setenv("TZ", saved.c_str(), 1);
    tzset();
}

}  // namespace
}  // namespace travdesk::console
