// Recordsets. A table recordset keeps the key of the row it shows and finds
// its neighbours again from that key on each move; the others read their
// rows when opened. No statement outlives a call.

#include <algorithm>

#include "jet/database.h"
#include "jet/error.h"
#include "recordset_internal.h"
#include "sqlite_util.h"
#include "stored_rows.h"

namespace trv::jet {

// One type serves two designs. A table recordset reads one row at a time through fetch. The other
// kinds hold all rows in memory (materialized) and move by index.
struct recordset::impl {
    // The shared connection keeps the database connection alive as long as the recordset lives.
    std::shared_ptr<connection> conn;
    recordset_type type = recordset_type::table;
    recordset_options opts;
    const table_def* table = nullptr;  // the table, or the dynaset's base table
    std::vector<field_info> fields;
    std::vector<int> base_column;      // per field: column of `table`, or -1
    bool closed = false;
    // Set by a seek or find that found nothing; no_match reports it.
    bool no_match = false;
    // Holds the rowid of the last row inserted or updated through this recordset.
    std::int64_t last_modified = 0;

    // Table recordsets.
    const index_def* index = nullptr;
    // An empty name together with a null index means rows are ordered by rowid alone.
    std::string index_name;
    bool has_row = false;
    // Holds values in table column order, matching the SELECT list after its leading rowid.
    std::vector<value> row;
    std::int64_t rowid = 0;
    bool has_anchor = false;  // key of the last row shown, kept after a delete
    std::vector<value> anchor;
    std::int64_t anchor_rowid = 0;
    // Both flags start true; the first move_first clears them if the table has a row.
    bool at_bof = true, at_eof = true;

    // The other recordsets: rows read at opening.
    bool materialized = false;
    stored_rows rows{{}};
    // keys[i] is the rowid of rows[i]. It is filled only when the result has a key column.
    std::vector<std::int64_t> keys;
    // -1 means before the first row and rows.size() means past the last; after a delete it indexes
    // the row that followed.
    std::ptrdiff_t pos = 0;
    // Set after a delete: pos already names the following row, so nothing is current until the
    // next move.
    bool after_delete = false;

    enum class editing { none, add, edit } mode = editing::none;
    std::vector<value> buffer;
    // buffer holds one value per field. dirty marks the fields that update writes.
    std::vector<bool> dirty;

    void check() const {
        if (closed) raise(errc::object_closed);
        conn->check_open();
    }
    std::size_t field_index(std::string_view name) const {
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (iequals(fields[i].name, name)) return i;
        raise(errc::not_found, "field " + std::string(name));
    }
    bool current() const {
        if (!materialized) return has_row;
        // A materialized recordset has no current row right after a delete, or when pos is outside
        // the rows.
        return !after_delete && pos >= 0 && pos < static_cast<std::ptrdiff_t>(rows.size());
    }
    // Only table and dynaset recordsets with a base table and without read_only can change data.
    bool updatable() const {
        return (type == recordset_type::table || type == recordset_type::dynaset) && !opts.read_only &&
               table != nullptr;
    }

