/*
 * Unit tests pin the console's window layout and SCADA helpers to exact values. Arrange splits a
 * tab-strip client area into panes and returns an empty result when any part can't fit.
 * SplitterLeftAccepted, LogWidthAfterRelease and UsableLogWidth keep a dragged or stored log width
 * arrangeable, and FittedOnScreen moves a saved frame onto a screen. The SCADA tests cover parsing
 * a state string into eight optional states and building switch codes.
 */
#include "console/scada_rules.h"
#include "console/window_layout.h"

#include <gtest/gtest.h>

namespace travdesk::console {
namespace {

TEST(WindowLayout, PanesShareTheTabStripsClientArea) {
    const Box client{0, 60, 600, 300};
    const auto a = Arrange(client, 190);
    ASSERT_TRUE(a);
    // The log takes the rightmost 190 columns (410 = 600 - 190), the 8-wide splitter sits just
    // left of it at 402, and the pane fills the remaining 402 columns, all starting 2 below the
    // client top of 60.
    EXPECT_EQ(a->log, (Box{410, 62, 190, 205}));
    EXPECT_EQ(a->splitter, (Box{402, 62, 8, 205}));
    EXPECT_EQ(a->pane, (Box{0, 62, 402, 205}));
    // The send panel ends at 271 + 89 = 360, the client's bottom edge.
    EXPECT_EQ(a->send, (Box{0, 271, 600, 89}));
    EXPECT_EQ(a->address, (Box{186, 9, 405, 21}));
    // 186 + 405 = 591, which is 9 short of the send panel's 600 width.
    EXPECT_EQ(a->address.Right(), a->send.width - 9);
    EXPECT_EQ(a->message, (Box{186, 32, 405, 21}));
    EXPECT_EQ(a->callOptions.top, a->address.Bottom());
    EXPECT_EQ(a->sendButton, (Box{510, 55, 81, 22}));
    EXPECT_EQ(a->sdmOptions.top, a->message.Bottom());
    // logList is 190 wide, the same as the log width passed to Arrange.
    EXPECT_EQ(a->logList, (Box{0, 0, 190, 180}));
    EXPECT_EQ(a->seeLast.top, 182);
    EXPECT_EQ(a->refreshBar, (Box{182, 180, 79, 26}));
    // These boxes start at x 94, the narrowest accepted tab pane, and are 308 wide, which is the
    // 402-wide pane minus 94.
    EXPECT_EQ(a->sensors, (Box{94, 23, 308, 69}));
    EXPECT_EQ(a->controls, (Box{94, 94, 308, 69}));
    EXPECT_EQ(a->controlPanel, (Box{94, 165, 308, 25}));
    EXPECT_EQ(a->queryControls.top, a->controls.top);
}

TEST(WindowLayout, TooSmallIsAnInvalidSize) {
    const struct {
        Box client;
        int logWidth;
        bool valid;
        const char* what;
    } cases[] = {
        {{0, 60, 400, 300}, 190, true, "send panel 400 wide"},
        {{0, 60, 399, 300}, 190, false, "send panel narrower than 400"},
        {{0, 60, 500, 300}, 398, true, "tab pane 94 wide"},
        {{0, 60, 500, 300}, 399, false, "tab pane narrower than the list column"},
        {{0, 60, 600, 66 + 95}, 190, true, "telemetry lists just fit"},
        {{0, 60, 600, 65 + 95}, 190, false, "telemetry lists can't fit"},
        {{0, 60, 600, 300}, 601, false, "log wider than the window"},
    };
    // Each limit is bracketed by one: a 400-wide send panel, a 94-wide tab pane (500 - 398 - 8
    // splitter), and a client height of 66 + 95.
    for (const auto& c : cases) EXPECT_EQ(Arrange(c.client, c.logWidth).has_value(), c.valid) << c.what;
}

// A splitter released close to the left edge stored a log width that no
// arrangement could use, and the snap-back could not recover from it.
TEST(WindowLayout, SplitterKeepsEveryPaneArrangeable) {
    const Box client{4, 60, 600, 300};
    const struct {
        int left;
        bool accepted;
    } cases[] = {
        {4 + 5, false}, {4 + 6, false},  {4 + 93, false}, {4 + 94, true},
        {300, true},    {4 + 586, true}, {4 + 587, false}, {4 + 600, false},
    };
    // Accepted lefts run from 98 to 590. A splitter at 98 leaves a 94-wide pane. A release gives a
    // log width of the right edge minus left minus 8, for example 604 - 300 - 8 = 296.
    for (const auto& c : cases) EXPECT_EQ(SplitterLeftAccepted(c.left, client), c.accepted) << c.left;
    // Every accepted splitter position must produce a width that Arrange can use.
    for (int left = 4 + 94; left < 4 + 587; ++left)
        EXPECT_TRUE(Arrange(client, LogWidthAfterRelease({client.Right() - 190, 62, 190, 200}, left))) << left;
    EXPECT_EQ(LogWidthAfterRelease({414, 62, 190, 200}, 300), 604 - 308);
}

TEST(WindowLayout, UnusableStoredLogWidthReadsAsTheDefault) {
    EXPECT_EQ(UsableLogWidth(250, 600), 250);
    EXPECT_EQ(UsableLogWidth(498, 600), 498);
    // 600 - 499 - 8 leaves 93 columns for the tab pane.
    EXPECT_EQ(UsableLogWidth(499, 600), 190) << "the tab pane would be 93 wide";
    EXPECT_EQ(UsableLogWidth(-3, 600), 190);
    EXPECT_EQ(UsableLogWidth(1e300, 600), 190);
    // Zero is kept rather than replaced with the default.
    EXPECT_EQ(UsableLogWidth(0, 600), 0);
}

// A placement stored on a larger screen: the frame moves onto the smaller
// one, and only what can't fit there is cut off.
TEST(WindowLayout, FrameFittedOnTheScreen) {
    const Box screen{0, 0, 800, 600};
    const struct {
        Box frame;
        Box fitted;
        const char* what;
    } cases[] = {
        {{10, 20, 600, 400}, {10, 20, 600, 400}, "fits as it is"},
        {{0, 0, 800, 600}, {0, 0, 800, 600}, "as large as the screen"},
        {{600, 400, 902, 625}, {0, 0, 800, 600}, "larger than the screen"},
        {{600, 400, 602, 425}, {198, 175, 602, 425}, "off the right and bottom edges"},
        {{-50, -15, 602, 425}, {0, 0, 602, 425}, "title bar above the screen"},
        {{300, -40, 302, 700}, {300, 0, 302, 600}, "higher than the screen"},
    };
    // An oversized frame is clamped to the screen at its origin. An off-edge frame is shifted back
    // by its overhang, for example 800 - 602 = 198 and 600 - 425 = 175.
    for (const auto& c : cases) EXPECT_EQ(FittedOnScreen(c.frame, screen), c.fitted) << c.what;
    // A screen with a negative origin is honoured, so the frame stays where it is.
    EXPECT_EQ(FittedOnScreen({-900, 10, 602, 425}, {-1280, 0, 1280, 1024}), (Box{-900, 10, 602, 425}))
        << "a screen left of the first";
}

TEST(ScadaRules, StateStrings) {
    using S = std::array<std::optional<bool>, 8>;
    const std::optional<bool> on = true, off = false, none;
    const struct {
        const char* text;
        S states;  // items 0 to 7
    } cases[] = {
        {"10000001", {on, off, off, off, off, off, off, on}},
        {"1A000001", {on, off, off, off, off, off, none, on}},
        {"11110000", {off, off, off, off, on, on, on, on}},
        {"00001111", {on, on, on, on, off, off, off, off}},
        {"1010", {none, none, none, none, off, on, off, on}},
        {"", {none, none, none, none, none, none, none, none}},
        {" 1 0 1 0", {off, none, on, none, off, none, on, none}},
    };
    // Character i sets item 7 - i, with '1' as on and '0' as off. Any other character, or a
    // missing one in a short string, leaves that item empty.
    for (const auto& c : cases) EXPECT_EQ(ScadaStates(c.text), c.states) << c.text;
}

TEST(ScadaRules, ControlCodes) {
    // false gives 10 plus the index and true gives the index itself, so 3 becomes 13 and 7 becomes
    // 17 or 7.
    EXPECT_EQ(ScadaSwitchCode(3, false), 13);
    EXPECT_EQ(ScadaSwitchCode(0, true), 0);
    EXPECT_EQ(ScadaSwitchCode(7, false), 17);
    EXPECT_EQ(ScadaSwitchCode(7, true), 7);
}

}  // namespace
}  // namespace travdesk::console
