#pragma once
// Failures to store the traffic log, shown one prompt at a time.

#include "automation/ui_post.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace travdesk {

class IPrompt;

// "Further events that could not be stored: #01\n#02": how many, the last failure.
inline constexpr std::int32_t further_store_failures = 207;

// A burst of traffic against a database that refuses writes must neither
// stack a prompt per event nor show its log lines out of order. The first
// failure is shown with the prompt's error message once the event under way
// has been handled (through the host's loop); failures while that prompt
// waits or shows are counted and, when it closes, shown together in one
// prompt, and so on. Without a host's loop a failure is shown at once, and
// so is one whose prompt the loop would not take (the post throws) or drops
// unrun (the loop has ended).
class StoreFailures {
public:
    // `prompt` is asked for the prompt each time one is shown (none: nothing is shown).
    explicit StoreFailures(std::function<IPrompt*()> prompt);
    ~StoreFailures();
    StoreFailures(const StoreFailures&) = delete;
    StoreFailures& operator=(const StoreFailures&) = delete;

    // `later` queues a task onto the host's loop, to run after the one under
    // way; it throws, or drops the task, when the loop can't run it.
    void ShowLaterThrough(trv::post_function later);
    void Report(const std::string& description) const;

private:
    struct Reports;
    std::shared_ptr<Reports> reports_;  // the queued prompt holds it weakly
};

}  // namespace travdesk
