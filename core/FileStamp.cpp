/*
 * Stamps a file and later compares the file with that stamp; both sides hash the content through
 * checksumOf.
 */
#include "core/FileStamp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace Orvan {
namespace Util {

FileStamp FileStamp::of(const QString &path)
{
    FileStamp stamp;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return stamp;
    // MD5 of an empty file is still 16 bytes, so an empty checksum means a failed read; returning
    // before m_size is set keeps the stamp invalid.
    const QByteArray checksum = checksumOf(path);
    if (checksum.isEmpty())
        return stamp;
    stamp.m_size = info.size();
    stamp.m_modified = info.lastModified();
    stamp.m_checksum = checksum;
    return stamp;
}

bool FileStamp::changedOnDisk(const QString &path) const
{
    if (!isValid())
        return false;
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // A different size settles it without reading the file.
    if (!info.isFile() || info.size() != m_size)
        return true;
    // A file that cannot be read now cannot be shown to be the same one.
    return checksumOf(path) != m_checksum;
}

QByteArray FileStamp::checksumOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result();
}

} // namespace Util
} // namespace Orvan