    // --- table recordsets -------------------------------------------------
    std::string select_list() const {
        // rowid comes first, so table column i is result column i + 1 in fetch.
        std::string s = "SELECT rowid";
        for (const auto& c : table->columns) s += ", " + sql_name(c.name);
        return s + " FROM " + sql_name(table->name);
    }
    std::vector<std::string> key_names() const {
        std::vector<std::string> k;
        if (index)
            for (const auto& c : index->columns) k.push_back(sql_name(table->column(c)->name));
        return k;
    }
    std::vector<value> key_of(const std::vector<value>& r) const {
        std::vector<value> k;
        if (index)
            for (const auto& c : index->columns) {
                const auto* col = table->column(c);
                // The column's position comes from its pointer's offset in table->columns, so key
                // values follow the index's column order.
                k.push_back(r[static_cast<std::size_t>(col - table->columns.data())]);
            }
        return k;
    }
    std::string order_by(bool ascending) const {
        std::string s = " ORDER BY ";
        for (const auto& n : key_names()) s += n + (ascending ? " ASC, " : " DESC, ");
        // rowid ends every ordering, so rows with equal index keys still have a fixed order that
        // compare_chain can step through.
        return s + (ascending ? "rowid ASC" : "rowid DESC");
    }
    // Runs a one-row select; makes its row current or leaves none current.
    bool fetch(const std::string& where, const std::vector<value>& binds, bool ascending) {
        // LIMIT 1 with the requested direction returns the nearest row satisfying the condition.
        statement st(*conn, select_list() + " WHERE " + where + order_by(ascending) + " LIMIT 1");
        for (std::size_t i = 0; i < binds.size(); ++i) st.bind(static_cast<int>(i + 1), binds[i]);
        has_row = st.step();
        if (!has_row) return false;
        rowid = st.column_int(0);
        row.clear();
        for (std::size_t i = 0; i < table->columns.size(); ++i)
            row.push_back(st.column_value(static_cast<int>(i + 1), table->columns[i].type));
        // Only a found row replaces the anchor; after a failed fetch the previous anchor stays.
        has_anchor = true;
        anchor = key_of(row);
        anchor_rowid = rowid;
        return true;
    }
    // Moves to the neighbour of the last row shown, found again by its key.
    void step_from_anchor(bool forward);
};

namespace {

// Lexicographic comparison of (cols) with (vals), Null lowest as in SQLite's
// order: the rows above (greater) or below; `tail` decides equality.
std::string compare_chain(const std::vector<std::string>& cols, const std::vector<value>& vals,
                          std::size_t i, bool greater, bool or_equal, std::vector<value>& binds) {
    // Past the last column, the remaining columns are all equal, so or_equal decides whether
    // equality counts.
    if (i == vals.size()) return or_equal ? "1" : "0";
    const std::string& c = cols[i];
    // Inner levels are built first. Their binds are then moved after this level's, because this
    // level's placeholders come first in the text.
    const std::string rest = compare_chain(cols, vals, i + 1, greater, or_equal, binds);
    // Binds are pushed in the order the placeholders appear; build inner first, then fix order.
    std::vector<value> inner = std::move(binds);
    binds.clear();
    std::string s;
    // Null sorts lowest: above a Null is any non-Null or another Null followed by the rest, and
    // below a Null only another Null followed by the rest qualifies.
    if (vals[i].is_null()) {
        s = greater ? "(" + c + " IS NOT NULL OR (" + c + " IS NULL AND " + rest + "))"
                    : "(" + c + " IS NULL AND " + rest + ")";
    } else {
        // Example: cols (a, rowid), vals (5, 12), greater, not or_equal gives "(a > ? OR (a = ?
        // AND (rowid > ? OR (rowid = ? AND 0))))" with binds 5, 5, 12, 12.
        s = greater ? "(" + c + " > ? OR (" + c + " = ? AND " + rest + "))"
                    : "(" + c + " < ? OR " + c + " IS NULL OR (" + c + " = ? AND " + rest + "))";
        binds.push_back(vals[i]);
        binds.push_back(vals[i]);
    }
    binds.insert(binds.end(), inner.begin(), inner.end());
    return s;
}

bool same_value(const value& a, const value& b) {
    // Null equals only Null.
    if (a.is_null() || b.is_null()) return a.is_null() && b.is_null();
    // If either side is text, both are compared as text without regard to case.
    if (a.is_text() || b.is_text()) return iequals(a.as_text(), b.as_text());
    if (a.is_date() || b.is_date()) {
        // A value that cannot convert to a date counts as unequal instead of raising.
        try {
            return a.as_date() == b.as_date();
        } catch (const jet_error&) {
            return false;
        }
    }
    return a.as_double() == b.as_double();
}

// Only text fields carry a size; every other type reports 0.
field_info info_of(const column_def& c) { return {c.name, c.type, c.type == field_type::text ? c.size : 0}; }

}  // namespace

void recordset::impl::step_from_anchor(bool forward) {
    // rowid is appended to the key so that the comparison walks the same total order as order_by.
    auto cols = key_names();
    cols.push_back("rowid");
    auto vals = anchor;
    vals.push_back(value(static_cast<long long>(anchor_rowid)));
    std::vector<value> binds;
    // A strict comparison skips the anchor row itself. Because the anchor holds only key values,
    // it works even after that row was deleted.
    const std::string where = compare_chain(cols, vals, 0, forward, false, binds);
    const bool found = fetch(where, binds, forward);
    // If nothing is found, the recordset is at BOF when moving back or at EOF when moving forward.
    // A found row clears both flags.
    at_bof = !found && !forward;
    at_eof = !found && forward;
}

recordset make_table_recordset(std::shared_ptr<connection> c, const table_def& t, recordset_type type,
                               recordset_options options) {
    // Table recordsets and append-only ones use the row-at-a-time path. An append-only request of
    // another type becomes a dynaset that never reads rows.
    if (type == recordset_type::table || options.append_only) {
        auto p = std::make_unique<recordset::impl>();
        p->conn = std::move(c);
        p->type = type == recordset_type::table ? type : recordset_type::dynaset;
        p->opts = options;
        p->table = &t;
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            p->fields.push_back(info_of(t.columns[i]));
            p->base_column.push_back(static_cast<int>(i));
        }
        recordset rs(std::move(p));
        // An append-only recordset opens with no current row and no query.
        if (!options.append_only) rs.move_first();
        return rs;
    }
    std::string sql = "SELECT ";
    for (const auto& col : t.columns) sql += sql_name(col.name) + ", ";
    // The rowid is selected under the key name jet_rowid. make_query_recordset uses it for
    // write-back and hides it from the fields.
    sql += "rowid AS jet_rowid FROM " + sql_name(t.name) + " ORDER BY rowid";
    return make_query_recordset(std::move(c), sql, {}, type, options, &t, "jet_rowid", true);
}

