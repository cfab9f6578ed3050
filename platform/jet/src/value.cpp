/*
 * Converts engine values between their alternatives, and reads, writes and shifts date_time. Each
 * as_* accessor tries the held alternative in a fixed order and throws type_mismatch when none
 * fits. Text is parsed with from_chars and must be used up entirely, so trailing or leading
 * characters such as a space or a plus sign fail. date_time uses the zero-padded "YYYY-MM-DD
 * hh:mm:ss" layout that to_text writes and parse reads, and parse also accepts the date part
 * alone.
 */
#include "jet/value.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "jet/error.h"
#include "text/ascii_case.h"

namespace trv::jet {

namespace {

[[noreturn]] void mismatch() { raise(errc::type_mismatch); }

// An empty string is refused even though from_chars would report no digits anyway. "12x" fails
// because its end is not reached.
bool parse_whole(std::string_view s, std::int64_t& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

// The same whole-string rule holds for floating-point text: "1.5" passes and "1.5 " fails.
bool parse_floating(std::string_view s, double& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

// Reads n decimal digits starting at `at`, so "07" gives 7. A non-digit or a string that is too
// short sets ok to false and returns 0. ok is never set back to true, so an earlier failure sticks
// across calls.
int read_digits(std::string_view s, std::size_t at, std::size_t n, bool& ok) {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (i >= s.size() || s[i] < '0' || s[i] > '9') {
            ok = false;
            return 0;
        }
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

}  // namespace

// Year fields are padded to 4 digits and the others to 2, the layout parse expects. For years 0 to
// 9999, to_text followed by parse gives the same fields back.
std::string date_time::to_text() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buf;
}

std::optional<date_time> date_time::parse(std::string_view s) {
    // Only 10 characters (date) or 19 (date and time) are accepted, so indexing s[4] and s[7]
    // stays in range.
    if (s.size() != 10 && s.size() != 19) return std::nullopt;
    bool ok = s[4] == '-' && s[7] == '-';
    date_time t;
    t.year = read_digits(s, 0, 4, ok);
    t.month = read_digits(s, 5, 2, ok);
    t.day = read_digits(s, 8, 2, ok);
    // A date on its own stands for midnight.
    t.hour = t.minute = t.second = 0;
    if (s.size() == 19) {
        ok = ok && s[10] == ' ' && s[13] == ':' && s[16] == ':';
        t.hour = read_digits(s, 11, 2, ok);
        t.minute = read_digits(s, 14, 2, ok);
        t.second = read_digits(s, 17, 2, ok);
    }
    namespace ch = std::chrono;
    // year_month_day checks the calendar, so day 31 of month 4, or day 29 of month 2 in a common
    // year, is refused.
    const ch::year_month_day ymd{ch::year{t.year}, ch::month{static_cast<unsigned>(t.month)},
                                 ch::day{static_cast<unsigned>(t.day)}};
    // ok is tested together with the calendar and the time limits after every part is read. The 0
    // that read_digits returns on failure is therefore never taken as a result.
    if (!ok || !ymd.ok() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    return t;
}

// Uses local time from the POSIX localtime_r. tm_year counts from 1900 and tm_mon from 0, hence
// the corrections.
date_time date_time::now() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// Works in plain seconds on sys_days, with no time zone involved. floor borrows a whole day for a
// negative move, so 00:00:10 minus 20 seconds gives 23:59:50 on the day before.
date_time date_time::plus_seconds(std::int64_t seconds) const {
    namespace ch = std::chrono;
    const ch::sys_days base{ch::year_month_day{ch::year{year}, ch::month{static_cast<unsigned>(month)},
                                               ch::day{static_cast<unsigned>(day)}}};
    const auto moved = ch::sys_seconds{base} + ch::seconds{hour * 3600 + minute * 60 + second} +
                       ch::seconds{seconds};
    const auto days = ch::floor<ch::days>(moved);
    const ch::year_month_day ymd{days};
    const auto rest = moved - days;
    date_time t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    const auto secs = rest.count();
    t.hour = static_cast<int>(secs / 3600);
    t.minute = static_cast<int>(secs / 60 % 60);
    t.second = static_cast<int>(secs % 60);
    return t;
}

// Text counts as a boolean when it is "true" or "false" in any case, or when it is a number, which
// is true when nonzero. Dates and nulls raise type_mismatch.
bool value::as_bool() const {
    if (const bool* b = std::get_if<bool>(&v_)) return *b;
    if (const auto* n = std::get_if<std::int64_t>(&v_)) return *n != 0;
    if (const auto* d = std::get_if<double>(&v_)) return *d != 0.0;
    if (const auto* s = std::get_if<std::string>(&v_)) {
        if (text::iequals(*s, "true")) return true;
        if (text::iequals(*s, "false")) return false;
        double d = 0;
        if (parse_floating(*s, d)) return d != 0.0;
    }
    mismatch();
}

// Whole-number text is tried before decimal text, so "12" stays exact while "3.7" becomes 4.
// nearbyint follows the current rounding mode, which by default rounds 2.5 to 2.
std::int64_t value::as_integer() const {
    if (const bool* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    if (const auto* n = std::get_if<std::int64_t>(&v_)) return *n;
    double d = 0;
    if (const auto* dp = std::get_if<double>(&v_)) {
        d = *dp;
    } else if (const auto* s = std::get_if<std::string>(&v_)) {
        std::int64_t n = 0;
        if (parse_whole(*s, n)) return n;
        if (!parse_floating(*s, d)) mismatch();
    } else {
        mismatch();
    }
    // 9.2e18 lies just below the int64 limit of about 9.22e18, which keeps the cast defined.
    if (!std::isfinite(d) || std::fabs(d) > 9.2e18) mismatch();
    return static_cast<std::int64_t>(std::nearbyint(d));
}

double value::as_double() const {
    if (const bool* b = std::get_if<bool>(&v_)) return *b ? 1.0 : 0.0;
    if (const auto* n = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*n);
    if (const auto* d = std::get_if<double>(&v_)) return *d;
    if (const auto* s = std::get_if<std::string>(&v_)) {
        double d = 0;
        if (parse_floating(*s, d)) return d;
    }
    mismatch();
}

date_time value::as_date() const {
    if (const auto* t = std::get_if<date_time>(&v_)) return *t;
    if (const auto* s = std::get_if<std::string>(&v_))
        if (auto t = date_time::parse(*s)) return *t;
    mismatch();
}

// A double is written with to_chars as the shortest text that reads back the same value. Any
// alternative not listed here, such as null, gives an empty string.
std::string value::as_text() const {
    if (const bool* b = std::get_if<bool>(&v_)) return *b ? "True" : "False";
    if (const auto* n = std::get_if<std::int64_t>(&v_)) return std::to_string(*n);
    if (const auto* d = std::get_if<double>(&v_)) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, *d);
        return std::string(buf, r.ptr);
    }
    if (const auto* s = std::get_if<std::string>(&v_)) return *s;
    if (const auto* t = std::get_if<date_time>(&v_)) return t->to_text();
    return {};
}

}  // namespace trv::jet
