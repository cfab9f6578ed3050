/*
 * Carries out travadmin's three commands: creating a console database, creating a workgroup with
 * an administrator and extra groups (optionally binding an existing database to it), and resetting
 * a user's password. run dispatches on the first argument and maps the outcome to an exit code: 0
 * on success, 2 with the usage text for a usage_error or a wrong argument count, 1 for any other
 * exception. The commands that ask for a password check their names and paths first, so a refused
 * run asks for nothing. Names and paths echoed back pass through shown.
 */
#include "commands.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "console_db/schema.h"
#include "jet/database.h"
#include "jet/error.h"
#include "text/utf8.h"

namespace trv::travadmin {

namespace {

namespace fs = std::filesystem;

constexpr const char* usage =
    "usage: travadmin new-database PATH\n"
    "       travadmin new-workgroup PATH --admin NAME [--group G]... [--database DB]\n"
    "       travadmin set-password PATH NAME\n"
    "Passwords are asked twice on the terminal (or read from standard input).\n";

// The group every new workgroup has beside "Admins" and "Users", so that the
// user manager has an ordinary group to put operators in.
constexpr const char* operators_group = "Operators";

// Ends the program with exit code 1 and its message only.
struct failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Ends the program with exit code 2, its message and the usage text.
struct usage_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A name or path as the terminal may show it: control characters (which
// could move the cursor or change the terminal's state) and bytes that are
// not UTF-8 written as \xNN.
std::string shown(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto ch = trv::text::decode_utf8(text, i);
        const bool control = ch.code < 0x20 || (ch.code >= 0x7F && ch.code <= 0x9F);
        if (ch.valid && !control && ch.code != '\\') {
            out.append(text.substr(i, ch.size));
        } else {
            for (std::size_t k = 0; k < ch.size; ++k) {
                const auto b = static_cast<unsigned char>(text[i + k]);
                out += b == '\\' ? std::string("\\\\") : std::string{'\\', 'x', digits[b >> 4], digits[b & 15]};
            }
        }
        i += ch.size;
    }
    return out;
}

std::string shown_path(const fs::path& path) { return shown(path.string()); }

// Refuses a name the workgroup could not hold, before any password is asked.
void check_name(const std::string& what, const std::string& name) {
    try {
        // The jet error is replaced by a message that states the naming rules.
        jet::check_account_name(name);
    } catch (const jet::jet_error&) {
        throw failure("not a valid " + what + " name: \"" + shown(name) +
                      "\" (1 to 40 characters of UTF-8 text, no control characters, no blank at either end)");
    }
}

void refuse_existing(const fs::path& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling symbolic link also counts as existing.
    if (fs::exists(fs::symlink_status(path, ec)))
        throw failure(shown_path(path) + " already exists; nothing was changed.");
}

void require_file(const fs::path& path) {
    std::error_code ec;
    // A directory, a missing path or a status error all give the same refusal; a link to a regular
    // file passes.
    if (!fs::is_regular_file(path, ec)) throw failure(shown_path(path) + " is not an existing file.");
}

// Asks twice; both must agree and not be empty.
jet::secret new_password(password_reader& passwords, const std::string& user) {
    // An empty result (no password was read) and an empty password are both refused before the
    // second prompt.
    auto first = passwords.read("New password for " + shown(user) + ": ");
    if (!first) throw failure("No password given; nothing was changed.");
    if (first->empty()) throw failure("An empty password is not allowed; nothing was changed.");
    auto again = passwords.read("Repeat the password: ");
    if (!again || !first->equals(*again)) throw failure("The two passwords differ; nothing was changed.");
    return std::move(*first);
}

void new_database(const fs::path& path, std::ostream& out) {
    refuse_existing(path);
    // The schema is registered before create_database so that schema_name is known to it.
    console_db::register_schema();
    jet::create_database(path, console_db::schema_name);
    out << "Created database " << shown_path(path) << ".\n";
}

// Gives the administrator a profile row in the database and so binds the
// database to the new workgroup.
void add_admin_profile(const fs::path& workgroup, const fs::path& database, const std::string& admin,
                       const jet::secret& password) {
    console_db::register_schema();
    jet::engine engine;
    engine.system_db(workgroup);
    // Logs on to the new workgroup as its administrator; opening the database then fails with
    // logon_failed if the database belongs to a different workgroup.
    auto ws = engine.create_workspace("travadmin", admin, password.view());
    std::shared_ptr<jet::database> db;
    try {
        db = ws->open_database(database);
    } catch (const jet::jet_error& e) {
        if (e.kind() == jet::errc::logon_failed)
            throw failure(shown_path(database) + " belongs to another workgroup.");
        throw failure(shown_path(database) + ": " + e.what());
    }
    {
        jet::transaction t(*ws);
        auto profile = db->open_table("user_profile", jet::recordset_type::dynaset, {false, true});
        profile.add_new();
        // Uses the workspace's own user name rather than the typed one.
        profile.set_field("UserName", ws->user_name());
        profile.update();
        t.commit();
    }
    ws->close();
}

void new_workgroup(const std::vector<std::string>& args, password_reader& passwords, std::ostream& out,
                   const options& opts) {
    if (args.size() < 2) throw usage_error("new-workgroup needs a path");
    const fs::path path = args[1];
    jet::workgroup_setup setup;
    setup.cost = opts.cost;
    // The groups list starts with Operators, which is why group_names below skips its first entry.
    setup.groups.push_back(operators_group);
    std::optional<fs::path> database;
    std::vector<std::string> named_groups;
    bool admin_given = false;
    // Options come in pairs after the path. --admin and --database are taken once; a second one
    // falls through to "unexpected". --group may repeat.
    for (std::size_t i = 2; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) throw usage_error(shown(args[i]) + " needs a value");
        const std::string& value = args[i + 1];
        if (args[i] == "--admin" && !admin_given) {
            setup.admin_name = value;
            admin_given = true;
        } else if (args[i] == "--group") {
            named_groups.push_back(value);
        } else if (args[i] == "--database" && !database) {
            database = value;
        } else {
            throw usage_error("unexpected " + shown(args[i]));
        }
    }
    if (!admin_given) throw usage_error("new-workgroup needs --admin NAME");
    // Every argument is checked before a password is asked for.
    check_name("user", setup.admin_name);
    std::vector<std::string> group_names = {"Admins", "Users", operators_group};
    for (std::size_t i = 0; i < named_groups.size(); ++i) {
        const std::string& g = named_groups[i];
        check_name("group", g);
        for (std::size_t k = 0; k < i; ++k)
            if (jet::same_account_name(named_groups[k], g)) throw failure("group " + shown(g) + " is named twice");
        const bool every_workgroup_has_it = std::any_of(
            group_names.begin(), group_names.end(), [&](const std::string& n) { return jet::same_account_name(n, g); });
        // A named group that every workgroup already has, such as "Users", is accepted but not
        // created again.
        if (!every_workgroup_has_it) setup.groups.push_back(g);
    }
    // Adds the extra named groups, so the administrator's name is checked against every group the
    // workgroup will hold.
    group_names.insert(group_names.end(), setup.groups.begin() + 1, setup.groups.end());
    for (const auto& g : group_names)
        if (jet::same_account_name(g, setup.admin_name))
            throw failure("the administrator cannot be named like the group " + shown(g));
    refuse_existing(path);
    if (database) require_file(*database);
    const jet::secret password = new_password(passwords, setup.admin_name);
    jet::create_workgroup(path, setup, password.view());
    if (database) {
        try {
            add_admin_profile(path, *database, setup.admin_name, password);
        } catch (...) {
            // Nothing refers to the new workgroup yet: take it back.
            std::error_code ec;
            // The workgroup file is removed and the error is passed on, so a failed binding leaves
            // no workgroup behind.
            fs::remove(path, ec);
            throw;
        }
    }
    out << "Created workgroup " << shown_path(path) << " with administrator " << shown(setup.admin_name)
        << " in Admins and Users";
    for (const auto& g : setup.groups) out << ", group " << shown(g);
    if (database) out << "; " << shown_path(*database) << " belongs to it now";
    out << ".\n";
}

void set_password(const fs::path& path, const std::string& user, password_reader& passwords,
                  std::ostream& out) {
    require_file(path);
    // The user is checked before asking, so an unknown name asks for nothing.
    if (!jet::user_exists(path, user)) throw failure("no such user: " + shown(user));
    const jet::secret password = new_password(passwords, user);
    jet::reset_password(path, user, password.view());
    out << "Password of " << shown(user) << " set.\n";
}

}  // namespace

int run(const std::vector<std::string>& args, password_reader& passwords, std::ostream& out,
        std::ostream& err, const options& opts) {
    try {
        const std::string command = args.empty() ? "" : args[0];
        // new-database and set-password need an exact argument count; new-workgroup checks its own
        // arguments. No arguments at all gives the usage text and 2.
        if (command == "new-database" && args.size() == 2) {
            new_database(args[1], out);
        } else if (command == "new-workgroup") {
            new_workgroup(args, passwords, out, opts);
        } else if (command == "set-password" && args.size() == 3) {
            set_password(args[1], args[2], passwords, out);
        } else {
            err << usage;
            return 2;
        }
        return 0;
    } catch (const usage_error& e) {
        err << "travadmin: " << e.what() << "\n" << usage;
        return 2;
    } catch (const std::exception& e) {
        err << "travadmin: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace trv::travadmin
