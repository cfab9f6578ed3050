/*
 * Converts between twips and pixels at a screen's logical DPI: pixels = twips × dpi / 1440,
 * rounded, and back again without rounding. twips_scale holds one screen's horizontal and vertical
 * DPI, falling back to the primary screen when none is given, and the free functions place or size
 * a widget in twips on its own screen.
 */
#include "forms/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace trv::forms {

namespace {
constexpr double fallback_dpi = 96.0;  // no screen at all (should not happen)
}

int pixels_from_twips(double twips, double dots_per_inch)
{
    // E.g. at 96 dpi, 1440 twips is 96 pixels and 15 twips is 1 pixel.
    return static_cast<int>(std::lround(twips * dots_per_inch / twips_per_inch));
}

double twips_from_pixels(double pixels, double dots_per_inch)
{
    return pixels * twips_per_inch / dots_per_inch;
}

twips_scale twips_scale::of(const QScreen* screen)
{
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {fallback_dpi, fallback_dpi};
    return {screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

twips_scale twips_scale::of(const QWidget& widget) { return of(widget.screen()); }

QRect twips_scale::pixels(const twips_rect& r) const
{
    // Edges are rounded, not sizes, so neighbours given in twips stay adjacent.
    const int left = x(r.left);
    const int top = y(r.top);
    // E.g. at 96 dpi, left 20 and width 20 twips give edges 1 and 3, so the width is 2, although
    // 20 twips alone round to 1.
    return {left, top, x(r.left + r.width) - left, y(r.top + r.height) - top};
}

twips_rect twips_scale::twips(const QRect& r) const
{
    return {twips_x(r.x()), twips_y(r.y()), twips_x(r.width()), twips_y(r.height())};
}

void set_geometry_twips(QWidget& widget, const twips_rect& r)
{
    widget.setGeometry(twips_scale::of(widget).pixels(r));
}

void resize_twips(QWidget& widget, double width, double height)
{
    const auto scale = twips_scale::of(widget);
    widget.resize(scale.x(width), scale.y(height));
}

}  // namespace trv::forms
