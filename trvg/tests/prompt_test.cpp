/*
 * Tests trvg::Prompt by showing each kind of prompt and acting on the open message window from an
 * event queued beforehand. That action is clicking a numbered button slot, pressing a key or
 * closing the window, sometimes after checking its buttons, icons, focus and title. Each test
 * calls when_open before the blocking Prompt call, so the step runs only once the prompt's modal
 * loop dispatches events. Every step must leave the window closed, or a failure is recorded. Slots
 * count from 1, while cmdButton counts from 0.
 */
#include "trvg/prompt.h"

#include "trvg/message_window.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using window_step = std::function<void(trvg::winMessageWindow&)>;

// Runs `step` on the message window once its modal loop is running, the way
// a radio event would reach the UI thread; a window the step leaves open is
// closed without a button so a failing test cannot hang.
void when_open(window_step step)
{
    // Queued, so the lambda waits until the prompt's modal loop processes events. Run at once, it
    // would find no window open yet.
    QMetaObject::invokeMethod(
        qApp,
        [step = std::move(step)] {
            // The cast yields null if the top modal widget is not a message window, so that case
            // is reported the same as no window.
            auto* w = qobject_cast<trvg::winMessageWindow*>(QApplication::activeModalWidget());
            if (w == nullptr) {
                ADD_FAILURE() << "no message window open";
                return;
            }
            step(*w);
            // Hiding ends the modal loop, so the Prompt call still returns and the next test can
            // run.
            if (w->isVisible()) {
                ADD_FAILURE() << "the window is still open";
                w->hide();
            }
        },
        Qt::QueuedConnection);
}

void press(trvg::winMessageWindow& w, Qt::Key key)
{
    // Keys go to the focused widget, so Return reaches whichever button holds focus. With nothing
    // focused, the window itself gets the key.
    QTest::keyClick(w.focusWidget() != nullptr ? w.focusWidget() : &w, key);
}

// Slot 3 clicks cmdButton(2).
void click_slot(trvg::winMessageWindow& w, int slot) { w.cmdButton(slot - 1)->click(); }

// nButtons is passed as the button-set argument of ShowPrompt, slot is the button clicked, and
// result is the value expected back.
struct result_case {
    int nButtons;
    int slot;
    int result;
};

TEST(prompt, every_button_gives_its_result_code)
{
    // For example, {3, 3, 2} shows set 3, clicks its third button and expects 2. The same code can
    // come from different sets: 2 comes from {1, 3}, {3, 3} and {5, 2}.
    const result_case cases[] = {
        {0, 2, 1}, {1, 1, 1}, {1, 3, 2}, {2, 1, 3}, {2, 2, 4}, {2, 3, 5}, {3, 1, 6},
        {3, 2, 7}, {3, 3, 2}, {4, 1, 6}, {4, 3, 7}, {5, 1, 4}, {5, 2, 2},
    };
    trvg::Prompt prompt;
    for (const auto& c : cases) {
        // Capturing c by reference holds, since the step runs before ShowPrompt returns.
        when_open([&c](trvg::winMessageWindow& w) { click_slot(w, c.slot); });
        EXPECT_EQ(prompt.ShowPrompt("text", 32, c.nButtons, 0), c.result)
            << "set " << c.nButtons << " slot " << c.slot;
    }
}

TEST(prompt, a_window_closed_without_a_button_has_no_result)
{
    trvg::Prompt prompt;
    // Closing and hiding both dismiss without a button. ShowPrompt then gives no value, and
    // Confirm gives false.
    when_open([](trvg::winMessageWindow& w) { w.close(); });
    EXPECT_EQ(prompt.ShowPrompt("text", 32, 3, 0), std::nullopt);
    when_open([](trvg::winMessageWindow& w) { w.hide(); });
    EXPECT_FALSE(prompt.Confirm("Exit?"));
}

TEST(prompt, enter_at_once_answers_yes_to_confirm_and_no_to_critical_confirm)
{
    trvg::Prompt prompt;
    // Return with the initial focus presses each confirmation's default. That is true for Confirm
    // and false for CriticalConfirm, whose focused default is slot 3.
    when_open([](trvg::winMessageWindow& w) { press(w, Qt::Key_Return); });
    EXPECT_TRUE(prompt.Confirm("Exit?"));
    when_open([](trvg::winMessageWindow& w) { press(w, Qt::Key_Return); });
    EXPECT_FALSE(prompt.CriticalConfirm("Delete all?"));
}

