// Events still queued when the link closes never reach the next connection.

#include "agent/connection_gate.h"

#include <gtest/gtest.h>

#include <vector>

namespace travdesk {
namespace {

TEST(ConnectionGate, PassesOnlyEventsQueuedAfterTheLatestConnect) {
    trv::manual_loop loop;
    ConnectionGate gate(loop.poster());
    std::vector<int> delivered;
    const auto event = [&](int n) { loop.post([&, n] { if (gate.IsOpen()) delivered.push_back(n); }); };

    EXPECT_FALSE(gate.IsOpen());
    gate.OpenAfterQueued();
    event(1);
    loop.run_pending();
    event(2);            // queued by the first connection...
    gate.Close();        // ...which ends before it is handled
    gate.OpenAfterQueued();
    event(3);
    loop.run_pending();
    EXPECT_EQ(delivered, (std::vector<int>{1, 3}));
}

TEST(ConnectionGate, ConnectAndDisconnectBeforeTheQueueRunsStaysClosed) {
    trv::manual_loop loop;
    ConnectionGate gate(loop.poster());
    gate.OpenAfterQueued();
    gate.Close();
    loop.run_pending();
    EXPECT_FALSE(gate.IsOpen());
}

TEST(ConnectionGate, AnOpenerRunAfterTheGateIsGoneDoesNothing) {
    trv::manual_loop loop;
    {
        ConnectionGate gate(loop.poster());
        gate.OpenAfterQueued();
    }
    EXPECT_EQ(loop.run_pending(), 1u);
}

}  // namespace
}  // namespace travdesk
