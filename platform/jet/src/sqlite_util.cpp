/*
 * Wraps SQLite for the engine. It opens and creates database files with a restricted
 * configuration, runs statements under one wait-for-lock policy, and maps SQLite result codes onto
 * engine errors. It also converts values between the engine's field types and SQLite storage. A
 * connection carries the handle, a cache of kept prepared statements, a busy deadline shared by
 * the busy handler and by lock_wait retries, and an optional clock for the SQL now() function. A
 * statement either owns a single-use prepared statement or borrows one from the connection's
 * cache, resetting it on destruction so the next user finds it clean.
 */
#include "sqlite_util.h"

#include "text/utf8.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace trv::jet {

// If sodium_init fails the lambda throws, and std::call_once then leaves the flag unset, so a
// later call tries again.
void ensure_sodium() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0) raise(errc::database_error, "the crypto library did not start");
    });
}

// Each byte gives two uppercase hex digits, so 16 bytes make a 32-character string.
std::string random_hex(std::size_t bytes) {
    ensure_sodium();
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    return to_hex(raw.data(), raw.size());
}

std::string to_hex(const unsigned char* bytes, std::size_t n) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        // High nibble first: byte 0x3C gives '3' and then 'C'.
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string sql_name(std::string_view name) { return "\"" + std::string(name) + "\""; }

// Extended result codes, turned on in configure, keep the primary code in their low byte. For
// example, SQLITE_CONSTRAINT_CHECK lands in the constraint case, where the full code picks
// required_field, field_too_small (the length CHECK that create_statements adds) or duplicate_key
// for every other constraint.
[[noreturn]] void raise_sqlite(sqlite3* db, int rc) {
    const int primary = rc & 0xFF;
    const std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: raise(errc::busy);
    case SQLITE_NOTADB: raise(errc::not_our_file);
    case SQLITE_CANTOPEN: raise(errc::no_such_file);
    case SQLITE_READONLY: raise(errc::not_updatable, detail);
    case SQLITE_AUTH: raise(errc::no_permission, "the statement reaches beyond the database's rows");
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CORRUPT: raise(errc::io_error, detail);
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_NOTNULL) raise(errc::required_field, detail);
        if (rc == SQLITE_CONSTRAINT_CHECK) raise(errc::field_too_small, detail);
        raise(errc::duplicate_key, detail);
    default: raise(errc::database_error, detail);
    }
}

wait_clock wait_clock::steady() {
    using namespace std::chrono;
    // The steady clock does not jump when the wall clock is changed, so deadlines measured with it
    // stay true.
    return {[] { return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()); },
            [](microseconds length) { std::this_thread::sleep_for(length); }};
}

connection::~connection() { close(); }

void connection::check_open() const {
    if (!db) raise(errc::object_closed);
}

void connection::close() noexcept {
    // Kept statements are finalized before the handle is closed, because sqlite3_close_v2 defers
    // the real close while statements remain. An open transaction is rolled back explicitly, and a
    // second call finds nothing left to release.
    for (auto& [sql, k] : kept) sqlite3_finalize(k.stmt);
    kept.clear();
    if (db) {
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
        db = nullptr;
    }
    depth = 0;
    if (lock_fd >= 0) {
        ::close(lock_fd);  // drops the flock with its open file description
        lock_fd = -1;
    }
}

