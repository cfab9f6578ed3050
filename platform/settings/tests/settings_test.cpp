/*
 * Tests the settings functions inside a temporary home. They cover defaults when nothing is
 * stored, one file per application, lookups in any case with verbatim values, and deletion. They
 * also check that no temporary files are left, bad names are refused, a file in place of the
 * folder fails clearly, a byte-order mark is kept, an unreadable file is never saved over, and the
 * machine folder can be moved.
 */
#include "settings/settings.h"

#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace settings = trv::settings;

namespace {

TEST(Settings, ReadingGivesTheDefaultWhenNothingIsStored) {
    trv::test::temp_home home;
    EXPECT_EQ(settings::get_setting("travnum", "Telephone Digit Map", "DIGIT2", "ABC"), "ABC");
    // "../etc" holds a slash, so it reads as the default instead of reaching a file.
    EXPECT_EQ(settings::get_setting("../etc", "x", "y", "dflt"), "dflt");
    EXPECT_TRUE(settings::get_all_settings("travnum", "Telephone Digit Map").empty());
}

TEST(Settings, SavedValuesComeBackVerbatimFromTheApplicationsOwnFile) {
    trv::test::temp_home home;
    settings::save_setting("radiolink", "Ports", "COM1", " /dev/pts/3, spare ");
    settings::save_setting("travnum", "Ports", "COM1", "other app");
    EXPECT_EQ(settings::get_setting("radiolink", "ports", "com1"),
              " /dev/pts/3, spare ");
    EXPECT_EQ(settings::get_setting("travnum", "PORTS", "Com1"), "other app");
    EXPECT_EQ(settings::user_settings_file("radiolink"), home.config() / "travanto" / "radiolink.ini");
    EXPECT_TRUE(std::filesystem::exists(settings::user_settings_file("radiolink")));

    settings::save_setting("radiolink", "Ports", "COM2", "/dev/ttyS1");
    EXPECT_EQ(settings::get_all_settings("radiolink", "ports"),
              (settings::key_values{{"COM1", " /dev/pts/3, spare "}, {"COM2", "/dev/ttyS1"}}));

    settings::delete_setting("radiolink", "PORTS", "com1");
    EXPECT_EQ(settings::get_setting("radiolink", "Ports", "COM1", "gone"), "gone");
    settings::delete_section("radiolink", "ports");
    EXPECT_TRUE(settings::get_all_settings("radiolink", "Ports").empty());
}

TEST(Settings, SavingLeavesNoTemporaryFilesBehind) {
    trv::test::temp_home home;
    // Each save creates a temporary file and renames it, so only the ini file may remain besides
    // the lock file.
    for (int i = 0; i < 3; ++i) settings::save_setting("travdesk", "General", "n", std::to_string(i));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(home.config() / "travanto"))
        if (entry.path().extension() != ".lock") ++files;
    EXPECT_EQ(files, 1);
    EXPECT_EQ(settings::get_setting("travdesk", "general", "N"), "2");
}

TEST(Settings, InvalidNamesAreRefusedAndNothingIsWritten) {
    trv::test::temp_home home;
    EXPECT_THROW(settings::save_setting("../escape", "s", "k", "v"), std::invalid_argument);
    EXPECT_THROW(settings::save_setting("app", "s", "k", "line\nbreak"), std::invalid_argument);
    // Neither refused save may create the app's file, nor escape.ini one level up.
    EXPECT_FALSE(std::filesystem::exists(home.config() / "travanto" / "app.ini"));
    EXPECT_FALSE(std::filesystem::exists(home.config() / "escape.ini"));
}

TEST(Settings, SavingIntoAnUnwritableFolderFailsClearly) {
    trv::test::temp_home home;
    // A file named travanto makes create_directories fail, which surfaces as runtime_error.
    std::ofstream(home.config() / "travanto") << "a file where the folder should be";
    EXPECT_THROW(settings::save_setting("app", "s", "k", "v"), std::runtime_error);
}

TEST(Settings, AFileStartingWithAByteOrderMarkKeepsItsFirstSection) {
    trv::test::temp_home home;
    const auto file = settings::user_settings_file("travdesk");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "\xEF\xBB\xBF[prefs]\nlog_view=hex\n[winMain]\nx=10\n";
    EXPECT_EQ(settings::get_setting("travdesk", "prefs", "log_view", "text"), "hex");
    // If the mark stayed on the first line, "[prefs]" would not be read as a header. Here the new
    // key lands after log_view and the mark is written back.
    settings::save_setting("travdesk", "prefs", "logfont", "2");
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "\xEF\xBB\xBF[prefs]\nlog_view=hex\nlogfont=2\n[winMain]\nx=10\n");
}

TEST(Settings, AFileThatCannotBeReadIsNeverSavedOver) {
    trv::test::temp_home home;
    const auto file = settings::user_settings_file("travdesk");
    std::filesystem::create_directories(file.parent_path());
    // Unreadable for any user, the superuser too: a link that leads to itself,
    // and one that leads to a folder.
    const auto folder = home.root() / "a folder";
    std::filesystem::create_directories(folder);
    // Both must fail the save with "cannot read it". The rename must never replace the link, so
    // the link still points at its target afterwards.
    const std::filesystem::path targets[] = {file, folder};
    for (const auto& target : targets) {
        SCOPED_TRACE(target.string());
        std::filesystem::remove(file);
        std::filesystem::create_symlink(target, file);
        try {
            settings::save_setting("travdesk", "prefs", "logfont", "2");
            ADD_FAILURE() << "saved over a file that could not be read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("cannot read it"), std::string::npos) << e.what();
        }
        EXPECT_TRUE(std::filesystem::is_symlink(file));
        EXPECT_EQ(std::filesystem::read_symlink(file), target);
    }
}

TEST(Settings, MachineWideValuesComeFromTheirOwnFolder) {
    trv::test::temp_home home;
    const auto etc = home.root() / "etc";
    std::filesystem::create_directories(etc);
    std::ofstream(etc / "travdesk.ini") << "[Paths]\nHelp=/usr/share/doc/travanto\n";
    // The folder is process-wide, so it is restored at the end. The final check confirms that the
    // default is /etc/travanto.
    const auto saved = settings::machine_settings_folder();
    settings::set_machine_settings_folder(etc);
    EXPECT_EQ(settings::get_machine_setting("travdesk", "paths", "HELP"), "/usr/share/doc/travanto");
    EXPECT_EQ(settings::get_machine_setting("travdesk", "paths", "missing", "d"), "d");
    // Machine values do not show through the per-user reader.
    EXPECT_EQ(settings::get_setting("travdesk", "Paths", "Help", "per-user only"), "per-user only");
    settings::set_machine_settings_folder(saved);
    EXPECT_EQ(saved, "/etc/travanto");
}

}  // namespace
