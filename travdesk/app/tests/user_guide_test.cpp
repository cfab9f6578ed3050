// The user guides shipped beside the program: Help finds each one by its
// help file's name, and nothing in them points nowhere.
#include "automation/string_table.h"
#include "core/texts.h"
#include "forms/help.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kProgramFolder = TRAVDESK_FOLDER;

std::string Contents(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> Matches(const std::string& text, const char* pattern) {
    std::set<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1].str());
    return found;
}

// The help files of the two languages: the console's own and its Spanish twin.
const std::string kHelpFiles[] = {trv::load_text(travdesk::ConsoleStrings(), 101), "trvd-es.hlp"};

TEST(UserGuide, EachHelpFileHasItsGuideBesideTheProgram) {
    for (const auto& help : kHelpFiles) {
        const auto guide = trv::forms::help_guide(kProgramFolder / help);
        ASSERT_TRUE(fs::is_regular_file(guide)) << guide;
        const auto html = Contents(guide);
        // Pictures and the style sheet: files beside the program.
        for (const auto& file : Matches(html, R"((?:src|href)="([^"#][^"]*)\")"))
            EXPECT_TRUE(fs::is_regular_file(kProgramFolder / file)) << help << ": " << file;
        const auto sections = Matches(html, R"(id="([^"]+)\")");
        for (const auto& link : Matches(html, R"(href="#([^"]+)\")"))
            EXPECT_TRUE(sections.count(link)) << help << ": #" << link;
    }
}

TEST(UserGuide, BothLanguagesHaveTheSameSectionsAndPictures) {
    const auto english = Contents(trv::forms::help_guide(kProgramFolder / kHelpFiles[0]));
    const auto spanish = Contents(trv::forms::help_guide(kProgramFolder / kHelpFiles[1]));
    EXPECT_EQ(Matches(english, R"(id="([^"]+)\")"), Matches(spanish, R"(id="([^"]+)\")"));
    EXPECT_EQ(Matches(english, R"(<img src="guide/en-([^"]+)\")"), Matches(spanish, R"(<img src="guide/es-([^"]+)\")"));
}

}  // namespace