recordset make_query_recordset(std::shared_ptr<connection> c, std::string_view sql,
                               const std::vector<std::pair<std::string, value>>& params,
                               recordset_type type, recordset_options options, const table_def* base,
                               std::string_view key_column, bool engine_sql) {
    auto p = std::make_unique<recordset::impl>();
    p->type = type;
    p->opts = options;
    p->materialized = true;
    // Only a dynaset keeps a base table. Every other type is forced to read-only below.
    p->table = type == recordset_type::dynaset ? base : nullptr;
    if (type != recordset_type::dynaset) p->opts.read_only = true;
    const callers_sql_scope scope(*c);
    // SQL that callers wrote is prepared for this use alone.
    statement st = engine_sql ? statement(*c, sql, kept_as::callers_scope) : statement(*c, single_use, sql);
    // A statement with no result columns cannot give rows.
    if (st.columns() == 0) raise(errc::invalid_operation, "not a select query");
    // Rows are read, never written: "... RETURNING" has columns too.
    if (!sqlite3_stmt_readonly(st.get())) raise(errc::invalid_operation, "a statement that changes data");
    for (const auto& [name, v] : params) st.bind(name, v);
    int key_at = -1;
    // Per field, worked out once: its result column and how it reads.
    std::vector<int> column_of;
    std::vector<stored_rows::field_rule> rules;
    for (int i = 0; i < st.columns(); ++i) {
        const std::string name = st.column_name(i);
        // The key column is matched case-insensitively before the jet_rowid skip, so a hidden
        // rowid can still be the key.
        if (!key_column.empty() && iequals(name, key_column)) key_at = i;
        if (name == "jet_rowid") continue;
        int size = 0;
        const std::string decl = st.column_decltype(i);
        // A column with no declared type, such as an expression, is read as memo.
        field_type ft = decl.empty() ? field_type::memo : type_from_decl(decl, &size);
        int column = -1;
        // A result column named like a base-table column takes that column's type and text size
        // and becomes writable through it.
        if (p->table)
            if (const auto* col = p->table->column(name)) {
                column = static_cast<int>(col - p->table->columns.data());
                ft = col->type;
                size = col->type == field_type::text ? col->size : 0;
            }
        column_of.push_back(i);
        // The rule's second member is true when the column has a declared type or maps to a base
        // column.
        rules.push_back({ft, !decl.empty() || column >= 0});
        p->fields.push_back({name, ft, size});
        p->base_column.push_back(column);
    }
    // A dynaset without its key column could not locate rows to write, so it is refused.
    if (type == recordset_type::dynaset && key_at < 0) raise(errc::not_updatable, "no key column");
    p->rows = stored_rows(std::move(rules));
    // An append-only recordset reads no rows; its result only supplies the field list.
    if (!options.append_only) {
        while (st.step()) {
            p->rows.append(st, column_of);
            if (key_at >= 0) p->keys.push_back(st.column_int(key_at));  // only dynasets write back
        }
    }
    p->conn = std::move(c);
    return recordset(std::move(p));
}

