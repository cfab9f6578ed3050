#include "app/admin_windows.h"

#include "admin/about.h"
#include "admin/frm_status_editor.h"
#include "admin/user_manager.h"
#include "agent/map27_executive.h"
#include "core/texts.h"

namespace travdesk::app {

std::string AdminWindows::MakeFullAddress(const std::string& strRawAddr) {
    // Raises kErrObjectNotSet when the state holds no executive or one that is not a
    // Map27Executive.
    auto* executive = dynamic_cast<Map27Executive*>(state_.TheMap27Executive.get());
    if (!executive) RaisePlatformError(kErrObjectNotSet);
    return executive->MakeFullAddress(strRawAddr);
}

void AdminWindows::OpenAddressDirectory() {
    if (!directory_)
        directory_ = new admin::frmAddressManager(
            state_, *this, [this](const std::string& raw) { return MakeFullAddress(raw); }, window_);
    directory_->Open();
}

void AdminWindows::OpenStatusEditor() {
    // Loaded afresh for each opening; the shut-down may unload it while it is open.
    QPointer<admin::frmStatusEditor> editor = new admin::frmStatusEditor(state_, *this, {}, window_);
    editor->Open();
    // The QPointer turns null if the shut-down deleted the editor while Open ran, so the editor is
    // deleted here only if it still exists.
    if (editor) delete editor.data();
}

void AdminWindows::OpenUserManager() {
    if (!state_.TheDbSession || !state_.ThePrompt) return;
    admin::ShowUserManager(*state_.TheDbSession, *state_.ThePrompt, makeGuid_, window_);
}

void AdminWindows::OpenSettings() {
    if (auto* form = dynamic_cast<QDialog*>(state_.TheSettingsForm.get())) form->exec();
}

void AdminWindows::OpenPassword() {
    if (passwordForm_) passwordForm_->exec();
}

void AdminWindows::OpenAbout() { admin::ShowAbout(window_); }

void AdminWindows::ReloadGrps(const std::string& search) {
    if (window_) window_->ReloadGrps(search);
}

void AdminWindows::ReloadInds(const std::optional<std::string>& search) {
    if (window_) window_->IndividualsList().ReloadInds(search);
}

void AdminWindows::LoadStati() {
    if (window_) window_->LoadStati();
}

}  // namespace travdesk::app
