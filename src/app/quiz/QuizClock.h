#pragma once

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

// The countdown's time runs on while the device sleeps (a phone put down
// with the quiz open): readings come from the clock that counts suspended
// time too, never from one that stops with the machine.
class SystemQuizClock : public QuizClock
{
public:
    // `source` gives the milliseconds (tests simulate a sleep through it).
    explicit SystemQuizClock(std::function<qint64()> source = &sinceBoot);
    qint64 now() const override { return m_source(); }
    void start(std::function<void()> tick) override;
    void stop() override;

    // Milliseconds since the machine started, the time it slept included.
    static qint64 sinceBoot();

private:
    std::function<qint64()> m_source;
    QTimer m_timer;
    std::function<void()> m_tick;
};

} // namespace tavelin::app
