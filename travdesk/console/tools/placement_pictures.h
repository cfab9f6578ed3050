#pragma once
// Pictures of the whole screen after the main window restored a stored
// placement: a restart in full screen, a start after maximized closes, a
// placement stored on a larger screen.

#include "console/win_main.h"

#include <QString>

namespace travdesk::console {

// `mode` "placement" (full screen and maximized) or "small-screen"; prints
// the stored placement after every close. False when a picture was not saved.
bool SavePlacementPictures(const QString& out, const QString& mode, const WinMainDeps& deps);

}  // namespace travdesk::console
