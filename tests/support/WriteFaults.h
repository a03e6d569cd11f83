#pragma once

#include "tests/support/FileSizeLimit.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QTest>

#include <memory>

namespace TestSupport {

// What a disk on a person's desk does to a write: it fills up (no room left, room for a few
// bytes, room for all but the last byte), the file is read-only, or its folder went away.
enum class WriteFault { NoRoom, FewBytes, AllButLastByte, ReadOnlyTarget, VanishedFolder };

} // namespace TestSupport

Q_DECLARE_METATYPE(TestSupport::WriteFault)

namespace TestSupport {

// Every fault with the name a data row carries.
inline QList<QPair<QByteArray, WriteFault>> writeFaults()
{
    return {{"no room", WriteFault::NoRoom},
            {"room for a few bytes", WriteFault::FewBytes},
            {"room for all but the last byte", WriteFault::AllButLastByte},
            {"read-only target", WriteFault::ReadOnlyTarget},
            {"vanished folder", WriteFault::VanishedFolder}};
}

// A data table's column "fault" with a row for each fault, named after it. A writer that makes
// its folder when it is missing has nothing to lose to a gone folder: it leaves that row out.
inline void addWriteFaultRows(bool withVanishedFolder = true)
{
    QTest::addColumn<WriteFault>("fault");
    for (const auto &fault : writeFaults()) {
        if (withVanishedFolder || fault.second != WriteFault::VanishedFolder)
            QTest::newRow(fault.first.constData()) << fault.second;
    }
}

// Part of what a message about the fault must say, in any case.
inline QString writeFaultReason(WriteFault fault)
{
    switch (fault) {
    case WriteFault::ReadOnlyTarget:
        return QStringLiteral("read-only");
    case WriteFault::VanishedFolder:
        return QStringLiteral("No such file or directory");
    default:
        return QStringLiteral("File too large");
    }
}

// Makes the fault real for the target while it lives: the target made read-only, its folder
// removed, or this process's files capped so that only so many bytes of a file of the
// target's whole size fit. lift() ends the cap and the read-only mark and makes the folder
// again (empty), so that the same write can be tried once more.
class WriteFaultScope
{
public:
    WriteFaultScope(WriteFault fault, const QString &target, qint64 wholeSize)
        : m_fault(fault)
        , m_target(target)
    {
        switch (fault) {
        case WriteFault::NoRoom:
            m_limit = 0;
            break;
        case WriteFault::FewBytes:
            // A few, and fewer than a small file holds.
            m_limit = qMin<qint64>(16, wholeSize / 2);
            break;
        case WriteFault::AllButLastByte:
            m_limit = wholeSize - 1;
            break;
        case WriteFault::ReadOnlyTarget:
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
            break;
        case WriteFault::VanishedFolder:
            QDir(QFileInfo(target).absolutePath()).removeRecursively();
            break;
        }
        if (m_limit >= 0)
            m_cap = std::make_unique<FileSizeLimit>(rlim_t(m_limit));
    }
    ~WriteFaultScope() { lift(); }
    WriteFaultScope(const WriteFaultScope &) = delete;
    WriteFaultScope &operator=(const WriteFaultScope &) = delete;

    // True when the fault took hold.
    bool isReal() const
    {
        switch (m_fault) {
        case WriteFault::ReadOnlyTarget:
            return !QFileInfo(m_target).isWritable();
        case WriteFault::VanishedFolder:
            return !QFileInfo::exists(QFileInfo(m_target).absolutePath());
        default:
            return m_cap && m_cap->isActive();
        }
    }
    // The bytes a file may hold under the cap; -1 without one.
    qint64 limit() const { return m_limit; }

    void lift()
    {
        m_cap.reset();
        if (m_fault == WriteFault::ReadOnlyTarget)
            QFile::setPermissions(m_target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (m_fault == WriteFault::VanishedFolder)
            QDir().mkpath(QFileInfo(m_target).absolutePath());
    }

private:
    WriteFault m_fault;
    QString m_target;
    qint64 m_limit = -1;
    std::unique_ptr<FileSizeLimit> m_cap;
};

} // namespace TestSupport

