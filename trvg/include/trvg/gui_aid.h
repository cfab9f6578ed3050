#pragma once
// Small window and mouse helpers of the prompt library.

#include <cstdint>

class QWidget;

namespace trvg {

// The mouse state of one mouse event, kept by a form between its events.
class MouseState {
public:
    std::int16_t Button = 0;
    std::int16_t Shift = 0;
    float x = 0;
    float y = 0;
};

class GuiAid {
public:
    GuiAid();  // the first object of the library runs its start procedure

    void CenterWindow(QWidget& theWin) const;
    void SaveMouse(MouseState& theMS, std::int16_t Button, std::int16_t Shift, float x, float y) const;
    // True when (x2, y2) lies within delta of (x1, y1), the boundary included.
    bool isAround(float x1, float y1, float x2, float y2, float delta) const;
};

}  // namespace trvg
