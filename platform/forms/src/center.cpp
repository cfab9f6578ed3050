/*
 * Centres a window on its screen: center_on_screen turns the frame size and the screen size into
 * twips, centered_on_screen halves the difference, and the result goes back to pixels offset by
 * the screen's origin.
 */
#include "forms/center.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace trv::forms {

twips_rect centered_on_screen(const twips_rect& window, double screen_width, double screen_height)
{
    auto placed = window;
    placed.left = (screen_width - window.width) / 2;
    placed.top = (screen_height - window.height) / 2;
    return placed;
}

void center_on_screen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const auto scale = twips_scale::of(screen);
    const QRect area = screen->geometry();
    // Frame geometry includes the title bar and border, so the whole window is centred, not just
    // its contents.
    const auto size = window.frameGeometry().size();
    const twips_rect current{0, 0, scale.twips_x(size.width()), scale.twips_y(size.height())};
    const auto placed = centered_on_screen(current, scale.twips_x(area.width()), scale.twips_y(area.height()));
    window.move(area.x() + scale.x(placed.left), area.y() + scale.y(placed.top));
}

}  // namespace trv::forms
