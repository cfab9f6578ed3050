// The call window on Qt's offscreen platform: press-to-talk by key and
// mouse, auto-repeat, focus loss and hiding; the operator cannot close it.

#include "agent/agent_window.h"
#include "agent/create_executive.h"
#include "agent_fixture.h"
#include "core/texts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace travdesk::test {
namespace {

// Runs the executive built by CreateMap27Executive with its real Qt call window rather than
// FakeWindow, so the fixture's Window() does not apply; the constructor connects before each test.
// Tests drive the press-to-talk button with synthetic key, mouse, focus and close events, then
// read the fake control's recorded Transmit calls and the window's widgets and flags. StartCall
// dials "2001", which the table translator maps to 1/100, drains the Qt queue so the window is
// shown, and clears the recorded calls. A separate test checks how PostToQt shares the Qt loop,
// using a clock the test advances.
class AgentWindow : public AgentTest {
protected:
    AgentWindow()
        : AgentTest([](StartupState& s, std::unique_ptr<IMap27Control> c, TranslatorFactory t) {
              return CreateMap27Executive(s, std::move(c), std::move(t));
          }) {
        ConnectAndForget();
    }
    // The dynamic_cast to a reference throws std::bad_cast if the agent's window is not a
    // Map27AgentWindow.
    Map27AgentWindow& Shown() { return dynamic_cast<Map27AgentWindow&>(Agent().window()); }

    void StartCall() {
        Exec().StartCall("2001", false, false, true);
        QApplication::processEvents();
        Control().calls.clear();
    }

    // Sends a space key straight to the widget, bypassing focus, with the given auto-repeat flag.
    static void Key(QWidget* w, QEvent::Type type, bool autoRepeat) {
        QKeyEvent e(type, Qt::Key_Space, Qt::NoModifier, " ", autoRepeat);
        QApplication::sendEvent(w, &e);
    }
};

TEST_F(AgentWindow, LoadsHiddenWithItsTexts) {
    auto& w = Shown();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowTitle().toStdString(), LoadResString(4156));
    EXPECT_EQ(w.cmdClose()->text().toStdString(), LoadResString(4158));
    EXPECT_EQ(w.cmdAnswerHungup()->text().toStdString(), LoadResString(4161));
    EXPECT_EQ(w.cmdPTT()->text().toStdString(), LoadResString(4157));
}

TEST_F(AgentWindow, ACallShowsThePartyAndPressToTalk) {
    StartCall();
    auto& w = Shown();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle().toStdString(), LoadResString(2074));
    ASSERT_EQ(w.lsParty()->count(), 1);
    EXPECT_EQ(w.lsParty()->item(0)->text().toStdString(), "2001");
    EXPECT_TRUE(w.cmdPTT()->isVisible());
    EXPECT_EQ(w.cmdAnswerHungup()->text().toStdString(), LoadResString(2190));
    Control().Fire([](auto& l) { l.SetupProgress(0xD4, 0); });
    EXPECT_EQ(w.txtLog()->toPlainText().toStdString(), LoadResString(2207));
}

TEST_F(AgentWindow, HeldKeyTransmitsOnceAndItsRepeatsAreIgnored) {
    StartCall();
    auto* ptt = Shown().cmdPTT();
    Key(ptt, QEvent::KeyPress, false);
    EXPECT_EQ(ptt->text().toStdString(), LoadResString(2209));
    // The auto-repeat release and press of a held key must not produce calls, so only the first
    // press and the final non-repeat release give Transmit(1) and Transmit(0).
    Key(ptt, QEvent::KeyRelease, true);
    Key(ptt, QEvent::KeyPress, true);
    Key(ptt, QEvent::KeyRelease, false);
    EXPECT_EQ(Control().Calls(), "Transmit(1) Transmit(0)");
    EXPECT_EQ(ptt->text().toStdString(), LoadResString(2210));
}

TEST_F(AgentWindow, MousePressTransmitsUntilReleased) {
    StartCall();
    auto* ptt = Shown().cmdPTT();
    QTest::mousePress(ptt, Qt::LeftButton);
    QTest::mouseRelease(ptt, Qt::LeftButton);
    EXPECT_EQ(Control().Calls(), "Transmit(1) Transmit(0)");
}

