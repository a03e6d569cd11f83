#pragma once

#include <QElapsedTimer>

#include <ctime>

// Wall time and this thread's processor time side by side: the machine the benchmarks run on
// is often shared, and then only the processor time says what the code itself costs.
class BenchClock
{
public:
    BenchClock() { restart(); }

    void restart()
    {
        m_wall.restart();
        m_cpuStart = cpuNs();
    }

    qint64 wallNs() const { return m_wall.nsecsElapsed(); }
    qint64 processorNs() const { return cpuNs() - m_cpuStart; }

private:
    static qint64 cpuNs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

    QElapsedTimer m_wall;
    qint64 m_cpuStart = 0;
};
