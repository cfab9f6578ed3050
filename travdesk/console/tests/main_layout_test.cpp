// The main window's arrangement, splitter, tabs, full screen and placement,
// on a window made of plain panes.
#include "console/main_layout.h"
#include "core/modmain.h"
#include "core/settings.h"
#include "settings/settings.h"
#include "testsupport/temp_home.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QTabBar>

#include <gtest/gtest.h>

#include <memory>

namespace travdesk::console {
namespace {

std::string Placement(const char* key) {
    return trv::settings::get_setting(modMain::AppTitle, "winMain", key, "");
}

class MainLayoutTest : public ::testing::Test {
protected:
    // Fifteen twips a pixel, as the usual screen gives.
    static trv::forms::twips_scale Scale() { return {96, 96}; }

    void Build() {
        window = std::make_unique<QMainWindow>();
        auto* client = new QWidget(window.get());
        tabs = new QTabBar(client);
        for (const char* key : {"talkgroups", "individuals", "scada"}) {
            tabs->setTabData(tabs->addTab(key), QString(key));
            panes.emplace_back(key, new QWidget(client));
        }
        splitter = new QWidget(client);
        log = new QWidget(client);
        send = new QWidget(client);
        menu = window->addAction("&Fullscreen");
        button = window->addAction("fullscreen");
        window->setCentralWidget(client);
        MainLayoutPieces p{window.get(), client, tabs, panes, splitter, log, send, menu, button, {},
                           [this](const std::string& key) { selected.push_back(key); }, Scale, {}, {}};
        layout = new MainLayout(std::move(p));
        layout->RemoveTab("scada");
        layout->RestoreWindowPlacement();
        window->show();
        QApplication::processEvents();
    }
    void Reopen() {
        layout->SaveWindowPlacement();
        window.reset();
        panes.clear();
        Build();
    }
    void Key(int key, Qt::KeyboardModifiers mods) {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(window->focusWidget() ? window->focusWidget() : window.get(), &press);
    }
    void Splitter(QEvent::Type type, int x) {
        QMouseEvent e(type, QPointF(x, 5), splitter->mapToGlobal(QPointF(x, 5)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(splitter, &e);
    }

    trv::test::temp_home home;
    std::unique_ptr<QMainWindow> window;
    QTabBar* tabs = nullptr;
    std::vector<std::pair<std::string, QWidget*>> panes;
    QWidget *splitter = nullptr, *log = nullptr, *send = nullptr;
    QAction *menu = nullptr, *button = nullptr;
    MainLayout* layout = nullptr;
    std::vector<std::string> selected;
};

TEST_F(MainLayoutTest, FirstStartIsANormalWindowAtTheTopLeftCorner) {
    Build();
    EXPECT_EQ(window->pos(), QPoint(0, 0));
    EXPECT_EQ(window->size(), QSize(600, 400));
    EXPECT_FALSE(layout->IsFullscreen());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(panes[0].second->isVisible());
    EXPECT_FALSE(panes[1].second->isVisible());
    EXPECT_FALSE(panes[2].second->isVisible());
    EXPECT_EQ(log->width(), 190);
    EXPECT_EQ(send->height(), 89);
    EXPECT_EQ(splitter->geometry().right() + 1, log->x());
    EXPECT_EQ(panes[0].second->geometry().right() + 1, splitter->x());
}

TEST_F(MainLayoutTest, TooSmallSnapsBackToTheLastGoodBounds) {
    Build();
    window->resize(700, 450);
    QApplication::processEvents();
    ASSERT_EQ(layout->LastGoodBounds()->width, 700 * 15);
    window->resize(380, 450);  // the send panel would be narrower than 400
    QApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(700, 450));
    window->resize(700, 120);
    QApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(700, 450));
}

TEST_F(MainLayoutTest, SplitterStaysWhereEveryPaneFitsAndStoresTheLogWidth) {
    Build();
    const int start = splitter->x();
    Splitter(QEvent::MouseButtonPress, 2);
    EXPECT_TRUE(layout->SplitterDragging());
    Splitter(QEvent::MouseMove, 93 - start);  // the tab pane would be 93 wide
    EXPECT_EQ(splitter->x(), start);
    Splitter(QEvent::MouseMove, 200 - start);
    EXPECT_EQ(splitter->x(), 200);
    Splitter(QEvent::MouseMove, 600 - 13 - 200);  // within 5 pixels of the right limit
    EXPECT_EQ(splitter->x(), 200);
    Splitter(QEvent::MouseButtonRelease, 0);
    EXPECT_FALSE(layout->SplitterDragging());
    EXPECT_EQ(GetLogWidth(), 600 - 208);
    EXPECT_EQ(log->width(), 392);
    EXPECT_EQ(panes[0].second->width(), 200);
}

// A log width stored from a splitter released near the left edge could never
// be arranged, and the snap-back had no last good bounds to go back to.
TEST_F(MainLayoutTest, UnusableStoredLogWidthReadsAsTheDefault) {
    SaveLogWidth(540);
    Build();
    EXPECT_EQ(log->width(), 190);
    ASSERT_TRUE(layout->LastGoodBounds());
}

TEST_F(MainLayoutTest, FullScreenOnlyFromTheNormalState) {
    Build();
    window->showMinimized();
    QApplication::processEvents();
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    window->showNormal();
    QApplication::processEvents();
    EXPECT_TRUE(menu->isEnabled());
    window->showMaximized();
    QApplication::processEvents();
    EXPECT_FALSE(menu->isEnabled());
}

TEST_F(MainLayoutTest, CtrlTabAlternatesBetweenTheTwoTabs) {
    Build();
    panes[0].second->setFocus();
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(layout->SelectedTabKey(), "individuals");
    EXPECT_TRUE(panes[1].second->isVisible());
    EXPECT_FALSE(panes[0].second->isVisible());
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(layout->SelectedTabKey(), "talkgroups");
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(layout->SelectedTabKey(), "individuals");
    EXPECT_EQ(selected, (std::vector<std::string>{"individuals", "talkgroups", "individuals"}));
    layout->SelectTab("talkgroups");
    EXPECT_TRUE(panes[0].second->isVisible());
}

TEST_F(MainLayoutTest, ClosingInFullScreenStoresTheBoundsFromBefore) {
    Build();
    window->move(40, 30);
    window->resize(640, 420);
    QApplication::processEvents();
    menu->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(layout->IsFullscreen());
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(window->pos(), window->screen()->geometry().topLeft());
    Reopen();
    EXPECT_EQ(Placement("fullscreen"), "True");
    EXPECT_EQ(Placement("x"), "600");
    EXPECT_EQ(Placement("wi"), "9600");
    EXPECT_TRUE(layout->IsFullscreen());
    EXPECT_EQ(window->size(), window->screen()->geometry().size());
    button->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(layout->IsFullscreen());
    EXPECT_EQ(window->pos(), QPoint(40, 30));
    EXPECT_EQ(window->size(), QSize(640, 420));
}

TEST_F(MainLayoutTest, ClosingMaximizedStoresTheNormalBoundsAndState) {
    Build();
    window->move(20, 10);
    window->resize(620, 410);
    QApplication::processEvents();
    window->showMaximized();
    QApplication::processEvents();
    Reopen();
    EXPECT_EQ(Placement("windowstate"), "2");
    EXPECT_EQ(Placement("hi"), std::to_string(410 * 15));
    EXPECT_TRUE(window->isMaximized());
    window->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(620, 410));
    EXPECT_EQ(window->pos(), QPoint(20, 10));
}

}  // namespace
}  // namespace travdesk::console
