#pragma once
// The console's radio executive: its call window on screen and the radio
// control behind it.

#include "agent/map27_executive.h"
#include "automation/ui_post.h"

#include <chrono>
#include <memory>

class QObject;

namespace travdesk {

// Queues tasks onto the Qt event loop of `context`'s thread, from any thread,
// in posting order. They run in turns of about `slice` each, and the loop
// takes its input and paints between turns, so that a burst of radio traffic
// keeps the window waiting no longer than about two turns. `context` must
// outlive every thread that posts; tasks still queued when it is destroyed
// are dropped.
inline constexpr std::chrono::milliseconds kUiSlice{50};
trv::post_function PostToQt(QObject* context, std::chrono::microseconds slice = kUiSlice, trv::time_source now = {});

// The executive with its call window (loaded hidden) on `control`.
std::unique_ptr<Map27Executive> CreateMap27Executive(StartupState& state, std::unique_ptr<IMap27Control> control,
                                                     TranslatorFactory translators = {});

}  // namespace travdesk
