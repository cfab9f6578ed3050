// Incoming traffic and the radio's reports: senders back into dispatcher
// addresses and callsigns, the event rows, duty marks and the own numbering.

#include "agent_fixture.h"
#include "automation/ui_post.h"
#include "core/format.h"
#include "core/modmain.h"
#include "core/store_failures.h"
#include "core/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace travdesk::test {
namespace {

// CAR1 is in the directory at 2001, the link is connected, and the own callsign is BASE, so every
// row written by an incoming event names BASE as the addressee.
class Incoming : public AgentTest {
protected:
    Incoming() {
        AddRadio("CAR1", "2001");
        ConnectAndForget();
        Agent().strMyCallsign = "BASE";
    }
    // True when the address row with this callsign has a non-zero on_duty.
    bool OnDuty(const std::string& callsign) {
        return !Rows("select callsign from address where on_duty <> 0 and callsign = '" + callsign + "'",
                     {"callsign"})
                    .empty();
    }
};

TEST_F(Incoming, StatusAndTextSendersAreShownByCallsignElseByAddress) {
    struct Case {
        std::int16_t prefix, ident;
        const char* from;
    } cases[] = {
        {1, 100, "CAR1"},      // in the directory
        {1, 101, "2002"},      // a dispatcher number without an entry
        {1, 234, "/0010234"},  // not expressible in the numbering in use
    };
    // Each case clears the log lines and checks only its own two lines, while Events collects the
    // rows of all three cases. The sender is shown as a callsign if the directory has one, else as
    // the dispatcher number, else in its full "/" form.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        Main().logLines.clear();
        Control().Fire([&](auto& l) { l.IncomingStatus(c.prefix, c.ident, 9); });
        Control().Fire([&](auto& l) { l.IncomingText("Hello", c.prefix, c.ident); });
        const std::string from = c.from;
        EXPECT_EQ(Main().logLines,
                  (std::vector<std::string>{"1|" + StatusInText(startup, 9) + "|" + from + "|BASE", "2|Hello|" + from + "|BASE"}));
    }
    EXPECT_EQ(Events(), (std::vector<std::string>{"1|9|CAR1|BASE", "2|Hello|CAR1|BASE", "1|9|2002|BASE",
                                                   "2|Hello|2002|BASE", "1|9|/0010234|BASE",
                                                   "2|Hello|/0010234|BASE"}));
    EXPECT_EQ(Exec().nlState, agent_state::idle);
    EXPECT_FALSE(Window().visible);
    // One beep per incoming status or text (three cases times two), with no call window and no
    // state change.
    EXPECT_EQ(Window().beeps, 6);
}

TEST_F(Incoming, OnAndOffDutyCodesChangeTheSendersDutyWhileTrackingIsOn) {
    Control().Fire([](auto& l) { l.IncomingStatus(1, 100, 1); });
    EXPECT_FALSE(OnDuty("CAR1")) << "tracking is off by default";
    SetRegistry("on_off_duty", "1");
    SetRegistry("radio_onduty", "4");
    // Tracking is on, and 4 is the on-duty code. The log lines of statuses 1 and 4 come before
    // ReloadInds, which follows only the duty change.
    Control().Fire([](auto& l) { l.IncomingStatus(1, 100, 4); });
    EXPECT_TRUE(OnDuty("CAR1"));
    EXPECT_EQ(Main().Calls(), "LogShowNewLine LogShowNewLine ReloadInds");
    Control().Fire([](auto& l) { l.IncomingStatus(1, 100, 2); });  // the default off-duty code
    EXPECT_FALSE(OnDuty("CAR1"));
    Main().calls.clear();
    // A sender without a directory entry has no duty to change, so only its log line appears.
    Control().Fire([](auto& l) { l.IncomingStatus(1, 101, 4); });  // no entry: nobody changes
    EXPECT_EQ(Main().Calls(), "LogShowNewLine");
}