recordset::recordset(std::unique_ptr<impl> p) : p_(std::move(p)) {}
recordset::recordset(recordset&&) noexcept = default;
recordset& recordset::operator=(recordset&&) noexcept = default;
recordset::~recordset() = default;

recordset_type recordset::type() const noexcept { return p_->type; }

bool recordset::eof() const {
    p_->check();
    if (!p_->materialized) return p_->at_eof;
    // A materialized recordset with no rows is at both EOF and BOF.
    return p_->rows.empty() || p_->pos >= static_cast<std::ptrdiff_t>(p_->rows.size());
}

bool recordset::bof() const {
    p_->check();
    if (!p_->materialized) return p_->at_bof;
    return p_->rows.empty() || p_->pos < 0;
}

void recordset::move_first() {
    p_->check();
    // Every move leaves edit mode, discarding any pending add_new or edit.
    p_->mode = impl::editing::none;
    if (p_->opts.append_only) raise(errc::invalid_operation, "append-only");
    if (p_->materialized) {
        // A forward-only recordset may only move first while still on its first row.
        if (p_->type == recordset_type::forward_only && p_->pos > 0)
            raise(errc::invalid_operation, "forward-only");
        p_->pos = 0;
        p_->after_delete = false;
        return;
    }
    // The condition "1" matches every row, so this fetches the lowest row in index order, then
    // rowid.
    const bool found = p_->fetch("1", {}, true);
    p_->at_bof = p_->at_eof = !found;
}

void recordset::move_last() {
    p_->check();
    p_->mode = impl::editing::none;
    if (p_->opts.append_only || p_->type == recordset_type::forward_only)
        raise(errc::invalid_operation, "forward-only");
    if (p_->materialized) {
        p_->pos = static_cast<std::ptrdiff_t>(p_->rows.size()) - 1;
        p_->after_delete = false;
        return;
    }
    const bool found = p_->fetch("1", {}, false);
    p_->at_bof = p_->at_eof = !found;
}

void recordset::move_next() {
    p_->check();
    p_->mode = impl::editing::none;
    if (eof()) raise(errc::no_current_record);
    if (p_->materialized) {
        // After a delete, pos already names the following row, so moving next just makes it
        // current.
        if (p_->after_delete)
            p_->after_delete = false;
        else
            ++p_->pos;
        return;
    }
    // Without an anchor, as after a failed seek, moving next starts again from the first row.
    if (!p_->has_anchor) {
        move_first();
        return;
    }
    p_->step_from_anchor(true);
}

void recordset::move_previous() {
    p_->check();
    p_->mode = impl::editing::none;
    if (p_->type == recordset_type::forward_only) raise(errc::invalid_operation, "forward-only");
    if (bof()) raise(errc::no_current_record);
    if (p_->materialized) {
        // After a delete this lands on the row before the deleted one.
        --p_->pos;
        p_->after_delete = false;
        return;
    }
    if (!p_->has_anchor) {
        move_last();
        return;
    }
    p_->step_from_anchor(false);
}

void recordset::index(std::string_view name) {
    p_->check();
    if (p_->materialized || p_->type != recordset_type::table) raise(errc::invalid_operation, "index");
    const index_def* ix = p_->table->index(name);
    if (!ix) raise(errc::not_found, "index " + std::string(name));
    p_->index = ix;
    p_->index_name = ix->name;
    // Changing the index repositions to the first row in the new order.
    if (!p_->opts.append_only) move_first();
}

