/*
 * A generation counter that gates events per connection. Close bumps the counter and shuts the
 * gate, and OpenAfterQueued reopens it only through a posted task. That task leaves the gate shut
 * when a later Close came first or the gate is gone.
 */
#include "agent/connection_gate.h"

#include <utility>

namespace travdesk {

ConnectionGate::ConnectionGate(trv::post_function post) : post_(std::move(post)) {}

void ConnectionGate::Close() {
    ++state_->generation;
    state_->open = false;
}

void ConnectionGate::OpenAfterQueued() {
    Close();
    const auto generation = state_->generation;
    std::weak_ptr<state> weak = state_;
    post_([weak, generation] {
        // A later Close or connect makes this opener stale.
        if (auto s = weak.lock(); s && s->generation == generation) s->open = true;
    });
}

bool ConnectionGate::IsOpen() const noexcept { return state_->open; }

}  // namespace travdesk
