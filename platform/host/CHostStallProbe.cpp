#include "CHostStallProbe.h"

#include <algorithm>

CHostStallProbe::CHostStallProbe(QObject* parent) : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &CHostStallProbe::Tick);
}

void CHostStallProbe::Start()
{
    m_clock.start();
    m_lastTickMs = 0;
    m_longestMs = 0;
    m_timer.start();
}

void CHostStallProbe::Tick()
{
    const qint64 now = m_clock.elapsed();
    m_longestMs = std::max(m_longestMs, now - m_lastTickMs);
    m_lastTickMs = now;
}

qint64 CHostStallProbe::LongestStallMs()
{
    if (m_clock.isValid())
        Tick();
    return m_longestMs;
}
