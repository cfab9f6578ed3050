#include "admin/user_accounts.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace travdesk::admin {
namespace {

TEST(UserItemKey, IsTheProfileIdInUpperCaseHexAndReadsBack) {
    const struct {
        std::int32_t id;
        const char* key;
    } cases[] = {{26, "key1A"}, {255, "keyFF"}, {1, "key1"}, {0x7FFFFFFF, "key7FFFFFFF"}};
    for (const auto& c : cases) {
        EXPECT_EQ(UserItemKey(c.id), c.key);
        EXPECT_EQ(ProfileIdFromKey(c.key), c.id) << c.key;
    }
}

TEST(UserItemKey, AKeyWithoutAHexNumberIsRefused) {
    for (const char* key : {"key", "", "keyZZ", "key1G", "key100000000"})
        EXPECT_THROW(ProfileIdFromKey(key), std::invalid_argument) << key;
}

}  // namespace
}  // namespace travdesk::admin
