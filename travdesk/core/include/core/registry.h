#pragma once
// System-wide settings in the database's key/value table, and the logon
// marks of the console's user profiles.

#include <string>

namespace travdesk {

struct StartupState;

// The stored value of `key`, or `defaultValue` when there is no row or its
// value is Null. A failure to read (no database, a lock held by another
// console beyond the busy time-out) raises its automation error: the caller
// must not act on the default as if it were stored.
std::string GetRegistryValue(const StartupState& state, const std::string& key, const std::string& defaultValue);

// Stores `value` under `key`, adding the row when needed; failures are
// not reported.
void SaveRegistryValue(const StartupState& state, const std::string& key, const std::string& value);

// As SaveRegistryValue, for the callers that must know: a failure raises
// its automation error with the database's description.
void SaveRegistryValueChecked(const StartupState& state, const std::string& key, const std::string& value);

// Marks the session's user as logged on and takes the profile id and the
// regrouping right; on a failure asks whether to retry.
void RecordLogon(StartupState& state);

// Clears the mark set by RecordLogon; on a failure asks whether to retry.
void RecordLogout(StartupState& state);

}  // namespace travdesk
