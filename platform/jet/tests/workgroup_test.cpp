// Logon, accounts, memberships and the rights the engine enforces.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "jet/error.h"
#include "jet_fixture.h"

namespace trv::jet {
namespace {

using test::kind_of;
using test::admin_name;
using test::admin_password;
using test::logon;
using test::user_name;
using test::user_password;

// Each test gets fresh fixture files from files_test, so account changes never carry over between
// tests.
class workgroup_test : public test::files_test {};

// Names match without case: "bOSS" logs on as Boss, "ADMINS" finds Admins and "ANN" finds ann.
// Every result uses the stored spelling, and the group lists come in the order shown here.
TEST_F(workgroup_test, logon_compares_names_without_case_and_keeps_the_stored_spelling) {
    auto ws = logon(f.workgroup, "bOSS", admin_password);
    EXPECT_EQ(ws->user_name(), "Boss");
    EXPECT_EQ(ws->name(), "WS0123456789ABCD");
    EXPECT_EQ(ws->users_of_group("ADMINS"), std::vector<std::string>{"Boss"});
    EXPECT_EQ(ws->groups_of_user("ANN"), (std::vector<std::string>{"Users", "Operators"}));
    EXPECT_EQ(ws->groups(), (std::vector<std::string>{"Admins", "Users", "Operators"}));
}

// A wrong password, a password in the wrong case, an unknown user, a group name and empty fields
// must all give logon_failed with the same text. That way the message never shows which part was
// wrong.
TEST_F(workgroup_test, failed_logons_read_the_same_whatever_was_wrong) {
    struct attempt { const char* user; const char* password; };
    const attempt attempts[] = {
        {admin_name, "wrong"}, {admin_name, "BOSS-PW"}, {"nobody", admin_password},
        {"Admins", ""}, {admin_name, ""}, {"", ""},
    };
    std::string first_text;
    for (const auto& a : attempts) {
        SCOPED_TRACE(std::string(a.user) + "/" + a.password);
        try {
            logon(f.workgroup, a.user, a.password);
            ADD_FAILURE() << "logon succeeded";
        } catch (const jet_error& e) {
            EXPECT_EQ(e.kind(), errc::logon_failed);
            if (first_text.empty()) first_text = e.what();
            EXPECT_EQ(first_text, e.what());
            // The message must not contain the tried password. For an empty password the test
            // searches for "\x01" instead, because find("") always succeeds at position 0.
            EXPECT_EQ(std::string(e.what()).find(a.password[0] ? a.password : "\x01"), std::string::npos);
        }
    }
}

// The whole file is read as bytes after the workspace closes. Neither password nor the identifier
// may appear in it, while the argon2id marker shows that a hash is stored.
TEST_F(workgroup_test, workgroup_file_holds_no_password_in_the_clear) {
    auto ws = logon(f.workgroup, admin_name, admin_password);
    ws->create_user("carl", "CARLPID00001", "plain-secret-xyz");
    ws->close();
    std::ifstream in(f.workgroup, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("plain-secret-xyz"), std::string::npos);
    EXPECT_EQ(bytes.find(admin_password), std::string::npos);
    EXPECT_EQ(bytes.find("CARLPID00001"), std::string::npos);  // only a hash of the identifier
    EXPECT_NE(bytes.find("$argon2id$"), std::string::npos);
}

// A non-administrator gets no_permission for every call here, including joining Admins, leaving
// its own group, resetting a password with no old one, and naming a user who does not exist.
TEST_F(workgroup_test, ordinary_user_is_refused_every_change_to_other_accounts) {
    auto ws = logon(f.workgroup, user_name, user_password);
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"create_user", [&] { ws->create_user("eve", "EVEPID000001", "x"); }},
        {"delete_user", [&] { ws->delete_user(admin_name); }},
        {"create_group", [&] { ws->create_group("Crew", "CREWPID00001"); }},
        {"delete_group", [&] { ws->delete_group("Operators"); }},
        {"add_to_group self", [&] { ws->add_to_group(user_name, "Admins"); }},
        {"remove_from_group", [&] { ws->remove_from_group(admin_name, "Admins"); }},
        {"remove own membership", [&] { ws->remove_from_group(user_name, "Operators"); }},
        {"reset another's password", [&] { ws->new_password(admin_name, "", "taken"); }},
        {"reset an unknown user", [&] { ws->new_password("ghost", "", "x"); }},
    };
    for (const auto& [what, call] : calls) {
        SCOPED_TRACE(what);
        EXPECT_EQ(kind_of(call), errc::no_permission);
    }
    // After the refusals the administrator still logs on and ann's memberships are unchanged.
    EXPECT_NO_THROW(logon(f.workgroup, admin_name, admin_password));
    EXPECT_EQ(ws->groups_of_user(user_name), (std::vector<std::string>{"Users", "Operators"}));
}

