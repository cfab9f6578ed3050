#pragma once
// What the main window hands out for the panes it does not have yet: the
// talkgroup tree and the individuals list only pass reloads on to the lists
// while logged on; the telemetry view and the diagnostics window do nothing.

#include "console/ports.h"
#include "core/main_window.h"

#include <functional>

namespace travdesk::console {

class ListsStandIn : public ITalkgroupTree, public IIndividualsList {
public:
    ListsStandIn(IListsPort* lists, std::function<bool()> loggedOn)
        : lists_(lists), loggedOn_(std::move(loggedOn)) {}

    void ReflectRegroup() override {}
    void ReflectUngroup() override {}
    void CancelRegroup() override {}
    void CancelUngroup() override {}
    void ReloadDynamicGroups(const std::string& search) override {
        if (lists_ && loggedOn_()) lists_->ReloadDynamicGroups(search);
    }
    void ReloadInds(const std::optional<std::string>& search) override {
        if (lists_ && loggedOn_()) lists_->ReloadInds(search);
    }

private:
    IListsPort* lists_;
    std::function<bool()> loggedOn_;
};

class NoScadaView : public IScadaView {
public:
    void ReflectScadaControl() override {}
    void CancelScadaControl() override {}
    void UpdateScadaSensors(const std::string&) override {}
    void UpdateScadaControls(const std::string&) override {}
    std::string ScadaUnitText() const override { return {}; }
};

class NoDiagnosticsView : public IDiagnosticsView {
public:
    void DisplayDiags(const travnum::TOwnFleetNumbers&) override {}
};

}  // namespace travdesk::console
