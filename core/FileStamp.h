#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace Orvan {
namespace Util {

// A file as it was when a program last read or wrote it: its size, modification time and a
// checksum of its bytes, so that a later look can tell whether another program changed it
// meanwhile. The checksum decides: a copy tool may keep the time of a file it replaced, and a
// shared folder may round it to seconds, while a changed file of the same size differs in its
// bytes.
class FileStamp
{
public:
    FileStamp() = default;
    // The file as it is now; an invalid stamp when it does not exist or cannot be read.
    static FileStamp of(const QString &path);

    bool isValid() const { return m_size >= 0; }
    qint64 size() const { return m_size; }
    QDateTime modified() const { return m_modified; }

    // Whether the file at the path is another than the one stamped: changed or replaced. A file
    // that is gone has not changed (writing it again loses nothing), nor has any file when
    // nothing was stamped.
    bool changedOnDisk(const QString &path) const;

private:
    static QByteArray checksumOf(const QString &path);

    qint64 m_size = -1;
    QDateTime m_modified;
    QByteArray m_checksum;
};

} // namespace Util
} // namespace Orvan
