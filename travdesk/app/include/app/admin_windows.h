#pragma once
// The administration windows behind the main window's Admin menu, over the
// start-up state, the main window's reloads and the executive's address form.

#include "admin/frm_address_manager.h"
#include "admin/user_accounts.h"
#include "admin/main_window_calls.h"
#include "console/ports.h"
#include "console/win_main.h"
#include "core/modmain.h"

#include <QDialog>
#include <QPointer>

namespace travdesk::app {

class AdminWindows : public console::IAdminWindows, public admin::IMainWindowCalls {
public:
    explicit AdminWindows(StartupState& state) : state_(state) {}
    void SetMainWindow(console::winMain& window) { window_ = &window; }

    void OpenAddressDirectory() override;
    void OpenStatusEditor() override;
    void OpenUserManager() override;
    void OpenSettings() override;
    void OpenPassword() override;
    void OpenAbout() override;

    // What the user manager and the password command use: the session's
    // GUID maker and the password form that start-up loaded.
    void SetAccountsAndStation(admin::GuidMaker makeGuid, QDialog* passwordForm) {
        makeGuid_ = std::move(makeGuid);
        passwordForm_ = passwordForm;
    }

    void ReloadGrps(const std::string& search) override;
    void ReloadInds(const std::optional<std::string>& search) override;
    void LoadStati() override;

private:
    std::string MakeFullAddress(const std::string& strRawAddr);

    StartupState& state_;
    console::winMain* window_ = nullptr;
    // Loaded on first use, owned by the main window; the shut-down unloads it.
    QPointer<admin::frmAddressManager> directory_;
    admin::GuidMaker makeGuid_;
    QPointer<QDialog> passwordForm_;
};

}  // namespace travdesk::app
