#include "quiz/QuizClock.h"

namespace tavelin::app {

std::unique_ptr<QuizClock> QuizClock::system()
{
    return std::make_unique<SystemQuizClock>();
}

SystemQuizClock::SystemQuizClock()
{
    m_elapsed.start();
    m_timer.setInterval(1000);
    // A coarse timer may fire early and show the same second twice.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_tick)
            m_tick();
    });
}

void SystemQuizClock::start(std::function<void()> tick)
{
    m_tick = std::move(tick);
    m_timer.start();
}

void SystemQuizClock::stop()
{
    // The tick itself may be what stops the clock, so it is kept until the
    // next start replaces it.
    m_timer.stop();
}

} // namespace tavelin::app
