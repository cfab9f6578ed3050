/*
 * Builds an in-memory SQLite database from the console schema and runs plain SQL or the schema's
 * stored queries against it. The constructor turns each table definition into CREATE TABLE and
 * CREATE INDEX statements, using CHECK constraints and NOCASE collation to reproduce the field
 * types' limits, and registers a fixed now() clock. exec, sql, select and execute all go through
 * run. run binds positional or :named values, steps the statement and returns each row as a map
 * from column name to value, throwing runtime_error on failure.
 */
#include "sqlite_db.h"

#include <stdexcept>

namespace trv::console_db::test {
namespace {

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

using jet::field_type;

// Each field type becomes a column whose CHECK keeps its range: a text field of size 14 gets
// length <= 14, a boolean only 0 or 1, a byte 0..255, and an integer the 16-bit range.
std::string column_sql(const jet::column_def& f) {
    const auto q = quoted(f.name);
    std::string sql = q;
    switch (f.type) {
    // A counter returns here, so NOT NULL is never appended to it; as the rowid alias it is filled
    // in when omitted.
    case field_type::counter: return sql + " INTEGER PRIMARY KEY AUTOINCREMENT";
    case field_type::text:
        // NOCASE makes comparisons, ordering and unique indexes on the column ignore ASCII case.
        sql += " TEXT COLLATE NOCASE CHECK (length(" + q + ") <= " + std::to_string(f.size) + ")";
        break;
    case field_type::boolean: sql += " INTEGER DEFAULT 0 CHECK (" + q + " IN (0, 1))"; break;
    case field_type::byte: sql += " INTEGER CHECK (" + q + " BETWEEN 0 AND 255)"; break;
    case field_type::integer: sql += " INTEGER CHECK (" + q + " BETWEEN -32768 AND 32767)"; break;
    case field_type::long_integer: sql += " INTEGER"; break;
    case field_type::date_time: sql += " TEXT"; break;
    // Any other type gets BLOB affinity and no check.
    default: sql += " BLOB"; break;
    }
    return f.required ? sql + " NOT NULL" : sql;
}

}  // namespace

const jet::query_def* find_query(const std::string& name) {
    for (const auto& q : schema().queries)
        if (q.name == name) return &q;
    return nullptr;
}

std::string create_table_sql(const jet::table_def& table) {
    std::string sql = "CREATE TABLE " + quoted(table.name) + " (";
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        sql += (i ? ", " : "") + column_sql(table.columns[i]);
    return sql + ")";
}

std::vector<std::string> create_index_sql(const jet::table_def& table) {
    std::vector<std::string> out;
    for (const auto& index : table.indexes) {
        // Each index is named table.index in quotes, so event and i_time_stamp give
        // "event.i_time_stamp", which keeps same-named indexes of different tables apart.
        std::string sql = std::string("CREATE ") + (index.unique ? "UNIQUE " : "") + "INDEX " +
                          quoted(table.name + "." + index.name) + " ON " + quoted(table.name) + " (";
        for (std::size_t i = 0; i < index.columns.size(); ++i)
            sql += (i ? ", " : "") + quoted(index.columns[i]);
        out.push_back(sql + ")");
    }
    return out;
}

sqlite_db::sqlite_db() {
    // Each object opens its own in-memory database, so every test starts from empty tables.
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK) throw std::runtime_error("cannot open");
    // The engine's clock, read by stored queries.
    sqlite3_create_function(db_, "now", 0, SQLITE_UTF8, nullptr,
                            [](sqlite3_context* ctx, int, sqlite3_value**) {
                                sqlite3_result_text(ctx, "2026-12-15 12:00:00", -1, SQLITE_STATIC);
                            }, nullptr, nullptr);
    // Each table's indexes are created right after it, once the columns they name exist.
    for (const auto& table : schema().tables) {
        exec(create_table_sql(table));
        for (const auto& index : create_index_sql(table)) exec(index);
    }
}

sqlite_db::~sqlite_db() { sqlite3_close(db_); }

void sqlite_db::exec(const std::string& text) { run(text, {}, {}); }

std::vector<row> sqlite_db::sql(const std::string& text, const std::vector<value>& values) {
    return run(text, {}, values);
}

std::vector<row> sqlite_db::select(const std::string& query, const params& values) {
    const auto* q = find_query(query);
    if (!q) throw std::runtime_error("no query " + query);
    return run(q->sql, values, {});
}

int sqlite_db::execute(const std::string& query, const params& values) {
    // sqlite3_changes then reports the rows changed by that last INSERT, UPDATE or DELETE.
    select(query, values);
    return sqlite3_changes(db_);
}

std::vector<row> sqlite_db::run(const std::string& text, const params& named,
                                const std::vector<value>& positional) {
    sqlite3_stmt* stmt = nullptr;
    // Only the first statement in text is prepared; anything after it is ignored.
    if (sqlite3_prepare_v2(db_, text.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_) + (": " + text));
    // A monostate value binds nothing, so the parameter stays NULL; SQLITE_TRANSIENT makes SQLite
    // copy the text.
    const auto bind = [stmt](int i, const value& v) {
        if (const auto* n = std::get_if<std::int64_t>(&v)) sqlite3_bind_int64(stmt, i, *n);
        else if (const auto* s = std::get_if<std::string>(&v))
            sqlite3_bind_text(stmt, i, s->c_str(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    };
    // Positional values take the ? indexes 1, 2 and so on, in order.
    for (std::size_t i = 0; i < positional.size(); ++i) bind(static_cast<int>(i + 1), positional[i]);
    for (const auto& [name, v] : named) {
        const int i = sqlite3_bind_parameter_index(stmt, (":" + name).c_str());
        // An index of 0 means the statement has no such :name; the statement is finalized before
        // the throw.
        if (i == 0) {
            sqlite3_finalize(stmt);
            throw std::runtime_error("no parameter " + name);
        }
        bind(i, v);
    }
    std::vector<row> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        row r;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            value v;
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_NULL: break;
            case SQLITE_INTEGER: v = static_cast<std::int64_t>(sqlite3_column_int64(stmt, c)); break;
            // Floats and blobs are read back as text here as well.
            default: v = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            }
            // Columns with the same name overwrite one another in the row map.
            r[sqlite3_column_name(stmt, c)] = v;
        }
        rows.push_back(std::move(r));
    }
    // The message is read before finalize, which can replace it.
    const std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) throw std::runtime_error(error);
    return rows;
}

}  // namespace trv::console_db::test
