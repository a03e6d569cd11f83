#pragma once

#include <QElapsedTimer>

#include <sys/resource.h>

#include <ctime>

// Wall time and the process's processor time (every thread: the native reader parses on a
// thread of its own) side by side: the machine the benchmarks run on
// is often shared, and then only the processor time says what the code itself costs. The
// count of memory pages touched for the first time follows the memory a step takes, which
// on a virtual machine is often most of its time, and does not vary with the load.
class BenchClock
{
public:
    BenchClock() { restart(); }

    void restart()
    {
        m_wall.restart();
        m_cpuStart = cpuNs();
        m_faultStart = minorFaults();
    }

    qint64 wallNs() const { return m_wall.nsecsElapsed(); }
    qint64 processorNs() const { return cpuNs() - m_cpuStart; }
    long newPages() const { return minorFaults() - m_faultStart; }

private:
    static qint64 cpuNs()
    {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

    static long minorFaults()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt;
    }

    QElapsedTimer m_wall;
    qint64 m_cpuStart = 0;
    long m_faultStart = 0;
};
