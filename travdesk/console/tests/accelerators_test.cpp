// The main window and its menus in each of the console's languages: no two
// controls or menu items that its user reaches at one time share an
// accelerator letter.
#include "core_testing/languages.h"
#include "forms_testing/accelerators.h"
#include "win_main_fixture.h"

#include <QMenu>

namespace travdesk::console::test {
namespace {

using trv::forms::testing::accelerator_clashes;
using Clashes = std::vector<std::string>;

TEST_F(WinMainTest, NoTwoControlsOrMenuItemsShareALetterInEitherLanguage) {
    for (const auto& language : travdesk::test::ConsoleLanguages()) {
        travdesk::test::UsingLanguage texts(language);
        window.reset();
        // An administrator, so that every menu is there.
        auto& w = LoggedOnWindow(true);
        EXPECT_EQ(accelerator_clashes(w), Clashes{}) << language.name;
        const auto menus = w.findChildren<QMenu*>();
        EXPECT_GE(menus.size(), 7) << language.name;
        for (const auto* menu : menus)
            EXPECT_EQ(accelerator_clashes(*menu), Clashes{}) << language.name << ", " << menu->objectName().toStdString();
    }
}

}  // namespace
}  // namespace travdesk::console::test
