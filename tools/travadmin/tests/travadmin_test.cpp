// The creation tool: its commands in-process (usage, passwords, refusals)
// and the real program end to end (new files, first logon, no overwrite).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <sstream>

#include "commands.h"
#include "console_db/schema.h"
#include "jet/database.h"
#include "jet/error.h"
#include "testsupport/temp_home.h"

namespace trv::travadmin {
namespace {

namespace fs = std::filesystem;

// Hands out its lines in order and counts every request in asked, so a test can prove no password
// was read. Once the lines run out, each read gives nullopt.
class scripted_passwords : public password_reader {
public:
    scripted_passwords(std::initializer_list<const char*> lines) : lines_(lines.begin(), lines.end()) {}
    // Takes std::string lines so a password can hold an embedded NUL, which a const char* line
    // would cut short.
    explicit scripted_passwords(std::vector<std::string> lines) : lines_(lines.begin(), lines.end()) {}
    std::optional<jet::secret> read(const std::string&) override {
        ++asked;
        if (lines_.empty()) return std::nullopt;
        // The view spans the whole std::string, embedded NUL bytes included.
        jet::secret s(std::string_view(lines_.front()));
        lines_.pop_front();
        return s;
    }
    int asked = 0;

private:
    std::deque<std::string> lines_;
};

// The file's bytes unchanged, or an empty string when it can't be opened.
std::string file_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class travadmin_test : public ::testing::Test {
protected:
    // Clears both streams so each check sees only this run's output. The minimum hash cost keeps
    // the many workgroups made here fast.
    int call(std::vector<std::string> args, scripted_passwords& pw) {
        out.str("");
        err.str("");
        return run(args, pw, out, err, {jet::hash_cost::minimum()});
    }
    // A fresh engine with the workgroup as its system database; the tests treat a throw from here
    // as a refused logon.
    std::shared_ptr<jet::workspace> logon(const fs::path& file, const std::string& user, const std::string& pw) {
        jet::engine e;
        e.system_db(file);
        return e.create_workspace("WS", user, pw);
    }
    // Declared before wg and db, which are initialised from home.root(), so it must stay first.
    trv::test::temp_home home;
    fs::path wg = home.root() / "site.mdw";
    fs::path db = home.root() / "site.mdb";
    std::ostringstream out, err;
};

// Each malformed list must give status 2 and the usage text before any password is read. This
// covers a missing or extra operand, a repeated --admin and a --password option, since passwords
// never come from the command line.
TEST_F(travadmin_test, wrong_usage_is_explained_and_changes_nothing) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"bogus"},
        {"new-database"},
        {"new-database", "a", "b"},
        {"new-workgroup"},
        {"new-workgroup", "x.mdw"},
        {"new-workgroup", "x.mdw", "--admin"},
        {"new-workgroup", "x.mdw", "--admin", "a", "--admin", "b"},
        {"new-workgroup", "x.mdw", "--admin", "a", "--password", "secret"},
        {"set-password", "x.mdw"},
    };
    for (const auto& args : cases) {
        scripted_passwords pw{"a", "a"};
        SCOPED_TRACE(args.empty() ? "(none)" : args[0] + " ... " + std::to_string(args.size()));
        EXPECT_EQ(call(args, pw), 2);
        EXPECT_NE(err.str().find("usage: travadmin"), std::string::npos);
        EXPECT_EQ(pw.asked, 0);
    }
    // The usage cases name a relative x.mdw, so nothing may appear in the current directory.
    EXPECT_FALSE(fs::exists("x.mdw"));
}

// The second answer must match the first exactly, case included. A single answer fails as "differ"
// because the second read gets none. No answers fail as "No password", and two empty answers fail
// as "empty". No workgroup file is left behind.
TEST_F(travadmin_test, passwords_must_be_given_twice_alike_and_not_empty) {
    struct attempt {
        std::initializer_list<const char*> lines;
        const char* says;
    };
    const attempt attempts[] = {
        {{"one", "two"}, "differ"},
        {{"one", "ONE"}, "differ"},
        {{"one"}, "differ"},
        {{}, "No password"},
        {{"", ""}, "empty"},
    };
    for (const auto& a : attempts) {
        scripted_passwords pw(a.lines);
        SCOPED_TRACE(a.says);
        EXPECT_EQ(call({"new-workgroup", wg.string(), "--admin", "Chief"}, pw), 1);
        EXPECT_NE(err.str().find(a.says), std::string::npos) << err.str();
        EXPECT_FALSE(fs::exists(wg));
    }
}