const std::string& recordset::index() const noexcept { return p_->index_name; }

void recordset::seek(std::string_view op, std::vector<value> keys) {
    p_->check();
    p_->mode = impl::editing::none;
    if (p_->materialized || !p_->index) raise(errc::invalid_operation, "seek needs an index");
    // The keys may be a prefix of the index columns, but not longer than the index.
    if (keys.empty() || keys.size() > p_->index->columns.size()) raise(errc::invalid_operation, "seek keys");
    std::vector<std::string> cols;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const column_def* c = p_->table->column(p_->index->columns[i]);
        // Keys are coerced to their column types, so they compare the way the stored values do.
        keys[i] = coerce(keys[i], c->type, 0, c->name);
        cols.push_back(sql_name(c->name));
    }
    std::vector<value> binds;
    std::string where;
    bool ascending = true;
    if (op == "=") {
        where = "1";
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i].is_null()) {
                where += " AND " + cols[i] + " IS NULL";
            } else {
                where += " AND " + cols[i] + " = ?";
                binds.push_back(keys[i]);
            }
        }
    } else if (op == ">=" || op == ">") {
        where = compare_chain(cols, keys, 0, true, op == ">=", binds);
    } else if (op == "<=" || op == "<") {
        where = compare_chain(cols, keys, 0, false, op == "<=", binds);
        // A "<" or "<=" seek reads downward, so it lands on the nearest row below the key.
        ascending = false;
    } else {
        raise(errc::invalid_operation, "seek operator");
    }
    const bool found = p_->fetch(where, binds, ascending);
    p_->no_match = !found;
    // A seek never leaves BOF set. A miss sets EOF and drops the anchor, so the next move_next
    // begins at the first row.
    p_->at_bof = false;
    p_->at_eof = !found;
    if (!found) p_->has_anchor = false;
}

void recordset::find_first(std::string_view field, const value& v) {
    p_->check();
    if (!p_->materialized || p_->type == recordset_type::forward_only)
        raise(errc::invalid_operation, "find");
    const std::size_t f = p_->field_index(field);
    // find_first scans the stored rows in memory with same_value. On a miss the position stays
    // unchanged and only no_match is set.
    for (std::size_t i = 0; i < p_->rows.size(); ++i)
        if (same_value(p_->rows.at(i, f), v)) {
            p_->pos = static_cast<std::ptrdiff_t>(i);
            p_->after_delete = false;
            p_->no_match = false;
            return;
        }
    p_->no_match = true;
}

void recordset::find_next(std::string_view field, const value& v) {
    p_->check();
    if (!p_->materialized || p_->type == recordset_type::forward_only)
        raise(errc::invalid_operation, "find");
    const std::size_t f = p_->field_index(field);
    // After a delete, pos already names an unvisited row, so the search starts there. Otherwise it
    // starts after the current row; the max with 0 covers pos = -1.
    const std::ptrdiff_t from = p_->after_delete ? p_->pos : p_->pos + 1;
    for (std::ptrdiff_t i = std::max<std::ptrdiff_t>(from, 0); i < static_cast<std::ptrdiff_t>(p_->rows.size()); ++i)
        if (same_value(p_->rows.at(static_cast<std::size_t>(i), f), v)) {
            p_->pos = i;
            p_->after_delete = false;
            p_->no_match = false;
            return;
        }
    p_->no_match = true;
}

bool recordset::no_match() const noexcept { return p_->no_match; }

value recordset::field(std::string_view name) const {
    p_->check();
    const std::size_t f = p_->field_index(name);
    // While editing, the pending buffer is returned, so unsaved changes are visible.
    if (p_->mode != impl::editing::none) return p_->buffer[f];
    if (!p_->current()) raise(errc::no_current_record);
    if (p_->materialized) return p_->rows.at(static_cast<std::size_t>(p_->pos), f);
    return p_->row[f];
}

