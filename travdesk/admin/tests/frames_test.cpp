// The frame of every administration dialog: the flags that ask the window
// manager for it, and a size the operator cannot change while it is shown.
#include "every_window.h"
#include "forms/dialog.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace travdesk::admin::test {
namespace {

using trv::forms::fixed_dialog;
using trv::forms::frame;

struct Seen {
    Qt::WindowFlags flags;
    bool fixedSize = false;
};

class FramesTest : public EveryWindowTest {};

TEST_F(FramesTest, EachDialogHasTheFrameOfItsBorderStyle) {
    // Fixed dialog borders without minimise or maximise buttons; where the
    // border style is not given, the same, with the close box that the
    // dialogs' own close handling speaks of.
    const std::map<std::string, frame> expected{
        {"frmSelectNumbering", fixed_dialog},           {"frmNumInfoDiagnostics", fixed_dialog},
        {"frmCorvaneSettings", fixed_dialog},           {"frmFleetPlan", fixed_dialog},
        {"frmSettings", fixed_dialog},                  {"frmPassword", fixed_dialog},
        {"frmAbout", fixed_dialog},                     {"frmUserManager", fixed_dialog},
        {"frmUserManager, new user", fixed_dialog},     {"frmUserManager, modify user", fixed_dialog},
        {"frmAddressManager", fixed_dialog},            {"frmStatusEditor", fixed_dialog},
        {"frmAddressEditor, individual", fixed_dialog}, {"frmAddressEditor, talkgroup", fixed_dialog},
    };
    std::map<std::string, Seen> seen;
    ForEveryWindow([&seen](const std::string& window, QWidget& dialog) {
        const bool wasShown = dialog.isVisible();
        dialog.show();
        seen[window] = {dialog.windowFlags(), dialog.minimumSize() == dialog.maximumSize()};
        if (!wasShown) dialog.hide();
    });
    for (const auto& [window, f] : expected) {
        SCOPED_TRACE(window);
        const auto found = seen.find(window);
        ASSERT_NE(found, seen.end());
        EXPECT_EQ(found->second.flags, trv::forms::window_flags(f));
        EXPECT_EQ(found->second.fixedSize, f.fixed_border);
    }
    EXPECT_EQ(seen.size(), expected.size());
}

}  // namespace
}  // namespace travdesk::admin::test
