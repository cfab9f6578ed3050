#pragma once
// A main window for tests that is all of its panes at once.

#include "core/main_window.h"

namespace travdesk::fakes {

class PanesInOne : public IMainWindow,
                   public ILogView,
                   public IStatusBar,
                   public ITalkgroupTree,
                   public IIndividualsList,
                   public IScadaView,
                   public IDiagnosticsView {
public:
    ILogView& LogView() override { return *this; }
    IStatusBar& StatusBar() override { return *this; }
    ITalkgroupTree& TalkgroupTree() override { return *this; }
    IIndividualsList& IndividualsList() override { return *this; }
    IScadaView& ScadaView() override { return *this; }
    IDiagnosticsView& DiagnosticsView() override { return *this; }
};

}  // namespace travdesk::fakes
