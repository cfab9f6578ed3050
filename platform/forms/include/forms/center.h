#pragma once
// Centring a window on its screen, computed in twips like the forms did.

#include "forms/twips.h"

class QWidget;

namespace trv::forms {

// Left := (screen width - width) / 2, Top := (screen height - height) / 2,
// with ordinary division; a window larger than the screen gets negative values.
twips_rect centered_on_screen(const twips_rect& window, double screen_width, double screen_height);

// Moves a top-level window to the middle of its screen (the whole screen, as
// the forms measured it, not only the work area).
void center_on_screen(QWidget& window);

}  // namespace trv::forms
