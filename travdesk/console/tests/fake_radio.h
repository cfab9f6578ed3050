/*
 * Records as gMock mock methods every call the main window and its panes make on the radio port,
 * so tests can set expectations and canned answers instead of driving a radio. Calls without an
 * expectation return gMock's default values: empty strings, and false for SendRegroup.
 */
#pragma once
// The radio executive as the main window and its panes drive it, recorded.

#include "console/ports.h"

#include <gmock/gmock.h>

namespace travdesk::console::test {

class FakeRadio : public IRadioPort {
public:
    MOCK_METHOD(void, Connect, (), (override));
    MOCK_METHOD(void, Disconnect, (), (override));
    MOCK_METHOD(std::string, MyAddress, (), (override));
    MOCK_METHOD(std::string, MyCallsign, (), (override));
    MOCK_METHOD(void, UpdateDutyStatus, (const std::string&, bool), (override));
    MOCK_METHOD(std::string, CurrentNumbering, (), (override));
    MOCK_METHOD(std::string, CurrentNumberingName, (), (override));
    MOCK_METHOD(void, AskNumbering, (), (override));
    MOCK_METHOD(void, AskOperatingCondition, (), (override));
    MOCK_METHOD(void, AskNetworkInfo, (), (override));
    MOCK_METHOD(void, ResetTran, (), (override));
    MOCK_METHOD(void, SendStatus, (const std::string&, std::int16_t), (override));
    MOCK_METHOD(void, SendText, (const std::string&, const std::string&, bool), (override));
    MOCK_METHOD(void, StartCall, (const std::string&, bool, bool, bool), (override));
    // Tests that need a regroup to be accepted must set Return(true).
    MOCK_METHOD(bool, SendRegroup, (const std::string&, std::int16_t, const std::string&), (override));
    MOCK_METHOD(void, SendGroupName, (const std::string&, std::int16_t, const std::string&), (override));
    MOCK_METHOD(std::string, LeftOutFleetsMessage, (), (override));
};

}  // namespace travdesk::console::test
