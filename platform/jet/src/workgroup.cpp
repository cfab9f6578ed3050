// The workgroup file: accounts (users and groups), memberships and password
// hashes, logon, and the rights checked at each account call.

#include <sodium.h>

#include <charconv>

#include "jet/engine.h"
#include "text/utf8.h"
#include "jet/error.h"
#include "workspace_impl.h"

namespace trv::jet {

namespace {

// The built-in groups. Names are matched without regard to ASCII case both here and in the
// accounts table, whose name column is COLLATE NOCASE.
constexpr const char* admins_group = "Admins";
constexpr const char* users_group = "Users";
// This limit is counted in UTF-16 units by check_account_name, not in bytes.
constexpr std::size_t max_name_length = 40;

// Fresh passwords and logons go through here so that no copy is left.
std::string hash_password(std::string_view password, const hash_cost& cost) {
    // The length is checked before the slow hash runs. cost.ops and cost.memory are the libsodium
    // work limits, and the same pair must be used for every hash of a workgroup.
    if (password.size() > max_password_bytes) raise(errc::invalid_password);
    ensure_sodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), cost.ops, cost.memory) != 0)
        raise(errc::database_error, "password hashing failed");
    std::string hash(out);
    sodium_memzero(out, sizeof out);
    return hash;
}

// A password that an account is given from now on: an empty one is a
// password everybody knows.
void check_new_password(std::string_view password) {
    if (password.empty()) raise(errc::invalid_password, "a password must not be empty");
    // No console can type it, and C tools would cut the password there.
    if (password.find('\0') != std::string_view::npos)
        raise(errc::invalid_password, "a password must not hold a NUL character");
    if (password.size() > max_password_bytes) raise(errc::invalid_password);
}

// An oversized password gives false instead of throwing, so a logon reports it just like a wrong
// password.
bool verify_password(const std::string& hash, std::string_view password) {
    if (password.size() > max_password_bytes) return false;
    ensure_sodium();
    // The library compares in constant time.
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

// The limits are counted in bytes: a personal identifier must be 4 to 20 bytes long.
void check_pid(std::string_view pid) {
    if (pid.size() < 4 || pid.size() > 20) raise(errc::invalid_name, "personal identifier of 4 to 20 characters");
}

// The account's security identifier: never the identifier itself.
std::string security_id(std::string_view name, std::string_view pid) {
    // The lower-cased name, a newline and the personal identifier are hashed into 16 bytes, giving
    // 32 hex digits. Names that differ only in ASCII case therefore share a security identifier.
    ensure_sodium();
    std::string input = text::ascii_lower(name);
    input += '\n';
    input.append(pid);
    unsigned char out[16];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(input.data()),
                       input.size(), nullptr, 0);
    // The input holds the personal identifier, so it is wiped before it is freed.
    sodium_memzero(input.data(), input.size());
    return to_hex(out, sizeof out);
}

// Groups are inserted with an empty password_hash value. name is UNIQUE under NOCASE, so "admins"
// and "Admins" cannot both exist.
const char* workgroup_tables[] = {
    "CREATE TABLE accounts (account_id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " name TEXT NOT NULL UNIQUE COLLATE NOCASE, is_group INTEGER NOT NULL,"
    " sid TEXT NOT NULL, password_hash TEXT)",
    "CREATE TABLE memberships (group_id INTEGER NOT NULL, user_id INTEGER NOT NULL,"
    " PRIMARY KEY (group_id, user_id))",
};

// An account of the workgroup on connection c.
struct account {
    std::int64_t id = 0;
    std::string name;
    bool is_group = false;
    std::string hash;
};

// Looks the account up in the workgroup schema named by c.wg, matching the name without regard to
// case, and returns the name as it is stored.
std::optional<account> find_account(connection& c, std::string_view name) {
    statement st(c, single_use, "SELECT account_id, name, is_group, password_hash FROM " + c.wg +
                           ".accounts WHERE name = ?");
    st.bind(1, name);
    if (!st.step()) return std::nullopt;
    return account{st.column_int(0), st.column_text(1), st.column_int(2) != 0, st.column_text(3)};
}

