#include "automation/error.h"

#include <gtest/gtest.h>

TEST(AutomationError, ObjectErrorsAreOffsetFromTheBase) {
    try {
        trv::raise_object_error(127, "Invalid number");
        FAIL() << "no throw";
    } catch (const trv::automation_error& e) {
        EXPECT_EQ(e.number(), 0x8004007Fu);
        EXPECT_EQ(e.description(), "Invalid number");
        EXPECT_STREQ(e.what(), "Invalid number");
    }
}
