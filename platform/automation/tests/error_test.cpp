/*
 * Tests that object errors add their number to the base and keep the description as `what()`. It
 * also tests that `attempt` reports each failure's description, reports an empty one for a
 * non-standard exception, and reports nothing when no report is given.
 */
#include "automation/error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(AutomationError, ObjectErrorsAreOffsetFromTheBase) {
    try {
        trv::raise_object_error(127, "Invalid number");
        FAIL() << "no throw";
    } catch (const trv::automation_error& e) {
        // 127 is 0x7F, so the base here is 0x80040000.
        EXPECT_EQ(e.number(), 0x8004007Fu);
        EXPECT_EQ(e.description(), "Invalid number");
        EXPECT_STREQ(e.what(), "Invalid number");
    }
}

TEST(AutomationError, AttemptKeepsEveryFailureInsideAndTellsItsDescription) {
    std::vector<std::string> told;
    const trv::failure_report report = [&](const std::string& d) { told.push_back(d); };
    EXPECT_TRUE(trv::attempt([] {}, report));
    EXPECT_FALSE(trv::attempt([] { trv::raise_object_error(3, "Logon cancelled."); }, report));
    EXPECT_FALSE(trv::attempt([] { throw std::runtime_error("no port"); }, report));
    EXPECT_FALSE(trv::attempt([] { throw 1; }, report));
    EXPECT_FALSE(trv::attempt([] { throw std::runtime_error("dropped"); }));
    EXPECT_EQ(told, (std::vector<std::string>{"Logon cancelled.", "no port", ""}));
}
