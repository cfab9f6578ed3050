#pragma once
// The one exception type that crosses deliverables: an automation error
// number with its description already localized.

#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace trv {

// Base of the numbers that libraries and the console raise (80040000h + n).
inline constexpr std::uint32_t vb_object_error = 0x80040000u;

// The platform's "type mismatch": an object lacks the interface asked of it.
inline constexpr std::uint32_t type_mismatch_error = 13;

// The platform's "resource not found": a text number missing from the table asked.
inline constexpr std::uint32_t resource_not_found_error = 326;

class automation_error : public std::runtime_error {
public:
    automation_error(std::uint32_t number, std::string description);

    std::uint32_t number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }

private:
    std::uint32_t number_;
    std::string description_;
};

// Raises 80040000h + n with the given description.
[[noreturn]] void raise_object_error(std::uint32_t n, std::string description);

// The description of any failure: an automation error's own, else what().
std::string failure_description(const std::exception& e);

// Where a failure that must not travel further is told (a status bar, a
// prompt); an empty one drops it.
using failure_report = std::function<void(const std::string& description)>;

// Runs one step so that no exception leaves it: a failure goes to `report`
// (a failing report is dropped too). True when the step ran through.
bool attempt(const std::function<void()>& step, const failure_report& report = {}) noexcept;

}  // namespace trv
