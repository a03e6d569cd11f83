/*
 * Walks folder trees to copy, search or remove them. The public functions check or clean their
 * paths and hand over to a recursive helper: copyTree for both kinds of copy, collectFiles for
 * searches and removeTree for deletion. These helpers all take their entries from listEntries, so
 * a change to its filter changes what is copied, found and deleted alike. copyTree passes single
 * files to copyFile, and a failure there ends the whole walk.
 */
#include "core/FileUtils.h"

#include "core/CoreLogging.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace Orvan {
namespace Util {

namespace {

// Listing order of the tree walks: by name, ignoring case; hidden entries are not listed.
QFileInfoList listEntries(const QString &folder)
{
    // System brings in dangling links, which Qt otherwise leaves out; removeTree has to see them,
    // or the folder holding one could not be removed.
    return QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name | QDir::IgnoreCase);
}

// A link to a folder is treated as a leaf: following it could loop, or reach (and, when
// removing, destroy) data outside the tree.
bool isRealFolder(const QFileInfo &info)
{
    return info.isDir() && !info.isSymLink();
}

bool matchesAny(const QStringList &patterns, const QString &name)
{
    return patterns.isEmpty() || QDir::match(patterns, name);
}

enum class CopyMode { KeepExisting, ReplaceOlder };

bool copyTree(const QString &source, const QString &destination, const QStringList &patterns, CopyMode mode)
{
    const QDir target(destination);
    const QFileInfoList entries = listEntries(source);
    for (const QFileInfo &entry : entries) {
        const QString targetPath = target.filePath(entry.fileName());
        // isDir() follows links, so a link to a folder lands here and is left out of the copy. A
        // link to a file goes on below and is copied as the content it points to.
        if (entry.isDir()) {
            if (entry.isSymLink())
                continue;
            // mkdir makes one level only, so the top destination folder must exist beforehand. A
            // folder that cannot be made costs just its own subtree and does not turn the result
            // false.
            if (!QFileInfo::exists(targetPath) && !QDir().mkdir(targetPath)) {
                qCWarning(lcCore) << "Could not create folder" << targetPath << "- skipped";
                continue;
            }
            if (!copyTree(entry.filePath(), targetPath, patterns, mode))
                return false;
            continue;
        }
        // Patterns apply to files alone; sub-folders are created and searched whatever their
        // names, and may stay empty.
        if (!matchesAny(patterns, entry.fileName()))
            continue;
        const QFileInfo existing(targetPath);
        if (existing.exists()) {
            if (mode == CopyMode::KeepExisting)
                continue;
            // Equal times count as up to date, so only a strictly newer source replaces the file.
            if (existing.lastModified() >= entry.lastModified())
                continue;
        }
        if (!copyFile(entry.filePath(), targetPath))
            return false;
    }
    return true;
}

void collectFiles(const QString &folder, const QStringList &patterns, bool recursive, QStringList &found)
{
    const QFileInfoList entries = listEntries(folder);
    for (const QFileInfo &entry : entries) {
        if (entry.isRelative() || entry.baseName().isEmpty())
            continue;
        // Folders are never results themselves, and a link to one is dropped.
        if (entry.isDir()) {
            if (recursive && isRealFolder(entry))
                collectFiles(entry.filePath(), patterns, recursive, found);
        } else if (matchesAny(patterns, entry.fileName())) {
            found << entry.absoluteFilePath();
        }
    }
}

// Stops at the first entry that cannot be removed; returns whether the folder is gone.
bool removeTree(const QString &path)
{
    const QFileInfoList entries = listEntries(path);
    for (const QFileInfo &entry : entries) {
        const bool removed = isRealFolder(entry) ? removeTree(entry.filePath())
                                                 : QFile::remove(entry.filePath());
        if (!removed)
            return false;
    }
    // rmdir takes only an empty folder, which is why the contents go first, deepest level
    // included.
    return QDir().rmdir(path);
}

} // namespace

bool ensureFolderExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (!QFileInfo(path).isDir())
        QDir().mkpath(path);
    // The folder itself is asked rather than mkpath's result, so one that another process made
    // meanwhile counts as success, and a plain file of that name as failure.
    return QFileInfo(path).isDir();
}

void removeFolder(const QString &path)
{
    if (!folderExists(path))
        return;
    const QFileInfo info(path);
    // Removing a link to a folder removes the link, never what it points to.
    if (info.isSymLink()) {
        QFile::remove(path);
        return;
    }
    removeTree(path);
}

bool removeFileIfExists(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows the link and is false for a dangling one; the second test makes sure such a
    // link is still removed.
    if (!info.exists() && !info.isSymLink())
        return true;
    return QFile::remove(path);
}

bool copyFolder(const QString &source, const QString &destination, const QStringList &patterns)
{
    return copyTree(QDir::cleanPath(source), QDir::cleanPath(destination), patterns, CopyMode::KeepExisting);
}

bool updateFolderCopy(const QString &source, const QString &destination)
{
    return copyTree(QDir::cleanPath(source), QDir::cleanPath(destination), QStringList(), CopyMode::ReplaceOlder);
}

QStringList findFiles(const QString &folder, const QStringList &patterns, bool recursive)
{
    QStringList found;
    // A relative folder finds nothing.
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return found;
    collectFiles(folder, patterns, recursive, found);
    return found;
}

void setHiddenAttribute(const QString &)
{
}

void clearHiddenAttribute(const QString &)
{
}

} // namespace Util
} // namespace Orvan
