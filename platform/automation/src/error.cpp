#include "automation/error.h"

#include <utility>

namespace trv {

automation_error::automation_error(std::uint32_t number, std::string description)
    : std::runtime_error(description), number_(number), description_(std::move(description)) {}

void raise_object_error(std::uint32_t n, std::string description) {
    throw automation_error(vb_object_error + n, std::move(description));
}

}  // namespace trv
