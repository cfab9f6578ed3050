#pragma once
// Bounded blocking queue between the radio control's threads. It owns what it
// holds; the taker owns what it took. Every blocking put and get also waits on
// the caller's stop signal, so stopping a layer never leaves its thread stuck
// on another layer's queue.

#include "radiolink/critical_section.h"
#include "sync/event.h"
#include "sync/wait.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <vector>

namespace trv::radiolink {

template <class T>
class it_queue {
public:
    struct cannot_create : std::runtime_error {
        cannot_create() : std::runtime_error("it_queue: cannot create the ring") {}
    };

    explicit it_queue(std::uint32_t capacity) : capacity_(capacity) {
        if (capacity == 0) throw cannot_create();
        try {
            items_.resize(capacity);
        } catch (const std::bad_alloc&) {
            throw cannot_create();
        }
    }
    it_queue(const it_queue&) = delete;
    it_queue& operator=(const it_queue&) = delete;

    // Appends; blocks while the ring is full. False (and the object freed)
    // when `stop` was signalled first.
    bool put(std::unique_ptr<T> item, const sync::event& stop) {
        return put(std::move(item), stop, [] {});
    }

    // As put; `on_stored` runs inside the queue's lock right after the object
    // is stored, so it sees objects in the order they enter the ring. It must
    // not throw, block or touch this queue.
    template <class OnStored>
    bool put(std::unique_ptr<T> item, const sync::event& stop, OnStored&& on_stored) {
        std::unique_lock guard(lock_);
        while (count_ == capacity_) {
            guard.unlock();
            if (sync::wait_any({&stop, &not_full_}) != 1u) return false;
            guard.lock();
        }
        items_[put_pos_] = std::move(item);
        on_stored();
        put_pos_ = next(put_pos_);
        // The events change only at the edges: each set or reset is a system call.
        if (++count_ == capacity_) not_full_.reset();
        if (count_ == 1) not_empty_.set();
        return true;
    }

    // Takes the oldest; blocks while the ring is empty. Null when `stop` was
    // signalled first.
    std::unique_ptr<T> get(const sync::event& stop) {
        std::unique_lock guard(lock_);
        while (count_ == 0) {
            guard.unlock();
            if (sync::wait_any({&stop, &not_empty_}) != 1u) return nullptr;
            guard.lock();
        }
        return take();
    }

    // Takes the oldest without blocking; null when empty.
    std::unique_ptr<T> try_get() {
        std::lock_guard guard(lock_);
        return count_ == 0 ? nullptr : take();
    }

    // Whether a put would not block now. Sound only for a single producer.
    bool has_room() const {
        std::lock_guard guard(lock_);
        return count_ < capacity_;
    }

    // Signalled while the queue holds something; a consumer waits on it
    // together with its other signals.
    const sync::event& not_empty() const noexcept { return not_empty_; }

    std::uint32_t capacity() const noexcept { return capacity_; }
    std::uint32_t size() const {
        std::lock_guard guard(lock_);
        return count_;
    }

private:
    std::uint32_t next(std::uint32_t pos) const { return pos + 1 == capacity_ ? 0 : pos + 1; }

    std::unique_ptr<T> take() {
        auto item = std::move(items_[get_pos_]);
        get_pos_ = next(get_pos_);
        if (count_-- == capacity_) not_full_.set();
        if (count_ == 0) not_empty_.reset();
        return item;
    }

    mutable critical_section lock_;
    sync::event not_full_{sync::reset_mode::manual, true};
    sync::event not_empty_{sync::reset_mode::manual, false};
    std::vector<std::unique_ptr<T>> items_;
    std::uint32_t capacity_;
    std::uint32_t get_pos_ = 0;
    std::uint32_t put_pos_ = 0;
    std::uint32_t count_ = 0;
};

}  // namespace trv::radiolink
