#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace tavelin {

namespace detail {

// Runs the work on the shared thread pool; the awaiting coroutine resumes
// on its own thread (through a queued call on an object living there) once
// the value is in.
template <class Work> class OffThreadAwaiter
{
public:
    using Value = std::invoke_result_t<Work &>;

    explicit OffThreadAwaiter(Work work) : m_state(new State(std::move(work))) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        auto *here = new QObject; // lives on the awaiting thread
        QThreadPool::globalInstance()->start([state = m_state, here, waiting] {
            state->value.emplace(state->work());
            // Nothing of the state is touched past this point on this
            // thread: the awaiting thread takes it over.
            QMetaObject::invokeMethod(
                here,
                [here, waiting] {
                    delete here;
                    waiting.resume();
                },
                Qt::QueuedConnection);
        });
    }
    Value await_resume()
    {
        std::unique_ptr<State> state(m_state);
        m_state = nullptr;
        return std::move(*state->value);
    }

private:
    struct State {
        explicit State(Work w) : work(std::move(w)) {}
        Work work;
        std::optional<Value> value;
    };
    // Owned by the awaiter until the work starts, then handed from the
    // worker back to await_resume, which frees it. The awaiter itself has
    // nothing to destroy: this compiler may destroy a temporary of a
    // co_await expression twice, and a second release of an owning member
    // (a shared pointer, as this was) corrupted the heap.
    State *m_state;
};

} // namespace detail

// Runs `work` on the shared thread pool and resumes the awaiting task on its
// own thread with what it returned: parsing and decoding a reply never
// holds up the thread that draws the screens. `work` gets nothing but what
// it captures (by value: the bytes, the address) and hands back a plain
// value; it touches no object of the awaiting thread. The awaiting thread
// runs an event loop (every thread that awaits a reply does).
//
// Name the work before awaiting it (`auto work = [...] {...};
// co_await offThread(std::move(work));`): this compiler may destroy a lambda
// that is a temporary of a co_await expression twice. A plain function
// handing back the awaitable, not a coroutine of its own, for the same
// reason.
template <class Work> detail::OffThreadAwaiter<Work> offThread(Work work)
{
    return detail::OffThreadAwaiter<Work>(std::move(work));
}

} // namespace tavelin
