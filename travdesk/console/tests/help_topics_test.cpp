// Help Topics and F1: the guide beside the program, or a clear error.
#include "win_main_fixture.h"

#include <QAction>
#include <QTest>

#include <fstream>

namespace travdesk::console::test {
namespace {

using ::testing::_;
using ::testing::HasSubstr;

class HelpTopicsTest : public WinMainTest {
protected:
    // The window of a start-up whose help file is in the program folder.
    winMain& WindowWithHelpFile(const char* name, bool browserOpens = true) {
        auto deps = Deps();
        deps.helpFile = home.root() / name;
        deps.openGuide = [this, browserOpens](const std::filesystem::path& guide) {
            opened.push_back(guide);
            return browserOpens;
        };
        window = std::make_unique<winMain>(std::move(deps));
        window->Load();
        return *window;
    }
    void ShipGuide(const char* name) { std::ofstream(home.root() / name) << "<html></html>\n"; }

    std::vector<std::filesystem::path> opened;
};

TEST_F(HelpTopicsTest, F1OpensTheGuideNamedLikeTheHelpFileInEitherLanguage) {
    for (const auto& [help, guide] : {std::pair{"TvdUserGuide.hlp", "TvdUserGuide.html"},
                                      std::pair{"trvd-es.hlp", "trvd-es.html"}}) {
        ShipGuide(guide);
        opened.clear();
        EXPECT_CALL(prompt, ShowError(_)).Times(0);
        auto& w = WindowWithHelpFile(help);
        EXPECT_TRUE(w.MenuItem("miHelpTopix")->isEnabled());
        EXPECT_EQ(w.MenuItem("miHelpTopix")->shortcut(), QKeySequence(Qt::Key_F1));
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F1);
        EXPECT_EQ(opened, std::vector{home.root() / guide}) << help;
    }
}

TEST_F(HelpTopicsTest, AMissingGuideIsAClearErrorAndNoBrowserStarts) {
    ShipGuide("TvdUserGuide.hlp");  // the old help file is no guide
    EXPECT_CALL(prompt, ShowError(HasSubstr("TvdUserGuide.html"))).WillOnce([](const std::string& text) {
        EXPECT_THAT(text, HasSubstr("can't be found"));
    });
    WindowWithHelpFile("TvdUserGuide.hlp").MenuItem("miHelpTopix")->trigger();
    EXPECT_TRUE(opened.empty());
}

TEST_F(HelpTopicsTest, ADesktopWithoutABrowserIsAClearError) {
    ShipGuide("TvdUserGuide.html");
    EXPECT_CALL(prompt, ShowError(HasSubstr("can't be opened")));
    WindowWithHelpFile("TvdUserGuide.hlp", false).MenuItem("miHelpTopix")->trigger();
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(HelpTopicsTest, AWindowWithoutAHelpFileSaysSoInsteadOfDoingNothing) {
    EXPECT_CALL(prompt, ShowError(HasSubstr("can't be found")));
    Window().MenuItem("miHelpTopix")->trigger();
}

}  // namespace
}  // namespace travdesk::console::test
