/*
 * Gives the core's database code the logged-on session's database and workspace, raising the
 * platform's object-not-set error instead of returning null. It also converts event times to a
 * local calendar date and time.
 */
#include "session_db.h"

#include "core/modmain.h"
#include "core/texts.h"

#include <ctime>

namespace travdesk {

trv::jet::database& SessionDb(const StartupState& state) {
    auto* db = state.TheDbSession ? state.TheDbSession->Db() : nullptr;
    if (!db) RaisePlatformError(kErrObjectNotSet);
    return *db;
}

trv::jet::workspace& SessionWs(const StartupState& state) {
    auto* ws = state.TheDbSession ? state.TheDbSession->Ws() : nullptr;
    if (!ws) RaisePlatformError(kErrObjectNotSet);
    return *ws;
}

trv::jet::date_time LocalDateTime(EventTime time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    // localtime_r fills the caller's tm; tm_year counts from 1900 and tm_mon from 0, hence the
    // offsets.
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace travdesk
