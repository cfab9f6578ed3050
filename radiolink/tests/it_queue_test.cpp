/*
 * Tests it_queue, a bounded queue of unique_ptr items whose put blocks while full and whose get
 * blocks while empty, each giving up once the stop event is set. tracked counts live objects, so
 * tests can see that the queue frees items on stop and on destruction. Short sleeps let a helper
 * thread reach its blocking wait before the test acts.
 */
#include "radiolink/it_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;
using trv::radiolink::it_queue;
using trv::sync::event;
using trv::sync::reset_mode;

namespace {

// Counts live instances, so a test sees what the queue freed.
struct tracked {
    static inline std::atomic<int> alive{0};
    int value;
    explicit tracked(int v) : value(v) { ++alive; }
    ~tracked() { --alive; }
};

struct QueueTest : ::testing::Test {
    event stop{reset_mode::manual};
    // Capacity 10; a manual-reset stop stays set once set, so it releases every waiter.
    it_queue<tracked> q{10};

    void fill(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(q.put(std::make_unique<tracked>(i), stop));
    }
    // Lets another thread reach its blocking wait.
    static void settle() { std::this_thread::sleep_for(20ms); }
};

}  // namespace

TEST_F(QueueTest, KeepsOrderAndWrapsPositions) {
    // Three rounds of ten puts and gets carry the positions past the capacity boundary twice, so
    // wrap-around is exercised.
    for (int round = 0; round < 3; ++round) {
        fill(10);
        EXPECT_FALSE(q.has_room());
        EXPECT_TRUE(q.not_empty().is_set());
        for (int i = 0; i < 10; ++i) EXPECT_EQ(q.get(stop)->value, i);
        EXPECT_EQ(q.size(), 0u);
        EXPECT_FALSE(q.not_empty().is_set());
        EXPECT_TRUE(q.has_room());
    }
}

TEST_F(QueueTest, EleventhPutBlocksUntilAGetFreesASlot) {
    fill(10);
    std::atomic<bool> stored{false};
    std::thread producer([&] {
        EXPECT_TRUE(q.put(std::make_unique<tracked>(10), stop));
        stored = true;
    });
    settle();
    EXPECT_FALSE(stored.load());
    EXPECT_EQ(q.get(stop)->value, 0);
    producer.join();
    EXPECT_TRUE(stored.load());
    EXPECT_EQ(q.size(), 10u);
}

TEST_F(QueueTest, GetFromEmptyBlocksUntilThePut) {
    std::thread consumer([&] {
        auto item = q.get(stop);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->value, 7);
    });
    settle();
    ASSERT_TRUE(q.put(std::make_unique<tracked>(7), stop));
    consumer.join();
}

TEST_F(QueueTest, OfTwoBlockedProducersExactlyOneStoresPerFreedSlot) {
    fill(10);
    std::atomic<int> stored{0};
    auto producer = [&] {
        if (q.put(std::make_unique<tracked>(99), stop)) ++stored;
    };
    std::thread a(producer), b(producer);
    settle();
    // One get frees one slot: only one of the two blocked producers may store, and the other stays
    // blocked until stop.
    q.get(stop);
    while (stored.load() == 0) std::this_thread::yield();
    settle();
    EXPECT_EQ(stored.load(), 1);
    EXPECT_EQ(q.size(), 10u);
    stop.set();  // releases the producer still waiting
    a.join();
    b.join();
    EXPECT_EQ(stored.load(), 1);
    EXPECT_EQ(q.size(), 10u);
}

TEST_F(QueueTest, StopReleasesABlockedPutAndFreesItsObject) {
    fill(10);
    const int before = tracked::alive.load();
    std::thread producer([&] { EXPECT_FALSE(q.put(std::make_unique<tracked>(10), stop)); });
    settle();
    stop.set();
    producer.join();
    // The refused put returns false and destroys the item it was given, so the live count is back
    // where it was.
    EXPECT_EQ(tracked::alive.load(), before);
}

TEST_F(QueueTest, StopReleasesABlockedGet) {
    std::thread consumer([&] { EXPECT_EQ(q.get(stop), nullptr); });
    settle();
    stop.set();
    consumer.join();
}

TEST(Queue, DestructionFreesWhatIsStillQueued) {
    event stop(reset_mode::manual);
    const int before = tracked::alive.load();
    {
        it_queue<tracked> q(5);
        for (int i = 0; i < 3; ++i) q.put(std::make_unique<tracked>(i), stop);
        EXPECT_EQ(tracked::alive.load(), before + 3);
    }
    EXPECT_EQ(tracked::alive.load(), before);
}

TEST(Queue, ZeroCapacityCannotBeCreated) {
    EXPECT_THROW(it_queue<tracked>(0), it_queue<tracked>::cannot_create);
}
