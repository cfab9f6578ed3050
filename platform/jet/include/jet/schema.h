#pragma once
// The description of a database: its tables with typed and sized columns,
// indexes named per table, and stored queries with typed named parameters.
// A program compiles its schema in, registers it at start-up, and the engine
// uses it both to create a new database file and to run queries by name; the
// SQL of a stored query is never read from the shared file.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "jet/value.h"

namespace trv::jet {

struct column_def {
    std::string name;
    field_type type = field_type::text;
    int size = 0;                  // text: declared size in UTF-16 code units (1 to 255)
    bool required = false;         // Null refused on update
    value default_value{};         // put into a new row by add_new; Null when none
};

struct index_def {
    std::string name;                  // unique within its table, e.g. "PrimaryKey"
    std::vector<std::string> columns;  // in key order
    bool unique = false;
};

struct table_def {
    std::string name;
    std::vector<column_def> columns;
    std::vector<index_def> indexes;

    const column_def* column(std::string_view name) const;  // case-insensitive
    const index_def* index(std::string_view name) const;    // case-insensitive
};

struct parameter_def {
    std::string name;                     // written ":name" in the query's SQL
    field_type type = field_type::text;
};

// A stored query. Its SQL is SQLite SQL over the schema's tables, with
// parameters written ":name". Text columns compare without regard to ASCII
// case (they are declared COLLATE NOCASE); a text parameter compared with a
// column follows the column's collation.
//
// Functions the engine provides to the SQL of stored queries:
//   now()             the current local time as a stored date ("YYYY-MM-DD HH:MM:SS")
//   like_literal(t)   t with "\", "%" and "_" escaped by "\", for
//                     `x LIKE like_literal(:p) || '%' ESCAPE '\'` (prefix search
//                     that matches wildcards literally)
//
// A select query returning the rows of one table can be opened as an
// updatable dynaset when `base_table` names that table and `key_column` a
// column of the result that holds the table's counter column.
struct query_def {
    std::string name;
    std::vector<parameter_def> parameters;
    std::string sql;
    std::string base_table{};  // dynaset only
    std::string key_column{};  // dynaset only
};

struct schema {
    std::string name;  // identity of the kind of database, recorded in the file
    int version = 1;   // recorded in the file; a file of another version is refused
    std::vector<table_def> tables;
    std::vector<query_def> queries;

    const table_def* table(std::string_view name) const;  // case-insensitive
    const query_def* query(std::string_view name) const;  // case-insensitive
};

// Makes a schema known to the engine; a database file records its schema's
// name and opens only when a schema of that name and version is registered.
// Registering a name again replaces the earlier one. Throws jet_error
// (invalid_operation) on a schema that is not sound (duplicate or empty names,
// a text column without a size in 1 to 255, an index over an unknown column,
// a query whose SQL is not one statement, names a parameter it does not
// declare or declares one it does not use).
void register_schema(const schema& s);

// The registered schema of that name, or none.
std::shared_ptr<const schema> registered_schema(std::string_view name);

}  // namespace trv::jet
