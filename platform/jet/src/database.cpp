// Database files: creation from a registered schema, opening shared or
// exclusive in a workspace, stored queries.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "jet/database.h"
#include "jet/error.h"
#include "recordset_internal.h"
#include "schema_internal.h"
#include "workspace_impl.h"

namespace trv::jet {


// State behind a database handle: the path it was opened by, the connection that its recordsets
// and queries also share, and the workspace it came from.
struct database::impl {
    std::filesystem::path path;
    std::shared_ptr<connection> conn;
    std::shared_ptr<workspace> owner;  // a database keeps its workspace (and logon) alive
};

namespace {

// "file:" URI of an absolute path that SQLite must open, never create.
std::string existing_file_uri(const std::filesystem::path& path, bool read_only) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string uri = "file:";
    // Each byte outside letters, digits and "/-._~" is written as "%" plus two uppercase hex
    // digits. For example, "/data/my db" becomes "file:/data/my%20db": a space is 0x20, so c >> 4
    // gives "2" and c & 15 gives "0".
    for (unsigned char c : path.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += digits[c >> 4];
            uri += digits[c & 15];
        }
    }
    // The mode parameter carries no create flag, so SQLite fails on a missing file instead of
    // making an empty one.
    return uri + (read_only ? "?mode=ro" : "?mode=rw");
}

// The side-file lock that other consoles see: shared or exclusive flock on
// "<database>.lck". SQLite's own locks on the database file stay untouched.
int take_open_lock(const std::filesystem::path& path, bool exclusive) {
    // The lock file sits beside the database, e.g. "/data/orders.db" locks "/data/orders.db.lck".
    const std::string lock_path = path.string() + ".lck";
    // O_CREAT makes the lock file on first use. O_CLOEXEC keeps the descriptor, and so the lock,
    // out of child processes.
    int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) fd = ::open(lock_path.c_str(), O_RDONLY | O_CLOEXEC);  // a lock file made by another user
    if (fd < 0) raise(errc::io_error, "lock file");
    // LOCK_NB makes a conflicting holder fail at once instead of blocking. Shared locks coexist,
    // while an exclusive lock excludes every other holder.
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        // errno is saved first because close may overwrite it.
        const int err = errno;
        ::close(fd);
        // EWOULDBLOCK means another console holds a conflicting lock. Any other failure is
        // reported as an I/O error.
        if (err == EWOULDBLOCK) raise(errc::file_in_use);
        raise(errc::io_error, "lock file");
    }
    // The caller owns the descriptor, and the flock lasts as long as it stays open.
    return fd;
}

}  // namespace

// Only a registered schema can be used. The callback builds every table and index of that schema,
// then records its name and version.
void create_database(const std::filesystem::path& path, std::string_view schema_name) {
    const auto s = registered_schema(schema_name);
    if (!s) raise(errc::not_found, "schema " + std::string(schema_name));
    create_file(path, database_application_id, "database", [&](connection& c) {
        for (const auto& sql : create_statements(*s)) exec(c.db, sql.c_str());
        write_meta(c, "schema", s->name);
        write_meta(c, "version", std::to_string(s->version));
        // An empty workgroup marks the file as unbound. The first administrator to open it binds
        // it in open_database.
        write_meta(c, "workgroup", "");
    });
}

std::shared_ptr<database> workspace::open_database(const std::filesystem::path& path,
                                                   open_options options) {
    // Preconditions: the workspace is open, it holds no open database, and no transaction is open
    // on its workgroup connection.
    if (!is_open()) raise(errc::object_closed);
    if (p_->db_conn && p_->db_conn->open()) raise(errc::invalid_operation, "a database is already open");
    if (p_->wg_conn->depth > 0) raise(errc::invalid_operation, "a transaction is open");
    std::shared_ptr<connection> c = open_connection(path, options.read_only, p_->clock);
    c->waits = p_->waits;
    // The file marks are checked before any meta value is read, so a foreign SQLite file is
    // rejected first.
    check_file_marks(*c, "main", database_application_id, "database");
    const auto s = registered_schema(read_meta(*c, "main", "schema"));
    // The stored version must equal the registered one as text: a stored "2" against registered
    // version 3 gives not_our_file.
    if (!s || read_meta(*c, "main", "version") != std::to_string(s->version)) raise(errc::not_our_file, "schema");
    // Every table of the schema must exist with its listed columns, and every index must exist
    // under its SQLite name.
    for (const auto& t : s->tables) {
        std::vector<std::string> columns;
        for (const auto& col : t.columns) columns.push_back(col.name);
        require_table(*c, "main", t.name, columns, "database");
        for (const auto& ix : t.indexes) require_index(*c, "main", sqlite_index_name(t, ix), "database");
    }
    c->definition = s;
    // The console lock is taken only after the file has passed as one of ours. The absolute path
    // makes differently spelled paths share one lock file.
    c->lock_fd = take_open_lock(std::filesystem::absolute(path), options.exclusive);
    c->exclusive = options.exclusive;
    {
        // The block scope ends the single-use ATTACH statement before the attached workgroup is
        // read.
        statement attach(*c, single_use, "ATTACH DATABASE ? AS wg");
        // The workgroup is attached with the database's read-only mode and must already exist.
        attach.bind(1, existing_file_uri(p_->workgroup_path, options.read_only));
        attach.run();
    }
    c->wg = "wg";
    check_file_marks(*c, "wg", workgroup_application_id, "workgroup");
    check_workgroup_tables(*c, "wg");
    refuse_write_ahead_log(*c, "wg");
    // The attached file must be the same workgroup this workspace logged on to.
    if (read_meta(*c, "wg", "identity") != p_->workgroup_identity) raise(errc::logon_failed);
    // An empty binding is claimed for this workgroup; a different one refuses the logon. A
    // read-only or non-admin open cannot claim an unbound file.
    const std::string bound = read_meta(*c, "main", "workgroup");
    if (bound.empty()) {
        // A new database belongs to the workgroup of the first administrator who opens it.
        if (options.read_only || !p_->is_admin(*c)) raise(errc::logon_failed);
        write_meta(*c, "workgroup", p_->workgroup_identity);
    } else if (bound != p_->workgroup_identity) {
        raise(errc::logon_failed);
    }
    // Recording the connection makes a second open_database on this workspace fail while this one
    // stays open.
    p_->db_conn = c;
    auto d = std::make_unique<database::impl>();
    d->path = path;
    d->conn = std::move(c);
    // This pointer is empty if the workspace is not owned by a shared_ptr.
    d->owner = weak_from_this().lock();
    return std::make_shared<database>(std::move(d));
}

