// Values and local date-times.

#include <gtest/gtest.h>

#include "jet/error.h"
#include "jet/value.h"

namespace trv::jet {
namespace {

// Booleans print as "True", text parses to numbers, and doubles round half to even. An empty value
// prints as "" but throws on integer and boolean conversion.
TEST(value_test, conversions) {
    EXPECT_EQ(value(true).as_text(), "True");
    EXPECT_EQ(value(42).as_text(), "42");
    EXPECT_EQ(value("17").as_integer(), 17);
    EXPECT_EQ(value("2.5").as_double(), 2.5);
    EXPECT_EQ(value(2.5).as_integer(), 2);  // to even, as the platform rounds
    EXPECT_EQ(value(3.5).as_integer(), 4);
    EXPECT_TRUE(value("TRUE").as_bool());
    EXPECT_FALSE(value(0).as_bool());
    EXPECT_EQ(value().as_text(), "");
    EXPECT_EQ(value("2026-12-15 08:05:00").as_date(), (date_time{2026, 12, 15, 8, 5, 0}));
    // Text converts only when it is a whole integer, so "12a" fails, as does an empty value.
    for (const value& bad : {value(), value("x"), value("12a")}) {
        EXPECT_THROW(bad.as_integer(), jet_error);
    }
    EXPECT_THROW(value().as_bool(), jet_error);
    EXPECT_THROW(value(7).as_date(), jet_error);
}

// A date-time prints as "YYYY-MM-DD hh:mm:ss" and parses back to an equal value; a date alone
// parses as midnight.
TEST(value_test, date_times_parse_print_and_move) {
    const date_time t{2026, 12, 31, 23, 59, 30};
    EXPECT_EQ(t.to_text(), "2026-12-31 23:59:30");
    EXPECT_EQ(date_time::parse(t.to_text()), t);
    EXPECT_EQ(date_time::parse("2026-02-03"), (date_time{2026, 2, 3, 0, 0, 0}));
    // parse returns nothing rather than throwing for impossible dates, unpadded fields, hour 24
    // and empty text.
    for (const char* bad : {"2026-02-30 00:00:00", "2026-13-01", "2026-1-1", "2026-12-31 24:00:00", "", "x"})
        EXPECT_FALSE(date_time::parse(bad).has_value()) << bad;
    // plus_seconds carries through minute, day, month and year: 23:59:30 on 31 December plus 30
    // seconds is the first second of the next year.
    EXPECT_EQ(t.plus_seconds(30), (date_time{2027, 1, 1, 0, 0, 0}));
    EXPECT_EQ(t.plus_seconds(-30 * 60), (date_time{2026, 12, 31, 23, 29, 30}));
    // 2028 is a leap year, so one second before 1 March lands on 29 February.
    EXPECT_EQ((date_time{2028, 3, 1, 0, 0, 0}).plus_seconds(-1), (date_time{2028, 2, 29, 23, 59, 59}));
}

}  // namespace
}  // namespace trv::jet
