#include "core_testing/fake_main_window.h"

#include "core/modmain.h"

#include <gtest/gtest.h>

namespace {

using namespace travdesk;

// The core reaches the window only through modMain::winMain.
TEST(MainWindowInterface, CallsReachTheWindowInPlace) {
    ::testing::StrictMock<fakes::FakeMainWindow> window;
    modMain::winMain = &window;
    EXPECT_CALL(window, SbrMessage("Ready"));
    EXPECT_CALL(window, ReloadInds(std::optional<std::string>()));
    modMain::winMain->StatusBar().SbrMessage("Ready");
    modMain::winMain->IndividualsList().ReloadInds(std::nullopt);
    modMain::winMain = nullptr;
}

}  // namespace
