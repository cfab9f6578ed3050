#pragma once
// A workgroup with an administrator and an operator, a console database bound
// to it, and a session whose windows the test answers.

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dbkeeper/db_session.h"
#include "testsupport/temp_home.h"

namespace trv::dbkeeper::test {

inline constexpr const char* app = "Travanto";
inline constexpr const char* admin = "Admin";
inline constexpr const char* admin_password = "admin pass";
inline constexpr const char* op = "Op";
inline constexpr const char* op_password = "op pass";

// Everything the session asked of its windows, and what they answer.
struct ui_script {
    std::deque<std::optional<std::string>> files;  // answers of the file dialog, in order
    std::vector<std::string> file_titles;          // titles of the file dialogs shown
    std::vector<std::string> file_filters;
    bool window_fails = false;
    logon_answer answer;  // what the logon window gives
    // What the logon window was told, and when it was shown.
    std::string caption;
    std::optional<bool> exclusive_allowed;
    std::optional<std::string> user;
    int file_dialogs_before_window = -1;
};

std::unique_ptr<session_ui> scripted_ui(ui_script& script);

class console_files {
public:
    console_files();
    const std::filesystem::path& workgroup() const noexcept { return workgroup_; }
    const std::filesystem::path& database() const noexcept { return database_; }
    trv::test::temp_home& home() noexcept { return home_; }

private:
    trv::test::temp_home home_;
    std::filesystem::path workgroup_;
    std::filesystem::path database_;
};

// A session named as the console names it, with both paths stored.
std::unique_ptr<DbSession> console_session(const console_files& files, ui_script& script);

logon_answer answer(bool logon, const std::string& user, const std::string& password, bool exclusive = false);

}  // namespace trv::dbkeeper::test