// Rights are checked on each call against current membership, not fixed at logon. Ann's open
// workspace gains and loses administrator rights as her groups change.
TEST_F(workgroup_test, rights_follow_membership_at_each_call) {
    auto admin = logon(f.workgroup, admin_name, admin_password);
    auto ann = logon(f.workgroup, user_name, user_password);
    admin->add_to_group(user_name, "Admins");
    EXPECT_NO_THROW(ann->create_group("Crew", "CREWPID00001"));
    admin->remove_from_group(user_name, "Admins");
    EXPECT_EQ(kind_of([&] { ann->delete_group("Crew"); }), errc::no_permission);
}

// A wrong old password fails as a logon and leaves the password unchanged. The account name
// matches without case ("ANN").
TEST_F(workgroup_test, own_password_changes_only_with_the_old_one) {
    auto ws = logon(f.workgroup, user_name, user_password);
    EXPECT_EQ(kind_of([&] { ws->new_password(user_name, "not-it", "new-pw"); }), errc::logon_failed);
    EXPECT_NO_THROW(logon(f.workgroup, user_name, user_password));
    ws->new_password("ANN", user_password, "new-pw");
    EXPECT_EQ(kind_of([&] { logon(f.workgroup, user_name, user_password); }), errc::logon_failed);
    EXPECT_NO_THROW(logon(f.workgroup, user_name, "new-pw"));
}

// Holding Admins does not waive the old password for one's own account; an empty one gives
// logon_failed.
TEST_F(workgroup_test, admin_needs_the_old_password_for_the_own_account_too) {
    auto ws = logon(f.workgroup, admin_name, admin_password);
    EXPECT_EQ(kind_of([&] { ws->new_password(admin_name, "", "x"); }), errc::logon_failed);
}

// An empty password and one holding a NUL are each tried on five paths. Each must give
// invalid_password, with a message naming the reason, and each must change nothing.
TEST_F(workgroup_test, an_empty_new_password_or_one_with_a_nul_is_refused_on_every_path) {
    using namespace std::string_literals;
    auto admin = logon(f.workgroup, admin_name, admin_password);
    auto ann = logon(f.workgroup, user_name, user_password);
    const auto new_workgroup = home.root() / "new.mdw";
    // The std::string literal keeps the NUL inside a three-character string, where a plain char
    // pointer would end at it.
    const std::pair<std::string, const char*> passwords[] = {{"", "must not be empty"}, {"a\0b"s, "NUL"}};
    for (const auto& refused : passwords) {
        const std::string& password = refused.first;
        const char* says = refused.second;
        const std::pair<const char*, std::function<void()>> calls[] = {
            {"administrator's reset", [&] { admin->new_password(user_name, "", password); }},
            {"own change", [&] { ann->new_password(user_name, user_password, password); }},
            {"recovery in the file", [&] { reset_password(f.workgroup, user_name, password); }},
            {"new workgroup", [&] {
                 // The setup fields are administrator name, identifier, extra groups and hash
                 // cost, in the same order make_files fills them.
                 create_workgroup(new_workgroup, {"Other", "OTHERPID0001", {}, hash_cost::minimum()}, password);
             }},
            {"new account", [&] { admin->create_user("carl", "CARLPID00001", password); }},
        };
        for (const auto& [what, call] : calls) {
            SCOPED_TRACE(std::string(what) + ", " + says);
            try {
                call();
                ADD_FAILURE() << "accepted";
            } catch (const jet_error& e) {
                EXPECT_EQ(e.kind(), errc::invalid_password);
                EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
            }
        }
    }
    // After every refusal, ann's password still works, an empty password does not log on, no new
    // workgroup file exists, and no "carl" account was made.
    EXPECT_NO_THROW(logon(f.workgroup, user_name, user_password));
    EXPECT_EQ(kind_of([&] { logon(f.workgroup, user_name, ""); }), errc::logon_failed);
    EXPECT_FALSE(std::filesystem::exists(new_workgroup));
    EXPECT_EQ(admin->users(), (std::vector<std::string>{admin_name, user_name}));
}

