// Every agent state crossed with every answer, report and button, with the
// control working and failing: the next state, the window, the control's
// calls, the prompt's texts, the event rows and the pending flags.

#include "agent_fixture.h"
#include "core/modmain.h"
#include "core/texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace travdesk::test {
namespace {

// Drives the agent through a table of expected transitions. Each of the eight agent states is
// built directly on the executive, then one radio event, executive reset or button click is
// applied, first with the fake control working and then with it failing. Listed finds the matching
// Row and folds state 6 onto state 5's rows; any pair the table does not list must leave state,
// window, log, pending flags and calls untouched. Enter must run before every Act, because it
// reconnects, clears the recorded calls and drops the pending entries that Outcome.pending is
// checked against. Three further tests check the event rows, the message log and the
// dynamic_regroup table after acknowledgements and repeated progress reports.
enum class Ev { AckC0, AckD0, AckE0, SetupC4, SetupD4, SetupE4, RecvC5, RecvE5, Cleared, CallAnswer, CallThrough,
                Reset, Answer, Close };
// The loop covers only the events listed here, and Name indexes its array by the enum's integer
// value, so a new Ev needs an entry in both places, in declaration order.
constexpr Ev kEvents[] = {Ev::AckC0,   Ev::AckD0,   Ev::AckE0,   Ev::SetupC4,    Ev::SetupD4,
                          Ev::SetupE4, Ev::RecvC5,  Ev::RecvE5,  Ev::Cleared,    Ev::CallAnswer,
                          Ev::CallThrough, Ev::Reset, Ev::Answer, Ev::Close};
// These numbers are cast to agent_state in Enter; 2 and 7 are absent, so no pass enters them.
constexpr std::int16_t kStates[] = {0, 1, 3, 4, 5, 6, 8, 9};

const char* Name(Ev e) {
    constexpr const char* names[] = {"AckC0",  "AckD0",  "AckE0",   "SetupC4",    "SetupD4",     "SetupE4", "RecvC5",
                                     "RecvE5", "Cleared", "CallAnswer", "CallThrough", "Reset", "Answer", "Close"};
    // The array order must match Ev exactly; for example Ev::Reset has value 11 and picks "Reset".
    return names[static_cast<int>(e)];
}

// Any rows match both passes; Works rows match only with the control succeeding, Fails rows only
// while FakeControl::failing is set.
enum class When { Any, Works, Fails };
// A negative value cannot clash with a resource id; Text maps it to FakeControl::kFailure.
constexpr int kFailureText = -1;  // the control's own failure description

// The defaults mean no prompt error, no last-line check, no new event rows, nothing pending, no
// main-window calls and no exception.
struct Outcome {
    std::int16_t state;
    bool visible;
    const char* calls;       // control calls, blank-separated
    int error = 0;           // text id shown with the prompt, kFailureText, or 0
    // Zero skips the last-line check only; the whole log is compared only for unlisted pairs.
    int lastLog = 0;         // text id of the window's last log line, kFailureText, or 0
    std::size_t rows = 0;    // event rows written
    bool pending = false;    // an entry or a regrouping still pending afterwards
    const char* main = "";   // main-window calls
    bool raises = false;     // the action fails to its caller
};

// A state and event pair has either one Any row or a Works row and a Fails row; Listed takes the
// first row that matches.
struct Row {
    std::int16_t from;
    Ev ev;
    When when;
    Outcome out;
};

// The table holds the states by number, as the call window's table of
// transitions gives them.
// States 1, 3 and 4 are entered with press-to-talk held, so every way back
// to 0 must unkey first ("Transmit(0)"); 1, 5 and 6 hold a pending entry,
// 8 a pending regroup.
const Row kRows[] = {
    // idle
    {0, Ev::CallAnswer, When::Any, {4, true, "", 0, 0, 1, false, "LogShowNewLine"}},
    {0, Ev::CallThrough, When::Any, {3, true, "", 0, 2200, 1, false, "LogShowNewLine"}},
    {0, Ev::Reset, When::Works, {0, false, "SendCancel() Sleep(500) SendDisconnect()"}},
    {0, Ev::Reset, When::Fails, {0, false, "SendCancel()", 0, 0, 0, false, "", true}},
    {0, Ev::Close, When::Any, {0, false, ""}},

    // outgoing call being set up
    {1, Ev::SetupC4, When::Any, {3, true, "", 0, 2200, 1, false, "LogShowNewLine"}},
    {1, Ev::SetupD4, When::Any, {1, true, "", 0, 2207, 0, true}},
    {1, Ev::SetupE4, When::Works, {0, false, "Transmit(0)", 2208, 0, 0, true}},
    {1, Ev::SetupE4, When::Fails, {0, false, "Transmit(0)", 2208, kFailureText, 0, true}},
    {1, Ev::Cleared, When::Works, {0, false, "Transmit(0)", 0, 2192}},
    {1, Ev::Cleared, When::Fails, {0, false, "Transmit(0)", 0, kFailureText}},
    {1, Ev::CallAnswer, When::Any, {4, true, "Transmit(0)", 0, 0, 1, true, "LogShowNewLine"}},
    {1, Ev::CallThrough, When::Any, {3, true, "Transmit(0)", 0, 2200, 1, true, "LogShowNewLine"}},
    {1, Ev::Reset, When::Works, {0, false, "Transmit(0) SendCancel() Sleep(500) SendDisconnect()"}},
    {1, Ev::Reset, When::Fails, {1, true, "Transmit(0) SendCancel()", 0, kFailureText, 0, true, "", true}},
    {1, Ev::Answer, When::Works, {0, false, "Transmit(0) SendCancel()"}},
    {1, Ev::Answer, When::Fails, {0, true, "Transmit(0) SendCancel()", 0, kFailureText}},
    {1, Ev::Close, When::Any, {0, false, "Transmit(0) SendCancel()"}},

    // talking
    {3, Ev::Cleared, When::Works, {0, false, "Transmit(0)", 0, 2192}},
    {3, Ev::Cleared, When::Fails, {0, false, "Transmit(0)", 0, kFailureText}},
    {3, Ev::CallAnswer, When::Any, {4, true, "Transmit(0)", 0, 0, 1, false, "LogShowNewLine"}},
    {3, Ev::CallThrough, When::Any, {3, true, "Transmit(0)", 0, 2200, 1, false, "LogShowNewLine"}},
    {3, Ev::Reset, When::Works, {0, false, "Transmit(0) SendCancel() Sleep(500) SendDisconnect()"}},
    {3, Ev::Reset, When::Fails, {3, true, "Transmit(0) SendCancel()", 0, kFailureText, 0, false, "", true}},
    {3, Ev::Answer, When::Works, {0, false, "Transmit(0) SendDisconnect()"}},
    {3, Ev::Answer, When::Fails, {0, true, "Transmit(0) SendDisconnect()", 0, kFailureText}},
    {3, Ev::Close, When::Works, {0, false, "Transmit(0) SendDisconnect()"}},
    {3, Ev::Close, When::Fails, {0, false, "Transmit(0) SendDisconnect()", kFailureText, kFailureText}},

    // incoming call alerting
    {4, Ev::RecvC5, When::Any, {3, true, "", 0, 2200}},
    {4, Ev::RecvE5, When::Works, {0, false, "Transmit(0)"}},
    {4, Ev::RecvE5, When::Fails, {0, false, "Transmit(0)", 0, kFailureText}},
    {4, Ev::Cleared, When::Works, {0, false, "Transmit(0)", 0, 2192}},
    {4, Ev::Cleared, When::Fails, {0, false, "Transmit(0)", 0, kFailureText}},
    {4, Ev::CallAnswer, When::Any, {4, true, "Transmit(0)", 0, 0, 1, false, "LogShowNewLine"}},
    {4, Ev::CallThrough, When::Any, {3, true, "Transmit(0)", 0, 2200, 1, false, "LogShowNewLine"}},
    {4, Ev::Reset, When::Works, {0, false, "Transmit(0) SendCancel() Sleep(500) SendDisconnect()"}},
    {4, Ev::Reset, When::Fails, {4, true, "Transmit(0) SendCancel()", 0, kFailureText, 0, false, "", true}},
    {4, Ev::Answer, When::Works, {4, true, "OffHook(1)"}},
    {4, Ev::Answer, When::Fails, {4, true, "OffHook(1)", 0, kFailureText}},
    {4, Ev::Close, When::Any, {0, false, "Transmit(0) SendCancel()"}},

    // status (5) and text (6) waiting for the acknowledgement: rows below for 5, repeated for 6 in code
    {5, Ev::AckC0, When::Any, {0, false, "", 0, 0, 1, false, "LogShowNewLine ReflectScadaControl"}},
    {5, Ev::AckD0, When::Any, {5, true, "", 0, 2201, 0, true}},
    {5, Ev::AckE0, When::Any, {0, false, "", 2202, 0, 0, false, "CancelScadaControl"}},
    {5, Ev::Cleared, When::Any, {0, false, "", 0, 2192}},
    {5, Ev::CallAnswer, When::Any, {4, true, "", 0, 0, 1, true, "LogShowNewLine"}},
    {5, Ev::CallThrough, When::Any, {3, true, "", 0, 2200, 1, true, "LogShowNewLine"}},
    {5, Ev::Reset, When::Works, {0, false, "SendCancel() Sleep(500) SendDisconnect()"}},
    {5, Ev::Reset, When::Fails, {5, true, "SendCancel()", 0, 0, 0, true, "", true}},
    {5, Ev::Answer, When::Works, {0, false, "SendCancel()"}},
    {5, Ev::Answer, When::Fails, {0, true, "SendCancel()", 0, kFailureText}},
    {5, Ev::Close, When::Any, {0, false, "SendCancel()"}},

    // regroup or ungroup waiting: every end other than C0h cancels the pending regroup
    {8, Ev::AckC0, When::Any, {0, false, "", 0, 0, 0, false, "ReflectRegroup"}},
    {8, Ev::AckD0, When::Any, {8, true, "", 0, 2203, 0, true}},
    {8, Ev::AckE0, When::Any, {0, false, "", 2204, 0, 0, false, "CancelRegroup"}},
    {8, Ev::Cleared, When::Any, {0, false, "", 0, 2192, 0, false, "CancelRegroup"}},
    {8, Ev::CallAnswer, When::Any, {4, true, "", 0, 0, 1, false, "CancelRegroup LogShowNewLine"}},
    {8, Ev::CallThrough, When::Any, {3, true, "", 0, 2200, 1, false, "CancelRegroup LogShowNewLine"}},
    {8, Ev::Reset, When::Works, {0, false, "SendCancel() Sleep(500) SendDisconnect()", 0, 0, 0, false, "CancelRegroup"}},
    {8, Ev::Reset, When::Fails, {8, true, "SendCancel()", 0, 0, 0, true, "", true}},
    {8, Ev::Answer, When::Works, {0, false, "SendCancel()", 0, 0, 0, false, "CancelRegroup"}},
    {8, Ev::Answer, When::Fails, {0, true, "SendCancel()", 0, kFailureText, 0, false, "CancelRegroup"}},
    {8, Ev::Close, When::Works, {0, false, "SendCancel()", 0, 0, 0, false, "CancelRegroup"}},
    {8, Ev::Close, When::Fails, {0, true, "SendCancel()", 0, kFailureText, 0, false, "CancelRegroup"}},

    // group name waiting
    {9, Ev::AckC0, When::Any, {0, false, ""}},
    {9, Ev::AckD0, When::Any, {9, true, "", 0, 2203}},
    {9, Ev::AckE0, When::Any, {0, false, "", 2204}},
    {9, Ev::Cleared, When::Any, {0, false, "", 0, 2192}},
    {9, Ev::CallAnswer, When::Any, {4, true, "", 0, 0, 1, false, "LogShowNewLine"}},
    {9, Ev::CallThrough, When::Any, {3, true, "", 0, 2200, 1, false, "LogShowNewLine"}},
    {9, Ev::Reset, When::Works, {0, false, "SendCancel() Sleep(500) SendDisconnect()"}},
    {9, Ev::Reset, When::Fails, {9, true, "SendCancel()", 0, 0, 0, false, "", true}},
    {9, Ev::Answer, When::Works, {0, false, "SendCancel()"}},
    {9, Ev::Answer, When::Fails, {0, true, "SendCancel()", 0, kFailureText}},
    {9, Ev::Close, When::Any, {0, false, "SendCancel()"}},
};

// Traced: Works with failing false gives (false == false), so true; Works with failing true gives
// false; Fails with failing true gives true.
bool Holds(When w, bool failing) { return w == When::Any || (w == When::Fails) == failing; }

// A linear scan that returns a copy of the first matching outcome; nullopt marks the pair as
// unlisted, which selects the fallback in the test body.
std::optional<Outcome> Listed(std::int16_t from, Ev ev, bool failing) {
    const std::int16_t key = from == 6 ? 5 : from;  // text behaves as status
    for (const auto& r : kRows) {
        if (r.from == key && r.ev == ev && Holds(r.when, failing)) {
            auto out = r.out;
            // A row that keeps state 5 is restored to 6 for the text state: from 6, AckD0 yields
            // 6. Rows that leave for 0, 3 or 4 are unchanged.
            if (out.state == key) out.state = from;
            return out;
        }
    }
    return std::nullopt;
}

// States built through a call-out with press-to-talk pressed; the table expects every way out of
// them to start with Transmit(0).
bool Holding(std::int16_t state) { return state == 1 || state == 3 || state == 4; }

class AgentStateTable : public AgentTest {
protected:
    // Resets the agent to idle with nothing pending, builds the target state with the agent's own
    // prepare and press-to-talk methods, then forces nlState and the window's visibility so each
    // state starts the same way.
    void Enter(std::int16_t state) {
        ConnectAndForget();
        auto& a = Agent();
        // Unkeys a press left over from the previous pass, so it cannot carry into the next state.
        a.StopTransmitting();
        startup.MsgLogPending = false;
        startup.PendingRegroup = {};
        startup.PendingUngroup = {};
        Window().visible = false;
        Exec().nlState = agent_state::idle;
        // Drops the calls from connecting and unkeying, so state 0 starts with an empty record.
        Control().calls.clear();
        if (state == 0) return;
        if (Holding(state)) a.CallOutPrepare("Outgoing Call", "CAR1");
        else a.MessagingPrepare("CAR1");
        if (Holding(state)) a.PttPress();
        // The pending entry's type is 3 for a voice call, 1 for a status and 2 for a text. The
        // status text "5" is the code the confirmed-entries test expects in its event row.
        if (state == 1 || state == 5 || state == 6) {
            startup.MsgLogPending = true;
            startup.MsgLogType = state == 1 ? 3 : state == 5 ? 1 : 2;
            startup.MsgLogText = state == 1 ? "Voice" : state == 5 ? "5" : "hello";
            startup.MsgLogTo = "CAR1";
        }
        // Member 7 into group 30 at position 2; the regroup test expects exactly one
        // dynamic_regroup row from this entry.
        if (state == 8) {
            auto& p = startup.PendingRegroup;
            p = {};
            p.PENDING = true;
            p.MEMBER_ID = 7;
            p.NEW_GROUP_ID = 30;
            p.POS = 2;
        }
        // The state is forced last, whatever the preparations set. The second clear drops the
        // prepare and press-to-talk calls, so only the action's calls are compared.
        Exec().nlState = static_cast<agent_state>(state);
        Window().visible = true;
        Control().calls.clear();
    }

