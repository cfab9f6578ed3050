/*
 * Drives real message windows to check every button set against every default choice. Each case
 * checks slots, captions, tags, default and cancel marks, focus, and what Enter and Escape do. The
 * window's frame, icons, long-text scrolling, plain-text display and twips layout are checked as
 * well. Each case opens a fresh, non-modal, active window, and the expected values come from
 * tables written out separately from the window's code.
 */
#include "trvg/message_window.h"

#include "trvg/button_sets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWindow>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace {

struct shown_button {
    int slot;
    const char* caption;
    const char* tag;
};

struct set_case {
    int nButtons;
    std::vector<shown_button> buttons;  // in the order the set lists them
    std::optional<int> cancel_slot;
};

// Written out from the window's button table, independently of the code.
const std::vector<set_case> sets = {
    {0, {{2, "&OK", "ok"}}, std::nullopt},
    {1, {{1, "&OK", "ok"}, {3, "&Cancel", "cancel"}}, 3},
    {2, {{1, "&Abort", "abort"}, {2, "&Retry", "retry"}, {3, "&Ignore", "ignore"}}, std::nullopt},
    {3, {{1, "&Yes", "yes"}, {2, "&No", "no"}, {3, "&Cancel", "cancel"}}, 3},
    {4, {{1, "&Yes", "yes"}, {3, "&No", "no"}}, std::nullopt},
    {5, {{1, "&Retry", "retry"}, {2, "&Cancel", "cancel"}}, 2},
    {6, {}, std::nullopt},
    {-1, {}, std::nullopt},
};

// 1, 768 and -256 are not valid choices, so they must give no default except in the OK-only set.
const int default_choices[] = {0, 256, 512, 1, 768, -256};

// The slot of the default button: the k-th listed button, always OK in set 0.
std::optional<int> expected_default_slot(const set_case& s, int nDef)
{
    if (s.nButtons == 0)
        return 2;
    const std::map<int, std::size_t> position{{0, 1}, {256, 2}, {512, 3}};
    const auto p = position.find(nDef);
    if (p == position.end() || p->second > s.buttons.size())
        return std::nullopt;
    return s.buttons[p->second - 1].slot;
}

// Null means the set leaves that slot empty.
const shown_button* in_slot(const set_case& s, int slot)
{
    for (const auto& b : s.buttons)
        if (b.slot == slot)
            return &b;
    return nullptr;
}

trvg::button_captions english()
{
    return trvg::load_library_captions();  // no satellite registered: the own table
}

class message_window : public ::testing::Test {
protected:
    // A fresh window per case, shown (not modally) like the prompt shows it.
    std::unique_ptr<trvg::winMessageWindow> open(int nButtons, int nDef, int nClass = 64)
    {
        // The window keeps a reference to the fixture's captions, which outlive every window a
        // test opens.
        auto w = std::make_unique<trvg::winMessageWindow>(captions);
        w->setClass(nClass);
        w->setButtons(nButtons, nDef);
        w->setPrompt("Delete the record?");
        w->show();
        // Making it the active window triggers on_activate, which is what moves focus to the
        // default button.
        QApplication::setActiveWindow(w.get());
        return w;
    }
    static void press(trvg::winMessageWindow& w, Qt::Key key)
    {
        // Keys go to the focused widget, which is the default button when there is one, else to
        // the window itself.
        QWidget* target = w.focusWidget() != nullptr ? w.focusWidget() : &w;
        QTest::keyClick(target, key);
    }

    trvg::button_captions captions = english();
};

TEST_F(message_window, every_set_with_every_default_choice)
{
    for (const auto& s : sets) {
        for (const int nDef : default_choices) {
            SCOPED_TRACE(testing::Message() << "set " << s.nButtons << " nDef " << nDef);
            auto w = open(s.nButtons, nDef);
            const auto def = expected_default_slot(s, nDef);
            for (int slot = 1; slot <= 3; ++slot) {
                SCOPED_TRACE(testing::Message() << "slot " << slot);
                QPushButton* b = w->cmdButton(slot - 1);
                const auto* want = in_slot(s, slot);
                // ASSERT, because the text and tag checks below only make sense for a button that
                // is in use.
                ASSERT_EQ(b->isVisible(), want != nullptr);
                EXPECT_EQ(b->isEnabled(), want != nullptr);
                if (want != nullptr) {
                    EXPECT_EQ(b->text().toStdString(), want->caption);
                    EXPECT_EQ(b->property("tag").toString().toStdString(), want->tag);
                }
                EXPECT_EQ(b->isDefault(), def == slot);
                EXPECT_EQ(w->cancel_button() == b, s.cancel_slot == slot);
            }
            // With a default, focus must sit on it; without one there must be no default button at
            // all.
            if (def)
                EXPECT_EQ(w->focusWidget(), w->cmdButton(*def - 1));
            else
                EXPECT_EQ(w->default_button(), nullptr);
        }
    }
}

TEST_F(message_window, enter_and_escape_for_every_set)
{
    for (const auto& s : sets) {
        for (const int nDef : default_choices) {
            SCOPED_TRACE(testing::Message() << "set " << s.nButtons << " nDef " << nDef);
            const auto def = expected_default_slot(s, nDef);
            {
                auto w = open(s.nButtons, nDef);
                // Enter presses the default button, which stores its tag and hides the window;
                // with no default, the tag stays empty and the window stays open.
                press(*w, Qt::Key_Return);
                EXPECT_EQ(w->strClickedButton.toStdString(), def ? in_slot(s, *def)->tag : "");
                EXPECT_EQ(w->isVisible(), !def);
            }
            {
                auto w = open(s.nButtons, nDef);
                // Escape presses the cancel button only in sets that have one.
                press(*w, Qt::Key_Escape);
                EXPECT_EQ(w->strClickedButton.toStdString(), s.cancel_slot ? in_slot(s, *s.cancel_slot)->tag : "");
                EXPECT_EQ(w->isVisible(), !s.cancel_slot);
            }
        }
    }
}

