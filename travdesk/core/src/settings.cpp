/*
 * Reads and writes the console's per-user preferences through the platform settings store under
 * the application title, keeping every value as text. setting_text parses that text leniently:
 * surrounding spaces and tabs are ignored, "," is accepted as the decimal separator, and integers
 * are rounded and range-checked. A value that is missing, malformed or out of range therefore
 * gives the default rather than failing. Numeric and boolean getters pass their default both as
 * the stored-text fallback and as the parse fallback.
 */
#include "core/settings.h"

#include "core/modmain.h"
#include "settings/settings.h"
#include "text/ascii_case.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace travdesk {

namespace setting_text {

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // find_last_not_of can't give npos here, since first already found a non-blank character.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A decimal number as the user may have typed it: "." or "," as the separator,
// a sign in front.
bool ParseNumber(const std::string& text, double& out) {
    auto t = Trimmed(text);
    // The comma becomes a dot, so "1,5" reads as 1.5, while "1.000,5" fails on its trailing text.
    std::replace(t.begin(), t.end(), ',', '.');
    // from_chars rejects a leading "+", so one is stripped; "+-3" is refused so that a sign can't
    // be doubled, and a lone "+" becomes empty.
    if (t.starts_with('+')) {
        t.erase(0, 1);
        if (t.starts_with('-')) return false;
    }
    if (t.empty()) return false;
    const auto* end = t.data() + t.size();
    const auto [ptr, ec] = std::from_chars(t.data(), end, out);
    // ptr == end refuses trailing text such as "12abc"; isfinite refuses "inf" and "nan", which
    // from_chars accepts.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

std::int64_t ReadInteger(const std::string& text, std::int64_t fallback, std::int64_t lo,
                         std::int64_t hi) {
    double number = 0;
    if (!ParseNumber(text, number)) return fallback;
    // Under the default rounding mode, "2.5" gives 2 and "3.5" gives 4.
    const double rounded = std::nearbyint(number);  // to even, as the platform rounds
    // The range is checked on the double before the cast, so "1e30" returns fallback instead of
    // reaching the int64 conversion.
    if (rounded < static_cast<double>(lo) || rounded > static_cast<double>(hi)) return fallback;
    return static_cast<std::int64_t>(rounded);
}

bool ReadBoolean(const std::string& text, bool fallback) {
    const auto t = trv::text::ascii_lower(Trimmed(text));
    // Matching ignores case and blanks, so " TRUE " is true; any number that is not zero, such as
    // "-1" or "0,5", is also true.
    if (t == "true") return true;
    if (t == "false") return false;
    double number = 0;
    return ParseNumber(t, number) ? number != 0 : fallback;
}

double ReadFloating(const std::string& text, double fallback) {
    double number = 0;
    return ParseNumber(text, number) ? number : fallback;
}

std::string Boolean(bool v) { return v ? "True" : "False"; }

std::string Floating(float v) {
    char buf[32];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars gives the shortest text that reads back as the same float.
    return ec == std::errc() ? std::string(buf, ptr) : "0";
}

}  // namespace setting_text

namespace {

using namespace setting_text;

constexpr auto kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr auto kInt16Max = std::numeric_limits<std::int16_t>::max();
constexpr auto kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr auto kInt32Max = std::numeric_limits<std::int32_t>::max();

std::string Get(const char* section, const char* key, const std::string& fallback) {
    return trv::settings::get_setting(modMain::AppTitle, section, key, fallback);
}

void Save(const char* section, const char* key, const std::string& value) {
    trv::settings::save_setting(modMain::AppTitle, section, key, value);
}

std::int32_t GetInt32(const char* section, const char* key, std::int32_t fallback) {
    // The int32 bounds make the narrowing cast exact.
    return static_cast<std::int32_t>(
        ReadInteger(Get(section, key, std::to_string(fallback)), fallback, kInt32Min, kInt32Max));
}

bool GetBool(const char* section, const char* key, bool fallback) {
    return ReadBoolean(Get(section, key, Boolean(fallback)), fallback);
}

constexpr std::int32_t kDefaultLogTimePeriod = 30;

}  // namespace

// String settings are returned as stored, without validation.
std::string GetLogView() { return Get("prefs", "log_view", "text"); }
void SaveLogView(const std::string& v) { Save("prefs", "log_view", v); }

std::int16_t GetLogTimeUnit() {
    // Bounded to int16 so the cast keeps the value.
    return static_cast<std::int16_t>(ReadInteger(Get("prefs", "log_time_unit", "0"), 0, kInt16Min, kInt16Max));
}
void SaveLogTimeUnit(std::int16_t v) { Save("prefs", "log_time_unit", std::to_string(v)); }

std::int32_t GetLogTimePeriod() {
    const auto period = ReadInteger(Get("prefs", "log_time_period", "30"), kDefaultLogTimePeriod,
                                    kInt32Min, kInt32Max);
    // A stored zero or negative period reads as the default 30.
    return period > 0 ? static_cast<std::int32_t>(period) : kDefaultLogTimePeriod;
}
void SaveLogTimePeriod(std::int32_t v) { Save("prefs", "log_time_period", std::to_string(v)); }

std::int32_t GetMaxLogSize() { return GetInt32("prefs", "maxlogsize", 500); }
std::int32_t GetMaxAddressListSize() { return GetInt32("prefs", "maxaddresslistsize", 500); }

bool GetBeepNotify() { return GetBool("prefs", "beepnotify", true); }
void SaveBeepNotify(bool v) { Save("prefs", "beepnotify", Boolean(v)); }
bool GetPrintfEscapes() { return GetBool("prefs", "printf_escapes", false); }
void SavePrintfEscapes(bool v) { Save("prefs", "printf_escapes", Boolean(v)); }

std::int32_t GetLogonCount() { return GetInt32("prefs", "logoncount", 0); }
void CountLogon() {
    const auto count = GetLogonCount();
    // The count stops at the int32 maximum instead of wrapping negative.
    Save("prefs", "logoncount", std::to_string(count == kInt32Max ? count : count + 1));
}

float GetLogWidth(float screenWidth) {
    constexpr double kDefault = 190.0;
    const double width = ReadFloating(Get("prefs", "log_width", "190"), kDefault);
    // A width outside 1 to screenWidth, such as 5000 on a 1920-wide screen, gives 190.
    return static_cast<float>(width >= 1.0 && width <= screenWidth ? width : kDefault);
}
void SaveLogWidth(float v) { Save("prefs", "log_width", Floating(v)); }

std::string GetLastScada() { return Get("scada", "last", ""); }
void SaveLastScada(const std::string& v) { Save("scada", "last", v); }

std::string GetDefaultGroupKey() { return Get("dynamic regrouping", "defgroupkey", ""); }
void SaveDefaultGroupKey(const std::string& v) { Save("dynamic regrouping", "defgroupkey", v); }

}  // namespace travdesk
