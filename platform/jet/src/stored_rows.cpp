/*
 * Keeps a recordset's rows as compact cells and turns a cell into a value only when it is read.
 * Cells lie row after row in a deque, width_ cells to a row. A text cell holds an offset and a
 * length into one shared byte buffer, and that buffer only ever grows. Rows appended from a
 * statement follow each field's rule to choose integer, real or text storage, and rows appended or
 * replaced from values are mapped by their alternative. at() rebuilds the value, bringing back
 * booleans and dates from the field's rule. Bytes of replaced or erased text cells stay in the
 * buffer.
 */
#include "stored_rows.h"

#include <string_view>

namespace trv::jet {

// width_ is taken from fields_ after the move, which works because fields_ is declared before
// width_ and members are initialized in declaration order.
stored_rows::stored_rows(std::vector<field_rule> fields) : fields_(std::move(fields)), width_(fields_.size()) {}

// The offset is the buffer's size before the append: with 5 bytes already held, appending "abc"
// gives offset 5 and length 3.
stored_rows::cell stored_rows::text_cell(const char* bytes, std::size_t length) {
    cell c;
    c.held = kind::text;
    c.integer = static_cast<std::int64_t>(text_.size());
    c.length = static_cast<std::uint32_t>(length);
    text_.append(bytes, length);
    return c;
}

// What statement::column_value (typed) or column_stored would make of the
// column, held back from becoming a value.
stored_rows::cell stored_rows::from_column(const statement& st, int column, const field_rule& rule) {
    // One call into the statement per cell; the value's accessors are plain
    // reads of the row (sound here: a connection is used by one thread at a time).
    sqlite3_value* v = sqlite3_column_value(st.get(), column);
    // The storage class SQLite reports for this row decides the fallbacks below. A NULL gives a
    // null cell whatever the field's rule says.
    const int storage = sqlite3_value_type(v);
    cell c;
    if (storage == SQLITE_NULL) return c;
    const auto as_integer = [&] {
        c.held = kind::integer;
        c.integer = sqlite3_value_int64(v);
        return c;
    };
    const auto as_real = [&] {
        c.held = kind::real;
        c.real = sqlite3_value_double(v);
        return c;
    };
    const auto as_text = [&] {
        // The bytes as they lie in the row (a number as its text), with no
        // terminated copy made of each. An empty text comes as no pointer.
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(v));
        const auto length = static_cast<std::size_t>(sqlite3_value_bytes(v));
        return text_cell(bytes ? bytes : "", bytes ? length : 0);
    };
    // Anything that is neither an integer nor a float, a blob included, is kept as its bytes.
    const auto as_stored = [&] {
        if (storage == SQLITE_INTEGER) return as_integer();
        if (storage == SQLITE_FLOAT) return as_real();
        return as_text();
    };
    // An untyped field keeps whatever SQLite stored, as the file comment of field_rule says.
    if (!rule.typed) return as_stored();
    switch (rule.type) {
    // A boolean field is always kept as an integer, and at() turns it back into true or false by
    // whether it is nonzero.
    case field_type::boolean: return as_integer();
    case field_type::byte:
    case field_type::integer:
    case field_type::long_integer:
    case field_type::counter: return as_stored();
    // A stored integer 3 becomes the real 3.0 here, while text stays as its bytes.
    case field_type::double_float: return storage == SQLITE_INTEGER || storage == SQLITE_FLOAT ? as_real() : as_text();
    // Numeric dates keep their stored form. Text dates are kept as bytes, and at() parses them
    // when the cell is read.
    case field_type::date_time: return storage == SQLITE_INTEGER || storage == SQLITE_FLOAT ? as_stored() : as_text();
    case field_type::text:
    case field_type::memo: return as_text();
    }
    return as_stored();
}

// A bool becomes the integer 1 or 0, and a date_time becomes its to_text form. Any alternative not
// matched below leaves a null cell.
stored_rows::cell stored_rows::from_value(const value& v) {
    cell c;
    const auto& raw = v.raw();
    if (const bool* b = std::get_if<bool>(&raw)) {
        c.held = kind::integer;
        c.integer = *b ? 1 : 0;
    } else if (const auto* n = std::get_if<std::int64_t>(&raw)) {
        c.held = kind::integer;
        c.integer = *n;
    } else if (const auto* d = std::get_if<double>(&raw)) {
        c.held = kind::real;
        c.real = *d;
    } else if (const auto* s = std::get_if<std::string>(&raw)) {
        c = text_cell(s->data(), s->size());
    } else if (const auto* t = std::get_if<date_time>(&raw)) {
        const std::string text = t->to_text();
        c = text_cell(text.data(), text.size());
    }
    return c;
}

// column_of must hold width_ entries. A negative entry marks a field with no result column, and
// that field gets a null cell.
void stored_rows::append(const statement& st, const std::vector<int>& column_of) {
    for (std::size_t f = 0; f < width_; ++f) {
        const int column = column_of[f];
        cells_.push_back(column < 0 ? cell{} : from_column(st, column, fields_[f]));
    }
    ++rows_;
}

// row must hold at least width_ values.
void stored_rows::append(const std::vector<value>& row) {
    for (std::size_t f = 0; f < width_; ++f) cells_.push_back(from_value(row[f]));
    ++rows_;
}

// The old cells are overwritten in place, and any new text is appended to the buffer.
void stored_rows::replace(std::size_t row, const std::vector<value>& values) {
    for (std::size_t f = 0; f < width_; ++f) cells_[row * width_ + f] = from_value(values[f]);
}

// Later rows' cells shift down by width_. rows_ is still decremented when width_ is 0.
void stored_rows::erase(std::size_t row) {
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(row * width_);
    cells_.erase(first, first + static_cast<std::ptrdiff_t>(width_));
    --rows_;
}

// The cell index is row * width_ + field. With 3 fields, row 2 field 1 is cell 7.
value stored_rows::at(std::size_t row, std::size_t field) const {
    const cell& c = cells_[row * width_ + field];
    const field_rule& rule = fields_[field];
    switch (c.held) {
    case kind::null: return {};
    case kind::integer:
        if (rule.typed && rule.type == field_type::boolean) return value(c.integer != 0);
        return value(static_cast<long long>(c.integer));
    case kind::real: return value(c.real);
    case kind::text: {
        const std::string_view text(text_.data() + c.integer, c.length);
        // Under a date_time rule, text that does not parse as a date is returned as plain text.
        if (rule.typed && rule.type == field_type::date_time)
            if (auto t = date_time::parse(text)) return value(*t);
        return value(text);
    }
    }
    return {};
}

std::vector<value> stored_rows::row(std::size_t row) const {
    std::vector<value> r;
    r.reserve(width_);
    for (std::size_t f = 0; f < width_; ++f) r.push_back(at(row, f));
    return r;
}

}  // namespace trv::jet