namespace {

// Backslash-escapes backslash, % and _ so that the text matches only itself in a LIKE pattern that
// uses backslash as its escape character: a_b% becomes a\_b\%. NULL stays NULL.
void fn_like_literal(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '\\' || *p == '%' || *p == '_') out += '\\';
        out += *p;
    }
    sqlite3_result_text(ctx, out.c_str(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

void fn_now(sqlite3_context* ctx, int, sqlite3_value**) {
    auto* c = static_cast<connection*>(sqlite3_user_data(ctx));
    // The clock given to open_connection is used when present; create_connection sets none, so
    // such connections use the system time.
    const date_time t = (c && c->clock) ? c->clock() : date_time::now();
    const std::string text = t.to_text();
    sqlite3_result_text(ctx, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Whether the call under way has waited for its lock as long as it may; the
// wait starts at the first refusal.
bool past_deadline(connection& c) {
    const auto now = c.waits.now();
    // The deadline is set only at the first refusal and then kept, so all refusals within one call
    // share a single busy_timeout budget.
    if (!c.busy_deadline) c.busy_deadline = now + busy_timeout;
    return now >= *c.busy_deadline;
}

// A short, random pause, so that consoles queueing for one lock take turns
// instead of the latest one always winning.
void pause_before_retry(connection& c, int attempt) {
    // Each thread seeds its own generator, so no locking is needed. The upper bound starts at 2 ms
    // and grows by 1 ms per attempt up to 12 ms: attempt 0 pauses 0.2 to 2 ms, and attempt 10 or
    // later pauses 0.2 to 12 ms.
    thread_local std::minstd_rand random(std::random_device{}());
    const int most = std::min(2 + attempt, 12);
    c.waits.pause(std::chrono::microseconds(std::uniform_int_distribution<int>(200, most * 1000)(random)));
}

// Waits in short random steps up to the deadline.
int wait_for_lock(void* data, int count) {
    auto* c = static_cast<connection*>(data);
    // Outside a lock_wait each SQLite call waits on its own.
    if (count == 0 && c->waiting_calls == 0) c->busy_deadline.reset();
    // Returning 0 ends the wait and SQLite reports busy; returning 1 makes SQLite try the lock
    // again after this pause.
    if (past_deadline(*c)) return 0;
    pause_before_retry(*c, count);
    return 1;
}

// raise_sqlite's constraint split depends on the extended codes. Defensive mode, TRUSTED_SCHEMA
// off and no extension loading limit what SQL can do to the file, and SQLITE_DIRECTONLY keeps both
// functions out of triggers and views. now is registered without SQLITE_DETERMINISTIC and gets the
// connection as its user data.
void configure(connection& c) {
    sqlite3* db = c.db;
    sqlite3_busy_handler(db, wait_for_lock, &c);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_create_function_v2(db, "like_literal", 1,
                               SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                               fn_like_literal, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "now", 0, SQLITE_UTF8 | SQLITE_DIRECTONLY, &c, fn_now, nullptr,
                               nullptr, nullptr);
}

}  // namespace

namespace {

// A write-ahead log keeps its index in shared memory, which a file on a
// network share cannot have: such a file loses commits or corrupts.
const char* const wal_detail =
    "it is in write-ahead-log (WAL) mode, which a file on a network share cannot use";

// Whether the file's header says write-ahead-log mode (both format bytes 2).
bool header_says_wal(const std::filesystem::path& path) {
    // A file that cannot be opened or has fewer than 20 bytes counts as not in WAL mode.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    unsigned char header[20] = {};
    const bool whole = ::read(fd, header, sizeof header) == static_cast<ssize_t>(sizeof header);
    ::close(fd);
    return whole && header[18] == 2 && header[19] == 2;
}

// Sets the mode when set_to is given, otherwise only reads it; SQLite answers with the mode then
// in force, and no row gives an empty string.
std::string journal_mode(connection& c, const std::string& schema_name, const char* set_to = nullptr) {
    statement st(c, single_use, "PRAGMA " + schema_name + ".journal_mode" + (set_to ? std::string(" = ") + set_to : ""));
    return st.step() ? st.column_text(0) : std::string();
}

// Errors from the switch are swallowed, so that any outcome other than 'delete' ends in the one
// explanatory error below; a read-only open cannot switch and is refused at once.
void keep_rollback_journal(connection& c, const std::filesystem::path& path, bool read_only) {
    if (!header_says_wal(path)) return;
    if (read_only) raise(errc::io_error, std::string(wal_detail) + "; open it once for writing to set it back");
    std::string mode;
    try {
        mode = journal_mode(c, "main", "DELETE");
    } catch (const jet_error&) {
    }
    if (mode != "delete")
        raise(errc::io_error, std::string(wal_detail) +
                                  ", and it cannot be set back to a rollback journal while another program has it open");
}

}  // namespace

// Asks SQLite for the named schema's mode instead of reading the file header, and only refuses; it
// never changes the mode.
void refuse_write_ahead_log(connection& c, const std::string& schema_name) {
    if (journal_mode(c, schema_name) == "wal") raise(errc::io_error, wal_detail);
}

std::unique_ptr<connection> open_connection(const std::filesystem::path& path, bool read_only,
                                            clock_function clock) {
    struct stat st {};
    // Directories, devices and missing paths are all reported as no_such_file before SQLite sees
    // them; without SQLITE_OPEN_CREATE, SQLite does not make a new file here.
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        raise(errc::no_such_file);
    auto c = std::make_unique<connection>();
    c->clock = std::move(clock);
    // NOMUTEX leaves SQLite doing no locking of its own for this connection, so one connection
    // must be used by one thread at a time.
    const int flags = (read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    const std::string name = std::filesystem::absolute(path).string();
    const int rc = sqlite3_open_v2(name.c_str(), &c->db, flags, nullptr);
    // sqlite3_open_v2 can hand back a handle even when it fails, so the handle is closed before
    // the error is raised.
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(c->db);
        c->db = nullptr;
        raise(rc == SQLITE_CANTOPEN ? errc::no_such_file : errc::not_our_file);
    }
    configure(*c);
    keep_rollback_journal(*c, path, read_only);
    return c;
}

std::unique_ptr<connection> create_connection(const std::filesystem::path& path) {
    if (path.empty()) raise(errc::no_such_file);
    // O_EXCL makes the call fail when the path exists, so an existing file is never overwritten.
    // SQLite then treats the empty file as a new database.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) raise(errc::file_exists);
        raise(errc::no_such_file);
    }
    ::close(fd);
    auto c = std::make_unique<connection>();
    const std::string name = std::filesystem::absolute(path).string();
    const int rc = sqlite3_open_v2(name.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(c->db);
        c->db = nullptr;
        ::unlink(path.c_str());
        raise(errc::io_error);
    }
    configure(*c);
    return c;
}

void exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) raise_sqlite(db, rc);
}

