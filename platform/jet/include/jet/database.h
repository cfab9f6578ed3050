#pragma once
// An open database, its stored queries and its recordsets.
//
// No statement stays open between calls: a table recordset reads the row it
// shows and finds the next one again from that row's key, and the other
// recordsets read their rows when opened. So an open recordset never blocks
// another console's writes.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "jet/schema.h"
#include "jet/value.h"

namespace trv::jet {

class recordset;
class query;
struct connection;

enum class recordset_type {
    table,         // a table opened directly: index, seek, walk in index order, edit
    dynaset,       // updatable rows of a table or of a query with a base table
    snapshot,      // read-only copy, any direction
    forward_only,  // read-only, first to last only
};

struct recordset_options {
    bool read_only = false;
    bool append_only = false;  // add rows only; nothing is read
};

// Named values for the parameters of program-constant SQL.
using parameter_list = std::vector<std::pair<std::string, value>>;

class database {
public:
    struct impl;
    explicit database(std::unique_ptr<impl> p);
    ~database();
    database(const database&) = delete;
    database& operator=(const database&) = delete;

    const std::filesystem::path& name() const noexcept;  // the path it was opened with
    const schema& definition() const noexcept;
    bool exclusive() const noexcept;

    // Closes the database; later calls on it or its recordsets fail with
    // object_closed. Closing twice is harmless.
    void close();
    bool is_open() const noexcept;

    // A table of the schema, as a table recordset (default) or a dynaset.
    recordset open_table(std::string_view table, recordset_type type = recordset_type::table,
                         recordset_options options = {});

    // A stored query of the schema, with its parameters unset.
    query query_def(std::string_view name);

    // Program-constant SQL (never text from outside: values go in `params`,
    // written ":name" in the SQL), opened read-only. Refused: a statement
    // that changes data ("... RETURNING" included) and one that reaches the
    // workgroup (accounts are read through the workspace's calls only); the
    // stored queries are held to the workgroup rule too.
    recordset open_sql(std::string_view sql, recordset_type type = recordset_type::forward_only,
                       const parameter_list& params = {});

    connection& conn();

private:
    std::unique_ptr<impl> p_;
};

class query {
public:
    query(std::shared_ptr<connection> c, const query_def* def);

    const std::string& name() const noexcept { return def_->name; }
    const std::vector<parameter_def>& parameters() const noexcept { return def_->parameters; }

    // Sets a parameter, converted to its declared type: a value that does not
    // convert (a text where a number is wanted, a number out of range) is
    // type_mismatch; an unknown name is not_found.
    void set_parameter(std::string_view name, const value& v);

    // Runs an action query. Every parameter must be set (missing_parameter).
    void execute();
    // Rows changed by the last execute.
    long records_affected() const noexcept { return affected_; }

    // Opens a select query; dynaset only when the query names a base table.
    recordset open_recordset(recordset_type type = recordset_type::forward_only,
                             recordset_options options = {});

private:
    std::shared_ptr<connection> conn_;
    const query_def* def_;
    std::vector<value> values_;
    std::vector<bool> set_;
    long affected_ = 0;
};

// Description of one field of a recordset.
struct field_info {
    std::string name;
    field_type type;
    int size;  // text: declared size; 0 otherwise
};

class recordset {
public:
    struct impl;
    explicit recordset(std::unique_ptr<impl> p);
    recordset(recordset&&) noexcept;
    recordset& operator=(recordset&&) noexcept;
    ~recordset();

    recordset_type type() const noexcept;

    // Position. eof(): after the last row (or no rows); bof(): before the first.
    bool eof() const;
    bool bof() const;
    void move_first();
    void move_last();      // not on forward_only
    void move_next();
    void move_previous();  // not on forward_only

    // Table recordsets: the index to walk and seek on, by its schema name.
    void index(std::string_view name);
    const std::string& index() const noexcept;

    // Table recordsets: positions on the first row, in index order, whose key
    // compares with `keys` (a prefix of the index's columns) by `op`: one of
    // "=", ">=", ">", "<=", "<" (the last two find the nearest row below).
    // No such row: no_match() is true and no row is current.
    void seek(std::string_view op, std::vector<value> keys);

    // Dynasets and snapshots: the first (or next after the current) row whose
    // field equals `v` (texts without regard to case). No such row: no_match()
    // is true and the position is unchanged.
    void find_first(std::string_view field, const value& v);
    void find_next(std::string_view field, const value& v);

    bool no_match() const noexcept;

    // Fields of the current row (or of the row being added or edited).
    value field(std::string_view name) const;
    void set_field(std::string_view name, const value& v);  // after add_new or edit
    std::vector<field_info> fields() const;
    field_info field_def(std::string_view name) const;

    // Changing rows. update() stores the row begun by add_new() or edit():
    // text longer than its declared size is field_too_small, a Null in a
    // required field required_field, a duplicate in a unique index
    // duplicate_key, a row deleted meanwhile record_changed. After an
    // add_new the current row stays the one it was; last_modified() gives
    // the new row's counter value (or rowid).
    void add_new();
    void edit();
    void update();
    void cancel_update();
    void delete_current();
    std::int64_t last_modified() const;

    void close();

private:
    std::unique_ptr<impl> p_;
};

}  // namespace trv::jet
