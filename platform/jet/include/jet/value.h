#pragma once
// Field values as the database shows them: Null, a truth value, a whole
// number, a floating number, a text or a local date and time.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace trv::jet {

// The field types a table column or a stored query parameter can have.
enum class field_type {
    boolean,       // stored as 1 or 0
    byte,          // 8-bit unsigned, 0 to 255
    integer,       // 16-bit signed
    long_integer,  // 32-bit signed
    counter,       // 32-bit, assigned by the database on insert, never reused
    double_float,  // 64-bit floating
    date_time,     // local time, stored as "YYYY-MM-DD HH:MM:SS"
    text,          // text of a declared size (UTF-16 code units, 1 to 255)
    memo,          // text without a declared size
};

// A local date and time to the second, as the console shows it. Stored as
// "YYYY-MM-DD HH:MM:SS", so stored times sort and compare as texts.
struct date_time {
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;

    auto operator<=>(const date_time&) const = default;

    std::string to_text() const;
    // Accepts "YYYY-MM-DD HH:MM:SS" and "YYYY-MM-DD"; empty on anything else.
    static std::optional<date_time> parse(std::string_view text);
    // The current local time of this machine.
    static date_time now();
    // This time moved by whole seconds (may cross days, months and years).
    date_time plus_seconds(std::int64_t seconds) const;
};

class value {
public:
    value() = default;  // Null
    value(std::nullptr_t) {}
    value(bool b) : v_(b) {}
    value(int n) : v_(std::int64_t{n}) {}
    value(long n) : v_(std::int64_t{n}) {}
    value(long long n) : v_(std::int64_t{n}) {}
    value(unsigned n) : v_(std::int64_t{n}) {}
    value(double d) : v_(d) {}
    value(std::string s) : v_(std::move(s)) {}
    value(std::string_view s) : v_(std::string(s)) {}
    value(const char* s) : v_(std::string(s)) {}
    value(date_time t) : v_(t) {}

    bool is_null() const noexcept { return v_.index() == 0; }
    bool is_bool() const noexcept { return std::holds_alternative<bool>(v_); }
    bool is_integer() const noexcept { return std::holds_alternative<std::int64_t>(v_); }
    bool is_double() const noexcept { return std::holds_alternative<double>(v_); }
    bool is_text() const noexcept { return std::holds_alternative<std::string>(v_); }
    bool is_date() const noexcept { return std::holds_alternative<date_time>(v_); }

    // Conversions as the console's code expects them. Each throws
    // jet_error(errc::type_mismatch) when the value cannot be converted
    // (Null included); texts convert to numbers only when they are numbers.
    bool as_bool() const;
    std::int64_t as_integer() const;
    double as_double() const;
    date_time as_date() const;
    // Text of any value; Null gives "" (use is_null() to tell them apart).
    std::string as_text() const;

    bool operator==(const value&) const = default;

    using storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, date_time>;
    const storage& raw() const noexcept { return v_; }

private:
    storage v_;
};

}  // namespace trv::jet
