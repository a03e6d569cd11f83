/*
 * Reads and writes whole files, as bytes or as text in a chosen encoding. Everything written goes
 * through CheckedSaveFile, and success is reported only after its finish() or writeWhole() has
 * succeeded. Readers return an empty result when the file cannot be opened, so a caller cannot
 * tell that from an empty file. readTextColumn and readUtf8TextLines both build on readTextLines,
 * which settles encoding and line limit for them.
 */
#include "core/FileUtils.h"

#include "core/CheckedSaveFile.h"
#include "core/CoreLogging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTextCodec>
#include <QTextStream>

namespace Orvan {
namespace Util {

namespace {

QString absoluteCleanPath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// A failed write can only be told apart as "disk full" by looking at the free space.
bool destinationDiskIsFull(const QString &destination, qint64 neededBytes)
{
    // The parent folder is asked, because the destination file itself may not exist after a failed
    // copy.
    const QStorageInfo storage(QFileInfo(destination).absolutePath());
    return storage.isValid() && storage.bytesAvailable() < neededBytes;
}

// Returns the failing file error, or NoError. The destination is replaced only once the
// whole copy is on disk.
QFileDevice::FileError copyThroughSaveFile(const QString &source, const QString &destination)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return in.error();
    CheckedSaveFile out(destination);
    // copyFile takes NoError for success, so a failure that left no error code of its own must be
    // given one here.
    const auto outError = [&out] { return out.error() == QFileDevice::NoError ? QFileDevice::WriteError : out.error(); };
    if (!out.open(QIODevice::WriteOnly))
        return outError();
    // Copies in pieces of 1 << 20 = 1048576 bytes, so memory use does not grow with the file. A
    // failed write ends the loop early and is reported through finish(); a failed read returns
    // before finish() is reached.
    while (!in.atEnd() && !out.hasFailed()) {
        const QByteArray buffer = in.read(1 << 20);
        if (buffer.isEmpty() && in.error() != QFileDevice::NoError)
            return in.error();
        out.write(buffer);
    }
    if (!out.finish())
        return outError();
    // This has to follow finish(): until then the path still names the old file. A failure to set
    // the permissions does not fail the copy.
    QFile::setPermissions(destination, in.permissions());
    return QFileDevice::NoError;
}

QTextCodec *codecOrDefault(const QString &codecName, QTextCodec *fallback)
{
    // An unknown name gives null, not the fallback, and callers must handle it: writeTextFile
    // refuses, readTextLines turns to the locale's encoding.
    return codecName.isEmpty() ? fallback : QTextCodec::codecForName(codecName.toLatin1());
}

} // namespace

bool copyFile(const QString &source, const QString &destination)
{
    // Copying a file onto itself counts as done, without checking that it exists. The comparison
    // is textual, so two links to one file count as different paths.
    if (absoluteCleanPath(source) == absoluteCleanPath(destination))
        return true;
    const QFileDevice::FileError error = copyThroughSaveFile(source, destination);
    if (error == QFileDevice::NoError)
        return true;
    // The free space only selects the wording of the warning; the result is false either way.
    if (destinationDiskIsFull(destination, QFileInfo(source).size())) {
        qCWarning(lcCore).noquote()
            << QStringLiteral("Failed to copy %1 to %2 because the destination disk is full.").arg(source, destination);
    } else {
        qCWarning(lcCore).noquote() << QStringLiteral("Failed to copy %1 to %2, unknown reason code %3.")
                                           .arg(source, destination)
                                           .arg(int(error));
    }
    return false;
}

QByteArray readFileBytes(const QString &path, qint64 maxSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // A limit of 0 reads nothing; only a negative one means the whole file.
    return maxSize < 0 ? file.readAll() : file.read(maxSize);
}

bool writeFileBytes(const QString &path, const QByteArray &bytes, QString *message)
{
    return CheckedSaveFile::writeWhole(path, bytes, message);
}

bool writeTextFile(const QString &path, const QString &text, const QString &codecName, bool byteOrderMark,
                   QString *message)
{
    QTextCodec *codec = codecOrDefault(codecName, QTextCodec::codecForName("UTF-8"));
    if (!codec) {
        // Writing in some other encoding than the one asked for would corrupt the text.
        qCWarning(lcCore) << "Unknown text encoding" << codecName << "- not writing" << path;
        if (message)
            *message = QCoreApplication::translate("Orvan::Util::CheckedSaveFile", "Unknown text encoding %1.")
                           .arg(codecName);
        return false;
    }
    CheckedSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        QTextStream stream(&file);
        stream.setCodec(codec);
        stream.setGenerateByteOrderMark(byteOrderMark);
        stream << text;
        // QTextStream buffers its text, so it has to be flushed into the file before finish()
        // completes the write.
        stream.flush();
    }
    // finish() is called even when open() failed, so both kinds of failure leave by the same path
    // and fill in the message.
    if (file.finish())
        return true;
    if (message)
        *message = file.failureMessage();
    return false;
}

QStringList readTextLines(const QString &path, int maxLines, const QString &codecName)
{
    QStringList lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    QTextCodec *codec = codecOrDefault(codecName, QTextCodec::codecForLocale());
    if (!codec) {
        qCWarning(lcCore) << "Unknown text encoding" << codecName << "- reading" << path << "in the locale's";
        codec = QTextCodec::codecForLocale();
    }
    QTextStream stream(&file);
    stream.setCodec(codec);
    stream.setAutoDetectUnicode(true);
    // A limit of 0 returns no lines.
    while (!stream.atEnd() && (maxLines < 0 || lines.size() < maxLines))
        lines << stream.readLine();
    return lines;
}

QStringList readUtf8TextLines(const QString &path, int maxLines)
{
    return readTextLines(path, maxLines, QStringLiteral("UTF-8"));
}

QStringList readTextColumn(const QString &path, int column, int maxLines, const QString &codecName)
{
    QStringList values;
    if (column < 0)
        return values;
    const QStringList lines = readTextLines(path, maxLines, codecName);
    for (const QString &line : lines) {
        // Dropping empty fields shifts later ones to the left: in a line "a", tab, tab, "b",
        // column 1 is "b". Lines with too few fields add nothing, so positions in the result need
        // not match line numbers, and maxLines limits the lines read rather than the values
        // returned.
        const QStringList fields = line.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        if (fields.size() > column)
            values << fields.at(column);
    }
    return values;
}

} // namespace Util
} // namespace Orvan
