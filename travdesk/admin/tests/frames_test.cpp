// The frame of every administration dialog: the flags that ask the window
// manager for it, a size the operator cannot change while it is shown, and
// room in its title bar for the whole caption.
#include "core_testing/languages.h"
#include "every_window.h"
#include "forms/dialog.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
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

// Runs `look` while the dialog is shown, as its user sees it.
void WhileShown(QWidget& dialog, const std::function<void()>& look) {
    const bool wasShown = dialog.isVisible();
    dialog.show();
    look();
    if (!wasShown) dialog.hide();
}

TEST_F(FramesTest, EachDialogHasTheFrameOfItsBorderStyle) {
    // Fixed dialog borders with a close box, without minimise or maximise buttons.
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
        WhileShown(dialog, [&] { seen[window] = {dialog.windowFlags(), dialog.minimumSize() == dialog.maximumSize()}; });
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

// Nobody can widen a fixed frame to read a caption cut short.
TEST_F(FramesTest, EachDialogIsWideEnoughForItsCaptionInEitherLanguage) {
    for (const auto& language : travdesk::test::ConsoleLanguages()) {
        travdesk::test::UsingLanguage texts(language);
        ForEveryWindow([&language](const std::string& window, QWidget& dialog) {
            WhileShown(dialog, [&] {
                EXPECT_GE(dialog.width(), trv::forms::caption_width(dialog))
                    << language.name << ", " << window << ": " << dialog.windowTitle().toStdString();
            });
        });
    }
}

}  // namespace
}  // namespace travdesk::admin::test