// An account of the other kind counts as missing: asking for the user "Admins" raises not_found
// "user".
account need_account(connection& c, std::string_view name, bool group) {
    auto a = find_account(c, name);
    if (!a || a->is_group != group) raise(errc::not_found, group ? "group" : "user");
    return *a;
}

// count(*) always yields exactly one row, so the result of step is not checked.
std::int64_t count_members(connection& c, std::int64_t group_id) {
    statement st(c, single_use, "SELECT count(*) FROM " + c.wg + ".memberships WHERE group_id = ?");
    st.bind(1, static_cast<long long>(group_id));
    st.step();
    return st.column_int(0);
}

bool has_member(connection& c, std::int64_t group_id, std::int64_t user_id) {
    statement st(c, single_use, "SELECT 1 FROM " + c.wg + ".memberships WHERE group_id = ? AND user_id = ?");
    st.bind(1, static_cast<long long>(group_id)).bind(2, static_cast<long long>(user_id));
    return st.step();
}

// The name, the personal identifier and a duplicate name, matched case-insensitively, are each
// refused with their own error before the insert.
void insert_account(connection& c, std::string_view name, std::string_view pid, bool group,
                    const value& hash) {
    check_account_name(name);
    check_pid(pid);
    if (find_account(c, name)) raise(errc::already_exists, "account name");
    statement st(c, single_use, "INSERT INTO " + c.wg +
                           ".accounts (name, is_group, sid, password_hash) VALUES (?, ?, ?, ?)");
    st.bind(1, name).bind(2, group).bind(3, security_id(name, pid)).bind(4, hash);
    st.run();
}

void insert_membership(connection& c, std::int64_t group_id, std::int64_t user_id) {
    statement st(c, single_use, "INSERT INTO " + c.wg + ".memberships (group_id, user_id) VALUES (?, ?)");
    st.bind(1, static_cast<long long>(group_id)).bind(2, static_cast<long long>(user_id));
    st.run();
}

// SQL with no parameter gets no binding, which is why users() and groups() pass an id of 0 that is
// never used.
std::vector<std::string> names(connection& c, const std::string& sql, std::int64_t id) {
    statement st(c, single_use, sql);
    if (st.parameter_count() > 0) st.bind(1, static_cast<long long>(id));
    std::vector<std::string> out;
    while (st.step()) out.push_back(st.column_text(0));
    return out;
}

// The meta text must be a whole, nonzero decimal number, so "", "0" and "12x" all raise
// not_our_file.
unsigned long long stored_number(connection& c, const char* key) {
    const std::string text = read_meta(c, "main", key);
    unsigned long long n = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), n);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || n == 0) raise(errc::not_our_file, "workgroup");
    return n;
}

}  // namespace

void check_workgroup_tables(connection& c, const std::string& schema_name) {
    require_table(c, schema_name, "accounts", {"account_id", "name", "is_group", "sid", "password_hash"},
                  "workgroup");
    require_table(c, schema_name, "memberships", {"group_id", "user_id"}, "workgroup");
}

// The length is counted in UTF-16 units, so a character outside the Basic Multilingual Plane
// counts as 2 and 20 such characters already reach the 40 limit. Leading and trailing spaces are
// refused.
void check_account_name(std::string_view name) {
    if (name.empty() || text::utf16_length(name) > max_name_length) raise(errc::invalid_name);
    if (name.front() == ' ' || name.back() == ' ') raise(errc::invalid_name);
    for (std::size_t i = 0; i < name.size();) {
        const auto ch = text::decode_utf8(name, i);
        // No logon dialog can type it, and no list can show it to delete it.
        if (!ch.valid) raise(errc::invalid_name, "the name is not valid UTF-8 text");
        // Code points below 0x20, DEL (0x7F) and 0x80 to 0x9F are refused.
        if (ch.code < 0x20 || (ch.code >= 0x7F && ch.code <= 0x9F)) raise(errc::invalid_name);  // C0, DEL, C1
        i += ch.size;
    }
}

hash_cost hash_cost::interactive() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

hash_cost hash_cost::minimum() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

