// The code-page tests of this binary assume the Western page, whatever the
// developer's own locale; the page is taken once, before the first test.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class WesternLocale : public ::testing::Environment {
public:
    void SetUp() override { ::setenv("LC_ALL", "en_US.UTF-8", 1); }
};

[[maybe_unused]] auto* const registered = ::testing::AddGlobalTestEnvironment(new WesternLocale);

}  // namespace
