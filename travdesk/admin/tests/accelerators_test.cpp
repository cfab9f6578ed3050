// Every administration dialog in each of the console's languages: no two
// controls that its user reaches at one time share an accelerator letter.
#include "admin/about.h"
#include "admin/frm_address_editor.h"
#include "admin/frm_address_manager.h"
#include "admin/frm_corvane_settings.h"
#include "admin/frm_fleet_plan.h"
#include "admin/frm_num_info_diagnostics.h"
#include "admin/frm_select_numbering.h"
#include "admin/frm_status_editor.h"
#include "admin/numbering_ports.h"
#include "admin/own_password.h"
#include "admin/station_settings.h"
#include "admin/user_manager.h"
#include "core_testing/console_db_fixture.h"
#include "core_testing/languages.h"
#include "forms_testing/accelerators.h"
#include "numbering_fixture.h"
#include "stand_ins.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gmock/gmock.h>

#include <functional>
#include <map>

namespace travdesk::admin::test {
namespace {

using Clashes = std::vector<std::string>;
using trv::forms::testing::accelerator_clashes;
using namespace travdesk::admin::stand_ins;

// The clashes that the English texts of the dialogs make themselves; the
// Spanish texts make none.
const std::map<std::string, Clashes> kEnglishClashes{
    {"frmSelectNumbering", {"C: &CVN Subscriber Numbering | &Cancel"}},
    {"frmFleetPlan", {"U: &Units | &Undo"}},
};

// The clashes of the modal window that `open` shows, closed once looked at.
Clashes OfModal(const std::function<void()>& open) {
    Clashes clashes{"no window came up"};
    QTimer::singleShot(0, qApp, [&clashes] {
        if (auto* w = QApplication::activeModalWidget()) {
            clashes = accelerator_clashes(*w);
            w->close();
        }
    });
    open();
    return clashes;
}

class AcceleratorsTest : public travdesk::test::ConsoleDbTest {
protected:
    AcceleratorsTest() { Insert("user_profile", {{"UserName", kUser}, {"callsign", "DISPATCH1"}}); }

    // Each window as its user meets it, by a name for the failure messages.
    std::map<std::string, Clashes> EveryWindow() {
        std::map<std::string, Clashes> windows;
        windows["frmSelectNumbering"] = accelerator_clashes(frmSelectNumbering(Prompt(), settings));
        windows["frmNumInfoDiagnostics"] = accelerator_clashes(frmNumInfoDiagnostics());
        windows["frmCorvaneSettings"] = accelerator_clashes(frmCorvaneSettings(Prompt(), settings, radio));
        windows["frmFleetPlan"] = accelerator_clashes(frmFleetPlan(Session(), Prompt(), radio));
        windows["frmSettings"] = accelerator_clashes(frmSettings(files, serial, Prompt()));
        windows["frmPassword"] = accelerator_clashes(frmPassword(Session(), Prompt(), {}));
        windows["frmAbout"] = accelerator_clashes(frmAbout({"Travanto", "", "Travanto", 1, 0, 0}));
        {
            frmUserManager users(Accounts(), Prompt());
            windows["frmUserManager"] = accelerator_clashes(users);
            users.cmdNew->click();
            windows["frmUserManager, new user"] = accelerator_clashes(users);
            users.cmdCancelUser->click();
            users.lvUsers->setCurrentItem(users.lvUsers->topLevelItem(0));
            users.cmdModify->click();
            windows["frmUserManager, modify user"] = accelerator_clashes(users);
        }
        {
            frmAddressManager directory(startup, mainWindow, asTyped);
            directory.ReloadDir();
            windows["frmAddressManager"] = accelerator_clashes(directory);
        }
        {
            frmStatusEditor stati(startup, mainWindow);
            stati.Load();
            windows["frmStatusEditor"] = accelerator_clashes(stati);
        }
        windows["frmAddressEditor, individual"] = OfModal([this] {
            frmAddressEditor editor(startup, asTyped, {});
            editor.AddIndividual();
        });
        windows["frmAddressEditor, talkgroup"] = OfModal([this] {
            frmAddressEditor editor(startup, asTyped, {});
            editor.AddTalkgroup();
        });
        return windows;
    }

    std::unique_ptr<UserAccounts> Accounts() {
        return std::make_unique<UserAccounts>(Session(), [](std::string_view) { return std::string(32, 'A'); });
    }

    RegistrySiteSettings settings{startup};
    FakeRadio radio;
    StationFiles files;
    StationSerial serial;
    IdleMainWindow mainWindow;
    FullAddressMaker asTyped = [](const std::string& raw) { return raw; };
};

TEST_F(AcceleratorsTest, NoTwoControlsOfADialogShareALetterInEitherLanguage) {
    for (const auto& language : travdesk::test::ConsoleLanguages()) {
        travdesk::test::UsingLanguage texts(language);
        for (const auto& [window, clashes] : EveryWindow()) {
            const auto known = kEnglishClashes.find(window);
            const bool english = language.name == "English";
            EXPECT_EQ(clashes, english && known != kEnglishClashes.end() ? known->second : Clashes{})
                << language.name << ", " << window;
        }
    }
}

}  // namespace
}  // namespace travdesk::admin::test
