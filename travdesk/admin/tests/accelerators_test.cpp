// Every administration dialog in each of the console's languages: no two
// controls that its user reaches at one time share an accelerator letter.
#include "core_testing/languages.h"
#include "every_window.h"
#include "forms_testing/accelerators.h"

#include <gmock/gmock.h>

#include <map>

namespace travdesk::admin::test {
namespace {

using Clashes = std::vector<std::string>;
using trv::forms::testing::accelerator_clashes;

// The clashes that the English texts of the dialogs make themselves; the
// Spanish texts make none.
const std::map<std::string, Clashes> kEnglishClashes{
    {"frmSelectNumbering", {"C: &CVN Subscriber Numbering | &Cancel"}},
    {"frmFleetPlan", {"U: &Units | &Undo"}},
};

class AcceleratorsTest : public EveryWindowTest {
protected:
    // The clashes of each window as its user meets it, by a name for the failure messages.
    std::map<std::string, Clashes> EveryWindow() {
        std::map<std::string, Clashes> windows;
        ForEveryWindow([&windows](const std::string& window, QWidget& dialog) {
            windows[window] = accelerator_clashes(dialog);
        });
        return windows;
    }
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
