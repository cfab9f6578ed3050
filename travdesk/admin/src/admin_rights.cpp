/*
 * Checks that the session's user belongs to "Admins". RequireAdminRights raises text 2290
 * otherwise. ConfirmAdminRights instead shows any failure through the prompt and returns false.
 */
#include "admin/admin_rights.h"

#include "admin_texts.h"
#include "core/texts.h"

#include <exception>

namespace travdesk::admin {

void RequireAdminRights(IDbSession& session) {
    if (!session.IsMemberOf("Admins")) RaiseAppError(admin_text::rights_required);
}

bool ConfirmAdminRights(IDbSession& session, IPrompt& prompt) {
    try {
        RequireAdminRights(session);
        return true;
    } catch (const std::exception& e) {
        // Any exception, not only the refusal, becomes a shown message and a false result.
        prompt.ShowError(FailureDescription(e));
    }
    return false;
}

}  // namespace travdesk::admin
