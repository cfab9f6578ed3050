#include "admin/admin_rights.h"

#include "core/texts.h"

#include <exception>

namespace travdesk::admin {

namespace {
constexpr std::int32_t kTextAdminRightsRequired = 2290;
}

bool ConfirmAdminRights(IDbSession& session, IPrompt& prompt) {
    try {
        if (session.IsMemberOf("Admins")) return true;
        prompt.ShowError(LoadResString(kTextAdminRightsRequired));
    } catch (const std::exception& e) {
        prompt.ShowError(FailureDescription(e));
    }
    return false;
}

}  // namespace travdesk::admin