// Compares primary codes, so extended busy or locked codes count as well.
bool is_busy(int rc) noexcept {
    const int primary = rc & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool lock_wait::try_again(int attempt) {
    // Gives up after busy_retries attempts or at the shared deadline, whichever comes first.
    if (attempt >= busy_retries || past_deadline(c_)) return false;
    pause_before_retry(c_, attempt);
    return true;
}

void lock_for_writing(connection& c, const std::string& schema_name) {
    // A statement that writes takes the file's write lock before it looks
    // at any row, even when it changes none.
    statement st(c, single_use, "UPDATE " + schema_name + ".jet_meta SET value = value WHERE 0");
    lock_wait wait(c);
    for (int attempt = 0;; ++attempt) {
        const int rc = sqlite3_step(st.get());
        if (rc == SQLITE_DONE) return;
        // A stepped statement must be reset before it can run again; rc already holds the error,
        // so the reset's own return value is ignored.
        sqlite3_reset(st.get());
        // Refused at once when this transaction already read the file and
        // another holds its write lock: wait for that one to finish.
        if (!is_busy(rc) || !wait.try_again(attempt)) raise_sqlite(c.db, rc);
    }
}

// A plain BEGIN takes no lock until the first read or write, which is why lock_for_writing exists.
void begin_deferred(connection& c) { exec(c.db, "BEGIN"); }

void commit(connection& c) {
    // Once SQLite has left the transaction (autocommit back on), there is nothing left to commit,
    // so that case raises without retrying.
    lock_wait wait(c);
    for (int attempt = 0;; ++attempt) {
        const int rc = sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return;
        // A commit refused as busy leaves the transaction open and whole.
        if (!is_busy(rc) || sqlite3_get_autocommit(c.db) || !wait.try_again(attempt)) raise_sqlite(c.db, rc);
    }
}

void require_table(connection& c, const std::string& schema_name, const std::string& table,
                   const std::vector<std::string>& columns, const char* kind) {
    // Table and schema are bound as parameters, so no quoting is needed. A missing table yields no
    // rows and therefore fails on its first required column, and column names are compared
    // ignoring case.
    statement st(c, single_use, "SELECT name FROM pragma_table_info(?, ?)");
    st.bind(1, table).bind(2, schema_name);
    std::vector<std::string> present;
    while (st.step()) present.push_back(st.column_text(0));
    for (const auto& column : columns)
        if (std::none_of(present.begin(), present.end(), [&](const std::string& p) { return iequals(p, column); }))
            raise(errc::not_our_file, std::string(kind) + " without " + table + "." + column);
}

void require_index(connection& c, const std::string& schema_name, const std::string& index, const char* kind) {
    statement st(c, single_use, "SELECT 1 FROM " + schema_name + ".sqlite_master WHERE type = 'index' AND name = ?");
    st.bind(1, index);
    if (!st.step()) raise(errc::not_our_file, std::string(kind) + " without index " + index);
}

// A missing key reads as an empty string, as do a stored empty value and NULL.
std::string read_meta(connection& c, const std::string& schema_name, const char* key) {
    statement st(c, single_use, "SELECT value FROM " + schema_name + ".jet_meta WHERE key = ?");
    st.bind(1, key);
    return st.step() ? st.column_text(0) : std::string();
}

void write_meta(connection& c, const char* key, const std::string& v) {
    // Always writes to main, and INSERT OR REPLACE overwrites any value already stored under the
    // key.
    statement st(c, single_use, "INSERT OR REPLACE INTO main.jet_meta (key, value) VALUES (?, ?)");
    st.bind(1, key).bind(2, v);
    st.run();
}

// Everything from jet_meta to application_id runs in one transaction. A failure anywhere,
// including inside fill, closes the connection (which rolls the transaction back) and deletes the
// half-made file before rethrowing.
void create_file(const std::filesystem::path& path, int application_id, const char* kind,
                 const std::function<void(connection&)>& fill) {
    auto c = create_connection(path);
    c->wg = "main";
    try {
        exec(c->db, "BEGIN");
        exec(c->db, "CREATE TABLE jet_meta (key TEXT PRIMARY KEY, value TEXT)");
        write_meta(*c, "kind", kind);
        fill(*c);
        exec(c->db, ("PRAGMA application_id = " + std::to_string(application_id)).c_str());
        exec(c->db, "COMMIT");
        c->close();
    } catch (...) {
        c->close();
        ::unlink(path.c_str());
        throw;
    }
}

void check_file_marks(connection& c, const std::string& schema_name, int application_id, const char* kind) {
    // Any failure, such as a missing jet_meta table, becomes not_our_file naming the kind. Only
    // busy passes through unchanged, since a locked file says nothing about whose file it is.
    try {
        statement st(c, single_use, "PRAGMA " + schema_name + ".application_id");
        if (!st.step() || st.column_int(0) != application_id) raise(errc::not_our_file);
        if (read_meta(c, schema_name, "kind") != kind) raise(errc::not_our_file);
    } catch (const jet_error& e) {
        if (e.kind() == errc::busy) throw;
        raise(errc::not_our_file, kind);
    }
}

namespace {

int rows_only(void* data, int action, const char*, const char*, const char* schema_name, const char*) {
    const auto* c = static_cast<const connection*>(data);
    switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_PRAGMA: return SQLITE_DENY;
    default: return schema_name && c->wg != "main" && c->wg == schema_name ? SQLITE_DENY : SQLITE_OK;
    }
}

}  // namespace

