/*
 * Looks up schema members by name ignoring case, turns a schema's tables into SQLite CREATE
 * statements, and checks a schema before keeping it in a process-wide registry. register_schema
 * runs the checks in order: table names first, then each table's columns, indexes and counters,
 * then the queries. Queries are prepared against a fresh in-memory database built from
 * create_statements, so SQLite itself judges their SQL. Only a schema that passes every check is
 * copied into the registry, replacing any earlier schema of the same name. registered_schema hands
 * out shared pointers to these immutable copies.
 */
#include <map>
#include <mutex>
#include <set>

#include "jet/error.h"
#include "schema_internal.h"
#include "sqlite_util.h"

namespace trv::jet {

// Linear scan in which the first case-insensitive match wins, with nullptr when nothing matches;
// the pointer points into the vector and stays valid only while the vector is unchanged.
const column_def* table_def::column(std::string_view n) const {
    for (const auto& c : columns)
        if (iequals(c.name, n)) return &c;
    return nullptr;
}

const index_def* table_def::index(std::string_view n) const {
    for (const auto& i : indexes)
        if (iequals(i.name, n)) return &i;
    return nullptr;
}

const table_def* schema::table(std::string_view n) const {
    for (const auto& t : tables)
        if (iequals(t.name, n)) return &t;
    return nullptr;
}

const query_def* schema::query(std::string_view n) const {
    for (const auto& q : queries)
        if (iequals(q.name, n)) return &q;
    return nullptr;
}

// Index ix on table T becomes T__ix, so two tables may each have an index of the same name without
// a clash in SQLite.
std::string sqlite_index_name(const table_def& t, const index_def& i) {
    return t.name + "__" + i.name;
}

// For each table the CREATE TABLE comes first and its CREATE INDEX statements follow, so every
// index runs after the table it needs. A text column of size 20 gets its VARCHAR(20) declaration
// plus CHECK (length(col) <= 20).
std::vector<std::string> create_statements(const schema& s) {
    std::vector<std::string> out;
    for (const auto& t : s.tables) {
        std::string sql = "CREATE TABLE " + sql_name(t.name) + " (";
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            if (i) sql += ", ";
            const auto& c = t.columns[i];
            sql += sql_name(c.name) + " " + decl_of(c);
            // Recordsets check sizes before writing; this also holds for stored queries.
            if (c.type == field_type::text)
                sql += " CHECK (length(" + sql_name(c.name) + ") <= " + std::to_string(c.size) + ")";
        }
        out.push_back(sql + ")");
        for (const auto& ix : t.indexes) {
            std::string idx = std::string(ix.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                              sql_name(sqlite_index_name(t, ix)) + " ON " + sql_name(t.name) + " (";
            for (std::size_t i = 0; i < ix.columns.size(); ++i) {
                if (i) idx += ", ";
                idx += sql_name(ix.columns[i]);
            }
            out.push_back(idx + ")");
        }
    }
    return out;
}

namespace {

// Never returns, so callers may use what they have just checked on the very next line.
[[noreturn]] void unsound(const std::string& why) { raise(errc::invalid_operation, why); }

// Accepts 1 to 64 ASCII letters, digits or underscores that do not start with a digit: 'a_1'
// passes, while '1a', '' and 'a-b' fail.
bool plain_name(std::string_view n) {
    if (n.empty() || n.size() > 64) return false;
    for (char c : n) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return !(n[0] >= '0' && n[0] <= '9');
}

// Rejects any badly formed name and any name given twice ignoring case, so 'Id' and 'ID' clash;
// the lowercased form is what goes into the set.
template <class T, class Name>
void check_names(const std::vector<T>& items, Name name_of, const std::string& what) {
    std::set<std::string> seen;
    for (const auto& item : items) {
        const std::string& n = name_of(item);
        if (!plain_name(n)) unsound(what + " name '" + n + "'");
        if (!seen.insert(text::ascii_lower(n)).second) unsound(what + " '" + n + "' given twice");
    }
}

// substr clamps to the name's length, so a short name such as 'jet' is compared whole and passes.
// The prefixes are reserved for the engine's jet_meta table and for SQLite's own tables.
void check_table(const table_def& t) {
    if (iequals(t.name.substr(0, 4), "jet_") || iequals(t.name.substr(0, 7), "sqlite_"))
        unsound("table name '" + t.name + "' is reserved");
    if (t.columns.empty()) unsound("table '" + t.name + "' has no columns");
    check_names(t.columns, [](const column_def& c) -> const std::string& { return c.name; },
                "column of " + t.name);
    check_names(t.indexes, [](const index_def& i) -> const std::string& { return i.name; },
                "index of " + t.name);
    int counters = 0;
    for (const auto& c : t.columns) {
        if (c.type == field_type::text && (c.size < 1 || c.size > 255))
            unsound("text column " + t.name + "." + c.name + " needs a size of 1 to 255");
        if (c.type == field_type::counter) ++counters;
    }
    // decl_of makes a counter INTEGER PRIMARY KEY, and a table can have only one primary key.
    if (counters > 1) unsound("table '" + t.name + "' has more than one counter");
    for (const auto& ix : t.indexes) {
        if (ix.columns.empty()) unsound("index " + t.name + "." + ix.name + " has no columns");
        for (const auto& c : ix.columns)
            if (!t.column(c)) unsound("index " + t.name + "." + ix.name + " names column '" + c + "'");
    }
}

// The unique_ptr closes the throwaway in-memory database on every exit, including each unsound
// throw from the loop below.
void check_queries(const schema& s) {
    check_names(s.queries, [](const query_def& q) -> const std::string& { return q.name; }, "query");
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(raw);
        raise(errc::database_error, "no memory database");
    }
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
    // The engine's own functions, so that queries using them prepare.
    auto noop = [](sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_null(ctx); };
    // Both functions only return null; preparing needs just a function of that name and argument
    // count to exist.
    sqlite3_create_function_v2(raw, "like_literal", 1, SQLITE_UTF8, nullptr, noop, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(raw, "now", 0, SQLITE_UTF8, nullptr, noop, nullptr, nullptr, nullptr);
    for (const auto& sql : create_statements(s)) exec(raw, sql.c_str());
    for (const auto& q : s.queries) {
        check_names(q.parameters, [](const parameter_def& p) -> const std::string& { return p.name; },
                    "parameter of " + q.name);
        const char* tail = nullptr;
        sqlite3_stmt* st = nullptr;
        // A text holding only whitespace or comments prepares to a null statement, which is
        // refused here as well.
        if (sqlite3_prepare_v2(raw, q.sql.c_str(), -1, &st, &tail) != SQLITE_OK || !st) {
            const std::string why = sqlite3_errmsg(raw);
            sqlite3_finalize(st);
            unsound("query " + q.name + ": " + why);
        }
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(st, sqlite3_finalize);
        // Anything after the first statement other than spaces, tabs, newlines or semicolons
        // counts as a second statement: 'SELECT 1; ' passes, while 'SELECT 1; SELECT 2' fails.
        for (; tail && *tail; ++tail)
            if (*tail != ' ' && *tail != '\n' && *tail != '\t' && *tail != ';' && *tail != '\r')
                unsound("query " + q.name + " is more than one statement");
        // Names are stored without their colon, so :id used twice counts once. The two loops below
        // require each used name to be declared and each declared name to be used, comparing
        // case-sensitively.
        std::set<std::string> used;
        for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
            const char* n = sqlite3_bind_parameter_name(st, i);
            if (!n || n[0] != ':') unsound("query " + q.name + " has a parameter not written :name");
            used.insert(n + 1);
        }
        for (const auto& name : used) {
            bool declared = false;
            for (const auto& p : q.parameters) declared = declared || p.name == name;
            if (!declared) unsound("query " + q.name + " uses undeclared :" + name);
        }
        for (const auto& p : q.parameters)
            if (!used.count(p.name)) unsound("query " + q.name + " declares unused " + p.name);
        // A query with a base table must return that table's counter column, matched by result
        // column name ignoring case.
        if (!q.base_table.empty()) {
            const table_def* base = s.table(q.base_table);
            if (!base) unsound("query " + q.name + " names base table '" + q.base_table + "'");
            const column_def* key = base->column(q.key_column);
            if (!key || key->type != field_type::counter)
                unsound("query " + q.name + ": key column must be the base table's counter");
            bool in_result = false;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                in_result = in_result || iequals(sqlite3_column_name(st, i), q.key_column);
            if (!in_result) unsound("query " + q.name + " does not return " + q.key_column);
        }
    }
}

// The map is a function-local static built on first use, and the mutex guards every read and write
// of it. std::less<> lets find take a string_view without building a string.
std::mutex registry_mutex;
std::map<std::string, std::shared_ptr<const schema>, std::less<>>& registry() {
    static std::map<std::string, std::shared_ptr<const schema>, std::less<>> r;
    return r;
}

}  // namespace

void register_schema(const schema& s) {
    if (s.name.empty()) unsound("schema without a name");
    check_names(s.tables, [](const table_def& t) -> const std::string& { return t.name; }, "table");
    for (const auto& t : s.tables) check_table(t);
    check_queries(s);
    // The copy is made before the lock is taken, so the lock covers only the map update; holders
    // of an earlier shared_ptr keep the old schema.
    auto copy = std::make_shared<const schema>(s);
    std::lock_guard lock(registry_mutex);
    registry()[s.name] = std::move(copy);
}

std::shared_ptr<const schema> registered_schema(std::string_view name) {
    std::lock_guard lock(registry_mutex);
    const auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

}  // namespace trv::jet
