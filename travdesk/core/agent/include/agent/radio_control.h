#pragma once
// The radio-link control behind the agent's interface.

#include "agent/map27_control.h"
#include "automation/ui_post.h"

#include <memory>

namespace travdesk {

// The control, raising its events through `post` (which must queue onto the
// thread that calls the control). Events that a connection left queued when
// it was disconnected are dropped.
std::unique_ptr<IMap27Control> CreateRadioControl(trv::post_function post);

}  // namespace travdesk
