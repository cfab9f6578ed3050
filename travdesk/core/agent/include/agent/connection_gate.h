#pragma once
// Lets through only the radio events of the current connection. Events
// travel through the host's task queue, so some may still be queued when the
// link is closed; they must not reach the handlers of a later connection.

#include "automation/ui_post.h"

#include <cstdint>
#include <memory>

namespace travdesk {

class ConnectionGate {
public:
    // `post` must be the function that queues the control's events.
    explicit ConnectionGate(trv::post_function post);

    // At disconnect: drop every event from now on.
    void Close();
    // At connect: open once every task queued so far has run.
    void OpenAfterQueued();
    bool IsOpen() const noexcept;

private:
    struct state {
        std::uint64_t generation = 0;
        bool open = false;
    };
    trv::post_function post_;
    std::shared_ptr<state> state_ = std::make_shared<state>();
};

}  // namespace travdesk