// Installs rows_only for this object's lifetime; the destructor removes the authorizer.
callers_sql_scope::callers_sql_scope(connection& c) : c_(c) { sqlite3_set_authorizer(c_.db, rows_only, &c_); }

callers_sql_scope::~callers_sql_scope() { sqlite3_set_authorizer(c_.db, nullptr, nullptr); }

namespace {

sqlite3_stmt* prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    // The explicit length means sql need not be null-terminated. Only the first statement is
    // prepared and the tail is ignored, and text with no statement gives a null stmt.
    const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, &tail);
    if (rc != SQLITE_OK) raise_sqlite(db, rc);
    if (!stmt) raise(errc::invalid_operation, "empty statement");
    return stmt;
}

}  // namespace

statement::statement(connection& c, single_use_t, std::string_view sql) : c_(c), db_(c.db), stmt_(prepare(c.db, sql)) {}

statement::statement(connection& c, std::string_view sql, kept_as kind) : c_(c), db_(c.db) {
    // The cache key is 'e' or 'c' followed by the SQL, so the same text is cached once per kind.
    // While the cached statement is in use, a second one is prepared with kept_ left null, and the
    // destructor finalizes it.
    std::string key(1, kind == kept_as::engine ? 'e' : 'c');
    key += sql;
    auto found = c.kept.find(key);
    if (found != c.kept.end() && found->second.in_use) {
        stmt_ = prepare(c.db, sql);  // a second use inside the first
        return;
    }
    if (found == c.kept.end()) {
        sqlite3_stmt* fresh = prepare(c.db, sql);
        // If emplace throws, the fresh statement belongs to nobody, so it is finalized before
        // rethrowing.
        try {
            found = c.kept.emplace(std::move(key), connection::kept_statement{fresh, false}).first;
        } catch (...) {
            sqlite3_finalize(fresh);
            throw;
        }
    }
    kept_ = &found->second;
    kept_->in_use = true;
    stmt_ = kept_->stmt;
}

