#pragma once
// Rights are granted at logon, but another console may take them away while
// this one stays logged on: every administration window asks again on open,
// and every operation of the administration library that writes asks again
// before it writes.

#include "core/objects.h"

namespace travdesk::admin {

// Raises text 2290 (a numbered error) unless the session's user is still a
// member of "Admins"; a failure of the question itself reaches the caller.
void RequireAdminRights(IDbSession& session);

// True when the session's user is still a member of "Admins"; otherwise shows
// why the window can't open (or the failure of the question) and gives false.
bool ConfirmAdminRights(IDbSession& session, IPrompt& prompt);

}  // namespace travdesk::admin