// Every refusal here must come before a password is asked. The existing workgroup is made first so
// that the set-password cases reach the user lookup.
TEST_F(travadmin_test, every_argument_is_checked_before_a_password_is_asked) {
    scripted_passwords made{"chief-pw", "chief-pw"};
    const fs::path existing = home.root() / "existing.mdw";
    ASSERT_EQ(call({"new-workgroup", existing.string(), "--admin", "Chief"}, made), 0) << err.str();
    struct refusal {
        std::vector<std::string> args;
        const char* says;
    };
    const std::string w = wg.string(), e = existing.string();
    // Control bytes and invalid UTF-8 appear in the messages as upper-case \xHH escapes. Names
    // longer than 40 characters and empty names are refused, and so are user names that match a
    // group name in any case. A group may not be named twice, even in different case. Splitting a
    // literal after a hex escape keeps the hex digits that follow out of that escape.
    const refusal cases[] = {
        {{"new-workgroup", w, "--admin", "evil\x1b]0;owned\x07name"}, "not a valid user name: \"evil\\x1B]0;owned\\x07name\""},
        {{"new-workgroup", w, "--admin", "c1\xc2\x9b" "31m"}, "not a valid user name: \"c1\\xC2\\x9B31m\""},
        {{"new-workgroup", w, "--admin", "bad\xffname"}, "not a valid user name: \"bad\\xFFname\" (1 to 40 characters of UTF-8"},
        {{"new-workgroup", w, "--admin", "Chief", "--group", "\xc0\xaf" "etc"}, "not a valid group name: \"\\xC0\\xAFetc\""},
        {{"new-workgroup", w, "--admin", std::string(41, 'x')}, "not a valid user name"},
        {{"new-workgroup", w, "--admin", ""}, "not a valid user name"},
        {{"new-workgroup", w, "--admin", "admins"}, "named like the group Admins"},
        {{"new-workgroup", w, "--admin", "Crew", "--group", "crew"}, "named like the group crew"},
        {{"new-workgroup", w, "--admin", "Chief", "--group", "tab\tgroup"}, "not a valid group name: \"tab\\x09group\""},
        {{"new-workgroup", w, "--admin", "Chief", "--group", "Crew", "--group", "CREW"}, "group CREW is named twice"},
        {{"set-password", e, "ghost"}, "no such user: ghost"},
        {{"set-password", e, "gh\x1b[2Jost"}, "no such user: gh\\x1B[2Jost"},
        {{"set-password", e, "Admins"}, "no such user: Admins"},
    };
    for (const auto& c : cases) {
        scripted_passwords pw{"x-pw", "x-pw"};
        SCOPED_TRACE(c.says);
        EXPECT_EQ(call(c.args, pw), 1);
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        // No raw escape byte may reach the error stream.
        EXPECT_EQ(err.str().find('\x1b'), std::string::npos);
        EXPECT_EQ(pw.asked, 0);
        EXPECT_FALSE(fs::exists(wg));
    }
}

