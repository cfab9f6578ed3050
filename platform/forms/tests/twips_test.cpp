/*
 * Checks the conversion between twips and pixels at a given dpi: single values rounded to the
 * nearest pixel, rectangles converted by their edges, and widget sizes given in twips at the
 * screen's logical dpi.
 */
#include "forms/twips.h"

#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using trv::forms::pixels_from_twips;
using trv::forms::twips_rect;
using trv::forms::twips_scale;

struct conversion_case {
    double twips;
    double dpi;
    int pixels;
};

TEST(twips, convert_to_pixels_at_the_screen_resolution)
{
    // Pixels are twips times dpi over 1440, rounded: at 96 dpi, 7 twips is 0.47 and gives 0, 8 is
    // 0.53 and gives 1, and -60 gives -4.
    const conversion_case cases[] = {
        {1440, 96, 96},  {15, 96, 1},    {5145, 96, 343}, {1380, 96, 92},
        {1440, 120, 120}, {1440, 144, 144}, {0, 96, 0},  {-60, 96, -4},
        {7, 96, 0},      {8, 96, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pixels_from_twips(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi;
}

TEST(twips, edges_are_rounded_so_adjacent_rectangles_touch)
{
    const twips_scale scale(96, 96);
    // 735 twips is 49 pixels, so the left rectangle ends at x 48 and the right one starts at 49.
    const QRect left = scale.pixels({0, 0, 735, 100});
    const QRect right = scale.pixels({735, 0, 780, 100});
    EXPECT_EQ(left.right() + 1, right.left());
    // Back from pixels, 1 pixel is 15 twips and 96 pixels are 1440.
    EXPECT_EQ(scale.twips(QRect(1, 2, 96, 48)), (twips_rect{15, 30, 1440, 720}));
}

TEST(twips, a_widget_is_measured_at_its_screens_logical_dpi)
{
    QWidget w;
    trv::forms::resize_twips(w, 2880, 1440);
    const double dpi = w.screen()->logicalDotsPerInchX();
    EXPECT_EQ(w.width(), pixels_from_twips(2880, dpi));
    EXPECT_EQ(w.height(), pixels_from_twips(1440, w.screen()->logicalDotsPerInchY()));
}

}  // namespace