    // Radio events reach the agent through the fake control's listeners, just as the control
    // raises them. Reset goes through the executive; Answer and Close are the window's button
    // handlers. A thrown std::exception is caught so the loop can continue, and reported as true
    // for comparison with Outcome::raises.
    bool Act(Ev ev) {
        auto& c = Control();
        auto& a = Agent();
        try {
            switch (ev) {
            case Ev::AckC0: c.Fire([](auto& l) { l.MessageAck(0xC0, 0, 1, 100); }); break;
            case Ev::AckD0: c.Fire([](auto& l) { l.MessageAck(0xD0, 0, 1, 100); }); break;
            case Ev::AckE0: c.Fire([](auto& l) { l.MessageAck(0xE0, 0, 1, 100); }); break;
            case Ev::SetupC4: c.Fire([](auto& l) { l.SetupProgress(0xC4, 0); }); break;
            case Ev::SetupD4: c.Fire([](auto& l) { l.SetupProgress(0xD4, 0); }); break;
            case Ev::SetupE4: c.Fire([](auto& l) { l.SetupProgress(0xE4, 0); }); break;
            case Ev::RecvC5: c.Fire([](auto& l) { l.ReceiveProgress(0xC5, 0); }); break;
            case Ev::RecvE5: c.Fire([](auto& l) { l.ReceiveProgress(0xE5, 0); }); break;
            case Ev::Cleared: c.Fire([](auto& l) { l.Cleared(0x86, 0); }); break;
            // CallAnswer and CallThrough differ only in the second argument, 8 against 0; the
            // table expects state 4 for the first and state 3 for the second.
            case Ev::CallAnswer: c.Fire([](auto& l) { l.IncomingCall(0xA4, 8, 1, 101); }); break;
            case Ev::CallThrough: c.Fire([](auto& l) { l.IncomingCall(0xA4, 0, 1, 101); }); break;
            case Ev::Reset: Exec().ResetTran(); break;
            case Ev::Answer: a.cmdAnswerHungup_Click(); break;
            case Ev::Close: a.cmdClose_Click(); break;
            }
        } catch (const std::exception&) {
            return true;
        }
        return false;
    }

