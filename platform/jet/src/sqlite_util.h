#pragma once
// Small RAII helpers over the SQLite C API, private to the engine. A
// statement lives for one operation only and is finalized on every path.

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "jet/engine.h"
#include "jet/error.h"
#include "jet/schema.h"
#include "jet/value.h"
#include "text/ascii_case.h"

namespace trv::jet {

// SQLite file header marks of our two kinds of file.
inline constexpr int database_application_id = 0x54524442;   // "TRDB"
inline constexpr int workgroup_application_id = 0x54525747;  // "TRWG"
// How long a call waits for a lock that another console holds, all its
// tries together, and how often a call that SQLite refused at once (without
// waiting) is tried again within that time.
inline constexpr std::chrono::milliseconds busy_timeout{5000};
inline constexpr int busy_retries = 3;
inline constexpr std::size_t max_password_bytes = 256;

[[noreturn]] void raise_sqlite(sqlite3* db, int rc);

// An open connection of the engine: a database (with the workgroup attached
// as "wg") or, before a database is opened, the workgroup alone as "main".
struct connection {
    sqlite3* db = nullptr;
    std::string wg;  // schema name of the workgroup on this connection
    std::shared_ptr<const schema> definition;  // database connections only
    clock_function clock;
    int lock_fd = -1;  // side-file lock of a database
    bool exclusive = false;
    int depth = 0;     // transaction nesting
    wait_clock waits = wait_clock::steady();
    // When the call under way gives up waiting for a lock (set at its first
    // refusal), and how many lock_wait scopes are open: while one is, the
    // busy handler and the call's own tries share the deadline.
    std::optional<std::chrono::milliseconds> busy_deadline;
    int waiting_calls = 0;

    // The engine's own statements and the stored queries, prepared on first
    // use and kept by their SQL for the connection's life. A kept statement
    // is reset after each use, so it holds no lock between operations.
    struct kept_statement {
        sqlite3_stmt* stmt = nullptr;
        bool in_use = false;
    };
    std::unordered_map<std::string, kept_statement> kept;

    connection() = default;
    connection(const connection&) = delete;
    connection& operator=(const connection&) = delete;
    ~connection();

    bool open() const noexcept { return db != nullptr; }
    void check_open() const;
    // Rolls back what is open, closes SQLite and drops the side-file lock.
    void close() noexcept;
};

// Opens an existing file for the engine (never creates one): a missing path
// or anything but a regular file is no_such_file. Sets the busy timeout,
// defensive mode, untrusted schema and the rollback journal (a file found in
// write-ahead-log mode is set back, or refused when that cannot be done), and
// registers the engine's SQL functions.
std::unique_ptr<connection> open_connection(const std::filesystem::path& path, bool read_only,
                                            clock_function clock);

// Claims a new path (refusing one that exists) and opens it for creation.
std::unique_ptr<connection> create_connection(const std::filesystem::path& path);

// While it lives, statements prepared on a database connection may read and
// change the database's rows only: not the attached workgroup (accounts and
// password hashes go through the engine's account calls), and not which
// files the connection has or how it keeps them (ATTACH, DETACH, PRAGMA).
// For the SQL that callers hand the engine, stored queries included.
class callers_sql_scope {
public:
    explicit callers_sql_scope(connection& c);
    ~callers_sql_scope();
    callers_sql_scope(const callers_sql_scope&) = delete;
    callers_sql_scope& operator=(const callers_sql_scope&) = delete;

private:
    connection& c_;
};

// Whether a kept statement is prepared under a callers_sql_scope: the two are
// kept apart, so one never stands in for the other.
enum class kept_as { engine, callers_scope };

// A statement prepared for one use and finalized after it.
struct single_use_t {};
inline constexpr single_use_t single_use{};

// One call's wait for a lock that another console holds: the busy handler
// and the call's own tries share one deadline, so that the call gives up
// within the busy time-out however often it is tried again. Scopes nest;
// the outermost one starts the wait afresh (a deadline that a wait outside
// any scope left is not this call's) and ends it.
class lock_wait {
public:
    explicit lock_wait(connection& c) : c_(c) {
        if (c_.waiting_calls++ == 0) c_.busy_deadline.reset();
    }
    ~lock_wait() {
        if (--c_.waiting_calls == 0) c_.busy_deadline.reset();
    }
    lock_wait(const lock_wait&) = delete;
    lock_wait& operator=(const lock_wait&) = delete;