void recordset::set_field(std::string_view name, const value& v) {
    p_->check();
    const std::size_t f = p_->field_index(name);
    if (p_->mode == impl::editing::none) raise(errc::no_edit);
    const int col = p_->base_column[f];
    // A field with no base column, such as a computed one, cannot be written.
    if (col < 0) raise(errc::not_updatable, p_->fields[f].name);
    const column_def& c = p_->table->columns[static_cast<std::size_t>(col)];
    if (c.type == field_type::counter) raise(errc::not_updatable, c.name);
    // The value is coerced to the column's type and text size now, so bad data raises here rather
    // than at update.
    p_->buffer[f] = coerce(v, c.type, c.type == field_type::text ? c.size : 0, c.name);
    p_->dirty[f] = true;
}

std::vector<field_info> recordset::fields() const {
    p_->check();
    return p_->fields;
}

field_info recordset::field_def(std::string_view name) const {
    p_->check();
    return p_->fields[p_->field_index(name)];
}

void recordset::add_new() {
    p_->check();
    if (!p_->updatable()) raise(errc::not_updatable);
    // Every field starts Null and clean, except mapped non-counter columns with a default. Those
    // take the default and are marked dirty so the INSERT writes them.
    p_->buffer.assign(p_->fields.size(), value{});
    p_->dirty.assign(p_->fields.size(), false);
    for (std::size_t f = 0; f < p_->fields.size(); ++f) {
        const int col = p_->base_column[f];
        if (col < 0) continue;
        const column_def& c = p_->table->columns[static_cast<std::size_t>(col)];
        if (!c.default_value.is_null() && c.type != field_type::counter) {
            p_->buffer[f] = coerce(c.default_value, c.type, c.size, c.name);
            p_->dirty[f] = true;
        }
    }
    p_->mode = impl::editing::add;
}

void recordset::edit() {
    p_->check();
    // An append-only recordset has no rows to edit.
    if (!p_->updatable() || p_->opts.append_only) raise(errc::not_updatable);
    if (!p_->current()) raise(errc::no_current_record);
    // The buffer starts as a copy of the current row; nothing is dirty until set_field.
    p_->buffer = p_->materialized ? p_->rows.row(static_cast<std::size_t>(p_->pos)) : p_->row;
    p_->dirty.assign(p_->fields.size(), false);
    p_->mode = impl::editing::edit;
}

