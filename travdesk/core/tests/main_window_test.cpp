#include "core_testing/fake_main_window.h"

#include "core/modmain.h"

#include <gtest/gtest.h>

namespace {

using namespace travdesk;

// The core reaches the window only through the start-up state's winMain.
TEST(MainWindowInterface, CallsReachTheWindowInPlace) {
    ::testing::StrictMock<fakes::FakeMainWindow> window;
    StartupState state;
    state.winMain = &window;
    EXPECT_CALL(window, SbrMessage("Ready"));
    EXPECT_CALL(window, ReloadInds(std::optional<std::string>()));
    state.winMain->StatusBar().SbrMessage("Ready");
    state.winMain->IndividualsList().ReloadInds(std::nullopt);
}

}  // namespace
