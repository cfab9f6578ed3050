/*
 * Tests lookup in a three-entry table with ids 1, 2 and 10. Texts come back exactly as written,
 * backslashes and quotes included, and the ids around and between them find nothing.
 */
#include "automation/string_table.h"

#include "automation/error.h"

#include <gtest/gtest.h>

namespace trv_automation_test {
extern const trv::string_table strings;
}

namespace {

using trv_automation_test::strings;

TEST(StringTable, FindsEveryIdWithItsTextAsWritten) {
    ASSERT_EQ(strings.size(), 3u);
    EXPECT_EQ(strings.find(1).value(), R"(First with \n kept and "quotes")");
    EXPECT_EQ(strings.find(2).value(), "Second");
    EXPECT_EQ(strings.find(10).value(), R"x(Ten #01 )trv" edge)x");
}

TEST(StringTable, MissingIdsAreEmpty) {
    // Ids below, between and above the stored ones, and a negative id, all miss the binary search.
    for (long id : {0L, 3L, 9L, 11L, -1L}) EXPECT_FALSE(strings.find(id).has_value()) << id;
}

}  // namespace

namespace {

TEST(StringTable, LoadTextRaisesResourceNotFoundForMissingIds) {
    EXPECT_EQ(trv::load_text(strings, 2), "Second");
    try {
        trv::load_text(strings, 3);
        FAIL() << "no throw";
    } catch (const trv::automation_error& e) {
        EXPECT_EQ(e.number(), trv::resource_not_found_error);
    }
}

}  // namespace
