#include "admin/admin_rights.h"

#include "admin_texts.h"
#include "core/texts.h"

#include <exception>

namespace travdesk::admin {

bool ConfirmAdminRights(IDbSession& session, IPrompt& prompt) {
    try {
        if (session.IsMemberOf("Admins")) return true;
        prompt.ShowError(LoadResString(admin_text::rights_required));
    } catch (const std::exception& e) {
        prompt.ShowError(FailureDescription(e));
    }
    return false;
}

}  // namespace travdesk::admin
