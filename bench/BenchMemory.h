#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QList>

// The process's memory as the kernel counts it, for benchmarks that print what a step takes.

// One field of /proc/self/status in kB (VmRSS resident now, VmHWM the peak), -1 where the
// system has no such file.
inline qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Makes the peak start again from the resident size now; false where the kernel does not.
inline bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}
