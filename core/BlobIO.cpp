/*
 * Reads and writes whole files and turns every shortfall into an exception with a translated
 * message. Reading compares the bytes received with the size the file reported, while writing goes
 * through CheckedSaveFile, whose finish() decides whether the new file takes the old one's place.
 */
#include "core/BlobIO.h"

#include "core/CheckedSaveFile.h"
#include "core/Exception.h"

#include <QCoreApplication>
#include <QFile>

#include <limits>

namespace Orvan {
namespace Util {

namespace {

QString blobIoText(const char *text)
{
    return QCoreApplication::translate("Orvan::Util::BlobIO", text);
}

QString fileErrorText(const QFileDevice &file)
{
    return QCoreApplication::translate("QFile", file.errorString().toUtf8().constData());
}

} // namespace

QByteArray BlobIO::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(blobIoText("Failed to open file %1 for reading.\n%2").arg(path, fileErrorText(file)));
    const qint64 size = file.size();
    // A QByteArray holds less than 2 GiB; a larger file is reported as read short.
    QByteArray bytes;
    // From 2147483583 bytes on nothing is read, so the message below says 0 bytes. The comparison
    // also refuses a file whose size changed during the read.
    if (size < std::numeric_limits<int>::max() - 64)
        bytes = file.readAll();
    if (bytes.size() != size) {
        throw Exception(blobIoText("Failed to read file %1 (read %2 of %3 bytes).")
                            .arg(path)
                            .arg(bytes.size())
                            .arg(size));
    }
    return bytes;
}

bool BlobIO::writeFile(const QString &path, const QByteArray &data)
{
    CheckedSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(blobIoText("Failed to open file %1 for writing.\n%2").arg(path, file.failureReason()));
    // This count alone proves little, since a small write may still be held back in memory. If 100
    // bytes are taken here but finish() fails, the message says -1 of 100.
    qint64 written = file.write(data);
    if (!file.finish()) {
        // All bytes taken but not kept counts as a write error.
        if (written == data.size())
            written = -1;
        throw Exception(blobIoText("Failed to write data to file %1 (written %2 of %3 bytes).")
                            .arg(path)
                            .arg(written)
                            .arg(data.size())
                        + QLatin1Char('\n') + file.failureReason());
    }
    return true;
}

} // namespace Util
} // namespace Orvan
