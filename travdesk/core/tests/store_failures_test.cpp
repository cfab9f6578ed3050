/*
 * Tests StoreFailures, which turns store failures reported while an event is handled into error
 * prompts. The first failure queues one prompt on the host's UI loop. Failures that arrive while
 * it waits or shows are folded into one follow-up giving their count and the last description. A
 * prompt that cannot be queued, or whose queued task is dropped, is shown at once. FakePrompt
 * records each text and can run a callback or throw while showing, and Host plays the console's
 * loop with a deque that RunLoop drains in order.
 */
#include "core/store_failures.h"

#include "core/format.h"
#include "core/objects.h"
#include "core/texts.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace travdesk {
namespace {

// Builds the expected follow-up from the same resource and formatter, so the cases do not
// hard-code its wording.
std::string Further(std::int64_t count, const std::string& last) {
    return FormatMsg(LoadResString(further_store_failures), {count, last});
}

class FakePrompt : public IPrompt {
public:
    std::vector<std::string> shown;
    std::map<std::size_t, std::function<void()>> whileShowing;  // by the prompt's number, from 1
    std::size_t throwing = 0;                                    // the number of a prompt that throws

    void ShowError(const std::string& text) override {
        shown.push_back(text);
        const auto n = shown.size();
        // The callback runs before the throw check, so one prompt can both report new failures and
        // then fail to display.
        if (const auto it = whileShowing.find(n); it != whileShowing.end()) it->second();
        if (n == throwing) throw std::runtime_error("no display");
    }
    // These record nothing; the cases compare only the texts passed to ShowError.
    bool Confirm(const std::string&) override { return false; }
    bool CriticalConfirm(const std::string&) override { return false; }
    void ShowCriticalError(const std::string&) override {}
    void Inform(const std::string&) override {}
    void SetCaption(const std::string&) override {}
};

// The console's loop by hand: failures are reported while an event is
// handled, and the prompt they queue runs when the loop next turns.
struct Host {
    FakePrompt prompt;
    bool promptMissing = false;
    bool postingThrows = false;
    std::deque<trv::ui_task> loop;
    // Returning null while promptMissing is set lets a case model a console that has no prompt to
    // show.
    StoreFailures failures{[this]() -> IPrompt* { return promptMissing ? nullptr : &prompt; }};

    Host() {
        // With postingThrows set, posting fails the way it would after the loop has ended, and the
        // expected texts require StoreFailures to show the prompt at once instead.
        failures.ShowLaterThrough([this](trv::ui_task task) {
            if (postingThrows) throw std::runtime_error("the loop has ended");
            loop.push_back(std::move(task));
        });
    }
    void Fail(const std::string& description) { failures.Report(description); }
    void RunLoop() {
        while (!loop.empty()) {
            // The task is taken off the deque before it runs, so a task that posts another only
            // appends, and the loop keeps turning until nothing is left.
            auto task = std::move(loop.front());
            loop.pop_front();
            task();
        }
    }
    // A loop that ends drops what it still holds.
    void EndLoop() { loop.clear(); }
};

TEST(StoreFailures, ShowOnePromptAtATimeAndNeverGoQuiet) {
    const struct {
        const char* name;
        std::function<void(Host&)> steps;
        std::vector<std::string> shown;
    } cases[] = {
        {"one failure: one prompt, once the event under way is handled",
         [](Host& h) {
             h.Fail("A");
             EXPECT_TRUE(h.prompt.shown.empty());
             h.RunLoop();
         },
         {"A"}},
        {"failures while it waits: one follow-up with their count and the last",
         [](Host& h) {
             // A opens the prompt. B, C and D arrive before the loop turns, so the follow-up
             // counts 3 and names D.
             for (const char* d : {"A", "B", "C", "D"}) h.Fail(d);
             h.RunLoop();
         },
         {"A", Further(3, "D")}},
        {"failures while it shows, and while it waited",
         [](Host& h) {
             // B arrived while prompt 1 waited and C and D while it showed, and all three fold
             // into a single follow-up counting 3 with D last.
             h.prompt.whileShowing[1] = [&h] {
                 h.Fail("C");
                 h.Fail("D");
             };
             h.Fail("A");
             h.Fail("B");
             h.RunLoop();
         },
         {"A", Further(3, "D")}},
        {"failures while the follow-up shows: a follow-up again",
         [](Host& h) {
             // Each prompt's failure during its own showing yields one more follow-up with a count
             // of 1.
             h.prompt.whileShowing[1] = [&h] { h.Fail("B"); };
             h.prompt.whileShowing[2] = [&h] { h.Fail("C"); };
             h.Fail("A");
             h.RunLoop();
         },
         {"A", Further(1, "B"), Further(1, "C")}},
        {"once the prompts closed, a new failure opens a new prompt",
         [](Host& h) {
             h.Fail("A");
             h.RunLoop();
             h.Fail("B");
             h.Fail("C");
             h.RunLoop();
             h.Fail("D");
             h.RunLoop();
         },
         {"A", "B", Further(1, "C"), "D"}},
        {"a prompt that throws leaves the next failure shown",
         [](Host& h) {
             // The first prompt throws, yet B still opens a fresh prompt, so a failed display does
             // not leave later failures unseen.
             h.prompt.throwing = 1;
             h.Fail("A");
             h.RunLoop();
             h.Fail("B");
             h.RunLoop();
         },
         {"A", "B"}},
        {"no prompt leaves the next failure shown",
         [](Host& h) {
             // A has no prompt to go to and is not shown, but B afterwards is.
             h.promptMissing = true;
             h.Fail("A");
             h.RunLoop();
             h.promptMissing = false;
             h.Fail("B");
             h.RunLoop();
         },
         {"B"}},
        {"a prompt that can't be queued is shown at once",
         [](Host& h) {
             h.postingThrows = true;
             h.Fail("A");
             EXPECT_EQ(h.prompt.shown, std::vector<std::string>{"A"});
             h.Fail("B");
             EXPECT_TRUE(h.loop.empty());
         },
         {"A", "B"}},
        {"a queued prompt that can never run is shown at once",
         [](Host& h) {
             // Dropping the queued task shows A and the follow-up for B straight away, and C then
             // starts a new prompt.
             h.Fail("A");
             h.Fail("B");
             h.EndLoop();
             EXPECT_EQ(h.prompt.shown, (std::vector<std::string>{"A", Further(1, "B")}));
             h.Fail("C");
             h.RunLoop();
         },
         {"A", Further(1, "B"), "C"}},
        {"without a host's loop each failure is shown at once",
         [](Host& h) {
             // An empty function removes the poster, so nothing is ever queued.
             h.failures.ShowLaterThrough({});
             h.Fail("A");
             EXPECT_EQ(h.prompt.shown, std::vector<std::string>{"A"});
             h.Fail("B");
         },
         {"A", "B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Host per case keeps each case's prompts and loop apart.
        Host host;
        c.steps(host);
        EXPECT_EQ(host.prompt.shown, c.shown);
    }
}

}  // namespace
}  // namespace travdesk
