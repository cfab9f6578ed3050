#pragma once
// How every writing operation of the administration library answers a user
// who is no longer an administrator, for the tests that call them directly.

#include "automation/error.h"
#include "core/texts.h"

#include <gtest/gtest.h>

#include <functional>

namespace travdesk::admin::test {

// `write` raises the rights text as its numbered error.
inline void ExpectRefusedForRights(const std::function<void()>& write) {
    try {
        write();
        ADD_FAILURE() << "not refused";
    } catch (const trv::automation_error& e) {
        EXPECT_EQ(e.number(), AppErrorNumber(2290));
        EXPECT_EQ(e.description(), LoadResString(2290));
    }
}

}  // namespace travdesk::admin::test
