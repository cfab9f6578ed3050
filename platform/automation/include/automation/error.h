#pragma once
// The one exception type that crosses deliverables: an automation error
// number with its description already localized.

#include <cstdint>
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

}  // namespace trv