// An administrator resets another user's password with an empty old password; from then on only
// the new one logs on.
TEST_F(workgroup_test, admin_resets_another_password) {
    auto ws = logon(f.workgroup, admin_name, admin_password);
    ws->new_password(user_name, "", "reset-pw");
    EXPECT_NO_THROW(logon(f.workgroup, user_name, "reset-pw"));
    EXPECT_EQ(kind_of([&] { logon(f.workgroup, user_name, user_password); }), errc::logon_failed);
}

// reset_password edits the file without any logon and matches names without case. A group name is
// not_found, and a database file is not_our_file.
TEST_F(workgroup_test, recovery_sets_a_password_in_the_file) {
    reset_password(f.workgroup, "BOSS", "recovered");
    EXPECT_EQ(kind_of([&] { logon(f.workgroup, admin_name, admin_password); }), errc::logon_failed);
    EXPECT_NO_THROW(logon(f.workgroup, admin_name, "recovered"));
    EXPECT_EQ(kind_of([&] { reset_password(f.workgroup, "ghost", "x"); }), errc::not_found);
    EXPECT_EQ(kind_of([&] { reset_password(f.workgroup, "Admins", "x"); }), errc::not_found);
    EXPECT_EQ(kind_of([&] { reset_password(f.database, admin_name, "x"); }), errc::not_our_file);
}

// The sole member of Admins can neither leave it nor be deleted. The built-in Admins and Users
// groups cannot be deleted in any case, and their names match without case.
TEST_F(workgroup_test, last_member_of_admins_cannot_go) {
    auto ws = logon(f.workgroup, admin_name, admin_password);
    EXPECT_EQ(kind_of([&] { ws->remove_from_group(admin_name, "admins"); }), errc::last_admin);
    EXPECT_EQ(kind_of([&] { ws->delete_user(admin_name); }), errc::last_admin);
    EXPECT_EQ(kind_of([&] { ws->delete_group("Admins"); }), errc::builtin_group);
    EXPECT_EQ(kind_of([&] { ws->delete_group("users"); }), errc::builtin_group);
    // With a second administrator the first may leave.
    ws->add_to_group(user_name, "Admins");
    // Ann joined Admins just before, so the administrator is no longer the last member and may
    // leave.
    EXPECT_NO_THROW(ws->remove_from_group(admin_name, "Admins"));
    EXPECT_EQ(ws->users_of_group("Admins"), std::vector<std::string>{user_name});
}

// Duplicates are found without case and across users and groups, so no user can take the name
// "Operators". An empty name, a user in place of a group, and a membership not held all give
// not_found.
TEST_F(workgroup_test, accounts_are_created_deleted_and_joined) {
    auto ws = logon(f.workgroup, admin_name, admin_password);
    ws->create_user("carl", "CARLPID00001", "c-pw");
    EXPECT_TRUE(ws->groups_of_user("carl").empty());  // no membership by itself
    ws->add_to_group("carl", "Users");
    EXPECT_EQ(kind_of([&] { ws->add_to_group("Carl", "users"); }), errc::already_exists);
    EXPECT_EQ(kind_of([&] { ws->create_user("CARL", "OTHERPID0001", "x"); }), errc::already_exists);
    EXPECT_EQ(kind_of([&] { ws->create_user("Operators", "OTHERPID0001", "x"); }), errc::already_exists);
    EXPECT_EQ(kind_of([&] { ws->add_to_group("carl", ""); }), errc::not_found);
    EXPECT_EQ(kind_of([&] { ws->add_to_group("carl", "ann"); }), errc::not_found);  // a user, not a group
    EXPECT_EQ(kind_of([&] { ws->remove_from_group("carl", "Operators"); }), errc::not_found);
    EXPECT_NO_THROW(logon(f.workgroup, "carl", "c-pw"));
    ws->delete_user("carl");
    // Deleting a user ends its logon and takes it off the Users list.
    EXPECT_EQ(kind_of([&] { logon(f.workgroup, "carl", "c-pw"); }), errc::logon_failed);
    EXPECT_EQ(ws->users_of_group("Users"), (std::vector<std::string>{"Boss", "ann"}));
}

