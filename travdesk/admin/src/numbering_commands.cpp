#include "admin/numbering_commands.h"

#include "admin/admin_rights.h"
#include "admin/frm_corvane_settings.h"
#include "admin/frm_fleet_plan.h"
#include "admin/frm_select_numbering.h"
#include "admin/numbering_ports.h"
#include "core/objects.h"
#include "core/texts.h"

namespace travdesk::admin {

void OpenSelectNumbering(const NumberingDialogDeps& deps, QWidget* parent) {
    if (!ConfirmAdminRights(deps.session, deps.prompt)) return;
    frmSelectNumbering dialog(deps.prompt, deps.settings, parent);
    dialog.exec();
}

void OpenNumberingConfiguration(const std::string& numberingClass, const NumberingDialogDeps& deps,
                                QWidget* parent) {
    if (numberingClass != "MPT1343" && numberingClass != "CORVANE") return;
    if (!ConfirmAdminRights(deps.session, deps.prompt)) return;
    if (numberingClass == "CORVANE") {
        frmCorvaneSettings dialog(deps.prompt, deps.settings, deps.radio, parent);
        dialog.exec();
        return;
    }
    auto* db = deps.session.Db();
    if (db == nullptr) {
        try {
            RaisePlatformError(kErrObjectNotSet);
        } catch (const std::exception& e) {
            deps.prompt.ShowCriticalError(FailureDescription(e));
        }
        return;
    }
    frmFleetPlan dialog(*db, deps.prompt, deps.radio, parent);
    dialog.exec();
}

}  // namespace travdesk::admin