void recordset::update() {
    p_->check();
    auto& p = *p_;
    if (p.mode == impl::editing::none) raise(errc::no_edit);
    const table_def& t = *p.table;
    // Required fields: every required column must hold a value after the change.
    for (std::size_t f = 0; f < p.fields.size(); ++f) {
        const int col = p.base_column[f];
        if (col < 0) continue;
        const column_def& c = t.columns[static_cast<std::size_t>(col)];
        if (c.required && c.type != field_type::counter && p.buffer[f].is_null() &&
            (p.mode == impl::editing::add || p.dirty[f]))
            raise(errc::required_field, c.name);
    }
    if (p.mode == impl::editing::add) {
        // Each required non-counter column must also appear among the fields. Otherwise a dynaset
        // over fewer columns could never supply it.
        for (const auto& c : t.columns) {
            if (!c.required || c.type == field_type::counter) continue;
            bool present = false;
            for (std::size_t f = 0; f < p.fields.size(); ++f)
                present = present || (p.base_column[f] >= 0 &&
                                      &t.columns[static_cast<std::size_t>(p.base_column[f])] == &c);
            if (!present) raise(errc::required_field, c.name);
        }
        std::string names, marks;
        std::vector<value> binds;
        for (std::size_t f = 0; f < p.fields.size(); ++f) {
            if (!p.dirty[f]) continue;
            const auto& c = t.columns[static_cast<std::size_t>(p.base_column[f])];
            names += (names.empty() ? "" : ", ") + sql_name(c.name);
            marks += marks.empty() ? "?" : ", ?";
            binds.push_back(p.buffer[f]);
        }
        // When no field is dirty, the row is inserted with the table defaults only.
        const std::string sql = names.empty() ? "INSERT INTO " + sql_name(t.name) + " DEFAULT VALUES"
                                              : "INSERT INTO " + sql_name(t.name) + " (" + names +
                                                    ") VALUES (" + marks + ")";
        statement st(*p.conn, sql);
        for (std::size_t i = 0; i < binds.size(); ++i) st.bind(static_cast<int>(i + 1), binds[i]);
        st.run();
        p.last_modified = sqlite3_last_insert_rowid(p.conn->db);
        // The new row is read back by rowid, so values SQLite filled in, such as counters and
        // defaults, show in the dynaset.
        if (p.materialized && !p.opts.append_only) {
            // The new row joins the dynaset at its end, as stored.
            statement back(*p.conn, "SELECT * FROM " + sql_name(t.name) + " WHERE rowid = ?");
            back.bind(1, value(static_cast<long long>(p.last_modified)));
            if (back.step())
                p.rows.append(back, p.base_column);
            else
                p.rows.append(std::vector<value>(p.fields.size()));
            p.keys.push_back(p.last_modified);
        }
    } else {
        const std::int64_t key = p.materialized ? p.keys[static_cast<std::size_t>(p.pos)] : p.rowid;
        std::string sets;
        std::vector<value> binds;
        for (std::size_t f = 0; f < p.fields.size(); ++f) {
            if (!p.dirty[f]) continue;
            sets += (sets.empty() ? "" : ", ") +
                    sql_name(t.columns[static_cast<std::size_t>(p.base_column[f])].name) + " = ?";
            binds.push_back(p.buffer[f]);
        }
        // With no dirty field, a no-op SET still runs, so a row deleted by another console is
        // still detected.
        const std::string sql = sets.empty()
                                    ? "UPDATE " + sql_name(t.name) + " SET rowid = rowid WHERE rowid = ?"
                                    : "UPDATE " + sql_name(t.name) + " SET " + sets + " WHERE rowid = ?";
        statement st(*p.conn, sql);
        for (std::size_t i = 0; i < binds.size(); ++i) st.bind(static_cast<int>(i + 1), binds[i]);
        st.bind(static_cast<int>(binds.size() + 1), value(static_cast<long long>(key)));
        // No matching row means another console deleted it. Edit mode ends before the error is
        // raised.
        if (st.run() == 0) {
            p.mode = impl::editing::none;
            raise(errc::record_changed);
        }
        p.last_modified = key;
        if (p.materialized) {
            p.rows.replace(static_cast<std::size_t>(p.pos), p.buffer);
        } else {
            p.row = p.buffer;
            // The anchor is recomputed so the next move steps from the row's new key position.
            p.anchor = p.key_of(p.row);
        }
    }
    p.mode = impl::editing::none;
}

void recordset::cancel_update() {
    p_->check();
    // Leaving edit mode discards the buffer; no SQL runs.
    p_->mode = impl::editing::none;
}

void recordset::delete_current() {
    p_->check();
    auto& p = *p_;
    if (!p.updatable() || p.opts.append_only) raise(errc::not_updatable);
    if (!p.current()) raise(errc::no_current_record);
    p.mode = impl::editing::none;
    const std::int64_t key = p.materialized ? p.keys[static_cast<std::size_t>(p.pos)] : p.rowid;
    statement st(*p.conn, "DELETE FROM " + sql_name(p.table->name) + " WHERE rowid = ?");
    st.bind(1, value(static_cast<long long>(key)));
    // Deleting a row that is already gone raises record_changed.
    if (st.run() == 0) raise(errc::record_changed);
    if (p.materialized) {
        // Erasing the row makes pos name the following row. after_delete keeps it from being
        // current until the next move.
        p.rows.erase(static_cast<std::size_t>(p.pos));
        p.keys.erase(p.keys.begin() + p.pos);
        p.after_delete = true;
    } else {
        p.has_row = false;  // the anchor keeps the deleted row's key for the next move
    }
}

std::int64_t recordset::last_modified() const {
    p_->check();
    return p_->last_modified;
}

// Only marks the recordset closed, which makes check raise on later use. The connection stays
// shared until the recordset is destroyed.
void recordset::close() { p_->closed = true; }

}  // namespace trv::jet
