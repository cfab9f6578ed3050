#pragma once
// The console's per-user preferences. Each getter gives its default when
// nothing (or nothing readable) is stored; each saver stores text.

#include <cstdint>
#include <limits>
#include <string>

namespace travdesk {

std::string GetLogView();  // "text" or "hex"
void SaveLogView(const std::string& v);
std::int16_t GetLogTimeUnit();  // 0 minutes, 1 hours, 2 days
void SaveLogTimeUnit(std::int16_t v);
std::int32_t GetLogTimePeriod();  // a stored value that is not a positive number reads as 30
void SaveLogTimePeriod(std::int32_t v);
std::int32_t GetMaxLogSize();
std::int32_t GetMaxAddressListSize();
bool GetBeepNotify();
void SaveBeepNotify(bool v);
bool GetPrintfEscapes();
void SavePrintfEscapes(bool v);
std::int32_t GetLogonCount();
void CountLogon();  // one more successful logon
// A stored width outside 1 to the screen's width reads as 190.
float GetLogWidth(float screenWidth = std::numeric_limits<float>::max());
void SaveLogWidth(float v);
std::string GetLastScada();
void SaveLastScada(const std::string& v);
std::string GetDefaultGroupKey();
void SaveDefaultGroupKey(const std::string& v);

// How preferences are read and written as text, for the Parts that keep
// their own keys (window placement, fonts, telemetry names).
namespace setting_text {
std::int64_t ReadInteger(const std::string& text, std::int64_t fallback, std::int64_t lo,
                         std::int64_t hi);
bool ReadBoolean(const std::string& text, bool fallback);
double ReadFloating(const std::string& text, double fallback);
std::string Boolean(bool v);  // "True" / "False"
std::string Floating(float v);
}  // namespace setting_text

}  // namespace travdesk
