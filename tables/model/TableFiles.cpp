/*
 * Reads a table from an XML file and writes it out as XML or HTML. Loading parses the whole file
 * into a DOM document before readXml() sees it, while the save methods stream their output into a
 * CheckedSaveFile and end with finishOrThrow(). Failures to open, parse or finish a file are
 * raised as exceptions, so the returned true carries no further information.
 */
#include "tables/model/Table.h"

#include "core/CheckedSaveFile.h"
#include "core/Exception.h"

#include <QDomDocument>
#include <QFile>
#include <QTextStream>
#include <QXmlStreamWriter>

namespace Orvan {
namespace TableLib {

namespace {

// A table file is read whole; anything larger than this is refused before it is read.
constexpr qint64 MaxTableFileSize = qint64(256) * 1024 * 1024;

} // namespace

bool Table::load(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Util::Exception(tr("Failed to open file '%1' for reading (reason: '%2')").arg(fileName, file.errorString()));
    if (file.size() > MaxTableFileSize)
        throw Util::Exception(tr("Failed to open file '%1' for reading (reason: '%2')").arg(fileName, tr("the file is too large")));

    // A malformed file throws here, before readXml() is called, so the table has not been touched
    // by then.
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(&file, &message, &line, &column)) {
        throw Util::Exception(tr("Failed to parse file '%1' for (reason: '%2' line: %3 column: %4)")
                                  .arg(fileName, message)
                                  .arg(line)
                                  .arg(column));
    }
    readXml(document);
    return true;
}

bool Table::save(const QString &fileName)
{
    Util::CheckedSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Util::Exception(tr("Failed to open file '%1' for writing (reason: '%2')").arg(fileName, file.failureReason()));
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.setCodec("UTF-8");
    writer.writeStartDocument(QStringLiteral("1.0"));
    writeXml(writer);
    writer.writeEndDocument();
    // QXmlStreamWriter records a write error without raising it, so it is asked once after the
    // last write, and the file is told before finishOrThrow().
    if (writer.hasError())
        file.fail(tr("The table could not be written in full."));
    file.finishOrThrow();
    return true;
}

bool Table::saveHtml(const QString &fileName)
{
    Util::CheckedSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Util::Exception(tr("Failed to open file '%1' for writing (reason: '%2')").arg(fileName, file.failureReason()));
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    // Must be set before the first write. The wrapper below names no charset, so the mark lets a
    // reader recognise UTF-8.
    stream.setGenerateByteOrderMark(true);
    stream << QStringLiteral("<html><body>\n") << cellsToHtml(*this, m_cells) << QStringLiteral("</body></html>\n");
    // QTextStream buffers its output; without the flush the tail could still be in memory when the
    // file is finished.
    stream.flush();
    file.finishOrThrow();
    return true;
}

bool Table::saveTextFile(const QString &fileName)
{
    Util::CheckedSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Util::Exception(tr("Failed to open file '%1' for writing (reason: '%2')").arg(fileName, file.failureReason()));
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(true);
    stream << toHtml();
    // Needed before finishOrThrow() here as well, since the stream may still hold text.
    stream.flush();
    file.finishOrThrow();
    return true;
}

} // namespace TableLib
} // namespace Orvan
