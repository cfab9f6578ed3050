// The executive's connect, refusals and sends, and the ends of an operation
// that the window's own handlers do not see.

#include "agent_fixture.h"
#include "automation/error.h"
#include "core/modmain.h"
#include "core/settings.h"
#include "core/texts.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

namespace travdesk::test {
namespace {

using Executive = AgentTest;

// Port and baud come from the settings stored under the app name. The control must see SetPort,
// then SetBaudrate, then Connect in that order, the translator is configured once, and the
// numbering reads "MPT1343".
TEST_F(Executive, ConnectBindsTheTranslatorOpensThePortFromTheSettingsAndConfigures) {
    Exec().SetAppName("Console");
    Exec().SetDefaultPort("/dev/pts/7");
    Exec().SetDefaultBaud(19200);
    Exec().Connect();
    EXPECT_EQ(Control().Calls(), "SetPort(/dev/pts/7) SetBaudrate(19200) Connect()");
    EXPECT_EQ(Translator().configured, 1);
    EXPECT_EQ(Exec().CurrentNumbering(), "MPT1343");
}

// With nothing saved, the port is "COM2" and the baud is 9600. A saved baud rate that is not a
// number throws automation_error and does not fall back to 9600.
TEST_F(Executive, SerialSettingsDefaultAndABaudRateThatIsNoNumberFails) {
    Exec().SetAppName("Console");
    EXPECT_EQ(Exec().DefaultPort(), "COM2");
    EXPECT_EQ(Exec().DefaultBaud(), 9600);
    trv::settings::save_setting("Console", "serial_comm", "baudrate", "fast");
    EXPECT_THROW(Exec().DefaultBaud(), trv::automation_error);
}

// A numbering the library does not offer fails Connect with no_address_conversion before any call
// reaches the radio control.
TEST_F(Executive, ANumberingTheLibraryDoesNotOfferFailsConnectWithText205) {
    SetRegistry("subscriber_numbering", "DECIMAL");
    try {
        Exec().Connect();
        FAIL() << "connected";
    } catch (const trv::automation_error& e) {
        EXPECT_EQ(e.number(), agent_error::no_address_conversion);
    }
    EXPECT_EQ(Control().Calls(), "");
}

TEST_F(Executive, ANumberingThatCannotBeReadFailsConnectWithTheDatabasesDescription) {
    SetRegistry("subscriber_numbering", "CORVANE");
    // Makes the next database call fail, so the numbering cannot be read; Connect then reports
    // kErrObjectNotSet with the database's description.
    Session().failingCalls = 1;
    try {
        Exec().Connect();
        FAIL() << "connected";
    } catch (const trv::automation_error& e) {
        EXPECT_EQ(e.number(), kErrObjectNotSet);
        EXPECT_FALSE(e.description().empty());
    }
    EXPECT_EQ(Control().Calls(), "") << "the radio is not connected with a numbering guessed";
}

TEST_F(Executive, AnUnconfiguredNumberingFailsLoadFleetDataWithText204AndOthersPassThrough) {
    ConnectAndForget();
    // Gives the thrown error number relative to vb_object_error, or 0 when LoadFleetData succeeds.
    const auto numberOf = [&] {
        try {
            Exec().LoadFleetData();
        } catch (const trv::automation_error& e) {
            return e.number() - trv::vb_object_error;
        }
        return 0u;
    };
    // Configure failures 202 and 203 both surface as 204, while 201 passes through unchanged. No
    // case disconnects the radio control.
    for (const std::uint32_t notConfigured : {202u, 203u}) {
        Translator().configureFails = notConfigured;
        EXPECT_EQ(numberOf(), 204u);
    }
    Translator().configureFails = 201;
    EXPECT_EQ(numberOf(), 201u);
    EXPECT_EQ(Control().Calls(), "") << "the link stays open";
}

TEST_F(Executive, ARadioQueryTheDataLinkRefusesReachesTheCaller) {
    ConnectAndForget();
    Control().askAccepted = false;
    // Pairs each query method with the only control call it should make. Calls are cleared on
    // every round, so each comparison sees just that query's AskRadio, still issued once even
    // though it is refused.
    const std::pair<const char*, void (Map27Executive::*)()> queries[] = {
        {"AskRadio(3)", &Map27Executive::AskOperatingCondition},
        {"AskRadio(1)", &Map27Executive::AskNumbering},
        {"AskRadio(4)", &Map27Executive::AskNetworkInfo},
    };
    for (const auto& [call, ask] : queries) {
        SCOPED_TRACE(call);
        Control().calls.clear();
        try {
            (Exec().*ask)();
            ADD_FAILURE() << "a refused query passed for sent";
        } catch (const trv::automation_error& e) {
            // A refused query surfaces to the caller as an automation_error carrying text 2202.
            EXPECT_EQ(e.description(), LoadResString(2202));
        }
        EXPECT_EQ(Control().Calls(), call);
    }
    Control().askAccepted = true;
    // With queries accepted again, the same call no longer throws.
    EXPECT_NO_THROW(Exec().AskNumbering());
}

TEST_F(Executive, TextEscapesAreExpandedForSendingAndLoggingWhenThePreferenceIsOn) {
    ConnectAndForget();
    SavePrintfEscapes(true);
    // The source literal holds a backslash followed by t. With the preference on, it is sent and
    // logged as a tab, "#01" is left as typed, and 2001 reaches the control as prefix 1 ident 100.
    Exec().SendText("2001", "a\\tb #01", false);
    EXPECT_EQ(Control().Calls(), "SendText(1,100,a\tb #01,0)");
    EXPECT_EQ(startup.MsgLogText, "a\tb #01");
}

TEST_F(Executive, EverySendIsRefusedWhileBusyAndNothingReachesTheRadio) {
    ConnectAndForget();
    // Forces the busy state. Each send is then refused with its own text, in order: 2068 for a
    // status, 2070 for a text, 2065 for both regroup and group name, 2072 for a call.
    Exec().nlState = agent_state::status;
    Exec().SendStatus("2001", 3);
    Exec().SendText("2001", "hi", false);
    EXPECT_FALSE(Exec().SendRegroup("2001", 1, "5001"));
    Exec().SendGroupName("2001", 1, "Alpha");
    Exec().StartCall("2001", false, false, true);  // window hidden: told
    Window().visible = true;
    // A second busy call while the window is shown adds no prompt; it only brings the window to
    // the front, so five errors are expected for six refusals.
    Exec().StartCall("2001", false, false, true);  // window shown: brought to the front
    EXPECT_EQ(Control().Calls(), "");
    EXPECT_EQ(Prompt().errors, (std::vector<std::string>{LoadResString(2068), LoadResString(2070),
                                                         LoadResString(2065), LoadResString(2065),
                                                         LoadResString(2072)}));
    EXPECT_EQ(Window().broughtToFront, 1);
    EXPECT_EQ(Exec().nlState, agent_state::status);
}

// Statuses, texts and regroups to "0123", a regroup into group "8123", and a group name for "8123"
// are all dropped without a prompt, without the window, and without leaving idle.
TEST_F(Executive, AGatewayNumberCarriesNoStatusTextOrRegroup) {
    ConnectAndForget();
    Exec().SendStatus("0123", 3);
    Exec().SendText("0123", "hi", false);
    EXPECT_FALSE(Exec().SendRegroup("0123", 1, "5001"));
    EXPECT_FALSE(Exec().SendRegroup("2001", 1, "8123"));
    Exec().SendGroupName("8123", 1, "Alpha");
    EXPECT_EQ(Control().Calls(), "");
    EXPECT_TRUE(Prompt().errors.empty());
    EXPECT_FALSE(Window().visible);
    EXPECT_EQ(Exec().nlState, agent_state::idle);
}

TEST_F(Executive, ACallsignIsSentAsItsAddressButLoggedAsTyped) {
    AddRadio("CAR1", "2001");
    ConnectAndForget();
    Agent().strMyCallsign = "BASE";
    // " CAR1 " is trimmed and looked up, so the radio receives 2001 as (1,100). The event row
    // written on the C0h acknowledgement keeps the text exactly as typed, spaces included.
    Exec().SendStatus(" CAR1 ", 7);
    EXPECT_EQ(Control().Calls(), "SendStatus(1,100,7)");
    EXPECT_EQ(Window().party, "2001");
    EXPECT_EQ(Window().caption, LoadResString(2069));
    EXPECT_TRUE(Window().visible);
    Control().Fire([](auto& l) { l.MessageAck(0xC0, 0, 1, 100); });
    EXPECT_EQ(Events(), std::vector<std::string>{"1|7|BASE| CAR1 "});
}

TEST_F(Executive, SendsReachTheRadioWithTheirArguments) {
    AddRadio("CAR2", "2002");
    ConnectAndForget();
    // Each case starts from idle with cleared calls and checks the control call, the resulting
    // state and the shown window; only the last case's log text is left to check after the loop.
    struct Case {
        std::function<void(Map27Executive&)> send;
        const char* call;
        agent_state state;
    } cases[] = {
        {[](auto& e) { EXPECT_TRUE(e.SendRegroup("CAR2", 3, "5001")); }, "Regroup(1,101,3,1,500)", agent_state::regroup},
        {[](auto& e) { e.SendGroupName("2002", 3, "Alpha"); }, "SetGroupName(1,101,3,Alpha)", agent_state::group_name},
        {[](auto& e) { e.SendText("2002", "Go home", true); }, "SendText(1,101,Go home,1)", agent_state::text},
        {[](auto& e) { e.StartCall("CAR2", true, false, true); }, "Call(1,101,1,0,1)", agent_state::call_setup},
        {[](auto& e) { e.StartCall("0123", false, true, false); }, "CallX(1,123,0,1,0)", agent_state::call_setup},
        {[](auto& e) { e.StartCall("8123", false, false, false); }, "CallX(2,123,0,0,0)", agent_state::call_setup},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        Exec().nlState = agent_state::idle;
        Control().calls.clear();
        c.send(Exec());
        EXPECT_EQ(Control().Calls(), c.call);
        EXPECT_EQ(Exec().nlState, c.state);
        EXPECT_TRUE(Window().visible);
    }
    EXPECT_EQ(startup.MsgLogText, LoadResString(2078));
}

TEST_F(Executive, AnEmergencyCallIsNotedWithItsKind) {
    ConnectAndForget();
    // An emergency call to "0123" is logged as "Emergency PSTN Call", captioned with text 2073,
    // and addressed to the number as typed.
    Exec().StartCall("0123", true, false, false);
    EXPECT_EQ(startup.MsgLogText, "Emergency PSTN Call");
    EXPECT_EQ(Window().caption, LoadResString(2073));
    EXPECT_EQ(startup.MsgLogTo, "0123");
}

TEST_F(Executive, ARefusedSendReturnsToIdleAndShowsTheControlsText) {
    ConnectAndForget();
    // The fake control now refuses every send. The status falls back to idle, the window is
    // hidden, and the control's own failure text is shown.
    Control().failing = true;
    Exec().SendStatus("2001", 1);
    EXPECT_EQ(Exec().nlState, agent_state::idle);
    EXPECT_FALSE(Window().visible);
    EXPECT_EQ(Prompt().errors, std::vector<std::string>{FakeControl::kFailure});
}

TEST_F(Executive, AnAddressTheNumberingCannotExpressIsShownAndNotSent) {
    ConnectAndForget();
    // "9999" has no form in the fixture's numbering. The translator's invalid text is shown,
    // nothing is sent, and the state stays idle.
    Exec().SendStatus("9999", 1);
    EXPECT_EQ(Prompt().errors, std::vector<std::string>{TableTranslator::kInvalid});
    EXPECT_EQ(Control().Calls(), "");
    EXPECT_EQ(Exec().nlState, agent_state::idle);
}

TEST_F(Executive, ParseAddressLineKeepsTrimmedNonEmptyAddressesInOrder) {
    // Entries are split on ';', trimmed and dropped when empty; a line with nothing left,
    // including "", gives nullopt.
    EXPECT_EQ(Map27Executive::ParseAddressLine(" ; ;"), std::nullopt);
    EXPECT_EQ(Map27Executive::ParseAddressLine(""), std::nullopt);
    EXPECT_EQ(Map27Executive::ParseAddressLine(" CAR1 ;; 2002 ;"), (std::vector<std::string>{"CAR1", "2002"}));
}

TEST_F(Executive, LookupsFallBackToTheirInput) {
    AddRadio("CAR1", "2001");
    // Input is trimmed and matched to a callsign regardless of case. An address or an unknown name
    // comes back trimmed, or as given.
    EXPECT_EQ(Map27Executive::LookupIdent(startup, "  car1 "), "2001");
    EXPECT_EQ(Map27Executive::LookupIdent(startup, " 2001 "), "2001");   // not a callsign
    EXPECT_EQ(Map27Executive::LookupIdent(startup, "NOBODY"), "NOBODY");
    EXPECT_EQ(Map27Executive::LookupCallsign(startup, "2001"), "CAR1");
    EXPECT_EQ(Map27Executive::LookupCallsign(startup, "2002"), "2002");
    // When the database call fails, LookupCallsign returns its input instead of throwing.
    Session().failingCalls = 1;
    EXPECT_EQ(Map27Executive::LookupCallsign(startup, "2001"), "2001");
}

TEST_F(Executive, ResetTranCancelsAPendingRegroup) {
    ConnectAndForget();
    EXPECT_TRUE(Exec().SendRegroup("2001", 1, "5001"));
    // ResetTran with a regroup pending calls CancelRegroup and clears the flag. The late
    // acknowledgement fired afterwards then writes no dynamic_regroup row.
    startup.PendingRegroup.PENDING = true;
    Exec().ResetTran();
    // A late acknowledgement then stores nothing.
    Control().Fire([](auto& l) { l.MessageAck(0xC0, 0, 1, 100); });
    EXPECT_EQ(Main().Calls(), "CancelRegroup");
    EXPECT_FALSE(startup.PendingRegroup.PENDING);
    EXPECT_TRUE(Rows("select * from dynamic_regroup", {"pos"}).empty());
}

TEST_F(Executive, DisconnectEndsTheOperationInProgress) {
    ConnectAndForget();
    Exec().StartCall("2001", false, false, true);
    Agent().PttPress();
    // The state is set by hand; together with the pending ungroup it checks that Disconnect clears
    // whatever operation is under way.
    Exec().nlState = agent_state::regroup;  // as if a regroup were pending
    startup.PendingUngroup.PENDING = true;
    Control().calls.clear();
    Exec().Disconnect();
    // The key is released before the link closes, so Transmit(0) comes first.
    EXPECT_EQ(Control().Calls(), "Transmit(0) Disconnect()");
    EXPECT_EQ(Exec().nlState, agent_state::idle);
    EXPECT_FALSE(Window().visible);
    EXPECT_FALSE(Agent().Transmitting());
    EXPECT_FALSE(startup.MsgLogPending);
    EXPECT_EQ(Main().Calls(), "CancelUngroup");

    // Buttons without a link do no harm, and the next logon is not busy.
    Agent().cmdAnswerHungup_Click();
    Agent().cmdClose_Click();
    ConnectAndForget();
    Exec().SendStatus("2001", 2);
    EXPECT_EQ(Control().Calls(), "SendStatus(1,100,2)");
    EXPECT_TRUE(Prompt().errors.empty());
}

TEST_F(Executive, EventsAfterDisconnectAreIgnored) {
    ConnectAndForget();
    Exec().SendStatus("2001", 2);
    Exec().Disconnect();
    // Every listener callback fired after Disconnect is ignored: no rows, no window, no
    // main-window calls, and the state stays idle.
    Control().Fire([](auto& l) {
        l.MessageAck(0xC0, 0, 1, 100);
        l.IncomingStatus(1, 100, 4);
        l.IncomingText("hi", 1, 100);
        l.IncomingCall(0xA4, 8, 1, 100);
        l.Numbering();
        l.OperatingCondition(true, true, false, 3, 0);
        l.NetworkInfo(1, 2);
        l.Cleared(0x86, 0);
    });
    EXPECT_EQ(EventRows(), 0u);
    EXPECT_FALSE(Window().visible);
    EXPECT_EQ(Main().Calls(), "");
    EXPECT_EQ(Exec().nlState, agent_state::idle);
}

// The radio's acknowledgement does not name the addressee, so it answers
// whichever message is pending: a late C0h of a cancelled status confirms
// the next one.
TEST_F(Executive, ALateAcknowledgementConfirmsTheNextMessage) {
    AddRadio("CAR1", "2001");
    AddRadio("CAR2", "2002");
    ConnectAndForget();
    Exec().SendStatus("CAR1", 4);
    // Closing the window cancels CAR1's status. The acknowledgement then carries CAR1's address
    // yet confirms CAR2's status 5; strMyCallsign is unset here, so the sender field is empty.
    Agent().cmdClose_Click();
    Exec().SendStatus("CAR2", 5);
    Control().Fire([](auto& l) { l.MessageAck(0xC0, 0, 1, 100); });  // CAR1's address
    EXPECT_EQ(Events(), std::vector<std::string>{"1|5||CAR2"});
}

TEST_F(Executive, PressToTalkKeysOnceAndUnkeysOnReleaseOrFocusLoss) {
    ConnectAndForget();
    Exec().StartCall("2001", false, false, true);
    Control().calls.clear();
    // The repeated press sends nothing, and the second release sends nothing either. Focus loss
    // unkeys like a release, and only the first of two focus losses sends Transmit(0).
    Agent().PttPress();
    Agent().PttPress();  // a repeat while held
    Agent().PttRelease();
    Agent().PttRelease();  // a stray release sends nothing: Transmit(0) is also off-hook
    Agent().PttPress();
    Agent().FocusLost();
    Agent().FocusLost();
    EXPECT_EQ(Control().Calls(), "Transmit(1) Transmit(0) Transmit(1) Transmit(0)");
    EXPECT_EQ(Window().pttCaption, LoadResString(2210));
}

}  // namespace
}  // namespace travdesk::test
