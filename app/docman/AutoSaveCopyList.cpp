/*
 * Keeps a list of autosave copies in the user settings, one group per copy, holding the copy's
 * path, its document and the id of the process that wrote it. record() and forget() change the
 * list and sync it to disk at once, while the lookups read it afresh through entries().
 * newestCopyOf() compares the files' own modification times and passes over copies that
 * isHeldByAnotherProgram() reports as in use. Where there are no settings, changes do nothing and
 * lookups come back empty.
 */
#include "app/docman/AutoSaveCopyList.h"

#include "core/Settings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>

#include <signal.h>

namespace Orvan {
namespace DocMan {

namespace {

// These names are the stored format: with a changed name, entries already written would no longer
// be found.
const QLatin1String ListGroup("AutoSaveCopies");
const QLatin1String CopyKey("copy");
const QLatin1String DocumentKey("document");
const QLatin1String ProcessKey("process");

// Paths hold the separators a settings key may not: each copy's group is named by its path's hash.
QString groupOf(const QString &copy)
{
    // Made absolute and cleaned first, so that "/a/b/../c" and "/a/c" give the same group.
    const QString path = QDir::cleanPath(QFileInfo(copy).absoluteFilePath());
    return ListGroup + QLatin1Char('/')
        + QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5).toHex());
}

// The list must be on disk before a crash can take it: a copy nobody knows of is never offered.
void writeBack(QSettings *settings)
{
    settings->sync();
}

} // namespace

void AutoSaveCopyList::record(const QString &copy, const QString &document)
{
    QSettings *settings = Util::Settings::userSettings();
    if (!settings || copy.isEmpty())
        return;
    const QString group = groupOf(copy);
    const QString path = QDir::toNativeSeparators(QFileInfo(copy).absoluteFilePath());
    const qint64 process = QCoreApplication::applicationPid();
    // Repeated autosaves of the same document by the same process stop here and cost no sync. A
    // new document path or process id rewrites the entry.
    if (settings->value(group + QLatin1Char('/') + CopyKey).toString() == path
        && settings->value(group + QLatin1Char('/') + DocumentKey).toString() == document
        && settings->value(group + QLatin1Char('/') + ProcessKey).toLongLong() == process)
        return;
    settings->setValue(group + QLatin1Char('/') + CopyKey, path);
    settings->setValue(group + QLatin1Char('/') + DocumentKey, document);
    settings->setValue(group + QLatin1Char('/') + ProcessKey, process);
    writeBack(settings);
}

void AutoSaveCopyList::forget(const QString &copy)
{
    QSettings *settings = Util::Settings::userSettings();
    if (!settings || copy.isEmpty())
        return;
    const QString group = groupOf(copy);
    // An unlisted copy needs no write to disk.
    if (!settings->contains(group + QLatin1Char('/') + CopyKey))
        return;
    settings->remove(group);
    writeBack(settings);
}

QList<AutoSaveCopyList::Entry> AutoSaveCopyList::entries()
{
    QList<Entry> list;
    QSettings *settings = Util::Settings::userSettings();
    if (!settings)
        return list;
    settings->beginGroup(ListGroup);
    for (const QString &group : settings->childGroups()) {
        Entry entry;
        entry.copy = settings->value(group + QLatin1Char('/') + CopyKey).toString();
        entry.document = settings->value(group + QLatin1Char('/') + DocumentKey).toString();
        entry.process = settings->value(group + QLatin1Char('/') + ProcessKey).toLongLong();
        // A group without a copy path names no file to restore, so it is left out.
        if (!entry.copy.isEmpty())
            list.append(entry);
    }
    settings->endGroup();
    return list;
}

AutoSaveCopyList::Entry AutoSaveCopyList::entryOf(const QString &copy)
{
    const QString path = QDir::toNativeSeparators(QFileInfo(copy).absoluteFilePath());
    for (const Entry &entry : entries()) {
        if (entry.copy == path)
            return entry;
    }
    return Entry();
}

QString AutoSaveCopyList::newestCopyOf(const QString &document)
{
    const QString wanted = QDir::cleanPath(QFileInfo(document).absoluteFilePath());
    QString newest;
    QDateTime newestTime;
    for (const Entry &entry : entries()) {
        // Copies of untitled documents have no path to compare and are skipped.
        if (entry.document.isEmpty() || QDir::cleanPath(QFileInfo(entry.document).absoluteFilePath()) != wanted
            || isHeldByAnotherProgram(entry))
            continue;
        const QFileInfo copy(entry.copy);
        // Of copies from 10:00 and 10:05 the later wins; with equal times the one listed first
        // stays.
        if (copy.exists() && (newest.isEmpty() || copy.lastModified() > newestTime)) {
            newest = entry.copy;
            newestTime = copy.lastModified();
        }
    }
    return newest;
}

bool AutoSaveCopyList::isHeldByAnotherProgram(const Entry &entry)
{
    // This test must come before kill(), which takes 0 or a negative number as a group of
    // processes. A missing or unreadable id reads as 0.
    if (entry.process <= 0 || entry.process == QCoreApplication::applicationPid())
        return false;
    // Signal 0 sends nothing and just checks that the process exists. Failures other than ESRCH,
    // such as a lack of permission, do not show that it is gone.
    if (::kill(pid_t(entry.process), 0) != 0 && errno == ESRCH)
        return false;
    // After a crash the number may have passed to some other program: only this program
    // running under it holds the copy.
    const QString running = QFileInfo(QStringLiteral("/proc/%1/exe").arg(entry.process)).symLinkTarget();
    // An unreadable link leaves the owner unknown, and the copy then counts as held. Canonical
    // paths let a start through a symbolic link match.
    return running.isEmpty()
        || QFileInfo(running).canonicalFilePath() == QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
}

} // namespace DocMan
} // namespace Orvan
