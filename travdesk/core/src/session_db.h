#pragma once
// The logged-on session's database and workspace, for the core's own
// database procedures.

#include "core/main_window.h"
#include "core/modmain.h"
#include "core/objects.h"
#include "jet/value.h"

namespace travdesk {

// Raise "object not set" while nobody is logged on.
trv::jet::database& SessionDb(const StartupState& state);
trv::jet::workspace& SessionWs(const StartupState& state);

// The local date and time of a moment, to the second.
trv::jet::date_time LocalDateTime(EventTime time);

}  // namespace travdesk
