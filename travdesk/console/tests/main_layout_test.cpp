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
#include <QtTest/qtestspontaneevent.h>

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

    void Build(bool withScadaTab = false) {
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
        if (!withScadaTab) layout->RemoveTab("scada");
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
    // A key as X hands it to the focused control once the platform's shortcut
    // map has found nothing for it (X's key code and key symbol with it).
    void KeyFromX(int key, Qt::KeyboardModifiers mods, quint32 keysym) {
        QKeyEvent press(QEvent::KeyPress, key, mods, 23, keysym, 0);
        QSpontaneKeyEvent::setSpontaneous(&press);
        QApplication::instance()->notify(window->focusWidget() ? window->focusWidget() : window.get(), &press);
    }
    void StorePlacement(int x, int y, int width, int height) {
        const std::pair<const char*, int> values[] = {{"x", x}, {"y", y}, {"wi", width}, {"hi", height}};
        for (const auto& [key, pixels] : values)
            trv::settings::save_setting(modMain::AppTitle, "winMain", key, std::to_string(pixels * 15));
    }
    QRect Screen() const { return window->screen()->availableGeometry(); }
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

// Ctrl+Shift+Tab never matched a shortcut under X: the keys are read as a
// real keyboard gives them. Three tabs, so that the direction shows.
TEST_F(MainLayoutTest, TabKeysAsTheKeyboardGivesThem) {
    Build(true);
    panes[0].second->setFocus();
    constexpr quint32 tab = 0xff09, isoLeftTab = 0xfe20;
    const auto ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        quint32 keysym;
        const char* tab;
        const char* what;
    } cases[] = {
        {Qt::Key_Tab, ctrl, tab, "individuals", "Ctrl+Tab"},
        {Qt::Key_Tab, ctrl | Qt::KeypadModifier, tab, "individuals", "Ctrl+Tab on a keypad"},
        {Qt::Key_Backtab, ctrl | shift, isoLeftTab, "scada", "Ctrl+Shift+Tab under X"},
        {Qt::Key_Tab, ctrl | shift, tab, "scada", "Ctrl+Shift+Tab where Shift+Tab stays Tab"},
        {Qt::Key_Tab, ctrl | alt, tab, "talkgroups", "Ctrl+Alt+Tab does nothing"},
        {Qt::Key_Backtab, ctrl | alt | shift, isoLeftTab, "talkgroups", "Ctrl+Alt+Shift+Tab does nothing"},
        {Qt::Key_Backtab, shift, isoLeftTab, "talkgroups", "Shift+Tab does nothing here"},
    };
    for (const auto& c : cases) {
        layout->SelectTab("talkgroups");
        KeyFromX(c.key, c.mods, c.keysym);
        EXPECT_EQ(layout->SelectedTabKey(), c.tab) << c.what;
    }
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
    // Sized before the window had its frame, as the switch while running does.
    EXPECT_EQ(window->frameGeometry(), window->screen()->geometry());
    EXPECT_LT(window->height(), window->screen()->geometry().height());
    button->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(layout->IsFullscreen());
    EXPECT_EQ(window->pos(), QPoint(40, 30));
    EXPECT_EQ(window->size(), QSize(640, 420));
}

// Every close while maximized moved the stored bounds by the frame.
TEST_F(MainLayoutTest, ClosingMaximizedStoresTheNormalBoundsAndState) {
    Build();
    window->move(20, 10);
    window->resize(620, 410);
    QApplication::processEvents();
    window->showMaximized();
    QApplication::processEvents();
    for (int close = 1; close <= 3; ++close) {
        Reopen();
        EXPECT_EQ(Placement("windowstate"), "2");
        EXPECT_EQ(Placement("x"), std::to_string(20 * 15)) << "close " << close;
        EXPECT_EQ(Placement("y"), std::to_string(10 * 15)) << "close " << close;
        EXPECT_EQ(Placement("wi"), std::to_string(620 * 15));
        EXPECT_EQ(Placement("hi"), std::to_string(410 * 15));
        EXPECT_TRUE(window->isMaximized());
    }
    window->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(620, 410));
    EXPECT_EQ(window->pos(), QPoint(20, 10));
}

// A placement stored on a larger screen opens with all of the window on
// this one; the stored values change only with the next close.
TEST_F(MainLayoutTest, PlacementFromALargerScreenOpensOnThisOne) {
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    const struct {
        QRect stored;
        const char* what;
    } cases[] = {
        {{screen.right() - 200, screen.bottom() - 150, 600, 400}, "off the right and bottom edges"},
        {{screen.width() / 2, screen.height() / 2, screen.width() + 100, screen.height() + 200}, "larger than the screen"},
        {{-400, -300, 600, 400}, "title bar above the screen"},
    };
    for (const auto& c : cases) {
        StorePlacement(c.stored.x(), c.stored.y(), c.stored.width(), c.stored.height());
        Build();
        EXPECT_TRUE(Screen().contains(window->frameGeometry())) << c.what;
        EXPECT_EQ(window->size(), c.stored.size().boundedTo(Screen().size() - (window->frameGeometry().size() - window->size())))
            << c.what;
        EXPECT_EQ(Placement("x"), std::to_string(c.stored.x() * 15)) << c.what;
        Reopen();
        EXPECT_EQ(Placement("x"), std::to_string(window->x() * 15)) << c.what;
        window.reset();
        panes.clear();
    }
}

}  // namespace
}  // namespace travdesk::console
