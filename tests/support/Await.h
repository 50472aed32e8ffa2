#pragma once

#include <qcoro/qcorotask.h>

#include <optional>

namespace tavelin::test {

// Runs a task to its end in a test, spinning the event loop meanwhile, and
// hands back its value whatever its type.
template <class T> T await(QCoro::Task<T> task)
{
    auto wrap = [](QCoro::Task<T> t) -> QCoro::Task<std::optional<T>> { co_return co_await std::move(t); };
    return *QCoro::waitFor(wrap(std::move(task)));
}

} // namespace tavelin::test
