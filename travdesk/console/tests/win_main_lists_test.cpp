// The main window with its lists: the send panel at the opening size, and the
// regrouping commands as the tabs and their selections switch them.
#include "win_main_fixture.h"

#include "child.h"
#include "console/main_panes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace travdesk::console::test {
namespace {

class WinMainListsTest : public WinMainTest {
protected:
    // Fills the directory with one group, one member and two individuals before any window exists,
    // so the tree and the list both have rows to select.
    WinMainListsTest() {
        directory.groupsByIdent = {{true, "NORTH", "2001120", 40, 3}};
        directory.members = {{"CAR1", 40, 10, 3}};
        directory.individuals = {{true, true, "CAR1", "individual", "2001010", std::nullopt, 10},
                                 {true, false, "CAR2", "individual", "2001011", std::nullopt, 11}};
    }
    // Six digits: the enabled state of the regroup, ungroup and sendname toolbar buttons, then
    // their three menu items. For example "100100" means only regroup is enabled, both on the bar
    // and in the menu.
    std::string Commands(winMain& w) {
        std::string s;
        for (const char* key : {"regroup", "ungroup", "sendname"}) s += w.ToolButton(key)->isEnabled() ? "1" : "0";
        for (const char* item : {"miRegroup", "miUngroup", "miSetGroupName"}) s += w.MenuItem(item)->isEnabled() ? "1" : "0";
        return s;
    }
};

// The window opened with its title bar off the screen, hid the send panel's
// buttons behind overflow arrows and widened itself when the message type changed.
TEST_F(WinMainListsTest, SendPanelShowsEveryControlAtTheOpeningSize) {
    auto& w = Window();
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.pos(), QPoint(0, 0));
    const auto size = w.size();
    // The opening size is fixed at 600 by 400, and the loop below checks that switching the
    // message type never changes it.
    EXPECT_EQ(size, QSize(600, 400));
    auto* panel = Child<QWidget>(w, "picSendPanel");
    // A control counts only if it is visible and lies wholly inside the panel's own rectangle.
    const auto inside = [panel](QWidget* c) {
        return c->isVisible() && QRect(QPoint(0, 0), panel->size()).contains(c->geometry());
    };
    const std::pair<const char*, std::vector<const char*>> types[] = {
        {"status", {"cmbStatusMessage"}}, {"text", {"cmbTextMessage", "tbSdmOptions"}}, {"call", {"tbCallOptions"}}};
    for (const auto& [type, own] : types) {
        w.SelectMessageType(type);
        QApplication::processEvents();
        std::vector<const char*> shown = {"tbMessageSelector", "cmdSearchAddress", "cmbAddress", "cmdSend"};
        shown.insert(shown.end(), own.begin(), own.end());
        for (const char* name : shown) {
            auto* control = Child<QWidget>(*panel, name);
            EXPECT_TRUE(inside(control)) << type << ": " << name;
            if (auto* bar = qobject_cast<QToolBar*>(control)) {
                for (auto* action : bar->actions()) EXPECT_TRUE(bar->widgetForAction(action)->isVisible()) << name;
                // Qt names a toolbar's overflow button qt_toolbar_ext_button. If it is absent or
                // hidden, all of the bar's actions fit.
                auto* overflow = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
                EXPECT_TRUE(!overflow || !overflow->isVisible()) << type << ": " << name << " overflows";
            }
        }
        EXPECT_EQ(w.size(), size) << "after switching to " << type;
    }
}

TEST_F(WinMainListsTest, TabsAndSelectionsSwitchTheRegroupingCommands) {
    auto& w = LoggedOnWindow(true);
    w.show();
    auto& tree = w.Panes().Tree();
    EXPECT_EQ(Commands(w), "000000");
    auto* member = tree.Node("RRS28_A_3");
    ASSERT_NE(member, nullptr);
    tree.setCurrentItem(member);
    // setCurrentItem alone does not emit itemClicked, so the signal is emitted by hand to run the
    // window's selection handling.
    emit tree.itemClicked(member, 0);
    EXPECT_EQ(Commands(w), "111111");
    auto* tabs = Child<QTabBar>(w, "tsMain");
    tabs->setCurrentIndex(1);  // nothing selected in the list
    EXPECT_EQ(Commands(w), "000000");
    auto& list = w.Panes().List();
    list.setCurrentItem(list.topLevelItem(0));
    tabs->setCurrentIndex(0);
    EXPECT_EQ(Commands(w), "111111") << "the tree's selection again";
    // Going back to the tree tab restores the tree's earlier selection and gives the tree the
    // keyboard focus.
    EXPECT_EQ(w.focusWidget(), &tree);
    tabs->setCurrentIndex(1);
    EXPECT_EQ(Commands(w), "100100") << "a dynamic radio: only regroup";
    // The window sees Ctrl+Tab before the list does.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The event is sent to the list, yet the tab still switches, so the window handles Ctrl+Tab
    // before the list's own key handling.
    QKeyEvent next(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    QApplication::sendEvent(&list, &next);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(Commands(w), "111111");
    // When logged on, LogonCommand asks for confirmation and logs off. Answering yes disables
    // every regrouping command again.
    EXPECT_CALL(prompt, CriticalConfirm(::testing::_)).WillOnce(::testing::Return(true));
    w.LogonCommand();
    EXPECT_EQ(Commands(w), "000000") << "logoff";
}

}  // namespace
}  // namespace travdesk::console::test
