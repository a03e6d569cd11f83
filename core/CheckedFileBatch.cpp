/*
 * Writes many files, each into a new part file beside its target that is then renamed over it, and
 * remembers the folders touched. syncOrThrow() afterwards waits for the disk once per folder, so
 * files are in place before it but are known to be on disk only after it returns.
 */
#include "core/CheckedFileBatch.h"

#include "core/CheckedSaveFile.h"
#include "core/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Orvan {
namespace Util {

namespace {

QString batchText(const char *text)
{
    return QCoreApplication::translate("Orvan::Util::CheckedSaveFile", text);
}

QString systemReason(int systemError)
{
    return systemError != 0 ? qt_error_string(systemError)
                            : batchText("The disk took only part of the data; it may be full.");
}

// A new file beside the target, named so that no other writer's file is met.
bool openBeside(const QString &target, QFile &part)
{
    // A fresh random suffix of eight hexadecimal digits each time, as in page.html.part0000beef.
    // Only a name already taken is tried again; other errors end the search, and errno is left for
    // the caller to report.
    for (int attempt = 0; attempt < 16; ++attempt) {
        part.setFileName(QStringLiteral("%1.part%2").arg(target).arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                      QLatin1Char('0')));
        errno = 0;
        if (part.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

} // namespace

void CheckedFileBatch::writeWholeOrThrow(const QString &path, const QByteArray &bytes)
{
    // A link is followed, so that the file it names is the one replaced, as QSaveFile does.
    const QFileInfo named(path);
    const QString target = named.isSymLink() ? named.symLinkTarget() : path;
    const QFileInfo old(target);
    if (old.exists() && !old.isWritable()) {
        throw Exception(CheckedSaveFile::failureSentence(
            path, batchText("Existing file %1 is not writable").arg(QDir::toNativeSeparators(target)), true));
    }
    QFile part;
    if (!openBeside(target, part))
        throw Exception(CheckedSaveFile::failureSentence(path, qt_error_string(errno), true));
    // The renamed file is a new one, so without this the old file's permissions would be lost.
    if (old.exists())
        part.setPermissions(old.permissions());
    errno = 0;
    const qint64 written = part.write(bytes);
    // Saved at once, because close() may change errno.
    const int writeError = errno;
    part.close();
    QString reason;
    // The rename comes only after a full count. It stays within one folder, so the old file is
    // replaced in a single step.
    if (written != bytes.size())
        reason = systemReason(writeError);
    else if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        reason = qt_error_string(errno);
    if (!reason.isEmpty()) {
        part.remove();
        throw Exception(CheckedSaveFile::failureSentence(path, reason, false));
    }
    // Noted only after success. The folder is that of the link's target, and a thousand files in
    // it leave one entry.
    m_folders.insert(old.absolutePath());
}

void CheckedFileBatch::syncOrThrow()
{
    const QSet<QString> folders = m_folders;
    m_folders.clear();
    for (const QString &folder : folders) {
        // One wait for the whole file system holds every file written into the folder, its
        // name in the folder among them.
        const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // Kept in a variable so that close() cannot overwrite the reason.
        int failure = handle < 0 ? errno : 0;
        if (handle >= 0) {
            if (::syncfs(handle) != 0)
                failure = errno;
            ::close(handle);
        }
        if (failure != 0)
            throw Exception(CheckedSaveFile::failureSentence(folder, qt_error_string(failure), false));
    }
}

} // namespace Util
} // namespace Orvan
