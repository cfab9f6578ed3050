/*
 * Tests the about box built from a VersionRecord and a recording AboutDesktop: its texts and
 * buttons, the version label format, the record read from the application, and how the system
 * information button finds and starts a tool named in machine-wide settings. The fixture points
 * the machine settings folder at a temporary etc folder and restores the previous folder on
 * destruction. MachineValues writes the ini file in that folder. Recording logs every started path
 * and every shown message.
 */
#include "admin/about.h"

#include "core/format.h"
#include "core/texts.h"
#include "core_testing/languages.h"
#include "settings/settings.h"
#include "testsupport/temp_home.h"

#include <QCoreApplication>

#include <gmock/gmock.h>

#include <fstream>

namespace travdesk::admin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AboutTest : public testing::Test {
protected:
    // The previous folder is captured before redirecting, so the destructor can restore it.
    AboutTest() : saved_(trv::settings::machine_settings_folder()) {
        std::filesystem::create_directories(Etc());
        trv::settings::set_machine_settings_folder(Etc());
    }
    ~AboutTest() override { trv::settings::set_machine_settings_folder(saved_); }

    std::filesystem::path Etc() const { return home_.root() / "etc"; }
    void MachineValues(const std::string& ini) { std::ofstream(Etc() / "Microsoft.ini") << ini; }

    AboutDesktop Recording() {
        // The path is recorded first, then the real desktop's startProgram result is returned, so
        // a missing program is both logged and fails.
        return {[this](const std::filesystem::path& p) {
                    started.push_back(p.string());
                    return Desktop().startProgram(p);
                },
                [this](const std::string& text) { messages.push_back(text); }};
    }

    // Major 1, minor 2 and revision 34 give the label Version 1.02.0034.
    VersionRecord version{"Travanto", "Copyright (C) the authors", "Travanto", 1, 2, 34};
    std::vector<std::string> started;
    std::vector<std::string> messages;

private:
    trv::test::temp_home home_;
    std::filesystem::path saved_;
};

TEST_F(AboutTest, ShowsTitleAndVersionAsTheRecordGivesThem) {
    frmAbout about(version, Recording());
    EXPECT_EQ(about.lblVersion->text(), "Version 1.02.0034");
    EXPECT_EQ(about.windowTitle(), "About Travanto");
    EXPECT_TRUE(about.lblTitle->text().startsWith("Travanto\nCopyright (C) the authors\n")) << about.lblTitle->text().toStdString();
    EXPECT_EQ(about.lblDescription->text().toStdString(), LoadResString(2104));
    EXPECT_EQ(about.lblDisclaimer->text().toStdString(), LoadResString(2105));
    EXPECT_EQ(about.default_button(), about.cmdOK);
    EXPECT_EQ(about.cancel_button(), about.cmdOK);
}

TEST_F(AboutTest, VersionNumbersArePaddedNotCut) {
    // Minor is padded to two digits and revision to four; wider values such as 123 and 45678 are
    // printed whole.
    EXPECT_EQ(VersionLabel({"", "", "", 2, 1, 15}), "Version 2.01.0015");
    EXPECT_EQ(VersionLabel({"", "", "", 10, 123, 45678}), "Version 10.123.45678");
}

TEST_F(AboutTest, TheProgramsRecordComesFromTheApplication) {
    // The application's name and version are saved and restored around ProgramVersion so later
    // tests see them unchanged.
    const auto name = QCoreApplication::applicationName();
    const auto number = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationName("Travanto");
    QCoreApplication::setApplicationVersion("1.2.34");
    const auto record = ProgramVersion();
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(number);
    EXPECT_EQ(record.title, "Travanto");
    EXPECT_EQ(VersionLabel(record), "Version 1.02.0034");
}

// In each console language the title must have exactly three lines: the name, string 2107
// formatted with the name, and a credit sentence that starts with the name and ends with a full
// stop.
TEST_F(AboutTest, TheProgramsBoxSpeaksTheUsersLanguageInEveryLine) {
    const auto name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("Travanto");
    for (const auto& language : travdesk::test::ConsoleLanguages()) {
        travdesk::test::UsingLanguage texts(language);
        frmAbout about(ProgramVersion(), Recording());
        const auto lines = about.lblTitle->text().split('\n');
        ASSERT_EQ(lines.size(), 3) << language.name;
        EXPECT_EQ(lines[0], "Travanto");
        EXPECT_EQ(lines[1].toStdString(), FormatMsg(language.strings(2107), {"Travanto"})) << language.name;
        // The credit: the company and the name credited, as a sentence.
        EXPECT_TRUE(lines[2].contains(QString::fromStdString(language.strings(2102)))) << language.name;
        EXPECT_TRUE(lines[2].startsWith("Travanto ") && lines[2].endsWith('.')) << lines[2].toStdString();
    }
    QCoreApplication::setApplicationName(name);
}

TEST_F(AboutTest, WithoutMachineWideValuesTheToolIsUnavailable) {
    // With no ini file in the folder, nothing is started and one message is shown.
    frmAbout about(version, Recording());
    about.cmdSysInfo->click();
    EXPECT_THAT(started, IsEmpty());
    EXPECT_THAT(messages, ElementsAre(LoadResString(2106)));
}

TEST_F(AboutTest, AToolThatCannotStartIsUnavailable) {
    // The configured path names no file, so the start is attempted and recorded, and its failure
    // gives the same single message.
    MachineValues("[Shared Tools\\MSINFO]\nPATH=/nonexistent/sysinfo\n");
    frmAbout about(version, Recording());
    about.cmdSysInfo->click();
    EXPECT_THAT(started, ElementsAre("/nonexistent/sysinfo"));
    EXPECT_THAT(messages, ElementsAre(LoadResString(2106)));
}

// A PATH value is used as given; a folder value counts only once the tool's file exists inside it.
TEST_F(AboutTest, TheToolIsStartedFromItsPathOrItsFolder) {
    MachineValues("[Shared Tools\\MSINFO]\nPATH=/bin/true\n");
    EXPECT_EQ(SystemInfoTool(), std::filesystem::path("/bin/true"));

    const auto folder = Etc() / "tools";
    std::filesystem::create_directories(folder);
    MachineValues("[Shared Tools Location]\nMSINFO=" + folder.string() + "\n");
    EXPECT_EQ(SystemInfoTool(), std::nullopt);  // the folder holds no tool
    std::ofstream(folder / "MSINFO32.EXE") << "";
    EXPECT_EQ(SystemInfoTool(), folder / "MSINFO32.EXE");
}

TEST_F(AboutTest, APerUserValueIsNeverRun) {
    // A value stored through save_setting is not read for the tool: nothing starts and the
    // unavailable message shows.
    trv::settings::save_setting("Microsoft", "Shared Tools\\MSINFO", "PATH", "/bin/true");
    frmAbout about(version, Recording());
    about.cmdSysInfo->click();
    EXPECT_THAT(started, IsEmpty());
    EXPECT_THAT(messages, ElementsAre(LoadResString(2106)));
}

}  // namespace
}  // namespace travdesk::admin
