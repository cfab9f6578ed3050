/*
 * Checks the centring arithmetic in twips, including a window larger than the screen, and that
 * center_on_screen moves a real widget to the middle of its screen within a pixel.
 */
#include "forms/center.h"

#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using trv::forms::centered_on_screen;
using trv::forms::twips_rect;

TEST(center, uses_ordinary_division_and_keeps_the_size)
{
    const auto r = centered_on_screen({5, 7, 5145, 1380}, 19200, 14400);
    // (19200 - 5145) / 2 = 7027.5: nothing is rounded in twips.
    EXPECT_EQ(r, (twips_rect{7027.5, 6510, 5145, 1380}));
}

TEST(center, a_window_larger_than_the_screen_gets_negative_coordinates)
{
    const auto r = centered_on_screen({0, 0, 20000, 16000}, 19200, 14400);
    EXPECT_DOUBLE_EQ(r.left, -400);
    EXPECT_DOUBLE_EQ(r.top, -800);
}

TEST(center, moves_a_window_to_the_middle_of_its_screen)
{
    QWidget w;
    w.resize(200, 100);
    trv::forms::center_on_screen(w);
    const QRect screen = w.screen()->geometry();
    // The tolerance of 1 covers rounding at the twips-to-pixels step.
    EXPECT_NEAR(w.x(), screen.x() + (screen.width() - 200) / 2, 1);
    EXPECT_NEAR(w.y(), screen.y() + (screen.height() - 100) / 2, 1);
}

}  // namespace
