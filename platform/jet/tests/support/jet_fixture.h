#pragma once
// Workgroup and database files for tests, with hashes at the library's
// minimum cost so that tests under sanitizers stay fast. Other folders' tests
// may link trv_jet_testsupport too.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "jet/database.h"
#include "jet/engine.h"
#include "jet/error.h"
#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

namespace trv::jet::test {

// The first administrator of every fixture workgroup.
inline constexpr const char* admin_name = "Boss";
inline constexpr const char* admin_password = "boss-pw";
// An ordinary user in "Users" and "Operators".
inline constexpr const char* user_name = "ann";
inline constexpr const char* user_password = "ann-pw";

// A small schema registered as "jet-test": a table `item` (counter `item_id`,
// text `code` of size 8 required, memo `note`, boolean `flag` default false,
// byte `level`, date `stamp`), indexes `PrimaryKey` (item_id, unique),
// `i_code` (code) and `i_level_code` (level, code); stored queries
// `find_items` (lookfor: prefix of code, literal wildcards, ordered by code),
// `browse_items` (dynaset over item), `set_flag` (c text, f boolean) and
// `recent` (minutes long: items stamped in the last n minutes).
void register_test_schema();

struct files {
    explicit files(const trv::test::temp_home& home);
    std::filesystem::path workgroup;
    std::filesystem::path database;
};

// Creates the workgroup (administrator, `ann`, group "Operators") and an
// empty test database bound to it.
files make_files(const trv::test::temp_home& home);

// A test with its own fixture files in a private home.
class files_test : public ::testing::Test {
protected:
    trv::test::temp_home home;
    files f = make_files(home);
};

// The kind of the engine error that `f` throws; errc{} when it throws none.
errc kind_of(const std::function<void()>& f);

std::shared_ptr<workspace> logon(const std::filesystem::path& workgroup, const std::string& user,
                                 const std::string& password);

}  // namespace trv::jet::test
