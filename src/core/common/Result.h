#pragma once

#include "common/ApiError.h"

#include <utility>
#include <variant>

namespace tavelin {

// The outcome of every asynchronous operation of the core: a value or the one
// error record. Failures travel as values, so nothing ever throws across a
// coroutine boundary into the event loop.
template <class T>
class [[nodiscard]] Result {
public:
    // An empty result (an error with no code) only exists so that results
    // can sit in containers and test helpers; operations never return one.
    Result() : m_state(std::in_place_index<1>) {}
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(ApiError error) : m_state(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    T &value() & { return std::get<0>(m_state); }
    const T &value() const & { return std::get<0>(m_state); }
    T &&value() && { return std::get<0>(std::move(m_state)); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }
    T &operator*() & { return value(); }
    const T &operator*() const & { return value(); }

    const ApiError &error() const { return std::get<1>(m_state); }

private:
    std::variant<T, ApiError> m_state;
};

// For operations that succeed with nothing to return.
struct Done {
    bool operator==(const Done &) const = default;
};

} // namespace tavelin
