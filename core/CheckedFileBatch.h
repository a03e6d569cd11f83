#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

namespace Orvan {
namespace Util {

// Many whole files written together, as a web site's pages are. Each is written as
// CheckedSaveFile writes one, through checked writes into a file of its own beside the old
// one, which replaces the old file only once it is whole; but the disk is waited for once
// for all of them (syncOrThrow) rather than once a file, which for thousands of small files
// costs many times the writing.
class CheckedFileBatch
{
public:
    // Puts the bytes in place of the file; throws Util::Exception with the file and the
    // system's reason when anything fails, and the old file then stays as it was.
    void writeWholeOrThrow(const QString &path, const QByteArray &bytes);
    // Returns once the disk holds every file written so far; throws when it refuses.
    void syncOrThrow();

private:
    QSet<QString> m_folders;
};

} // namespace Util
} // namespace Orvan