TEST_F(Incoming, CallsAreCaptionedByTheirCaller) {
    struct Case {
        std::int16_t type, details, prefix, ident;
        const char* caption;
        agent_state state;
        const char* party;
    } cases[] = {
        {0xA4, 8, 1, 100, "Incoming Call", agent_state::alerting, "CAR1"},
        {0xA5, 8, 1, 100, "Emergency Incoming Call", agent_state::alerting, "CAR1"},
        {0xA4, 0, 0, 8101, "Incoming PSTN Call", agent_state::talking, "/0008101"},
        {0xA4, 8, 1, 8101, "Incoming Call", agent_state::alerting, "/0018101"},
        {0xA4, 8, 0, 8102, "Incoming PABX Call", agent_state::alerting, "/0008102"},
        {0xA4, 8, 5, 8191, "Incoming Sys-Wide Call", agent_state::alerting, "/0058191"},
    };
    // Prefix 0 with details 0 goes straight to talking with answer caption 2199; every other case
    // is alerting with 2191. A caller without a callsign is shown in full "/" form, and each call
    // writes a type-3 row headed by its caption.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        Control().Fire([&](auto& l) { l.IncomingCall(c.type, c.details, c.prefix, c.ident); });
        EXPECT_EQ(Window().caption, c.caption);
        EXPECT_EQ(Window().party, c.party);
        EXPECT_EQ(Exec().nlState, c.state);
        EXPECT_TRUE(Window().visible);
        EXPECT_TRUE(Window().pttShown);
        EXPECT_EQ(Window().answerCaption, LoadResString(c.state == agent_state::alerting ? 2191 : 2199));
        EXPECT_EQ(Events().back(), std::string("3|") + c.caption + "|" + c.party + "|BASE");
    }
}

TEST_F(Incoming, ScadaRepliesComeOnlyFromTheScadaUnit) {
    // " car1 " matches CAR1 after trimming and regardless of case. "B:" must carry 16 bits: its
    // first eight go to sensors and its last eight to controls, so "1111000000001111" gives
    // 11110000 and 00001111.
    Main().scadaUnit = " car1 ";
    Control().Fire([](auto& l) { l.IncomingText("I:10100000", 1, 100); });
    Control().Fire([](auto& l) { l.IncomingText("B:1111000000001111", 1, 100); });
    Control().Fire([](auto& l) { l.IncomingText("O:00000001", 1, 100); });
    Control().Fire([](auto& l) { l.IncomingText("i:10100000", 1, 100); });  // lower case: ordinary
    Control().Fire([](auto& l) { l.IncomingText("B:10100000", 1, 100); });  // wrong length
    Control().Fire([](auto& l) { l.IncomingText("I:11111111", 1, 101); });  // another radio
    EXPECT_EQ(Main().sensors, (std::vector<std::string>{"10100000", "11110000"}));
    EXPECT_EQ(Main().controls, (std::vector<std::string>{"00001111", "00000001"}));
    // Texts that are not replies from the scada unit still count as ordinary texts, so all six are
    // stored.
    EXPECT_EQ(EventRows(), 6u);
}

TEST_F(Incoming, NumberingSetsTheOwnCallsignAndPanels) {
    Agent().strMyCallsign.clear();
    SetRegistry("on_off_duty", "1");
    Control().prefix = 1;
    Control().ident = 100;
    // (1,100) translates to 2001 and then to CAR1. The panel shows the callsign padded, the
    // translator learns ident 100, and with tracking on the own radio is marked on duty.
    Control().Fire([](auto& l) { l.Numbering(); });
    EXPECT_EQ(Exec().MyAddress(), "2001");
    EXPECT_EQ(Exec().MyCallsign(), "CAR1");
    EXPECT_EQ(Main().callsignPanel, "  CAR1");
    EXPECT_EQ(Main().identPanel, "2001");
    EXPECT_EQ(Main().statusBar, LoadResString(2206));
    EXPECT_EQ(Translator().ownIdent, 100);
    EXPECT_TRUE(OnDuty("CAR1"));
    EXPECT_EQ(Main().Calls(), "DisplayDiags(1,100,100,199,500,599,2,3) ReloadInds ReloadDynamicGroups()");

    // Another radio without an entry: the previous one goes off duty.
    Main().calls.clear();
    Control().ident = 101;
    // Ident 101 has no entry, so the callsign becomes the address, the panel shows "---", and CAR1
    // goes off duty.
    Control().Fire([](auto& l) { l.Numbering(); });
    EXPECT_EQ(Exec().MyCallsign(), "2002");
    EXPECT_EQ(Main().callsignPanel, "---");
    EXPECT_FALSE(OnDuty("CAR1"));
    EXPECT_EQ(Main().Calls(), "DisplayDiags(1,101,100,199,500,599,2,3) ReloadInds ReloadDynamicGroups()");

    // The same radio again is no change; an untranslatable one keeps it all.
    Main().calls.clear();
    Control().Fire([](auto& l) { l.Numbering(); });
    Control().ident = 999;
    // The same radio again, or ident 999 that cannot be translated, only redisplays diagnostics;
    // the address 2002 and the status bar are kept.
    Control().Fire([](auto& l) { l.Numbering(); });
    EXPECT_EQ(Exec().MyAddress(), "2002");
    EXPECT_EQ(Main().Calls(), "DisplayDiags(1,101,100,199,500,599,2,3) DisplayDiags(1,999,100,199,500,599,2,3)");
    EXPECT_EQ(Main().statusBar, LoadResString(2206));
}

