/*
 * Opens the numbering administration dialogs: picking a numbering, configuring one of two
 * numbering classes, and showing fleet-number diagnostics. Each free function checks admin rights
 * through ConfirmAdminRights before it builds a dialog, then runs that dialog modally.
 * NumberingCommands keeps the dependencies and the parent window, and forwards its calls to the
 * free functions. The diagnostics window is built on first use and parented to the window. It
 * stays alive between calls until UnloadDiagnostics or the destructor schedules it for deletion.
 */
#include "admin/numbering_commands.h"

#include "admin/admin_rights.h"
#include "admin/frm_corvane_settings.h"
#include "admin/frm_fleet_plan.h"
#include "admin/frm_num_info_diagnostics.h"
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
    // Any other class returns before the rights check, so the operator sees no prompt at all.
    if (numberingClass != "MPT1343" && numberingClass != "CORVANE") return;
    if (!ConfirmAdminRights(deps.session, deps.prompt)) return;
    if (numberingClass == "CORVANE") {
        frmCorvaneSettings dialog(deps.prompt, deps.settings, deps.radio, parent);
        dialog.exec();
        return;
    }
    // Only the fleet plan needs the database. A missing database is raised and caught at once, so
    // the operator gets the platform's own error text as a critical error.
    if (deps.session.Db() == nullptr) {
        try {
            RaisePlatformError(kErrObjectNotSet);
        } catch (const std::exception& e) {
            deps.prompt.ShowCriticalError(FailureDescription(e));
        }
        return;
    }
    frmFleetPlan dialog(deps.session, deps.prompt, deps.radio, parent);
    dialog.exec();
}

NumberingCommands::NumberingCommands(NumberingDialogDeps deps, QWidget* window) : deps_(deps), window_(window) {}

NumberingCommands::~NumberingCommands() { UnloadDiagnostics(); }

void NumberingCommands::SelectNumbering() { OpenSelectNumbering(deps_, window_); }

void NumberingCommands::ConfigureNumbering(const std::string& numberingClass) {
    OpenNumberingConfiguration(numberingClass, deps_, window_);
}

frmNumInfoDiagnostics& NumberingCommands::Diagnostics() {
    // Built only when none is held, which includes after UnloadDiagnostics has cleared the
    // pointer.
    if (diagnostics_.isNull()) diagnostics_ = new frmNumInfoDiagnostics(window_);  // owned by the window
    return *diagnostics_;
}

// Feeds data into the window, creating it if needed, but does not show it.
void NumberingCommands::DisplayDiags(const travnum::TOwnFleetNumbers& tDiags) { Diagnostics().DisplayDiags(tDiags); }

void NumberingCommands::ShowDiagnostics() {
    auto& w = Diagnostics();
    w.show();
    w.raise();
    w.activateWindow();
}

void NumberingCommands::UnloadDiagnostics() {
    if (diagnostics_.isNull()) return;
    diagnostics_->hide();
    diagnostics_->deleteLater();  // the window's parent would otherwise keep it to the end
    // Cleared at once because the deletion happens later, so the next Diagnostics call builds a
    // new window instead of reusing one that is about to go.
    diagnostics_.clear();
}

}  // namespace travdesk::admin