    static std::string Text(int id) { return id == kFailureText ? FakeControl::kFailure : LoadResString(id); }

    // Returns the text after the last CRLF, or the whole log when it has one line: "a\r\nb" gives
    // "b".
    static std::string LastLine(const std::string& log) {
        const auto at = log.rfind("\r\n");
        return at == std::string::npos ? log : log.substr(at + 2);
    }

    // A pending ungroup is not counted; only the entry and regroup flags make up Outcome::pending.
    bool Pending() const { return startup.MsgLogPending || startup.PendingRegroup.PENDING; }
};

// 8 states times 14 events times 2 control modes gives 224 passes, each labelled by SCOPED_TRACE
// so a failure names its combination.
TEST_F(AgentStateTable, EveryStateMeetsEveryEvent) {
    for (const auto from : kStates) {
        for (const auto ev : kEvents) {
            for (const bool failing : {false, true}) {
                SCOPED_TRACE(testing::Message() << "state " << from << ", " << Name(ev)
                                                << (failing ? ", control failing" : ""));
                Enter(from);
                // These snapshots supply the fallback outcome for unlisted pairs and the baseline
                // for the row count.
                const bool pendingBefore = Pending();
                const bool visibleBefore = Window().visible;
                const auto rowsBefore = EventRows();
                const auto logBefore = Window().log;
                Main().calls.clear();
                Prompt().errors.clear();
                // The failure is switched on only around Act, so Enter's own calls succeed and the
                // next pass starts clean.
                Control().failing = failing;

                const bool raised = Act(ev);
                Control().failing = false;

                // What is not listed changes nothing at all.
                const Outcome out = Listed(from, ev, failing)
                                        .value_or(Outcome{from, visibleBefore, "", 0, 0, 0, pendingBefore, ""});
                // The fallback keeps state, visibility and pending as they were before the action
                // and expects no calls, errors, rows or main-window calls.
                EXPECT_EQ(Exec().nlState, static_cast<agent_state>(out.state));
                EXPECT_EQ(Window().visible, out.visible);
                EXPECT_EQ(Control().Calls(), out.calls);
                EXPECT_EQ(raised, out.raises);
                if (out.error) {
                    EXPECT_EQ(Prompt().errors, std::vector<std::string>{Text(out.error)});
                } else {
                    // The streamed front() is evaluated only when the expectation fails, that is,
                    // when errors is not empty.
                    EXPECT_TRUE(Prompt().errors.empty()) << Prompt().errors.front();
                }
                if (out.lastLog) {
                    EXPECT_EQ(LastLine(Window().log), Text(out.lastLog));
                } else if (!Listed(from, ev, failing)) {
                    EXPECT_EQ(Window().log, logBefore);
                }
                // Rows from earlier passes stay in the database, so only this action's additions
                // are counted.
                EXPECT_EQ(EventRows() - rowsBefore, out.rows);
                EXPECT_EQ(Pending(), out.pending);
                EXPECT_EQ(Main().Calls(), out.main);
                // Back at rest the transmitter is never left keyed.
                if (out.state == 0) {
                    EXPECT_FALSE(Agent().Transmitting());
                }
            }
        }
    }
}

// Enter does not clear the database, so both confirmed entries stay and Events lists them oldest
// first. The own callsign is set after Enter because it becomes the sender. The status row carries
// the code "5" from MsgLogText, while the message-log line shows StatusOutText for code 5.
TEST_F(AgentStateTable, ConfirmedEntriesAreWrittenWithTheOwnCallsignAndTheRecipientAsTyped) {
    Enter(5);
    Agent().strMyCallsign = "BASE";
    Control().Fire([](auto& l) { l.MessageAck(0xC0, 0, 1, 100); });
    Enter(1);
    Agent().strMyCallsign = "BASE";
    Control().Fire([](auto& l) { l.SetupProgress(0xC4, 0); });
    EXPECT_EQ(Events(), (std::vector<std::string>{"1|5|BASE|CAR1", "3|Voice|BASE|CAR1"}));
    // The message log shows the status's outgoing text, the event row its code.
    EXPECT_EQ(Main().logLines, (std::vector<std::string>{"1|" + StatusOutText(startup, 5) + "|BASE|CAR1",
                                                         "3|Voice|BASE|CAR1"}));
}

// The first acknowledgement stores the pending regroup. The second Enter leaves that row, and
// acknowledging the pending ungroup of member 7 at position 2 deletes it. Enter does not clear the
// main window's calls, so both Reflect calls accumulate.
TEST_F(AgentStateTable, AcknowledgedRegroupIsStoredAndAcknowledgedUngroupRemoved) {
    Enter(8);
    Control().Fire([](auto& l) { l.MessageAck(0xC0, 0, 1, 100); });
    ASSERT_EQ(Rows("select * from dynamic_regroup", {"group_id", "member_id", "pos"}).size(), 1u);

    Enter(8);
    // The regroup flag set by Enter is cleared so the second acknowledgement applies only to the
    // ungroup.
    startup.PendingRegroup.PENDING = false;
    auto& u = startup.PendingUngroup;
    u = {};
    u.PENDING = true;
    u.MEMBER_ID = 7;
    u.POS = 2;
    Control().Fire([](auto& l) { l.MessageAck(0xC0, 0, 1, 100); });
    EXPECT_TRUE(Rows("select * from dynamic_regroup", {"group_id"}).empty());
    EXPECT_FALSE(u.PENDING);
    EXPECT_EQ(Main().Calls(), "ReflectRegroup ReflectUngroup");
}

// Three D0h acknowledgements keep the status state and append the same line each time, joined by
// CRLF with no trailing separator.
TEST_F(AgentStateTable, RepeatedProgressAddsOneLineEach) {
    Enter(5);
    for (int i = 0; i < 3; ++i) Control().Fire([](auto& l) { l.MessageAck(0xD0, 0, 1, 100); });
    const auto line = LoadResString(2201);
    EXPECT_EQ(Window().log, line + "\r\n" + line + "\r\n" + line);
    EXPECT_EQ(Exec().nlState, agent_state::status);
}

}  // namespace
}  // namespace travdesk::test
