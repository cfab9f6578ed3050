#pragma once
// Rights are granted at logon, but another console may take them away while
// this one stays logged on: every administration window asks again on open.

#include "core/objects.h"

namespace travdesk::admin {

// True when the session's user is still a member of "Admins"; otherwise shows
// why the window can't open (or the failure of the question) and gives false.
bool ConfirmAdminRights(IDbSession& session, IPrompt& prompt);

}  // namespace travdesk::admin