// A NUL byte is refused both when creating and when resetting a password. The refused reset must
// leave the old password working.
TEST_F(travadmin_test, a_password_with_a_nul_byte_is_refused) {
    using namespace std::string_literals;
    scripted_passwords pw(std::vector<std::string>{"a\0b"s, "a\0b"s});
    EXPECT_EQ(call({"new-workgroup", wg.string(), "--admin", "Chief"}, pw), 1);
    EXPECT_NE(err.str().find("NUL"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(wg));
    scripted_passwords made{"chief-pw", "chief-pw"};
    ASSERT_EQ(call({"new-workgroup", wg.string(), "--admin", "Chief"}, made), 0);
    scripted_passwords reset(std::vector<std::string>{"new\0"s, "new\0"s});
    EXPECT_EQ(call({"set-password", wg.string(), "Chief"}, reset), 1);
    EXPECT_NE(err.str().find("NUL"), std::string::npos) << err.str();
    EXPECT_NO_THROW(logon(wg, "Chief", "chief-pw"));
}

// Built-in groups named again, in any case, add no duplicates and don't appear in the output under
// the spelling given. The summary uses the stored spelling, and groups() keeps its order with
// Dispatch last.
TEST_F(travadmin_test, built_in_groups_named_again_are_not_reported_as_created) {
    scripted_passwords pw{"chief-pw", "chief-pw"};
    ASSERT_EQ(call({"new-workgroup", wg.string(), "--admin", "Chief", "--group", "admins", "--group", "OPERATORS",
                    "--group", "Dispatch"}, pw), 0) << err.str();
    EXPECT_EQ(out.str().find("admins"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("OPERATORS"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("group Operators, group Dispatch."), std::string::npos) << out.str();
    EXPECT_EQ(logon(wg, "Chief", "chief-pw")->groups(),
              (std::vector<std::string>{"Admins", "Users", "Operators", "Dispatch"}));
}

// Logging on as "chief" shows that user names match regardless of case. The administrator belongs
// to Admins and Users, and the password's plain text never appears in the file.
TEST_F(travadmin_test, new_workgroup_has_the_groups_and_the_administrator) {
    scripted_passwords pw{"chief-pw", "chief-pw"};
    ASSERT_EQ(call({"new-workgroup", wg.string(), "--admin", "Chief", "--group", "Dispatch"}, pw), 0) << err.str();
    auto ws = logon(wg, "chief", "chief-pw");
    EXPECT_EQ(ws->groups(), (std::vector<std::string>{"Admins", "Users", "Operators", "Dispatch"}));
    EXPECT_EQ(ws->groups_of_user("Chief"), (std::vector<std::string>{"Admins", "Users"}));
    EXPECT_EQ(ws->users(), std::vector<std::string>{"Chief"});
    EXPECT_EQ(file_text(wg).find("chief-pw"), std::string::npos);
}

// new-database reads no password, so a reader with no lines is enough. With --database the
// administrator gets a user_profile row, found under the lower-case key on i_user, with the name's
// own case kept and logged_on false.
TEST_F(travadmin_test, database_option_gives_the_administrator_a_profile) {
    scripted_passwords none{};
    ASSERT_EQ(call({"new-database", db.string()}, none), 0) << err.str();
    scripted_passwords pw{"chief-pw", "chief-pw"};
    ASSERT_EQ(call({"new-workgroup", wg.string(), "--admin", "Chief", "--database", db.string()}, pw), 0)
        << err.str();
    auto ws = logon(wg, "Chief", "chief-pw");
    auto base = ws->open_database(db);
    auto rs = base->open_table("user_profile");
    rs.index("i_user");
    rs.seek("=", {"chief"});
    ASSERT_FALSE(rs.no_match());
    EXPECT_EQ(rs.field("UserName").as_text(), "Chief");
    EXPECT_FALSE(rs.field("logged_on").as_bool());
}

// A database already tied to the first workgroup refuses a second one, and no workgroup file
// remains. A missing database is refused before any password is asked, and it isn't created
// either.
TEST_F(travadmin_test, database_of_another_workgroup_or_missing_leaves_no_workgroup) {
    scripted_passwords none{};
    ASSERT_EQ(call({"new-database", db.string()}, none), 0);
    scripted_passwords first{"a-pw", "a-pw"};
    ASSERT_EQ(call({"new-workgroup", (home.root() / "first.mdw").string(), "--admin", "A", "--database",
                    db.string()}, first), 0);
    scripted_passwords second{"b-pw", "b-pw"};
    EXPECT_EQ(call({"new-workgroup", wg.string(), "--admin", "B", "--database", db.string()}, second), 1);
    EXPECT_NE(err.str().find("another workgroup"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(wg));
    scripted_passwords third{"b-pw", "b-pw"};
    EXPECT_EQ(call({"new-workgroup", wg.string(), "--admin", "B", "--database",
                    (home.root() / "none.mdb").string()}, third), 1);
    EXPECT_EQ(third.asked, 0);
    EXPECT_FALSE(fs::exists(wg));
    EXPECT_FALSE(fs::exists(home.root() / "none.mdb"));
}

// Any existing file blocks creation, even a database asked for at the workgroup's path. The
// refusal comes before passwords are read, and the contents stay byte for byte as they were.
TEST_F(travadmin_test, nothing_is_ever_overwritten) {
    std::ofstream(wg) << "precious";
    std::ofstream(db) << "precious";
    const std::vector<std::vector<std::string>> cases = {
        {"new-database", db.string()},
        {"new-database", wg.string()},
        {"new-workgroup", wg.string(), "--admin", "Chief"},
    };
    for (const auto& args : cases) {
        scripted_passwords pw{"x-pw", "x-pw"};
        SCOPED_TRACE(args[0] + " " + args[1]);
        EXPECT_EQ(call(args, pw), 1);
        EXPECT_NE(err.str().find("already exists"), std::string::npos);
        EXPECT_EQ(pw.asked, 0);
    }
    EXPECT_EQ(file_text(wg), "precious");
    EXPECT_EQ(file_text(db), "precious");
}

// set-password finds the user whatever the case of the name. An unknown user gives status 1. A
// missing workgroup is refused without asking and isn't created.
TEST_F(travadmin_test, set_password_recovers_an_account) {
    scripted_passwords pw{"chief-pw", "chief-pw"};
    ASSERT_EQ(call({"new-workgroup", wg.string(), "--admin", "Chief"}, pw), 0);
    scripted_passwords reset{"new-pw", "new-pw"};
    ASSERT_EQ(call({"set-password", wg.string(), "CHIEF"}, reset), 0) << err.str();
    EXPECT_NO_THROW(logon(wg, "Chief", "new-pw"));
    scripted_passwords ghost{"x-pw", "x-pw"};
    EXPECT_EQ(call({"set-password", wg.string(), "ghost"}, ghost), 1);
    scripted_passwords missing{"x-pw", "x-pw"};
    EXPECT_EQ(call({"set-password", (home.root() / "none.mdw").string(), "Chief"}, missing), 1);
    EXPECT_EQ(missing.asked, 0);
    EXPECT_FALSE(fs::exists(home.root() / "none.mdw"));
}

// The real program, passwords on standard input as a script gives them.
int program(const trv::test::temp_home& home, const std::string& args, const std::string& input,
            std::string* errors = nullptr) {
    // Input goes through a file so that standard input is not a terminal and the reader takes
    // plain lines. Standard output is thrown away and standard error is kept for the caller.
    const fs::path in = home.root() / "stdin.txt";
    const fs::path err = home.root() / "stderr.txt";
    std::ofstream(in) << input;
    const std::string cmd = std::string("'") + TRAVADMIN_PATH + "' " + args + " < '" + in.string() +
                            "' > /dev/null 2> '" + err.string() + "'";
    const int status = std::system(cmd.c_str());
    if (errors) *errors = file_text(err);
    // A run killed by a signal gives -1 rather than an exit status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the built program. It creates both files, then checks that the prompts never repeat the
// password. It logs on after registering the schema, shows that neither file changes when creation
// is refused, and resets the password from CRLF input, which tests the carriage-return stripping.
TEST_F(travadmin_test, program_end_to_end_first_logon_and_refusal_to_overwrite) {
    const std::string q_wg = "'" + wg.string() + "'", q_db = "'" + db.string() + "'";
    std::string errors;
    ASSERT_EQ(program(home, "new-database " + q_db, ""), 0);
    ASSERT_EQ(program(home, "new-workgroup " + q_wg + " --admin Chief --database " + q_db,
                      "first-pw\nfirst-pw\n", &errors), 0) << errors;
    EXPECT_EQ(errors.find("first-pw"), std::string::npos);  // the prompts never echo it
    {
        console_db::register_schema();  // as the console does at start-up
        auto ws = logon(wg, "Chief", "first-pw");
        EXPECT_TRUE(ws->open_database(db)->is_open());
        EXPECT_EQ(ws->users_of_group("Admins"), std::vector<std::string>{"Chief"});
    }
    const std::string wg_before = file_text(wg), db_before = file_text(db);
    EXPECT_EQ(program(home, "new-workgroup " + q_wg + " --admin Other", "x-pw\nx-pw\n", &errors), 1);
    EXPECT_NE(errors.find("already exists"), std::string::npos) << errors;
    EXPECT_EQ(program(home, "new-database " + q_db, ""), 1);
    EXPECT_EQ(file_text(wg), wg_before);
    EXPECT_EQ(file_text(db), db_before);
    ASSERT_EQ(program(home, "set-password " + q_wg + " Chief", "second-pw\r\nsecond-pw\r\n"), 0);
    EXPECT_NO_THROW(logon(wg, "Chief", "second-pw"));
}

}  // namespace
}  // namespace trv::travadmin
