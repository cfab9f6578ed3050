#include "dialog_support.h"

namespace travdesk::admin {

trv::jet::database& DbOf(IDbSession& session) {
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
