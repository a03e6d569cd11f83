#pragma once

#include "bench/BenchClock.h"

#include <QString>
#include <QTextStream>

// One line of a benchmark's output: the step, its wall time, its processor time and the
// memory pages it touched first. Flushed at once, so that a slow run shows where it stands.
inline void reportStep(QTextStream &out, const QString &step, const BenchClock &clock, int width = 52)
{
    out << step.leftJustified(width, QLatin1Char(' ')) << QString::number(double(clock.wallNs()) / 1e6, 'f', 1)
        << " ms (processor " << QString::number(double(clock.processorNs()) / 1e6, 'f', 1) << " ms, "
        << clock.newPages() << " new pages)\n";
    out.flush();
}
