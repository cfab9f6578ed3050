/*
 * Forwards centring of a form to the forms library's screen centring.
 */
#include "trvg/visual_effects.h"

#include "forms/center.h"

namespace trvg {

void CenterOnScreen(QWidget& theWin) { trv::forms::center_on_screen(theWin); }

}  // namespace trvg
