#pragma once
// Measures in twips: 1440 per inch at the screen's logical resolution.

#include <QRect>

class QScreen;
class QWidget;

namespace trv::forms {

inline constexpr double twips_per_inch = 1440.0;

// Rounded to the nearest pixel.
int pixels_from_twips(double twips, double dots_per_inch);
double twips_from_pixels(double pixels, double dots_per_inch);

// A rectangle in twips (the forms' Left, Top, Width, Height).
struct twips_rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const twips_rect&, const twips_rect&) = default;
};

// Conversions at one screen's logical resolution.
class twips_scale {
public:
    twips_scale(double dpi_x, double dpi_y) noexcept : dpi_x_(dpi_x), dpi_y_(dpi_y) {}
    // The screen the widget is on (the primary screen before it is shown).
    static twips_scale of(const QWidget& widget);
    static twips_scale of(const QScreen* screen);

    int x(double twips) const { return pixels_from_twips(twips, dpi_x_); }
    int y(double twips) const { return pixels_from_twips(twips, dpi_y_); }
    double twips_x(double pixels) const { return twips_from_pixels(pixels, dpi_x_); }
    double twips_y(double pixels) const { return twips_from_pixels(pixels, dpi_y_); }

    QRect pixels(const twips_rect& r) const;
    twips_rect twips(const QRect& r) const;

private:
    double dpi_x_;
    double dpi_y_;
};

// Places a child or sizes a window from twips.
void set_geometry_twips(QWidget& widget, const twips_rect& r);
void resize_twips(QWidget& widget, double width, double height);

}  // namespace trv::forms