    // After the call was refused as busy: false once it has tried often
    // enough or its deadline has passed; otherwise a short pause, then true.
    bool try_again(int attempt);

private:
    connection& c_;
};

class statement {
public:
    statement(connection& c, single_use_t, std::string_view sql);
    // The statement `c` keeps for `sql` (prepared now on its first use), or a
    // new one while the kept one is in use. Never for SQL that callers of the
    // engine wrote, and it lives within one call, never across close().
    statement(connection& c, std::string_view sql, kept_as kind = kept_as::engine);
    ~statement();
    statement(const statement&) = delete;
    statement& operator=(const statement&) = delete;

    statement& bind(int index, const value& v);
    statement& bind(std::string_view name, const value& v);  // ":name"
    // True while a row is there; throws on errors.
    bool step();
    // Runs to the end; returns the number of changed rows.
    long run();

    int columns() const;
    std::string column_name(int i) const;
    std::string column_decltype(int i) const;
    bool column_null(int i) const;
    std::int64_t column_int(int i) const;
    double column_double(int i) const;
    std::string column_text(int i) const;
    // The column as a value of the given type (Null stays Null).
    value column_value(int i, field_type type) const;
    // The column typed by what SQLite holds.
    value column_stored(int i) const;

    sqlite3_stmt* get() const noexcept { return stmt_; }
    int parameter_count() const;
    std::string parameter_name(int i) const;  // 1-based

private:
    connection& c_;
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    bool stepped_ = false;  // a row or the end was reached
    connection::kept_statement* kept_ = nullptr;
};

void exec(sqlite3* db, const char* sql);

// Refuses (io_error) a file on `schema_name` that is in write-ahead-log mode.
void refuse_write_ahead_log(connection& c, const std::string& schema_name);

// Whether a result code says that another connection holds a lock.
bool is_busy(int rc) noexcept;

// Takes the write lock of one file of the connection (its schema name,
// "main" or the workgroup's) inside the open transaction, waiting for a
// console that holds it; the other attached file stays unlocked.
void lock_for_writing(connection& c, const std::string& schema_name);
// BEGIN, COMMIT: a commit that other consoles' reads keep waiting beyond
// the busy time-out is tried again before it is given up.
void begin_deferred(connection& c);
void commit(connection& c);

// Creates a new file of ours: claims the path, runs `fill` in one
// transaction with the file's meta table in place, marks the file with its
// application id and kind. On any failure the new file is removed again.
void create_file(const std::filesystem::path& path, int application_id, const char* kind,
                 const std::function<void(connection&)>& fill);
// Refuses (not_our_file) a file on the connection's `schema_name` that is
// not of our kind.
void check_file_marks(connection& c, const std::string& schema_name, int application_id, const char* kind);
// Refuses (not_our_file) a file of ours on `schema_name` that lacks a table
// or one of its columns, or an index: it would fail later at every turn.
void require_table(connection& c, const std::string& schema_name, const std::string& table,
                   const std::vector<std::string>& columns, const char* kind);
void require_index(connection& c, const std::string& schema_name, const std::string& index, const char* kind);
std::string read_meta(connection& c, const std::string& schema_name, const char* key);
void write_meta(connection& c, const char* key, const std::string& v);

// The field type that a column's declared SQL type stands for.
field_type type_from_decl(std::string_view decl, int* size);
// The declared SQL type written for a field type.
std::string decl_of(const column_def& c);

// A value converted for a field or parameter of the given type; throws
// type_mismatch or field_too_small (text over `size`, when size > 0).
value coerce(const value& v, field_type type, int size, std::string_view name);

// An SQL identifier in double quotes (our names only: they are checked at
// registration to be plain letters, digits and "_").
std::string sql_name(std::string_view name);

using text::iequals;

// Random bytes as upper-case hexadecimal digits.
std::string random_hex(std::size_t bytes);
std::string to_hex(const unsigned char* bytes, std::size_t n);

void ensure_sodium();

}  // namespace trv::jet