TEST(prompt, escape_does_nothing_in_a_confirmation)
{
    trvg::Prompt prompt;
    when_open([](trvg::winMessageWindow& w) {
        // Escape must leave the window open, so the step then clicks slot 1, which Confirm answers
        // as true.
        press(w, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        click_slot(w, 1);
    });
    EXPECT_TRUE(prompt.Confirm("Exit?"));
}

struct kind_case {
    const char* name;
    // icon is the index of the one ReasonIcon expected visible.
    std::function<void(trvg::Prompt&, const std::string&)> show;
    int icon;
};

TEST(prompt, errors_and_information_show_one_focused_ok_in_the_middle)
{
    const kind_case kinds[] = {
        {"ShowError", [](trvg::Prompt& p, const std::string& s) { p.ShowError(s); }, 1},
        {"ShowCriticalError", [](trvg::Prompt& p, const std::string& s) { p.ShowCriticalError(s); }, 0},
        {"Inform", [](trvg::Prompt& p, const std::string& s) { p.Inform(s); }, 2},
    };
    trvg::Prompt prompt;
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        when_open([&k](trvg::winMessageWindow& w) {
            EXPECT_FALSE(w.cmdButton(0)->isVisible());
            EXPECT_TRUE(w.cmdButton(1)->isVisible());
            EXPECT_FALSE(w.cmdButton(2)->isVisible());
            EXPECT_EQ(w.focusWidget(), w.cmdButton(1));
            EXPECT_EQ(w.txtPrompt()->toPlainText(), "Message was not sent.\nPlease try again.");
            // Only the kind's own icon may show among the four.
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(w.ReasonIcon(i)->isVisible(), i == k.icon) << "icon " << i;
            press(w, Qt::Key_Return);
        });
        k.show(prompt, "Message was not sent.\nPlease try again.");
    }
}

TEST(prompt, confirmations_show_the_question_icon_and_focus_their_default)
{
    trvg::Prompt prompt;
    when_open([](trvg::winMessageWindow& w) {
        EXPECT_TRUE(w.ReasonIcon(3)->isVisible());
        EXPECT_EQ(w.focusWidget(), w.cmdButton(2));  // No, in slot 3
        click_slot(w, 3);
    });
    EXPECT_FALSE(prompt.CriticalConfirm("Delete all?"));
}

TEST(prompt, the_caption_starts_empty_and_applies_to_every_later_window)
{
    trvg::Prompt prompt;
    // This sentinel tells a step that never ran apart from an empty title.
    QString seen = "unset";
    when_open([&seen](trvg::winMessageWindow& w) {
        seen = w.windowTitle();
        click_slot(w, 2);
    });
    prompt.Inform("x");
    EXPECT_EQ(seen, "");

    prompt.SetCaption("Radio dispatcher");
    // Two windows check that the caption persists beyond the first.
    for (int i = 0; i < 2; ++i) {
        when_open([&seen](trvg::winMessageWindow& w) {
            seen = w.windowTitle();
            click_slot(w, 2);
        });
        prompt.Inform("x");
        EXPECT_EQ(seen, "Radio dispatcher");
    }
}

TEST(prompt, other_events_are_handled_while_the_window_is_open)
{
    trvg::Prompt prompt;
    bool handled_while_open = false;
    when_open([&handled_while_open](trvg::winMessageWindow& w) {
        // A second posted event, as a radio event arriving meanwhile would be.
        QMetaObject::invokeMethod(
            qApp,
            [&handled_while_open, &w] {
                // This records that the window was still open when the second event was handled.
                // The click then closes it, so when_open's check passes.
                handled_while_open = w.isVisible();
                click_slot(w, 2);
            },
            Qt::QueuedConnection);
        // Dispatches the second event while this step is still running inside the modal loop.
        QApplication::processEvents();
    });
    prompt.ShowError("Radio not connected.");
    EXPECT_TRUE(handled_while_open);
}

}  // namespace