TEST_F(message_window, the_frame_has_only_a_title_and_a_close_box_added_anyway_gives_no_answer)
{
    // Set 4 has no cancel button, so closing from the frame cannot be mapped to one.
    auto w = open(4, 0);  // yes and no: no cancel button
    const auto flags = w->windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & (Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    ASSERT_NE(w->windowHandle(), nullptr);
    QCloseEvent fromTheFrame;  // as the window manager's close box sends it
    // The close event goes to the native window, as the window manager would send it, and closes
    // the window without storing any tag.
    QApplication::sendEvent(w->windowHandle(), &fromTheFrame);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->strClickedButton.isEmpty());
}

TEST_F(message_window, a_click_hides_the_window_and_keeps_the_tag)
{
    auto w = open(3, 0);
    EXPECT_TRUE(w->strClickedButton.isEmpty());
    // Index 1 is slot 2, which holds "no" in the Yes/No/Cancel set.
    QTest::mouseClick(w->cmdButton(1), Qt::LeftButton);
    EXPECT_EQ(w->strClickedButton, "no");
    EXPECT_FALSE(w->isVisible());
}

TEST_F(message_window, each_class_shows_its_one_icon)
{
    // Pairs of class and icon index; every unknown class expects index 2, the information icon.
    const std::pair<int, int> cases[] = {{16, 0}, {48, 1}, {64, 2}, {32, 3}, {0, 2}, {17, 2}, {-1, 2}, {80, 2}};
    for (const auto& [nClass, icon] : cases) {
        SCOPED_TRACE(testing::Message() << "class " << nClass);
        auto w = open(0, 0, nClass);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(w->ReasonIcon(i)->isVisible(), i == icon) << "icon " << i;
            // All icons share one geometry, so the shown icon is always in the same place.
            EXPECT_EQ(w->ReasonIcon(i)->geometry(), w->ReasonIcon(0)->geometry());
        }
        EXPECT_FALSE(w->ReasonIcon(icon)->pixmap().isNull());
    }
}

TEST_F(message_window, makeButton_ignores_slots_outside_one_to_three)
{
    // Set 99 is unknown and shows no buttons, so any button seen afterwards could only come from
    // the calls below.
    auto w = open(99, 0);
    w->makeButton(0, "x", "ok", true, true);
    w->makeButton(4, "x", "ok", true, true);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(w->cmdButton(i)->isVisible());
    EXPECT_EQ(w->default_button(), nullptr);
    EXPECT_EQ(w->cancel_button(), nullptr);
}

TEST_F(message_window, a_long_text_scrolls_and_the_window_keeps_its_size)
{
    // Forty wrapped lines are far more than the 795-twip text area holds, so a vertical scroll bar
    // must appear.
    std::string text = "Can't open the database: ";
    for (int i = 0; i < 40; ++i)
        text += "the database engine reported line " + std::to_string(i) + " of its message.\n";
    trvg::winMessageWindow short_one(captions);
    short_one.setButtons(0, 0);
    short_one.setPrompt("Done.");
    trvg::winMessageWindow long_one(captions);
    long_one.setButtons(0, 0);
    long_one.setPrompt(text);  // before showing, as the prompt does
    for (auto* w : {&short_one, &long_one})
        w->show();
    // Processing events lets layout and scroll-bar visibility settle before they are compared.
    QApplication::processEvents();
    EXPECT_EQ(long_one.size(), short_one.size());
    EXPECT_EQ(long_one.txtPrompt()->geometry(), short_one.txtPrompt()->geometry());
    EXPECT_FALSE(short_one.txtPrompt()->verticalScrollBar()->isVisible());
    EXPECT_TRUE(long_one.txtPrompt()->verticalScrollBar()->isVisible());
    EXPECT_GT(long_one.txtPrompt()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(long_one.txtPrompt()->toPlainText().toStdString(), text);
    EXPECT_TRUE(long_one.txtPrompt()->isReadOnly());
}

TEST_F(message_window, rich_text_markup_is_shown_as_written)
{
    auto w = open(0, 0);
    // The text area shows plain text, so tags and entities appear exactly as written.
    w->setPrompt("<b>5 < 6</b> & \"quotes\"");
    EXPECT_EQ(w->txtPrompt()->toPlainText(), "<b>5 < 6</b> & \"quotes\"");
}

TEST_F(message_window, laid_out_in_twips_like_the_form)
{
    auto w = open(1, 0);
    const double dpi = w->screen()->logicalDotsPerInchX();
    // Converts twips at the screen's dpi; at 96 dpi 5145 twips is 343 pixels and 780 is 52.
    auto px = [dpi](double twips) { return static_cast<int>(std::lround(twips * dpi / 1440)); };
    EXPECT_EQ(w->width(), px(5145));
    EXPECT_EQ(w->txtPrompt()->x(), px(780));
    EXPECT_EQ(w->cmdButton(0)->x(), px(780));
    EXPECT_EQ(w->cmdButton(1)->x(), px(2280));
    EXPECT_EQ(w->cmdButton(2)->x(), px(3780));
    EXPECT_EQ(w->cmdButton(2)->y(), px(960));
    EXPECT_EQ(w->ReasonIcon(0)->pos(), QPoint(px(120), px(60)));
    EXPECT_TRUE(w->windowTitle().isEmpty());
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowSystemMenuHint));
}

}  // namespace
