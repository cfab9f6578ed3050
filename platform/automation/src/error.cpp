/*
 * Builds automation errors that carry a number and a description, and runs steps so that no
 * exception escapes. `attempt` catches everything a step throws, turns it into a description and
 * hands that to an optional report.
 */
#include "automation/error.h"

#include <utility>

namespace trv {

automation_error::automation_error(std::uint32_t number, std::string description)
    : std::runtime_error(description), number_(number), description_(std::move(description)) {}

void raise_object_error(std::uint32_t n, std::string description) {
    throw automation_error(vb_object_error + n, std::move(description));
}

std::string failure_description(const std::exception& e) {
    if (const auto* a = dynamic_cast<const automation_error*>(&e)) return a->description();
    return e.what();
}

bool attempt(const std::function<void()>& step, const failure_report& report) noexcept {
    std::string description;
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        // Getting the description may itself throw; this inner catch keeps the noexcept promise
        // and leaves the description empty.
        try {
            description = failure_description(e);
        } catch (...) {
        }
    } catch (...) {
    }
    if (report) {
        try {
            report(description);
        } catch (...) {
        }
    }
    return false;
}

}  // namespace trv
