#pragma once
// The rows a recordset read when it was opened, kept as SQLite handed them
// over: numbers as numbers, texts as bytes in one buffer. A cell becomes a
// value only when the caller reads it, so a field nobody reads costs a copy
// of its bytes and nothing more. Private to the engine.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "jet/value.h"
#include "sqlite_util.h"

namespace trv::jet {

class stored_rows {
public:
    // How a field is read from its result column.
    struct field_rule {
        field_type type = field_type::memo;
        bool typed = false;  // false: shown as SQLite stores it
    };

    explicit stored_rows(std::vector<field_rule> fields);

    std::size_t size() const noexcept { return rows_; }
    bool empty() const noexcept { return rows_ == 0; }

    // Appends the statement's current row; `column_of` maps each field to its result column.
    void append(const statement& st, const std::vector<int>& column_of);
    // Appends or replaces a row of values (one per field).
    void append(const std::vector<value>& row);
    void replace(std::size_t row, const std::vector<value>& values);
    void erase(std::size_t row);

    // The field as a value of its type, the same as reading the column anew.
    value at(std::size_t row, std::size_t field) const;
    std::vector<value> row(std::size_t row) const;

private:
    enum class kind : std::uint8_t { null, integer, real, text };
    struct cell {
        kind held = kind::null;
        std::uint32_t length = 0;  // text: bytes
        union {
            std::int64_t integer = 0;  // integer; text: offset into the buffer
            double real;
        };
    };

    cell from_column(const statement& st, int column, const field_rule& rule);
    cell from_value(const value& v);
    cell text_cell(const char* bytes, std::size_t length);

    std::vector<field_rule> fields_;
    std::size_t width_;
    std::size_t rows_ = 0;  // also counts rows without fields
    std::deque<cell> cells_;  // row after row; grows without moving what it holds
    std::string text_;
};

}  // namespace trv::jet
