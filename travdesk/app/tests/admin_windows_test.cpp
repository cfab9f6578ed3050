// The Admin menu's windows in the program: opened from the main window over
// the real console database, their changes reach the main window.
#include "app/admin_windows.h"

#include "admin_window_fixture.h"
#include "app/console_host.h"
#include "core/gui_goodies.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace travdesk;

template <class W>
W& Child(QWidget& w, const char* name) {
    auto* c = w.findChild<W*>(name);
    if (!c) throw std::runtime_error(name);
    return *c;
}

using test::AdminWindowsTest;

TEST_F(AdminWindowsTest, AStatusTextSetInTheEditorIsWhatTheSendPanelOffers) {
    ASSERT_TRUE(window->AdminRights());
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* editor = QApplication::activeModalWidget();
        ASSERT_TRUE(editor);
        ran = editor->objectName() == "frmStatusEditor";
        auto& code = Child<QComboBox>(*editor, "cmbEditStatus");
        code.setCurrentIndex(5);
        emit code.activated(5);
        Child<QLineEdit>(*editor, "txtEditInDesc").setText("Arrived");
        Child<QLineEdit>(*editor, "txtEditOutDesc").setText("Come back");
        Child<QPushButton>(*editor, "cmdSet").click();
        Child<QPushButton>(*editor, "cmdClose").click();
    });
    window->MenuItem("miEditStati")->trigger();
    EXPECT_TRUE(ran);
    auto& offered = Child<QComboBox>(*window, "cmbStatusMessage");
    ASSERT_EQ(offered.count(), 1);
    EXPECT_EQ(offered.itemText(0), "05 - Come back");
    EXPECT_EQ(startup.StatusInTexts[5], "05 - Arrived");
    EXPECT_TRUE(Prompt().errors.empty());
}

// Duty codes that can't be used were found rewritten after a session: only
// the status editor's Apply may store them, and opening windows stores nothing.
TEST_F(AdminWindowsTest, ASessionWithoutApplyLeavesTheStoredDutyCodesAsTheyAre) {
    RawSql("INSERT INTO tvd_registry VALUES('radio_onduty', '40'), ('radio_offduty', '-1'), ('on_off_duty', '1')");
    const std::vector<std::string> before{"on_off_duty=1", "radio_offduty=-1", "radio_onduty=40"};
    ASSERT_EQ(DutySettings(), before);
    window->IndividualsList().ReloadInds(std::nullopt);
    for (const char* item : {"miEditStati", "miAddressDir", "miUserManager", "miAbout"}) {
        SCOPED_TRACE(item);
        QTimer::singleShot(0, [] {
            if (auto* open = QApplication::activeModalWidget()) open->close();
        });
        window->MenuItem(item)->trigger();
        EXPECT_EQ(DutySettings(), before);
    }
    EXPECT_EQ(Prompt().errors, std::vector<std::string>{"Invalid property value"}) << "the editor says why";
    Prompt().answers = {true};
    window->LogonCommand();
    ASSERT_FALSE(window->LoggedOn());
    EXPECT_EQ(DutySettings(), before);
}

TEST_F(AdminWindowsTest, TheDirectoryStaysLoadedBetweenOpeningsUntilTheShutDownUnloadsIt) {
    for (int opening = 0; opening < 2; ++opening) {
        QTimer::singleShot(0, [] {
            auto* directory = QApplication::activeModalWidget();
            ASSERT_TRUE(directory);
            EXPECT_EQ(directory->objectName(), "frmAddressManager");
            directory->close();  // the close box hides it
        });
        window->ToolButton("addressdir")->trigger();
        EXPECT_TRUE(IsFormLoaded("frmAddressManager"));
    }
    app::ConsoleHost host(startup);
    host.UnloadForm("frmAddressManager");
    EXPECT_FALSE(IsFormLoaded("frmAddressManager"));
    // Opened again, it is loaded afresh.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    window->MenuItem("miAddressDir")->trigger();
    EXPECT_TRUE(IsFormLoaded("frmAddressManager"));
}

}  // namespace
