#include "automation/string_table.h"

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
    for (long id : {0L, 3L, 9L, 11L, -1L}) EXPECT_FALSE(strings.find(id).has_value()) << id;
}

}  // namespace
