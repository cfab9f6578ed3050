/*
 * Tests creating objects by class name through a registry folder. Each test points the registry at
 * a fresh folder under a temporary home and restores the default afterwards. Registration writes
 * one entry per class, and `create_object` returns null for anything unregistered, misnamed or
 * broken. The `trv_regsvr` tool is run as a child process to register and unregister the test
 * library.
 */
#include "automation/creation.h"

#include "server/greeter.h"
#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class Creation : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own registry folder, so registrations never carry over between tests.
        folder = home.root() / "classes";
        trv::set_class_registry_folder(folder);
    }
    void TearDown() override { trv::set_class_registry_folder({}); }

    trv::test::temp_home home;
    fs::path folder;
    const fs::path server = TRV_TEST_SERVER;
};

TEST_F(Creation, ARegisteredClassIsCreatedByNameWithoutRegardToCase) {
    EXPECT_EQ(trv::create_object("TrvTest.Greeter"), nullptr);
    trv::register_server(server, folder);
    // The entry is stored under the lower-cased class name.
    EXPECT_TRUE(fs::exists(folder / "trvtest.greeter"));
    for (const char* name : {"TrvTest.Greeter", "TRVTEST.GREETER", "trvtest.greeter"}) {
        const auto object = trv::create_object(name);
        const auto* greeter = dynamic_cast<const test_greeter*>(object.get());
        ASSERT_NE(greeter, nullptr) << name;
        EXPECT_EQ(greeter->greet(), "hello from the test library");
    }
}

TEST_F(Creation, UnregisteredMisnamedOrBrokenClassesAreNotCreated) {
    trv::register_server(server, folder);
    trv::register_class("Missing.Library", folder / "nowhere.so", folder);
    trv::register_class("Wrong.Class", server, folder);  // the library does not serve it
    // An empty entry file, which the lower-cased name "Empty.Entry" below finds, holds no library.
    std::ofstream(folder / "empty.entry");
    // The list also covers a name that climbs out of the folder and the empty name.
    for (const char* name : {"Other.Class", "Missing.Library", "Wrong.Class", "Empty.Entry", "../classes/x", ""})
        EXPECT_EQ(trv::create_object(name), nullptr) << name;

    trv::unregister_server(server, folder);
    EXPECT_EQ(trv::create_object("TrvTest.Greeter"), nullptr);
}

TEST_F(Creation, RelativeLibraryPathsAreReadFromTheRegistryFolder) {
    fs::create_directories(folder);
    fs::copy_file(server, folder / "copy.so");
    trv::register_class("TrvTest.Greeter", "copy.so", folder);
    EXPECT_NE(trv::create_object("TrvTest.Greeter"), nullptr);
}

TEST_F(Creation, TheDefaultFolderLiesBesideTheProgramNotInTheCurrentDirectory) {
    trv::set_class_registry_folder({});
    // Clearing the folder restores the default: a classes folder beside the running executable,
    // found through /proc/self/exe.
    EXPECT_EQ(trv::class_registry_folder(), fs::read_symlink("/proc/self/exe").parent_path() / "classes");
}

TEST_F(Creation, RegistrationRefusesNamesThatAreNotClassNames) {
    for (const char* name : {"", ".hidden", "a/b", "a b", "..", "x\n"})
        EXPECT_THROW(trv::register_class(name, server, folder), std::invalid_argument) << name;
    EXPECT_THROW(trv::register_server(folder / "nowhere.so", folder), std::runtime_error);
}

}  // namespace

namespace {

// Runs the tool, in the folder `in` when one is given.
int run_regsvr(const std::string& arguments, const fs::path& in = {}) {
    const std::string cd = in.empty() ? "" : "cd '" + in.string() + "' && ";
    // `std::system` runs the command through a shell, so the cd applies only to this command;
    // stderr is discarded to keep the test output quiet.
    const int status = std::system((cd + TRV_REGSVR + " " + arguments + " 2>/dev/null").c_str());
    // A child ended by a signal yields -1, which no expected exit code matches.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(Creation, TheRegistrationToolRunsTheLibrarysEntryPoints) {
    const std::string quoted_folder = "'" + folder.string() + "'";
    EXPECT_EQ(run_regsvr("'" + server.string() + "' " + quoted_folder), 0);
    EXPECT_NE(trv::create_object("TrvTest.Greeter"), nullptr);
    EXPECT_EQ(run_regsvr("-u '" + server.string() + "' " + quoted_folder), 0);
    EXPECT_EQ(trv::create_object("TrvTest.Greeter"), nullptr);
    // The tool exits with 1 when the library call throws and with 2 on wrong usage, such as giving
    // only a folder.
    EXPECT_EQ(run_regsvr("'" + (folder / "nowhere.so").string() + "' " + quoted_folder), 1);
    EXPECT_EQ(run_regsvr(quoted_folder), 2);
}

// A bare file name means the file here, never a library of the same name on
// the system's search path.
TEST_F(Creation, TheRegistrationToolTakesABareLibraryNameFromTheCurrentDirectory) {
    const std::string arguments = "'" + server.filename().string() + "' '" + folder.string() + "'";
    EXPECT_EQ(run_regsvr(arguments, server.parent_path()), 0);
    EXPECT_NE(trv::create_object("TrvTest.Greeter"), nullptr);
    EXPECT_EQ(run_regsvr("-u " + arguments, server.parent_path()), 0);
    EXPECT_EQ(trv::create_object("TrvTest.Greeter"), nullptr);
}

}  // namespace