TEST_F(AgentWindow, LosingTheFocusOrHidingWhileHeldSwitchesTransmissionOff) {
    StartCall();
    auto* ptt = Shown().cmdPTT();
    Key(ptt, QEvent::KeyPress, false);
    // Losing focus unkeys (the first Transmit(0)), and the stray release that follows adds
    // nothing. The second press keys again and hiding unkeys, which makes four calls.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(ptt, &out);
    Key(ptt, QEvent::KeyRelease, false);  // the release a prompt would have taken
    Key(ptt, QEvent::KeyPress, false);
    Shown().hide();
    EXPECT_EQ(Control().Calls(), "Transmit(1) Transmit(0) Transmit(1) Transmit(0)");
    EXPECT_FALSE(Agent().Transmitting());
}

TEST_F(AgentWindow, TheOperatorCannotCloseItButCloseEndsTheCall) {
    StartCall();
    auto& w = Shown();
    // A programmatic close is refused and the window stays up; only the Close button hides it.
    // With the transmitter not keyed, its single call is SendCancel().
    w.close();
    EXPECT_TRUE(w.isVisible());
    QTest::mouseClick(w.cmdClose(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Exec().nlState, agent_state::idle);
    EXPECT_EQ(Control().Calls(), "SendCancel()");
}

TEST_F(AgentWindow, TheFrameHasOnlyATitleAndACloseFromTheWindowManagerIsRefused) {
    StartCall();
    auto& w = Shown();
    const auto state = Exec().nlState;
    const auto flags = w.windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    // No system menu, minimise, maximise or close box, and a minimum size equal to the maximum
    // size, so the frame cannot be resized.
    EXPECT_FALSE(flags & (Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    ASSERT_TRUE(w.windowHandle());
    // Sent to the QWindow rather than the widget, the same path a close from the window manager
    // takes.
    QCloseEvent fromTheFrame;  // as the window manager's close box and Alt+F4 send it
    QApplication::sendEvent(w.windowHandle(), &fromTheFrame);
    QApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Exec().nlState, state);
    EXPECT_EQ(Control().Calls(), "");
}

// Alt+F4: the window manager takes F4 and the release of Alt, so only the
// press of Alt reaches press-to-talk.
TEST_F(AgentWindow, AltF4EndsTheTransmissionItsAltStartedAndLeavesTheCall) {
    StartCall();
    auto& w = Shown();
    const auto state = Exec().nlState;
    // An Alt press on press-to-talk keys the transmitter; the close that follows must unkey it but
    // leave the call and the window as they were.
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(w.cmdPTT(), &alt);
    ASSERT_TRUE(Agent().Transmitting());
    QCloseEvent fromTheWindowManager;
    QApplication::sendEvent(w.windowHandle(), &fromTheWindowManager);
    EXPECT_FALSE(Agent().Transmitting());
    EXPECT_EQ(Control().Calls(), "Transmit(1) Transmit(0)");
    EXPECT_EQ(w.cmdPTT()->text().toStdString(), LoadResString(2210));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Exec().nlState, state);
}

TEST_F(AgentWindow, EscapePressesClose) {
    // A status to "2001" shows the window in messaging mode; Escape acts as Close and returns the
    // agent to idle.
    Exec().SendStatus("2001", 1);
    auto& w = Shown();
    ASSERT_TRUE(w.isVisible());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Exec().nlState, agent_state::idle);
}

// The radio's events reach the window through the Qt loop in turns: what
// the loop was given meanwhile (a key, a paint) runs between two turns,
// never after the whole backlog.
TEST(PostToQtLoop, TheLoopRunsItsOwnEventsBetweenTurnsOfPostedTasks) {
    // The poster keeps its clock for turns that may run after this test.
    const auto now = std::make_shared<std::chrono::steady_clock::time_point>();
    // The turn is 20 ms and each task advances the test clock by 10 ms. So a and b use up the
    // first turn, the lambda queued meanwhile runs next, and then c and d.
    const auto post = PostToQt(qApp, std::chrono::milliseconds(20), [now] { return *now; });
    std::vector<std::string> ran;
    for (const char* task : {"a", "b", "c", "d"})
        post([&ran, now, task] {
            ran.emplace_back(task);
            *now += std::chrono::milliseconds(10);
        });
    QMetaObject::invokeMethod(qApp, [&] { ran.emplace_back("loop"); }, Qt::QueuedConnection);
    // At most ten passes, stopping once all five entries have run.
    for (int pass = 0; pass < 10 && ran.size() < 5; ++pass) QApplication::processEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "loop", "c", "d"}));
}

}  // namespace
}  // namespace travdesk::test