database::database(std::unique_ptr<impl> p) : p_(std::move(p)) {}
database::~database() = default;

const std::filesystem::path& database::name() const noexcept { return p_->path; }
// The schema pointer was set during opening, so this works even after close.
const schema& database::definition() const noexcept { return *p_->conn->definition; }
bool database::exclusive() const noexcept { return p_->conn->exclusive; }
// Closing the shared connection also closes it for every recordset and query made from this
// database; their next check_open fails.
void database::close() { p_->conn->close(); }
bool database::is_open() const noexcept { return p_->conn->open(); }

// Raises if the database is closed instead of handing out a closed connection.
connection& database::conn() {
    p_->conn->check_open();
    return *p_->conn;
}

// The table is looked up in the registered schema, not in the file. An unknown name raises
// not_found.
recordset database::open_table(std::string_view table, recordset_type type, recordset_options options) {
    p_->conn->check_open();
    const table_def* t = definition().table(table);
    if (!t) raise(errc::not_found, "table " + std::string(table));
    return make_table_recordset(p_->conn, *t, type, options);
}

// The query shares this connection and points into the schema's query definition. None of its
// parameters is set yet.
query database::query_def(std::string_view name) {
    p_->conn->check_open();
    const jet::query_def* q = definition().query(name);
    if (!q) raise(errc::not_found, "query " + std::string(name));
    return query(p_->conn, q);
}

// Caller-written SQL may only open as a type that cannot write. Passing false for engine_sql
// prepares it for this single use.
recordset database::open_sql(std::string_view sql, recordset_type type, const parameter_list& params) {
    p_->conn->check_open();
    if (type == recordset_type::table || type == recordset_type::dynaset)
        raise(errc::invalid_operation, "program SQL opens read-only");
    return make_query_recordset(p_->conn, sql, params, type, {true, false}, nullptr, {}, false);
}

// values_ and set_ hold one slot per declared parameter, in declaration order.
query::query(std::shared_ptr<connection> c, const jet::query_def* def)
    : conn_(std::move(c)), def_(def), values_(def->parameters.size()), set_(def->parameters.size(), false) {}

// Names match case-insensitively. The value is coerced to the parameter's declared type here, so a
// mismatch raises at set time rather than at execute.
void query::set_parameter(std::string_view name, const value& v) {
    for (std::size_t i = 0; i < def_->parameters.size(); ++i) {
        const auto& p = def_->parameters[i];
        if (iequals(p.name, name)) {
            values_[i] = coerce(v, p.type, 0, p.name);
            set_[i] = true;
            return;
        }
    }
    raise(errc::not_found, "parameter " + std::string(name));
}

namespace {

// Parameters are bound by name. Any unset one raises missing_parameter before the statement runs.
void bind_all(statement& st, const jet::query_def& def, const std::vector<value>& values,
              const std::vector<bool>& set) {
    for (std::size_t i = 0; i < def.parameters.size(); ++i) {
        if (!set[i]) raise(errc::missing_parameter, def.parameters[i].name);
        st.bind(def.parameters[i].name, values[i]);
    }
}

}  // namespace

void query::execute() {
    conn_->check_open();
    const callers_sql_scope scope(*conn_);
    statement st(*conn_, def_->sql, kept_as::callers_scope);
    // A statement with result columns is a select; such queries go through open_recordset.
    if (st.columns() > 0) raise(errc::invalid_operation, "execute of a select query");
    bind_all(st, *def_, values_, set_);
    // The count of changed rows from run is kept as the query's affected-record count.
    affected_ = st.run();
}

recordset query::open_recordset(recordset_type type, recordset_options options) {
    conn_->check_open();
    if (type == recordset_type::table) raise(errc::invalid_operation, "a query is not a table");
    std::vector<std::pair<std::string, value>> params;
    for (std::size_t i = 0; i < def_->parameters.size(); ++i) {
        // Every declared parameter must be set before rows are read.
        if (!set_[i]) raise(errc::missing_parameter, def_->parameters[i].name);
        params.emplace_back(def_->parameters[i].name, values_[i]);
    }
    const table_def* base = nullptr;
    // A dynaset writes back through a base table, which must exist in the schema. key_column names
    // the result column holding its rowid.
    if (type == recordset_type::dynaset) {
        base = conn_->definition->table(def_->base_table);
        if (!base) raise(errc::not_updatable, "query " + def_->name + " has no base table");
    }
    return make_query_recordset(conn_, def_->sql, params, type, options, base, def_->key_column, true);
}

}  // namespace trv::jet
