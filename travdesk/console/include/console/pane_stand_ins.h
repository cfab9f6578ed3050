#pragma once
// What the main window hands out for the window it does not have yet: the
// diagnostics window does nothing.

#include "core/main_window.h"

namespace travdesk::console {

class NoDiagnosticsView : public IDiagnosticsView {
public:
    void DisplayDiags(const travnum::TOwnFleetNumbers&) override {}
};

}  // namespace travdesk::console