// Every input is checked and the administrator's password is hashed before the file is claimed, so
// bad input never leaves a file behind. A random personal identifier of 10 bytes gives 20 hex
// digits, the most check_pid accepts.
void create_workgroup(const std::filesystem::path& path, const workgroup_setup& setup,
                      std::string_view admin_password) {
    check_account_name(setup.admin_name);
    const std::string admin_pid = setup.admin_pid.empty() ? random_hex(10) : setup.admin_pid;
    check_pid(admin_pid);
    for (const auto& g : setup.groups) check_account_name(g);
    check_new_password(admin_password);
    const std::string hash = hash_password(admin_password, setup.cost);
    create_file(path, workgroup_application_id, "workgroup", [&](connection& c) {
        for (const char* sql : workgroup_tables) exec(c.db, sql);
        write_meta(c, "identity", random_hex(16));
        // The cost is stored in the file so that reset_password and logons hash with the same
        // limits later.
        write_meta(c, "hash_ops", std::to_string(setup.cost.ops));
        write_meta(c, "hash_memory", std::to_string(setup.cost.memory));
        // Verified in place of a missing account, so that both cost the same.
        write_meta(c, "decoy_hash", hash_password(random_hex(16), setup.cost));
        // The built-in groups get random personal identifiers and no password hash.
        insert_account(c, admins_group, random_hex(10), true, {});
        insert_account(c, users_group, random_hex(10), true, {});
        // An extra group named like a built-in one, in any case, is skipped. A name repeated
        // within setup.groups raises already_exists, and create_file then removes the new file.
        for (const auto& g : setup.groups)
            if (!iequals(g, admins_group) && !iequals(g, users_group))
                insert_account(c, g, random_hex(10), true, {});
        // The administrator is read back after the insert to obtain the id that the memberships
        // need.
        insert_account(c, setup.admin_name, admin_pid, false, hash);
        const auto admin = need_account(c, setup.admin_name, false);
        insert_membership(c, need_account(c, admins_group, true).id, admin.id);
        insert_membership(c, need_account(c, users_group, true).id, admin.id);
    });
}

// Opens the workgroup alone as "main" and changes the hash directly, with no logon or
// administrator check. The new hash uses the cost stored in the file.
void reset_password(const std::filesystem::path& workgroup, std::string_view user,
                    std::string_view new_password) {
    auto c = open_connection(workgroup, false, {});
    c->wg = "main";
    check_file_marks(*c, "main", workgroup_application_id, "workgroup");
    check_workgroup_tables(*c, "main");
    const hash_cost cost{stored_number(*c, "hash_ops"), stored_number(*c, "hash_memory")};
    check_new_password(new_password);
    const auto target = need_account(*c, user, false);
    statement st(*c, single_use, "UPDATE main.accounts SET password_hash = ? WHERE account_id = ?");
    st.bind(1, hash_password(new_password, cost)).bind(2, static_cast<long long>(target.id));
    st.run();
}

// A group with that name does not count as a user.
bool user_exists(const std::filesystem::path& workgroup, std::string_view user) {
    auto c = open_connection(workgroup, true, {});
    c->wg = "main";
    check_file_marks(*c, "main", workgroup_application_id, "workgroup");
    check_workgroup_tables(*c, "main");
    const auto a = find_account(*c, user);
    return a && !a->is_group;
}

bool same_account_name(std::string_view a, std::string_view b) noexcept { return iequals(a, b); }

engine::engine() = default;

std::shared_ptr<workspace> engine::create_workspace(std::string_view name, std::string_view user,
                                                    std::string_view password) const {
    // The workgroup file is opened on its own here, so its schema is "main". It is checked to be
    // ours before any account is read.
    std::shared_ptr<connection> c = open_connection(system_db_, false, clock_);
    c->waits = waits_;
    c->wg = "main";
    check_file_marks(*c, "main", workgroup_application_id, "workgroup");
    check_workgroup_tables(*c, "main");
    auto p = std::make_unique<workspace::impl>();
    p->name = std::string(name);
    p->workgroup_path = std::filesystem::absolute(system_db_);
    p->workgroup_identity = read_meta(*c, "main", "identity");
    p->cost.ops = stored_number(*c, "hash_ops");
    p->cost.memory = stored_number(*c, "hash_memory");
    p->clock = clock_;
    p->waits = waits_;
    const auto a = find_account(*c, user);
    // A missing account or a group is verified against the decoy hash, so that it takes as long as
    // a wrong password and fails with the same error.
    if (!a || a->is_group) {
        verify_password(read_meta(*c, "main", "decoy_hash"), password);
        raise(errc::logon_failed);
    }
    if (!verify_password(a->hash, password)) raise(errc::logon_failed);
    // The name is kept as it is stored, not as it was typed.
    p->user = a->name;
    p->user_id = a->id;
    // The connection moves into the workspace only after a successful logon.
    p->wg_conn = std::move(c);
    return std::make_shared<workspace>(std::move(p));
}

