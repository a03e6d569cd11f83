#include "core/CheckedSaveFile.h"

#include "core/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace Orvan {
namespace Util {

namespace {

// Large enough that a stream writer's many small writes cost few system calls.
constexpr int kPendingLimit = 64 * 1024;

QString checkedText(const char *text)
{
    return QCoreApplication::translate("Orvan::Util::CheckedSaveFile", text);
}

} // namespace

CheckedSaveFile::CheckedSaveFile(const QString &path)
    : QSaveFile(path)
{
}

// An unfinished file is thrown away by QSaveFile's own destructor, leaving the old file.
CheckedSaveFile::~CheckedSaveFile() = default;

bool CheckedSaveFile::open(OpenMode mode)
{
    m_reason.clear();
    m_openFailed = false;
    m_pending.clear();
    errno = 0;
    // QFileDevice's own buffer would hand its bytes to the disk in a flush that nobody checks.
    if (QSaveFile::open(mode | QIODevice::Unbuffered))
        return true;
    const int systemError = errno;
    m_openFailed = true;
    const QFileInfo target(fileName());
    if (target.exists() && !target.isWritable()) {
        m_reason = checkedText("The file is read-only.");
    } else {
        // The system's words name a missing or locked folder.
        const QString own = errorString();
        m_reason = own.isEmpty() || own == QLatin1String("Unknown error") ? qt_error_string(systemError) : own;
    }
    return false;
}

qint64 CheckedSaveFile::writeData(const char *data, qint64 size)
{
    // Once a byte is missing the file is lost anyway; nothing more goes to the disk.
    if (hasFailed())
        return -1;
    if (m_pending.size() + size > kPendingLimit && !writePending())
        return -1;
    if (size >= kPendingLimit)
        return writeThrough(data, size) ? size : -1;
    m_pending.append(data, int(size));
    return size;
}

bool CheckedSaveFile::writeThrough(const char *data, qint64 size)
{
    errno = 0;
    const qint64 written = QSaveFile::writeData(data, size);
    // A short count comes without an error: the system said why in errno.
    if (written != size) {
        noteSystemFailure(errno);
        return false;
    }
    return true;
}

bool CheckedSaveFile::writePending()
{
    if (m_pending.isEmpty() || hasFailed())
        return !hasFailed();
    const bool written = writeThrough(m_pending.constData(), m_pending.size());
    m_pending.clear();
    return written;
}

bool CheckedSaveFile::seek(qint64 position)
{
    return writePending() && QSaveFile::seek(position);
}

qint64 CheckedSaveFile::size() const
{
    // The size on disk leaves out what is held back; handing it over changes no byte of the file.
    const_cast<CheckedSaveFile *>(this)->writePending();
    return QSaveFile::size();
}

void CheckedSaveFile::noteSystemFailure(int systemError)
{
    if (hasFailed())
        return;
    if (systemError != 0) {
        m_reason = qt_error_string(systemError);
    } else if (error() != NoError && errorString() != QLatin1String("Unknown error")) {
        m_reason = errorString();
    } else {
        m_reason = checkedText("The disk took only part of the data; it may be full.");
    }
}

void CheckedSaveFile::fail(const QString &reason)
{
    if (!hasFailed())
        m_reason = reason.isEmpty() ? checkedText("The data could not be written.") : reason;
}

bool CheckedSaveFile::finish()
{
    if (!isOpen()) {
        if (!hasFailed()) {
            m_openFailed = true;
            m_reason = checkedText("The file is not open.");
        }
        return false;
    }
    if (writePending() && error() != NoError)
        noteSystemFailure(0);
    // A disk that delays its writes may refuse them only now; QSaveFile ignores this result.
    if (!hasFailed() && ::fdatasync(handle()) != 0 && errno != EINVAL && errno != EROFS)
        noteSystemFailure(errno);
    if (hasFailed()) {
        cancelWriting();
        QSaveFile::commit();
        return false;
    }
    if (!QSaveFile::commit()) {
        m_reason = errorString();
        if (m_reason.isEmpty())
            m_reason = checkedText("The file could not be put in place of the old one.");
        return false;
    }
    return true;
}

void CheckedSaveFile::finishOrThrow()
{
    if (!finish())
        throw Exception(failureMessage());
}

QString CheckedSaveFile::failureMessage() const
{
    return hasFailed() ? failureSentence(fileName(), m_reason, m_openFailed) : QString();
}

QString CheckedSaveFile::failureSentence(const QString &path, const QString &reason, bool opening)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (opening)
        return checkedText("Failed to open file '%1' for writing (reason: '%2')").arg(shown, reason);
    return checkedText("Failed to write file '%1'.<br>Reason: '%2'").arg(shown, reason);
}

bool CheckedSaveFile::writeWhole(const QString &path, const QByteArray &bytes, QString *message)
{
    CheckedSaveFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    if (file.finish())
        return true;
    if (message)
        *message = file.failureMessage();
    return false;
}

void CheckedSaveFile::writeWholeOrThrow(const QString &path, const QByteArray &bytes)
{
    QString message;
    if (!writeWhole(path, bytes, &message))
        throw Exception(message);
}

} // namespace Util
} // namespace Orvan
