// Help Topics and F1: the guide beside the program, or a clear error.
#include "core_testing/languages.h"
#include "trvg/message_window.h"
#include "win_main_fixture.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <fstream>

namespace travdesk::console::test {
namespace {

using ::testing::_;
using ::testing::HasSubstr;

// Builds main windows whose help file and guide opener each test chooses, and records every guide
// the window asks to open.
class HelpTopicsTest : public WinMainTest {
protected:
    // The window of a start-up whose help file is in the program folder.
    winMain& WindowWithHelpFile(const char* name, bool browserOpens = true) {
        auto deps = Deps();
        // The help file sits in the temporary home folder, beside any guide that ShipGuide writes.
        deps.helpFile = home.root() / name;
        // Records each guide path it is asked to open and reports browserOpens as whether a
        // program could show it.
        deps.openGuide = [this, browserOpens](const std::filesystem::path& guide) {
            opened.push_back(guide);
            return browserOpens;
        };
        window = std::make_unique<winMain>(std::move(deps));
        window->Load();
        return *window;
    }
    // Writes a minimal HTML page under the given name in the home folder.
    void ShipGuide(const char* name) { std::ofstream(home.root() / name) << "<html></html>\n"; }

    std::vector<std::filesystem::path> opened;
};

TEST_F(HelpTopicsTest, F1OpensTheGuideNamedLikeTheHelpFileInEitherLanguage) {
    // Both an English and a Spanish help-file name: the guide is the help file's path with the
    // .html extension.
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
        // F1 is a shortcut, so it reaches the menu item only while the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F1);
        // Exactly one guide was opened: the .html file that matches the help file.
        EXPECT_EQ(opened, std::vector{home.root() / guide}) << help;
    }
}

TEST_F(HelpTopicsTest, AMissingGuideIsAClearErrorAndNoBrowserStarts) {
    // Only the .hlp file exists, so the .html guide is missing.
    ShipGuide("TvdUserGuide.hlp");  // the old help file is no guide
    EXPECT_CALL(prompt, ShowError(HasSubstr("TvdUserGuide.html"))).WillOnce([](const std::string& text) {
        EXPECT_THAT(text, HasSubstr("can't be found"));
    });
    WindowWithHelpFile("TvdUserGuide.hlp").MenuItem("miHelpTopix")->trigger();
    // A missing guide never reaches the opener.
    EXPECT_TRUE(opened.empty());
}

TEST_F(HelpTopicsTest, ADesktopWithoutABrowserIsAClearError) {
    ShipGuide("TvdUserGuide.html");
    EXPECT_CALL(prompt, ShowError(HasSubstr("No program can show")));
    WindowWithHelpFile("TvdUserGuide.hlp", false).MenuItem("miHelpTopix")->trigger();
    // The opener was tried once, and its false result became the error.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(HelpTopicsTest, AWindowWithoutAHelpFileSaysSoInsteadOfDoingNothing) {
    // Deps() gives no help file, yet the menu item reports an error.
    EXPECT_CALL(prompt, ShowError(HasSubstr("can't be found")));
    Window().MenuItem("miHelpTopix")->trigger();
}

// Where the program is installed deep down, the message with the guide's full
// path still shows whole in the prompt window, which does not grow.
TEST_F(HelpTopicsTest, TheMessageNamingTheGuideShowsWholeInThePromptInEitherLanguage) {
    // A deep install path makes the message long enough to test wrapping in the prompt.
    const auto deep = home.root() / "travanto/build/run/travdesk/app";
    std::filesystem::create_directories(deep);
    std::ofstream(deep / "trvd-es.html") << "<html></html>\n";
    for (const auto& language : travdesk::test::ConsoleLanguages()) {
        travdesk::test::UsingLanguage texts(language);
        // The first name has a guide that no program can show; the second has no guide, so both
        // error messages are covered.
        for (const char* help : {"trvd-es.hlp", "missing.hlp"}) {  // no program to show it; no guide
            std::string message;
            EXPECT_CALL(prompt, ShowError(_)).WillOnce([&message](const std::string& text) { message = text; });
            auto deps = Deps();
            deps.helpFile = deep / help;
            deps.openGuide = [](const std::filesystem::path&) { return false; };
            winMain w(std::move(deps));
            w.Load();
            w.MenuItem("miHelpTopix")->trigger();
            ASSERT_THAT(message, HasSubstr((deep / help).replace_extension(".html").string()));
            trvg::winMessageWindow shown(trvg::module_captions());
            shown.setPrompt(message);
            shown.show();
            QApplication::processEvents();
            // A scroll range of zero means the whole message fits without scrolling.
            EXPECT_EQ(shown.txtPrompt()->verticalScrollBar()->maximum(), 0)
                << language.name << ": " << shown.txtPrompt()->toPlainText().toStdString();
        }
    }
}

}  // namespace
}  // namespace travdesk::console::test
