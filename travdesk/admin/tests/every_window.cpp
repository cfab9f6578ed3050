#include "every_window.h"

#include "admin/about.h"
#include "admin/frm_address_editor.h"
#include "admin/frm_address_manager.h"
#include "admin/frm_corvane_settings.h"
#include "admin/frm_fleet_plan.h"
#include "admin/frm_num_info_diagnostics.h"
#include "admin/frm_select_numbering.h"
#include "admin/frm_status_editor.h"
#include "admin/own_password.h"
#include "admin/station_settings.h"
#include "admin/user_manager.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace travdesk::admin::test {

namespace {

// Looks at the modal window that `open` shows and closes it again.
void OfModal(const std::string& window, const EveryWindowTest::Look& look, const std::function<void()>& open) {
    bool seen = false;
    // The lambda captures seen and look by reference; tying the timer to this object drops a timer
    // that never fired when the function returns.
    QObject whileOpen;  // no look once this returns
    QTimer::singleShot(0, &whileOpen, [&] {
        if (auto* w = QApplication::activeModalWidget()) {
            seen = true;
            look(window, *w);
            // Closing the window ends the modal loop so that open() returns.
            w->close();
        }
    });
    open();
    EXPECT_TRUE(seen) << window << ": no window came up";
}

}  // namespace

// The profile gives the user manager a first row to select before Modify.
EveryWindowTest::EveryWindowTest() { Insert("user_profile", {{"UserName", kUser}, {"callsign", "DISPATCH1"}}); }

std::unique_ptr<UserAccounts> EveryWindowTest::Accounts() {
    return std::make_unique<UserAccounts>(Session(), [](std::string_view) { return std::string(32, 'A'); });
}

void EveryWindowTest::ForEveryWindow(const Look& look) {
    {
        frmSelectNumbering numbering(Prompt(), settings);
        look("frmSelectNumbering", numbering);
    }
    {
        frmNumInfoDiagnostics diagnostics;
        look("frmNumInfoDiagnostics", diagnostics);
    }
    {
        frmCorvaneSettings cvn(Prompt(), settings, radio);
        look("frmCorvaneSettings", cvn);
    }
    {
        frmFleetPlan plan(Session(), Prompt(), radio);
        look("frmFleetPlan", plan);
    }
    {
        frmSettings station(files, serial, Prompt());
        look("frmSettings", station);
    }
    {
        frmPassword password(Session(), Prompt(), {});
        look("frmPassword", password);
    }
    {
        frmAbout about({"Travanto", "", "Travanto", 1, 0, 0});
        look("frmAbout", about);
    }
    {
        frmUserManager users(Accounts(), Prompt());
        look("frmUserManager", users);
        // New shows the user panel; Cancel returns to the list so the first user can be selected
        // and opened with Modify.
        users.cmdNew->click();
        look("frmUserManager, new user", users);
        users.cmdCancelUser->click();
        users.lvUsers->setCurrentItem(users.lvUsers->topLevelItem(0));
        users.cmdModify->click();
        look("frmUserManager, modify user", users);
    }
    {
        frmAddressManager directory(startup, mainWindow, asTyped);
        // The lists are filled first so the windows are looked at with content.
        directory.ReloadDir();
        look("frmAddressManager", directory);
    }
    {
        frmStatusEditor stati(startup, mainWindow);
        stati.Load();
        look("frmStatusEditor", stati);
    }
    OfModal("frmAddressEditor, individual", look, [this] {
        frmAddressEditor editor(startup, asTyped, {});
        editor.AddIndividual();
    });
    OfModal("frmAddressEditor, talkgroup", look, [this] {
        frmAddressEditor editor(startup, asTyped, {});
        editor.AddTalkgroup();
    });
}

}  // namespace travdesk::admin::test