// A database connection reaches the workgroup through the attachment named by c.wg. Account calls
// therefore run on the database connection while it is open.
connection& workspace::impl::active() {
    if (db_conn && db_conn->open()) return *db_conn;
    if (!wg_conn || !wg_conn->open()) raise(errc::object_closed);
    return *wg_conn;
}

// Membership is looked up by user_id at each call, so a right removed by another console applies
// at once. If Admins is missing, the result is false.
bool workspace::impl::is_admin(connection& c) {
    const auto admins = find_account(c, admins_group);
    return admins && has_member(c, admins->id, user_id);
}

workspace::workspace(std::unique_ptr<impl> p) : p_(std::move(p)) {}
workspace::~workspace() { close(); }

const std::string& workspace::name() const noexcept { return p_->name; }
const std::string& workspace::user_name() const noexcept { return p_->user; }
bool workspace::is_open() const noexcept { return p_->wg_conn && p_->wg_conn->open(); }

// The database connection is dropped, while the workgroup connection is closed but kept, so
// is_open() then returns false and active() raises object_closed.
void workspace::close() {
    if (p_->db_conn) p_->db_conn->close();
    p_->db_conn.reset();
    if (p_->wg_conn) p_->wg_conn->close();
}

namespace {

void require_admin(workspace::impl& p, connection& c) {
    if (!p.is_admin(c)) raise(errc::no_permission);
}

// Runs an account change with the workgroup locked for writing from its
// first check to its last write, so that two consoles' changes cannot both
// pass a check (the last administrator, a right) that together they break.
// Inside a workspace transaction the change joins it as one savepoint.
template <class Change>
void change_accounts(workspace::impl& p, Change&& change) {
    // At depth 0 the change runs in its own transaction. lock_wait gives the write lock and the
    // commit one shared deadline.
    connection& c = p.active();
    if (c.depth == 0) {
        lock_wait wait(c);  // one deadline for the lock and the commit
        begin_deferred(c);
        try {
            lock_for_writing(c, c.wg);
            change(c);
            commit(c);
        } catch (...) {
            // Called directly rather than through exec, so a failing rollback cannot replace the
            // exception being rethrown.
            sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        return;
    }
    // Inside a workspace transaction, the workgroup is locked within that transaction. The
    // savepoint lets a failed change undo only its own writes and leave the outer levels open.
    lock_for_writing(c, c.wg);
    exec(c.db, "SAVEPOINT jet_accounts");
    try {
        change(c);
        exec(c.db, "RELEASE jet_accounts");
    } catch (...) {
        sqlite3_exec(c.db, "ROLLBACK TO jet_accounts", nullptr, nullptr, nullptr);
        // The savepoint is released after the rollback so it does not stay on SQLite's savepoint
        // stack.
        sqlite3_exec(c.db, "RELEASE jet_accounts", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace

// Names come in account_id order, which AUTOINCREMENT makes the order of creation.
std::vector<std::string> workspace::users() const {
    auto& c = p_->active();
    return names(c, "SELECT name FROM " + c.wg + ".accounts WHERE is_group = 0 ORDER BY account_id", 0);
}

std::vector<std::string> workspace::groups() const {
    auto& c = p_->active();
    return names(c, "SELECT name FROM " + c.wg + ".accounts WHERE is_group = 1 ORDER BY account_id", 0);
}

std::vector<std::string> workspace::groups_of_user(std::string_view user) const {
    auto& c = p_->active();
    const auto a = need_account(c, user, false);
    return names(c,
                 "SELECT g.name FROM " + c.wg + ".memberships m JOIN " + c.wg +
                     ".accounts g ON g.account_id = m.group_id WHERE m.user_id = ? ORDER BY g.account_id",
                 a.id);
}

std::vector<std::string> workspace::users_of_group(std::string_view group) const {
    auto& c = p_->active();
    const auto g = need_account(c, group, true);
    return names(c,
                 "SELECT u.name FROM " + c.wg + ".memberships m JOIN " + c.wg +
                     ".accounts u ON u.account_id = m.user_id WHERE m.group_id = ? ORDER BY u.account_id",
                 g.id);
}

// The administrator check runs under the lock, so a right withdrawn by another console before the
// write is still seen.
void workspace::create_user(std::string_view name, std::string_view pid, std::string_view password) {
    check_account_name(name);
    check_pid(pid);
    check_new_password(password);
    const std::string hash = hash_password(password, p_->cost);  // slow: before the lock
    change_accounts(*p_, [&](connection& c) {
        require_admin(*p_, c);
        insert_account(c, name, pid, false, hash);
    });
}

void workspace::create_group(std::string_view name, std::string_view pid) {
    change_accounts(*p_, [&](connection& c) {
        require_admin(*p_, c);
        insert_account(c, name, pid, true, {});
    });
}

// Deleting the only member of Admins raises last_admin. Memberships are deleted before the account
// so that none is left pointing at a missing id.
void workspace::delete_user(std::string_view name) {
    change_accounts(*p_, [&](connection& c) {
        require_admin(*p_, c);
        const auto u = need_account(c, name, false);
        const auto admins = need_account(c, admins_group, true);
        if (has_member(c, admins.id, u.id) && count_members(c, admins.id) <= 1) raise(errc::last_admin);
        statement m(c, single_use, "DELETE FROM " + c.wg + ".memberships WHERE user_id = ?");
        m.bind(1, static_cast<long long>(u.id)).run();
        statement a(c, single_use, "DELETE FROM " + c.wg + ".accounts WHERE account_id = ?");
        a.bind(1, static_cast<long long>(u.id)).run();
    });
}

void workspace::delete_group(std::string_view name) {
    change_accounts(*p_, [&](connection& c) {
        require_admin(*p_, c);
        const auto g = need_account(c, name, true);
        // The stored name is compared, so the built-in groups are protected whatever case the
        // caller typed.
        if (iequals(g.name, admins_group) || iequals(g.name, users_group)) raise(errc::builtin_group);
        statement m(c, single_use, "DELETE FROM " + c.wg + ".memberships WHERE group_id = ?");
        m.bind(1, static_cast<long long>(g.id)).run();
        statement a(c, single_use, "DELETE FROM " + c.wg + ".accounts WHERE account_id = ?");
        a.bind(1, static_cast<long long>(g.id)).run();
    });
}

void workspace::add_to_group(std::string_view user, std::string_view group) {
    change_accounts(*p_, [&](connection& c) {
        require_admin(*p_, c);
        const auto u = need_account(c, user, false);
        const auto g = need_account(c, group, true);
        if (has_member(c, g.id, u.id)) raise(errc::already_exists, "membership");
        insert_membership(c, g.id, u.id);
    });
}

void workspace::remove_from_group(std::string_view user, std::string_view group) {
    change_accounts(*p_, [&](connection& c) {
        require_admin(*p_, c);
        const auto u = need_account(c, user, false);
        const auto g = need_account(c, group, true);
        if (!has_member(c, g.id, u.id)) raise(errc::not_found, "membership");
        // The user was just shown to be a member, so a count of 1 means that this user is the last
        // administrator.
        if (iequals(g.name, admins_group) && count_members(c, g.id) <= 1) raise(errc::last_admin);
        statement st(c, single_use, "DELETE FROM " + c.wg + ".memberships WHERE group_id = ? AND user_id = ?");
        st.bind(1, static_cast<long long>(g.id)).bind(2, static_cast<long long>(u.id)).run();
    });
}

void workspace::new_password(std::string_view user, std::string_view old_password,
                             std::string_view new_password) {
    check_new_password(new_password);
    const std::string hash = hash_password(new_password, p_->cost);
    change_accounts(*p_, [&](connection& c) {
        std::int64_t target = 0;
        // Changing one's own password needs the old password, checked under the lock against the
        // current hash. Changing anyone else's needs the Admins right.
        if (iequals(user, p_->user)) {
            const auto self = find_account(c, p_->user);
            // The id check refuses an account that was deleted and created again with the same
            // name after the logon. AUTOINCREMENT never gives the new account the old id.
            if (!self || self->id != p_->user_id) raise(errc::not_found, "user");
            if (!verify_password(self->hash, old_password)) raise(errc::logon_failed);
            target = self->id;
        } else {
            require_admin(*p_, c);
            target = need_account(c, user, false).id;
        }
        statement st(c, single_use, "UPDATE " + c.wg + ".accounts SET password_hash = ? WHERE account_id = ?");
        st.bind(1, hash).bind(2, static_cast<long long>(target));
        // record_changed is raised when no row was updated, so a target that has gone is never
        // reported as a success.
        if (st.run() != 1) raise(errc::record_changed);
    });
}

// A nested level is a savepoint named after the depth: the first inner level is jet_level_1.
void workspace::begin_trans() {
    auto& c = p_->active();
    if (c.depth == 0) {
        // Only the file that rows are written to is locked from the start: the
        // workgroup stays open to other consoles' logons unless accounts change.
        begin_deferred(c);
        try {
            lock_for_writing(c, "main");
        } catch (...) {
            // Rolls back the BEGIN when the lock cannot be had, so depth stays 0 and no
            // transaction is left open.
            sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } else {
        exec(c.db, ("SAVEPOINT jet_level_" + std::to_string(c.depth)).c_str());
    }
    // The depth is raised only once BEGIN or the savepoint has succeeded.
    ++c.depth;
}

namespace {

// SQLite ends a transaction by itself after some failures (a full disk, an
// interrupted write): its levels are gone, and a commit must not pretend.
bool lost_transaction(connection& c) {
    // Autocommit being on while depth is above 0 means SQLite has already ended the transaction.
    // The depth is reset so that later calls start afresh.
    if (c.depth == 0 || !sqlite3_get_autocommit(c.db)) return false;
    c.depth = 0;
    return true;
}

}  // namespace

void workspace::commit_trans() {
    auto& c = p_->active();
    if (c.depth == 0) raise(errc::no_transaction);
    if (lost_transaction(c)) raise(errc::database_error, "the transaction was rolled back by the storage");
    if (c.depth == 1) {
        commit(c);
    } else {
        // At depth 3 this releases jet_level_2, the savepoint that begin_trans created when depth
        // was 2.
        exec(c.db, ("RELEASE jet_level_" + std::to_string(c.depth - 1)).c_str());
    }
    --c.depth;
}

void workspace::rollback() {
    auto& c = p_->active();
    if (c.depth == 0) raise(errc::no_transaction);
    // A transaction that SQLite already rolled back needs nothing more, so rollback returns
    // without error.
    if (lost_transaction(c)) return;
    if (c.depth == 1) {
        exec(c.db, "ROLLBACK");
    } else {
        const std::string name = "jet_level_" + std::to_string(c.depth - 1);
        exec(c.db, ("ROLLBACK TO " + name).c_str());
        exec(c.db, ("RELEASE " + name).c_str());
    }
    --c.depth;
}

transaction::transaction(workspace& ws) : ws_(ws), level_(0) {
    ws_.begin_trans();
    // The depth is read after begin_trans, so level_ is this transaction's own level, for example
    // 1 for the outermost.
    level_ = ws_.transaction_depth();
}

transaction::~transaction() {
    if (done_) return;
    try {
        // Inner levels a caller left open go with this one.
        while (ws_.is_open() && ws_.transaction_depth() >= level_) ws_.rollback();
    } catch (...) {
        // Closing the connection rolls back whatever is left.
    }
}

void transaction::commit() {
    if (done_) raise(errc::no_transaction);
    // Committing while an inner level is still open would release or commit that level's work
    // along with this one.
    if (ws_.transaction_depth() != level_) raise(errc::invalid_operation, "an inner transaction is still open");
    ws_.commit_trans();
    done_ = true;
}

// Reports the depth of the connection that active() would use.
int workspace::transaction_depth() const noexcept {
    if (p_->db_conn && p_->db_conn->open()) return p_->db_conn->depth;
    return p_->wg_conn && p_->wg_conn->open() ? p_->wg_conn->depth : 0;
}

}  // namespace trv::jet