statement::~statement() {
    if (!kept_) {
        sqlite3_finalize(stmt_);
        return;
    }
    // Kept statements are reset and unbound instead of finalized, so the next user starts with no
    // leftover row or parameters.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    kept_->in_use = false;
}

// Booleans bind as 1 or 0 and dates as their to_text form, matching what column_value reads back.
// SQLITE_TRANSIENT makes SQLite copy the text, since the date string ends with its block.
statement& statement::bind(int index, const value& v) {
    int rc = SQLITE_OK;
    const auto& raw = v.raw();
    if (v.is_null()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else if (const bool* b = std::get_if<bool>(&raw)) {
        rc = sqlite3_bind_int(stmt_, index, *b ? 1 : 0);
    } else if (const auto* n = std::get_if<std::int64_t>(&raw)) {
        rc = sqlite3_bind_int64(stmt_, index, *n);
    } else if (const auto* d = std::get_if<double>(&raw)) {
        rc = sqlite3_bind_double(stmt_, index, *d);
    } else if (const auto* s = std::get_if<std::string>(&raw)) {
        rc = sqlite3_bind_text(stmt_, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    } else if (const auto* t = std::get_if<date_time>(&raw)) {
        const std::string text = t->to_text();
        rc = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) raise_sqlite(db_, rc);
    return *this;
}

statement& statement::bind(std::string_view name, const value& v) {
    const std::string key = ":" + std::string(name);
    // An unknown name gives index 0 and raises not_found with the ':name' form.
    const int index = sqlite3_bind_parameter_index(stmt_, key.c_str());
    if (index == 0) raise(errc::not_found, key);
    return bind(index, v);
}

// Once any row or completion has been seen, stepped_ stays true, so a busy refusal in the middle
// of the results raises instead of restarting and repeating rows.
bool statement::step() {
    lock_wait wait(c_);
    for (int attempt = 0;; ++attempt) {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
            stepped_ = true;
            return rc == SQLITE_ROW;
        }
        // Outside a transaction a statement refused before its first row
        // has done nothing yet and may simply run again.
        if (!is_busy(rc) || stepped_ || !sqlite3_get_autocommit(db_) || !wait.try_again(attempt))
            raise_sqlite(db_, rc);
        sqlite3_reset(stmt_);
    }
}

long statement::run() {
    while (step()) {
    }
    // Returns the change count SQLite reports for the connection's most recent INSERT, UPDATE or
    // DELETE.
    return static_cast<long>(sqlite3_changes(db_));
}

int statement::columns() const { return sqlite3_column_count(stmt_); }
std::string statement::column_name(int i) const { return sqlite3_column_name(stmt_, i); }
std::string statement::column_decltype(int i) const {
    const char* d = sqlite3_column_decltype(stmt_, i);
    return d ? d : "";
}
bool statement::column_null(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
std::int64_t statement::column_int(int i) const { return sqlite3_column_int64(stmt_, i); }
double statement::column_double(int i) const { return sqlite3_column_double(stmt_, i); }
std::string statement::column_text(int i) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    // The length comes from sqlite3_column_bytes after sqlite3_column_text, so embedded NUL bytes
    // survive; NULL reads as an empty string.
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i))) : std::string();
}
int statement::parameter_count() const { return sqlite3_bind_parameter_count(stmt_); }
std::string statement::parameter_name(int i) const {
    const char* n = sqlite3_bind_parameter_name(stmt_, i);
    return n ? n : "";
}

// The declared type is used only when the storage class fits it: an integer column holding text,
// or a date that does not parse, falls through to column_stored. Booleans take any storage and are
// true when the integer reading is nonzero.
value statement::column_value(int i, field_type type) const {
    const int storage = sqlite3_column_type(stmt_, i);
    if (storage == SQLITE_NULL) return {};
    switch (type) {
    case field_type::boolean: return value(column_int(i) != 0);
    case field_type::byte:
    case field_type::integer:
    case field_type::long_integer:
    case field_type::counter:
        if (storage == SQLITE_INTEGER) return value(static_cast<long long>(column_int(i)));
        break;
    case field_type::double_float:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) return value(column_double(i));
        break;
    case field_type::date_time:
        if (auto t = date_time::parse(column_text(i))) return value(*t);
        break;
    case field_type::text:
    case field_type::memo: return value(column_text(i));
    }
    // What is stored does not fit the declared type: show what is there.
    return column_stored(i);
}

