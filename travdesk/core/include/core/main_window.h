#pragma once
// Everything the core and the radio agent ask of the main window (and of the
// diagnostics window it owns). The real window implements it; tests fake it.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace travnum {
struct TOwnFleetNumbers;
}

namespace travdesk {

using EventTime = std::chrono::system_clock::time_point;

class IMainWindow {
public:
    virtual ~IMainWindow() = default;

    // Message log: one line of confirmed or received traffic.
    virtual void LogShowNewLine(EventTime time, std::int32_t eventType, const std::string& text,
                                const std::string& from, const std::string& to) = 0;

    // Talkgroup tree, after the radio answered a pending regroup or ungroup.
    virtual void ReflectRegroup() = 0;
    virtual void ReflectUngroup() = 0;
    virtual void CancelRegroup() = 0;
    virtual void CancelUngroup() = 0;

    // Telemetry view.
    virtual void ReflectScadaControl() = 0;
    virtual void CancelScadaControl() = 0;
    virtual void UpdateScadaSensors(const std::string& bits) = 0;
    virtual void UpdateScadaControls(const std::string& bits) = 0;
    virtual std::string ScadaUnitText() const = 0;

    // Status bar.
    virtual void ShowOperatingConditions(bool fPresent, std::int16_t wFS) = 0;
    virtual void SetCallsignPanel(const std::string& text) = 0;
    virtual void SetIdentPanel(const std::string& text) = 0;
    virtual void SbrMessage(const std::string& s) = 0;

    // Lists that show database rows.
    virtual void ReloadDynamicGroups(const std::string& search) = 0;
    virtual void ReloadInds(const std::optional<std::string>& search) = 0;

    // The own-numbering diagnostics window (loaded hidden when not open).
    virtual void DisplayDiags(const travnum::TOwnFleetNumbers& tOwnNumbers) = 0;
};

}  // namespace travdesk
