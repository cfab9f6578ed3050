/*
 * Implements the helper object: its constructor runs the library start, and its methods centre a
 * window, copy one mouse event's values and test nearness of two points.
 */
#include "trvg/gui_aid.h"

#include "library.h"
#include "trvg/visual_effects.h"

namespace trvg {

GuiAid::GuiAid() { library_start(); }

void GuiAid::CenterWindow(QWidget& theWin) const { CenterOnScreen(theWin); }

void GuiAid::SaveMouse(MouseState& theMS, std::int16_t Button, std::int16_t Shift, float x, float y) const
{
    theMS.Button = Button;
    theMS.Shift = Shift;
    theMS.x = x;
    theMS.y = y;
}

bool GuiAid::isAround(float x1, float y1, float x2, float y2, float delta) const
{
    // Working in double avoids float rounding at the boundary, and comparing squares avoids a
    // square root. A negative delta therefore acts like its absolute value.
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    const double d = delta;
    return dx * dx + dy * dy <= d * d;
}

}  // namespace trvg
