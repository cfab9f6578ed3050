#pragma once
// The console's numbered texts, its application errors and the status-code
// display texts.

#include "automation/error.h"
#include "automation/string_table.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace travdesk {

// The console's own English table.
const trv::string_table& ConsoleStrings();

struct StartupState;

// Text number n of the console, from its satellite or its own table.
using StringLoader = std::function<std::string(std::int32_t)>;

// Makes `source` the string source in use until it is withdrawn (null).
// Start-up points it at its state's StringSource.
void UseStringSource(const StringLoader* source);
const StringLoader* StringSourceInUse() noexcept;

// Text n from the string source in use (the own table before start-up made
// one); a number without a text raises "resource not found".
std::string LoadResString(std::int32_t n);

// Raises the automation error 80040000h + n described by console text n.
[[noreturn]] void RaiseAppError(std::int32_t n);

// The number of the error that RaiseAppError(n) raises.
constexpr std::uint32_t AppErrorNumber(std::int32_t n) { return trv::vb_object_error + static_cast<std::uint32_t>(n); }

// Display text of a status code (0 to 31): the loaded table's entry, else
// "Status NN in." / "Status NN out."; another code raises "subscript out of range".
std::string StatusInText(const StartupState& state, std::int16_t code);
std::string StatusOutText(const StartupState& state, std::int16_t code);

// Errors of the platform itself, by their numbers.
inline constexpr std::uint32_t kErrOverflow = 6;
inline constexpr std::uint32_t kErrSubscriptOutOfRange = 9;
inline constexpr std::uint32_t kErrTypeMismatch = 13;
inline constexpr std::uint32_t kErrObjectNotSet = 91;
inline constexpr std::uint32_t kErrInvalidPropertyValue = 380;
[[noreturn]] void RaisePlatformError(std::uint32_t number);

// The description of any failure, as the console shows it.
std::string FailureDescription(const std::exception& e);

}  // namespace travdesk
