#pragma once
// The console's radio executive: its call window on screen and the radio
// control behind it.

#include "agent/map27_executive.h"
#include "automation/ui_post.h"

#include <memory>

class QObject;

namespace travdesk {

// Queues tasks onto the Qt event loop of `context`'s thread, from any thread.
// `context` must outlive every thread that posts; tasks still queued when it
// is destroyed are dropped.
trv::post_function PostToQt(QObject* context);

// The executive with its call window (loaded hidden) on `control`.
std::unique_ptr<Map27Executive> CreateMap27Executive(StartupState& state, std::unique_ptr<IMap27Control> control,
                                                     TranslatorFactory translators = {});

}  // namespace travdesk