value statement::column_stored(int i) const {
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return value(static_cast<long long>(column_int(i)));
    case SQLITE_FLOAT: return value(column_double(i));
    default: return value(column_text(i));
    }
}

// Maps the type names decl_of writes back to field types, ignoring case. 'VARCHAR(40)' gives text
// with size 40, and from_chars stops at the first non-digit. Anything unrecognized becomes memo.
field_type type_from_decl(std::string_view decl, int* size) {
    if (size) *size = 0;
    if (iequals(decl, "BOOLEAN")) return field_type::boolean;
    if (iequals(decl, "TINYINT")) return field_type::byte;
    if (iequals(decl, "SMALLINT")) return field_type::integer;
    if (iequals(decl, "INTEGER")) return field_type::long_integer;
    if (iequals(decl, "DOUBLE")) return field_type::double_float;
    if (iequals(decl, "DATETIME")) return field_type::date_time;
    if (decl.size() > 9 && iequals(decl.substr(0, 8), "VARCHAR(")) {
        if (size) {
            int n = 0;
            std::from_chars(decl.data() + 8, decl.data() + decl.size(), n);
            *size = n;
        }
        return field_type::text;
    }
    return field_type::memo;
}

std::string decl_of(const column_def& c) {
    std::string d;
    switch (c.type) {
    case field_type::boolean: d = "BOOLEAN"; break;
    case field_type::byte: d = "TINYINT"; break;
    case field_type::integer: d = "SMALLINT"; break;
    case field_type::long_integer: d = "INTEGER"; break;
    // Counter returns early, so NOT NULL is never appended to it.
    case field_type::counter: return "INTEGER PRIMARY KEY AUTOINCREMENT";
    case field_type::double_float: d = "DOUBLE"; break;
    case field_type::date_time: d = "DATETIME"; break;
    case field_type::text: d = "VARCHAR(" + std::to_string(c.size) + ") COLLATE NOCASE"; break;
    case field_type::memo: d = "TEXT COLLATE NOCASE"; break;
    }
    if (c.required) d += " NOT NULL";
    return d;
}

namespace {

[[noreturn]] void mismatch(std::string_view name) { raise(errc::type_mismatch, std::string(name)); }

// Values that as_integer cannot read become type_mismatch, and so do values out of range, such as
// 300 for a byte column (0 to 255).
value whole_in(const value& v, std::int64_t lo, std::int64_t hi, std::string_view name) {
    std::int64_t n = 0;
    try {
        n = v.as_integer();
    } catch (const jet_error&) {
        mismatch(name);
    }
    if (n < lo || n > hi) mismatch(name);
    return value(static_cast<long long>(n));
}

}  // namespace

value coerce(const value& v, field_type type, int size, std::string_view name) {
    // NULL passes through for every type; required columns are left to the NOT NULL that decl_of
    // adds.
    if (v.is_null()) return v;
    switch (type) {
    case field_type::boolean:
        if (v.is_bool()) return v;
        // Any nonzero number is true, so 2 and 0.5 both give true.
        if (v.is_integer() || v.is_double()) return value(v.as_double() != 0.0);
        mismatch(name);
    case field_type::byte: return whole_in(v, 0, 255, name);
    case field_type::integer: return whole_in(v, -32768, 32767, name);
    case field_type::long_integer:
    case field_type::counter:
        return whole_in(v, std::numeric_limits<std::int32_t>::min(),
                        std::numeric_limits<std::int32_t>::max(), name);
    case field_type::double_float:
        try {
            return value(v.as_double());
        } catch (const jet_error&) {
            mismatch(name);
        }
    case field_type::date_time:
        try {
            return value(v.as_date());
        } catch (const jet_error&) {
            mismatch(name);
        }
    case field_type::text:
    case field_type::memo: {
        std::string shown = v.as_text();
        // The length is measured with text::utf16_length, and a size of 0 or less skips the check.
        if (type == field_type::text && size > 0 && text::utf16_length(shown) > static_cast<std::size_t>(size))
            raise(errc::field_too_small, std::string(name));
        return value(std::move(shown));
    }
    }
    mismatch(name);
}

}  // namespace trv::jet
