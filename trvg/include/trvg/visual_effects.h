#pragma once
// Centring of any form on the screen.

class QWidget;

namespace trvg {

void CenterOnScreen(QWidget& theWin);

}  // namespace trvg
