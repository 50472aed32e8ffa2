#include "quiz/QuizClock.h"

#include <QDateTime>

#include <time.h>

namespace tavelin::app {

std::unique_ptr<QuizClock> QuizClock::system()
{
    return std::make_unique<SystemQuizClock>();
}

qint64 SystemQuizClock::sinceBoot()
{
#ifdef CLOCK_BOOTTIME
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0)
        return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
#endif
    // Elsewhere the wall clock, which goes on through a sleep as well.
    return QDateTime::currentMSecsSinceEpoch();
}

SystemQuizClock::SystemQuizClock(std::function<qint64()> source) : m_source(std::move(source))
{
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
