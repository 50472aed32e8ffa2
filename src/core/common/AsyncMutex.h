#pragma once

#include <coroutine>
#include <deque>

namespace tavelin {

// A first-in first-out lock for coroutines on one thread: `co_await
// mutex.lock()` suspends until every earlier holder has unlocked. Used to keep
// operations on one store item from interleaving while they wait on IPC.
class AsyncMutex
{
public:
    struct Awaiter {
        AsyncMutex &mutex;
        bool await_ready() const noexcept
        {
            if (!mutex.m_locked) {
                mutex.m_locked = true;
                return true;
            }
            return false;
        }
        void await_suspend(std::coroutine_handle<> h) const { mutex.m_waiters.push_back(h); }
        void await_resume() const noexcept {}
    };

    Awaiter lock() { return Awaiter{*this}; }

    // Hands the lock to the next waiter, which resumes right away.
    void unlock()
    {
        if (m_waiters.empty()) {
            m_locked = false;
            return;
        }
        auto next = m_waiters.front();
        m_waiters.pop_front();
        next.resume();
    }

private:
    bool m_locked = false;
    std::deque<std::coroutine_handle<>> m_waiters;
};

} // namespace tavelin
