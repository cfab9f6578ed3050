#pragma once
// The traffic log and the regrouping store in the database. LogEvent,
// StoreRegroup and StoreUngroup show their own failures with the prompt and
// never pass them on.

#include "core/main_window.h"

#include <cstdint>
#include <string>

namespace travdesk {

struct StartupState;

// Appends one row to the traffic log; a description longer than its field
// is stored cut to the field's size. A failure is shown through the state's
// LogFailures, one prompt at a time.
void LogEvent(const StartupState& state, EventTime time, std::int32_t eventType, const std::string& desc,
              const std::string& from, const std::string& to);

// Stores the acknowledged PendingRegroup / PendingUngroup; true when stored.
bool StoreRegroup(const StartupState& state);
bool StoreUngroup(const StartupState& state);

// Whether the address takes part in a dynamic regrouping, as group or member.
// A database failure reaches the caller.
bool IsInRegrouping(const StartupState& state, std::int32_t addressId);

}  // namespace travdesk
