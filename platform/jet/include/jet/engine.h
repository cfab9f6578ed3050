#pragma once
// The engine: a workgroup file (users, groups, password hashes) as its system
// database, workspaces opened by a logon, and the creation of new workgroup
// and database files.
//
// Passwords are taken as string_view and never copied into ordinary memory:
// the engine hashes or verifies them where they lie. Callers keep them in a
// jet::secret (jet/secret.h) and let it wipe them.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "jet/value.h"

namespace trv::jet {

class workspace;
class database;

// Cost of the Argon2id password hashes of a workgroup, fixed at its creation
// and used for every password set in it later.
struct hash_cost {
    unsigned long long ops;
    std::size_t memory;

    static hash_cost interactive();  // the default for real workgroups
    static hash_cost minimum();      // the library's minimum; test fixtures only
};

// What a new workgroup file holds: the groups "Admins" and "Users", the first
// administrator in both, and the further groups named here (for example
// "Operators").
struct workgroup_setup {
    std::string admin_name;
    std::string admin_pid;           // personal identifier of the administrator; empty: a random one
    std::vector<std::string> groups; // further ordinary groups
    hash_cost cost = hash_cost::interactive();
};

// Creates a new workgroup file. Refuses a path that exists (file_exists) and
// never leaves a half-made file behind.
void create_workgroup(const std::filesystem::path& path, const workgroup_setup& setup,
                      std::string_view admin_password);

// Creates a new, empty database file with the tables and indexes of a
// registered schema. Refuses a path that exists. The new database is bound
// to no workgroup yet: the first member of "Admins" who opens it binds it to
// that workgroup, and from then on it opens only with that workgroup.
void create_database(const std::filesystem::path& path, std::string_view schema_name);

// Sets a user's password in a workgroup file without a logon: for the
// creation tool's recovery of a lost administrator password, where the right
// is the write access to the file itself. The password is hashed at the
// workgroup's cost; a missing user is not_found.
void reset_password(const std::filesystem::path& workgroup, std::string_view user,
                    std::string_view new_password);

// Whether `user` is a user of a workgroup file, read without a logon: for the
// creation tool, before it asks for a password (missing file no_such_file,
// a file not ours not_our_file).
bool user_exists(const std::filesystem::path& workgroup, std::string_view user);

// Refuses (invalid_name) an account name that a workgroup cannot hold:
// empty, longer than 40 characters, with a blank at either end, with a
// control character, or not valid UTF-8 text.
void check_account_name(std::string_view name);

// Whether two account names are the same account: names compare without
// regard to ASCII letter case, as the engine stores them.
bool same_account_name(std::string_view a, std::string_view b) noexcept;

// Source of the local time for now() in stored queries; tests set their own.
using clock_function = std::function<date_time()>;

// How a call that waits for a lock another console holds tells the time and
// pauses between its tries; tests set a virtual one, so that they wait no
// real time.
struct wait_clock {
    std::function<std::chrono::milliseconds()> now;  // a clock that never goes back
    std::function<void(std::chrono::microseconds)> pause;

    static wait_clock steady();  // the steady clock and real sleeps
};

class engine {
public:
    engine();

    // The workgroup file that create_workspace logs on to.
    void system_db(std::filesystem::path path) { system_db_ = std::move(path); }
    const std::filesystem::path& system_db() const noexcept { return system_db_; }

    void set_clock(clock_function clock) { clock_ = std::move(clock); }
    void set_wait_clock(wait_clock clock) { waits_ = std::move(clock); }

    // Logs on to the system database. Every failure to log on (unknown user,
    // wrong password, missing or foreign workgroup file) is errc::logon_failed
    // or errc::no_such_file / not_our_file for the file; a wrong password and
    // an unknown user cost the same time and read the same.
    std::shared_ptr<workspace> create_workspace(std::string_view name, std::string_view user,
                                                std::string_view password) const;

private:
    std::filesystem::path system_db_;
    clock_function clock_;
    wait_clock waits_ = wait_clock::steady();
};

struct open_options {
    bool exclusive = false;  // no other console may have the file open
    bool read_only = false;
};

// The session of one logged-on user. Users and groups are read live from the
// workgroup at each call (so a refresh is never needed) and every change is
// checked against the caller's rights at the call:
//  - only a member of "Admins" creates or deletes accounts and groups, changes
//    memberships, or sets another user's password;
//  - a user changes the own password only by giving the old one;
//  - the last member of "Admins" cannot be removed from it or deleted.
// Names of users and groups compare without regard to case.
//
// While a database is open in the workspace the workgroup is attached to the
// database's connection, so a transaction covers account changes and rows
// together.
class workspace : public std::enable_shared_from_this<workspace> {
public:
    struct impl;
    explicit workspace(std::unique_ptr<impl> p);
    ~workspace();
    workspace(const workspace&) = delete;
    workspace& operator=(const workspace&) = delete;

    const std::string& name() const noexcept;
    const std::string& user_name() const noexcept;  // as stored in the workgroup

    // Opens an existing database file of a registered schema. Refused: a
    // missing path (no_such_file), a file not ours (not_our_file), a database
    // of another workgroup (logon_failed), an exclusive open while another
    // console has it open or a shared open while one holds it exclusive
    // (file_in_use). One database at a time per workspace. The database keeps
    // the workspace alive; closing the workspace closes the database.
    std::shared_ptr<database> open_database(const std::filesystem::path& path,
                                            open_options options = {});

    // Closes the open database (if any) and ends the workspace; a transaction
    // still open is rolled back. Closing twice is harmless.
    void close();
    bool is_open() const noexcept;

    // Account names, in the order of their creation.
    std::vector<std::string> users() const;
    std::vector<std::string> groups() const;
    std::vector<std::string> groups_of_user(std::string_view user) const;  // not_found
    std::vector<std::string> users_of_group(std::string_view group) const; // not_found

    // Refused (invalid_password) as every password an account is given from
    // now on: an empty one, or one with a NUL character.
    void create_user(std::string_view name, std::string_view pid, std::string_view password);
    void delete_user(std::string_view name);
    void create_group(std::string_view name, std::string_view pid);
    void delete_group(std::string_view name);
    void add_to_group(std::string_view user, std::string_view group);
    void remove_from_group(std::string_view user, std::string_view group);

    // Sets the password of `user`. For the logged-on user `old_password` must
    // be the current one (logon_failed otherwise); for another user the caller
    // must be a member of "Admins" and `old_password` is not looked at.
    void new_password(std::string_view user, std::string_view old_password,
                      std::string_view new_password);

    // Transactions over the open database and the workgroup; they nest. The
    // outermost level write-locks the database at once (its reads never have
    // to become writes while another console writes); the workgroup is locked
    // only from the first account change on, so other consoles keep logging
    // on. A lock another console holds is waited for up to the busy time-out
    // (5 s) in all: then the call fails with errc::busy.
    void begin_trans();
    void commit_trans();
    void rollback();
    int transaction_depth() const noexcept;

    impl& internals() noexcept { return *p_; }

private:
    std::unique_ptr<impl> p_;
};

// One level of a workspace transaction, begun on construction and rolled
// back on destruction unless committed, so that no path leaves it open.
class transaction {
public:
    explicit transaction(workspace& ws);
    ~transaction();
    transaction(const transaction&) = delete;
    transaction& operator=(const transaction&) = delete;

    // Commits this level; if that fails, the destructor still rolls it back.
    void commit();

private:
    workspace& ws_;
    int level_;  // the workspace's depth while this level is open
    bool done_ = false;
};

}  // namespace trv::jet
