/*
 * Tests the helper object's nearness test, mouse copy and centring, each against a plain value or
 * a plain QWidget.
 */
#include "trvg/gui_aid.h"

#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct around_case {
    float x1, y1, x2, y2, delta;
    bool around;
};

TEST(gui_aid, isAround)
{
    // Distance 3,4 is 5, so a delta of 5 lies on the boundary and counts, while 4.99 does not.
    const around_case cases[] = {
        {1, 2, 1, 2, 0, true},      // distance 0, delta 0
        {1, 2, 1.5f, 2, 0, false},  // delta 0 is only the point itself
        {0, 0, 3, 4, 5, true},      // exactly at the delta
        {0, 0, 3, 4, 4.99f, false},
        {0, 0, -3, -4, 5, true},
        {0, 0, 3, 4, -5, true},     // a negative delta is squared
        {0, 0, 3, 4, -4.99f, false},
        {10, 10, 10, 10, -1, true},
        {0, 0, 0.1f, 0.2f, 0.3f, true},  // in double: 0.05000... <= 0.09000...
    };
    // Constructing the helper runs the library start, as every object of the library does.
    trvg::GuiAid aid;
    for (const auto& c : cases)
        EXPECT_EQ(aid.isAround(c.x1, c.y1, c.x2, c.y2, c.delta), c.around)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " delta " << c.delta;
}

TEST(gui_aid, SaveMouse_stores_all_four_values)
{
    trvg::GuiAid aid;
    trvg::MouseState ms;
    aid.SaveMouse(ms, 2, 1, 12.5f, -3.25f);
    EXPECT_EQ(ms.Button, 2);
    EXPECT_EQ(ms.Shift, 1);
    EXPECT_EQ(ms.x, 12.5f);
    EXPECT_EQ(ms.y, -3.25f);
}

TEST(gui_aid, CenterWindow_centres_and_a_window_larger_than_the_screen_goes_negative)
{
    // A large window is offset by half its overflow on each side: 200/2 = 100 and 100/2 = 50
    // pixels before the screen's origin.
    trvg::GuiAid aid;
    QWidget small;
    small.resize(100, 50);
    aid.CenterWindow(small);
    const QRect screen = small.screen()->geometry();
    // The tolerance of 1 pixel allows for the odd pixel lost when a difference is halved.
    EXPECT_NEAR(small.x(), (screen.width() - 100) / 2, 1);
    EXPECT_NEAR(small.y(), (screen.height() - 50) / 2, 1);

    QWidget large;
    large.resize(screen.width() + 200, screen.height() + 100);
    aid.CenterWindow(large);
    EXPECT_NEAR(large.x(), screen.x() - 100, 1);
    EXPECT_NEAR(large.y(), screen.y() - 50, 1);
}

}  // namespace
