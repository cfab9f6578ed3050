#pragma once
// A main window for tests of the core and the radio agent: every call of
// every pane is a mock method, so a test states what the window must be asked.

#include "core_testing/panes_in_one.h"

#include <gmock/gmock.h>

namespace travdesk::fakes {

class FakeMainWindow : public PanesInOne {
public:
    MOCK_METHOD(void, LogShowNewLine,
                (EventTime time, std::int32_t eventType, const std::string& text,
                 const std::string& from, const std::string& to),
                (override));
    MOCK_METHOD(void, ReflectRegroup, (), (override));
    MOCK_METHOD(void, ReflectUngroup, (), (override));
    MOCK_METHOD(void, CancelRegroup, (), (override));
    MOCK_METHOD(void, CancelUngroup, (), (override));
    MOCK_METHOD(void, ReflectScadaControl, (), (override));
    MOCK_METHOD(void, CancelScadaControl, (), (override));
    MOCK_METHOD(void, UpdateScadaSensors, (const std::string& bits), (override));
    MOCK_METHOD(void, UpdateScadaControls, (const std::string& bits), (override));
    MOCK_METHOD(std::string, ScadaUnitText, (), (const, override));
    MOCK_METHOD(void, ShowOperatingConditions, (bool fPresent, std::int16_t wFS), (override));
    MOCK_METHOD(void, SetCallsignPanel, (const std::string& text), (override));
    MOCK_METHOD(void, SetIdentPanel, (const std::string& text), (override));
    MOCK_METHOD(void, SbrMessage, (const std::string& s), (override));
    MOCK_METHOD(void, ReloadDynamicGroups, (const std::string& search), (override));
    MOCK_METHOD(void, ReloadInds, (const std::optional<std::string>& search), (override));
    MOCK_METHOD(void, DisplayDiags, (const travnum::TOwnFleetNumbers& tOwnNumbers), (override));
};

}  // namespace travdesk::fakes
