#include "CHostStallProbe.h"

#include <time.h>

#include <algorithm>

qint64 CHostStallProbe::ThreadWorkUs()
{
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0)
        return 0;
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

CHostStallProbe::CHostStallProbe(QObject* parent) : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &CHostStallProbe::Tick);
}

void CHostStallProbe::Start()
{
    m_isPaused = false;
    m_clock.start();
    m_lastTickMs = 0;
    m_longestMs = 0;
    m_lastTickWorkUs = ThreadWorkUs();
    m_mostWorkUs = 0;
    m_timer.start();
}

void CHostStallProbe::Pause()
{
    if (!m_clock.isValid() || m_isPaused)
        return;
    Tick();
    m_isPaused = true;
    m_timer.stop();
}

void CHostStallProbe::Resume()
{
    if (!m_isPaused)
        return;
    m_isPaused = false;
    m_lastTickMs = m_clock.elapsed();
    m_lastTickWorkUs = ThreadWorkUs();
    m_timer.start();
}

void CHostStallProbe::Tick()
{
    const qint64 now = m_clock.elapsed();
    m_longestMs = std::max(m_longestMs, now - m_lastTickMs);
    m_lastTickMs = now;
    const qint64 work = ThreadWorkUs();
    m_mostWorkUs = std::max(m_mostWorkUs, work - m_lastTickWorkUs);
    m_lastTickWorkUs = work;
}

qint64 CHostStallProbe::LongestStallMs()
{
    if (m_clock.isValid() && !m_isPaused)
        Tick();
    return m_longestMs;
}

qint64 CHostStallProbe::MostWorkMs()
{
    if (m_clock.isValid() && !m_isPaused)
        Tick();
    return (m_mostWorkUs + 500) / 1000;
}