// Refused names are empty ones, a leading space, ASCII, DEL and upper-range control characters,
// invalid UTF-8, and 41 characters. Refused identifiers have 3 or 21 characters, while
// 12-character ones pass.
TEST_F(workgroup_test, account_names_and_identifiers_are_checked) {
    auto ws = logon(f.workgroup, admin_name, admin_password);
    const std::pair<std::string, std::string> bad[] = {
        {"", "GOODPID00001"},
        {" lead", "GOODPID00001"},
        {"tab\tname", "GOODPID00001"},
        {"csi\xc2\x9b" "2J", "GOODPID00001"},  // a control character of the upper range
        {"del\x7f", "GOODPID00001"},
        {"bad\xffname", "GOODPID00001"},              // a byte that is never UTF-8
        {"cut\xc3", "GOODPID00001"},                  // a character cut short
        {"long\xc0\xafslash", "GOODPID00001"},         // an overlong "/"
        {std::string(41, 'x'), "GOODPID00001"},
        {"fine", "abc"},
        {"fine", std::string(21, 'P')},
    };
    for (const auto& [name, pid] : bad) {
        SCOPED_TRACE(name + "/" + pid);
        EXPECT_EQ(kind_of([&, &name = name, &pid = pid] { ws->create_user(name, pid, "x"); }), errc::invalid_name);
    }
    EXPECT_EQ(kind_of([&] { ws->create_user("fine", "GOODPID00001", std::string(300, 'p')); }),
              errc::invalid_password);
    // Forty characters is the longest name accepted, one below the refused 41.
    EXPECT_NO_THROW(ws->create_user(std::string(40, 'x'), "GOODPID00001", "x"));
    // check_account_name can be called on its own, and its message names the UTF-8 fault.
    try {
        check_account_name("bad\xffname");
        ADD_FAILURE() << "accepted";
    } catch (const jet_error& e) {
        EXPECT_NE(std::string(e.what()).find("not valid UTF-8"), std::string::npos) << e.what();
    }
}

// A missing path or a directory gives no_such_file, and no file is left at the missing path. A
// text file or a database file gives not_our_file.
TEST_F(workgroup_test, files_that_are_missing_or_not_ours_are_refused_and_never_created) {
    const auto missing = home.root() / "nothing.mdw";
    EXPECT_EQ(kind_of([&] { logon(missing, admin_name, admin_password); }), errc::no_such_file);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(kind_of([&] { logon(home.root(), admin_name, admin_password); }), errc::no_such_file);
    const auto junk = home.root() / "junk.mdw";
    std::ofstream(junk) << "this is not a workgroup file at all, just some text";
    EXPECT_EQ(kind_of([&] { logon(junk, admin_name, admin_password); }), errc::not_our_file);
    // A database is not a workgroup.
    EXPECT_EQ(kind_of([&] { logon(f.database, admin_name, admin_password); }), errc::not_our_file);
}

// Creating over an existing workgroup or database gives file_exists, and the workgroup keeps its
// size and still accepts logon.
TEST_F(workgroup_test, creation_never_overwrites) {
    workgroup_setup setup{"Other", "OTHERPID0001", {}, hash_cost::minimum()};
    const auto before = std::filesystem::file_size(f.workgroup);
    EXPECT_EQ(kind_of([&] { create_workgroup(f.workgroup, setup, "x"); }), errc::file_exists);
    EXPECT_EQ(kind_of([&] { create_database(f.database, "jet-test"); }), errc::file_exists);
    EXPECT_EQ(std::filesystem::file_size(f.workgroup), before);
    EXPECT_NO_THROW(logon(f.workgroup, admin_name, admin_password));
}

// A creation that fails, from an empty administrator name or an unknown schema, leaves no file
// behind.
TEST_F(workgroup_test, failed_creation_leaves_no_file) {
    const auto path = home.root() / "bad.mdw";
    workgroup_setup setup{"", "OTHERPID0001", {}, hash_cost::minimum()};
    EXPECT_EQ(kind_of([&] { create_workgroup(path, setup, "x"); }), errc::invalid_name);
    EXPECT_FALSE(std::filesystem::exists(path));
    const auto db = home.root() / "bad.mdb";
    EXPECT_EQ(kind_of([&] { create_database(db, "no-such-schema"); }), errc::not_found);
    EXPECT_FALSE(std::filesystem::exists(db));
}

}  // namespace
}  // namespace trv::jet
