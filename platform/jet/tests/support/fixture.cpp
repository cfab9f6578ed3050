/*
 * Sets up the files every jet test starts from: it registers the "jet-test" schema, then creates a
 * workgroup and a database under a temporary home and links the two. make_files must register the
 * schema before calling create_database, because the database is created from a registered schema
 * by name, and an unknown name fails with not_found. It then logs on as the administrator to add
 * the ordinary user and opens the database once. kind_of turns a thrown engine error into its
 * kind, so tests compare kinds instead of writing their own catch blocks.
 */
#include "jet_fixture.h"

#include "jet/schema.h"

namespace trv::jet::test {

void register_test_schema() {
    schema s;
    s.name = "jet-test";
    s.version = 1;
    // Field entries are name, type, then optional size, required flag and default; `code` is text
    // of size 8 and required, and `flag` defaults to false. Index entries are name, columns, then
    // a unique flag.
    table_def item{"item",
                   {{"item_id", field_type::counter},
                    {"code", field_type::text, 8, true},
                    {"note", field_type::memo},
                    {"flag", field_type::boolean, 0, false, value(false)},
                    {"level", field_type::byte},
                    {"stamp", field_type::date_time}},
                   {{"PrimaryKey", {"item_id"}, true},
                    {"i_code", {"code"}},
                    {"i_level_code", {"level", "code"}}}};
    s.tables.push_back(item);
    // In `recent`, the interval text is built by concatenation, so :minutes = 5 gives '-5 minutes'
    // and selects stamps from the last five minutes. In `find_items`, like_literal and ESCAPE '\\'
    // are how the header's "literal wildcards" behaviour is reached; only the appended '%' acts as
    // a wildcard.
    s.queries = {
        {"find_items",
         {{"lookfor", field_type::text}},
         "SELECT item_id, code, note FROM item WHERE code LIKE like_literal(:lookfor) || '%' ESCAPE '\\' "
         "ORDER BY code"},
        {"browse_items", {}, "SELECT * FROM item", "item", "item_id"},
        {"rename_item",
         {{"old_code", field_type::text}, {"new_code", field_type::text}},
         "UPDATE item SET code = :new_code WHERE code = :old_code"},
        {"set_flag",
         {{"c", field_type::text}, {"f", field_type::boolean}},
         "UPDATE item SET flag = :f WHERE code = :c"},
        {"recent",
         {{"minutes", field_type::long_integer}},
         "SELECT code, stamp FROM item WHERE stamp >= datetime(now(), '-' || :minutes || ' minutes') "
         "ORDER BY stamp"},
    };
    register_schema(s);
}

// Builds only the two paths under the home; no file exists until make_files creates it.
files::files(const trv::test::temp_home& home)
    : workgroup(home.root() / "system.mdw"), database(home.root() / "console.mdb") {}

files make_files(const trv::test::temp_home& home) {
    register_test_schema();
    files f(home);
    workgroup_setup setup;
    setup.admin_name = admin_name;
    setup.admin_pid = "ADMINPID0001";
    setup.groups = {"Operators"};
    setup.cost = hash_cost::minimum();
    create_workgroup(f.workgroup, setup, admin_password);
    create_database(f.database, "jet-test");
    // Adding users and memberships needs administrator rights, which an ordinary user is refused.
    auto ws = logon(f.workgroup, admin_name, admin_password);
    ws->create_user(user_name, "ANNPID000001", user_password);
    // Membership in "Users" is added by hand because create_user gives a new account no groups.
    ws->add_to_group(user_name, "Users");
    ws->add_to_group(user_name, "Operators");
    ws->open_database(f.database)->close();  // binds the database to this workgroup
    ws->close();
    return f;
}

// Only jet_error is caught; any other exception passes on to the test.
errc kind_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const jet_error& e) {
        return e.kind();
    }
    return errc{};
}

std::shared_ptr<workspace> logon(const std::filesystem::path& workgroup, const std::string& user,
                                 const std::string& password) {
    // Each call builds its own engine pointed at the workgroup, so sessions from separate calls
    // are independent, and all share the workspace name that workgroup_test checks.
    engine e;
    e.system_db(workgroup);
    return e.create_workspace("WS0123456789ABCD", user, password);
}

}  // namespace trv::jet::test
