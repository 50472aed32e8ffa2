#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <memory>

namespace tavelin::app {

// Time as the quiz countdown sees it: a monotonic reading and a tick once a
// second while it runs. The app uses the system's; tests drive their own.
class QuizClock
{
public:
    virtual ~QuizClock() = default;
    // Milliseconds on a monotonic scale (the origin means nothing).
    virtual qint64 now() const = 0;
    // Calls `tick` about once a second until `stop`; a second `start`
    // replaces the first.
    virtual void start(std::function<void()> tick) = 0;
    virtual void stop() = 0;

    static std::unique_ptr<QuizClock> system();
};

class SystemQuizClock : public QuizClock
{
public:
    SystemQuizClock();
    qint64 now() const override { return m_elapsed.elapsed(); }
    void start(std::function<void()> tick) override;
    void stop() override;

private:
    QElapsedTimer m_elapsed;
    QTimer m_timer;
    std::function<void()> m_tick;
};

} // namespace tavelin::app
