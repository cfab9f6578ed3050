#pragma once
// What the core and the radio agent ask of the main window, one small
// interface per pane: each pane implements only its own calls, and the window
// hands its panes out (a pane not built yet is a stand-in that does nothing).
// Tests fake them.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace travnum {
struct TOwnFleetNumbers;
}

namespace travdesk {

using EventTime = std::chrono::system_clock::time_point;

// Message log: one line of confirmed or received traffic.
class ILogView {
public:
    virtual ~ILogView() = default;
    virtual void LogShowNewLine(EventTime time, std::int32_t eventType, const std::string& text,
                                const std::string& from, const std::string& to) = 0;
};

class IStatusBar {
public:
    virtual ~IStatusBar() = default;
    virtual void ShowOperatingConditions(bool fPresent, std::int16_t wFS) = 0;
    virtual void SetCallsignPanel(const std::string& text) = 0;
    virtual void SetIdentPanel(const std::string& text) = 0;
    virtual void SbrMessage(const std::string& s) = 0;
};

// Talkgroup tree: the radio answered a pending regroup or ungroup, or the
// dynamic groups changed.
class ITalkgroupTree {
public:
    virtual ~ITalkgroupTree() = default;
    virtual void ReflectRegroup() = 0;
    virtual void ReflectUngroup() = 0;
    virtual void CancelRegroup() = 0;
    virtual void CancelUngroup() = 0;
    virtual void ReloadDynamicGroups(const std::string& search) = 0;
};

class IIndividualsList {
public:
    virtual ~IIndividualsList() = default;
    virtual void ReloadInds(const std::optional<std::string>& search) = 0;
};

// Telemetry view.
class IScadaView {
public:
    virtual ~IScadaView() = default;
    virtual void ReflectScadaControl() = 0;
    virtual void CancelScadaControl() = 0;
    virtual void UpdateScadaSensors(const std::string& bits) = 0;
    virtual void UpdateScadaControls(const std::string& bits) = 0;
    virtual std::string ScadaUnitText() const = 0;
};

// The own-numbering diagnostics window (loaded hidden when not open).
class IDiagnosticsView {
public:
    virtual ~IDiagnosticsView() = default;
    virtual void DisplayDiags(const travnum::TOwnFleetNumbers& tOwnNumbers) = 0;
};

class IMainWindow {
public:
    virtual ~IMainWindow() = default;
    virtual ILogView& LogView() = 0;
    virtual IStatusBar& StatusBar() = 0;
    virtual ITalkgroupTree& TalkgroupTree() = 0;
    virtual IIndividualsList& IndividualsList() = 0;
    virtual IScadaView& ScadaView() = 0;
    virtual IDiagnosticsView& DiagnosticsView() = 0;
};

}  // namespace travdesk