TEST_F(Incoming, ReportsReachTheStatusBar) {
    Control().Fire([](auto& l) { l.NetworkInfo(12, 0x2AF); });
    // The channel is printed in decimal and the system identity code as four uppercase hex digits,
    // so 0x2AF becomes "02AF".
    EXPECT_EQ(Main().statusBar, "Radio Channel Number: 12, System Identity Code: 02AF");
    Control().Fire([](auto& l) { l.OperatingCondition(true, false, false, 4, 0); });
    EXPECT_EQ(Main().statusBar, LoadResString(2206));
    EXPECT_EQ(Main().Calls(), "ShowOperatingConditions(1,4)");
}

// A burst against a database that refuses writes stacked a prompt per event,
// and each event's line, duty change and beep waited behind its own prompt
// while the later events went on inside it: the log showed them out of order.
TEST_F(Incoming, ABurstThatCantBeStoredShowsOnePromptAtATimeAndKeepsItsOrder) {
    trv::manual_loop loop;  // the window's loop, which the prompt also runs
    // Store failures are shown later through this loop, and the trigger makes every event insert
    // abort. Each status is posted to the loop, so the statuses arrive one by one as the loop runs
    // them.
    startup.LogFailures.ShowLaterThrough(loop.poster());
    SetRegistry("on_off_duty", "1");
    SetRegistry("radio_onduty", "4");
    RawSql("CREATE TRIGGER refuse BEFORE INSERT ON event BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const auto status = [&](std::int16_t code) {
        loop.post([this, code] { Control().Fire([code](auto& l) { l.IncomingStatus(1, 100, code); }); });
    };
    int promptsOpen = 0, mostOpen = 0;
    // Tracks how many prompts are open at once. During the first prompt it posts status 5 and a
    // call and runs the loop nested, so those events are handled while that prompt is still shown.
    Prompt().whileShowingError = [&] {
        mostOpen = std::max(mostOpen, ++promptsOpen);
        if (Prompt().errors.size() == 1) {
            // While the first prompt is shown: more statuses and a call.
            status(5);
            loop.post([this] { Control().Fire([](auto& l) { l.IncomingCall(0xA4, 8, 1, 100); }); });
            loop.run_until([] { return false; }, std::chrono::milliseconds(0));
            EXPECT_TRUE(Window().visible) << "the call window opens while the prompt is shown";
            EXPECT_EQ(Exec().nlState, agent_state::alerting);
        }
        --promptsOpen;
    };
    status(4);  // CAR1 on duty
    status(7);
    status(2);  // and off again
    loop.run_until([] { return false; }, std::chrono::milliseconds(0));

    // Never more than one prompt open. The second prompt sums the four later failures (statuses 7,
    // 2 and 5 and the call) and quotes the first failure's text.
    EXPECT_EQ(mostOpen, 1);
    ASSERT_EQ(Prompt().errors.size(), 2u);
    EXPECT_EQ(Prompt().errors[1], FormatMsg(LoadResString(further_store_failures), {4, Prompt().errors[0]}))
        << "the two statuses behind the first, and the status and the call while it was shown";
    std::vector<std::string> lines;
    // The search for '|' starts at index 2, skipping the separator after the one-digit type, so
    // each line is cut after its text; a line with no second '|' is kept whole.
    for (const auto& line : Main().logLines) lines.push_back(line.substr(0, line.find('|', 2)));
    EXPECT_EQ(lines, (std::vector<std::string>{"1|" + StatusInText(startup, 4), "1|" + StatusInText(startup, 7),
                                               "1|" + StatusInText(startup, 2), "1|" + StatusInText(startup, 5),
                                               "3|Incoming Call"}));
    // Status 4 set CAR1 on duty and the later 2 took it off, applied in arrival order.
    EXPECT_FALSE(OnDuty("CAR1")) << "the duty codes took effect in their order";
    EXPECT_EQ(EventRows(), 0u);

    // Once the database takes writes again, storing goes on by itself.
    RawSql("DROP TRIGGER refuse");
    // With the trigger gone, status 9 is stored without any further prompt.
    status(9);
    loop.run_until([] { return false; }, std::chrono::milliseconds(0));
    EXPECT_EQ(Events(), std::vector<std::string>{"1|9|CAR1|BASE"});
    EXPECT_EQ(Prompt().errors.size(), 2u);
}

}  // namespace
}  // namespace travdesk::test
