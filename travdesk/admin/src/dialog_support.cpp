/*
 * Turns a null pointer in the start-up state or the session into the platform's "object not set"
 * error. Callers therefore get either a reference or an exception, never a null.
 */
#include "dialog_support.h"

namespace travdesk::admin {

IDbSession& SessionOf(const StartupState& state) {
    if (!state.TheDbSession) RaisePlatformError(kErrObjectNotSet);
    return *state.TheDbSession;
}

IPrompt& PromptOf(const StartupState& state) {
    if (!state.ThePrompt) RaisePlatformError(kErrObjectNotSet);
    return *state.ThePrompt;
}

trv::jet::database& DbOf(IDbSession& session) {
    // The pointer is fetched on every call, so a logoff between two calls shows up as the error
    // rather than as a stale database.
    auto* db = session.Db();
    if (!db) RaisePlatformError(kErrObjectNotSet);
    return *db;
}

trv::jet::workspace& WsOf(IDbSession& session) {
    auto* ws = session.Ws();
    if (!ws) RaisePlatformError(kErrObjectNotSet);
    return *ws;
}

}  // namespace travdesk::admin
