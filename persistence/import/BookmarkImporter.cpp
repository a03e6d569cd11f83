#include "persistence/import/BookmarkImporter.h"

#include "core/Exception.h"
#include "core/HtmlScanner.h"
#include "document/ideas/ImportedIdea.h"
#include "document/model/DocumentObj.h"

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QTextStream>
#include <QUrl>

namespace Orvan {
namespace Persistence {

namespace {

constexpr int kBookmarkStarLayout = 0;
constexpr int kBookmarkTextCode = 0x1309;
constexpr int kBookmarkLinkCode = 0x0B09;

QDateTime bookmarkDate(const QMap<QString, QString> &attributes, const QString &name)
{
    bool ok = false;
    const qulonglong seconds = attributes.value(name).toULongLong(&ok, 10);
    return QDateTime::fromSecsSinceEpoch(ok ? qint64(seconds) : 0, Qt::UTC);
}

} // namespace

BookmarkImporter::BookmarkImporter()
{
    setObjectName(QStringLiteral("BookmarkImporter"));
}

QString BookmarkImporter::filterText() const
{
    return tr("Bookmark Documents (*.html, *.htm)");
}

QString BookmarkImporter::description() const
{
    return tr("Bookmark Document");
}

QStringList BookmarkImporter::suffixes() const
{
    return {QStringLiteral("html"), QStringLiteral("htm")};
}

bool BookmarkImporter::isBookmarkFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QTextStream stream(&file);
    stream.setAutoDetectUnicode(true);
    return stream.readLine().toLower().contains(QLatin1String("<!doctype netscape-bookmark-file-1>"));
}

bool BookmarkImporter::parseBookmarkHtml(const QString &text, QList<Document::ImportedIdea> *records)
{
    if (!records || !text.startsWith(QLatin1String("<!DOCTYPE NETSCAPE-Bookmark-file-1>")))
        return false;
    const QChar *chars = text.constData();
    const int length = text.length();
    int pos = 0;
    int level = 1;
    QString collected;
    QMap<QString, QString> attributes;
    while (pos < length) {
        if (chars[pos] == QLatin1Char('<') && pos + 1 < length && chars[pos + 1] == QLatin1Char('/')) {
            const QString name = Util::parseHtmlEndTag(chars, length, pos);
            if (name == QLatin1String("h1") || name == QLatin1String("h3")) {
                Document::ImportedIdea record;
                record.title = collected;
                record.level = level;
                record.typeCode = kBookmarkTextCode;
                record.dateAdded = bookmarkDate(attributes, QStringLiteral("add_date"));
                record.dateVisited = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
                record.dateModified = record.dateVisited;
                records->append(record);
            } else if (name == QLatin1String("dl")) {
                --level;
            } else if (name == QLatin1String("a")) {
                Document::ImportedIdea record;
                record.title = collected;
                record.level = level;
                record.url = QUrl(attributes.value(QStringLiteral("href")), QUrl::TolerantMode);
                record.typeCode = kBookmarkLinkCode;
                record.dateAdded = bookmarkDate(attributes, QStringLiteral("add_date"));
                record.dateVisited = bookmarkDate(attributes, QStringLiteral("last_visit"));
                record.dateModified = bookmarkDate(attributes, QStringLiteral("last_modified"));
                records->append(record);
            }
        } else if (chars[pos] == QLatin1Char('<')) {
            const int before = pos;
            attributes.clear();
            bool selfClosing = false;
            const QString name = Util::parseHtmlTag(chars, length, pos, attributes, selfClosing);
            if (name == QLatin1String("dl"))
                ++level;
            collected.clear();
            if (pos <= before)
                ++pos; // a scanner that cannot move must not hold the loop
        } else {
            const int before = pos;
            const QChar c = Util::readHtmlChar(chars, length, pos);
            // Runs of white space read as one blank; a no-break space stays what it is.
            if (c.isSpace() && c != QChar(0x00A0)) {
                if (!collected.endsWith(QLatin1Char(' ')))
                    collected.append(QLatin1Char(' '));
            } else if (!c.isNull()) {
                collected.append(c);
            }
            if (pos <= before)
                ++pos;
        }
    }
    return true;
}

void BookmarkImporter::import(const QString &fileName, Document::DocumentObj **document, int)
{
    if (!document || !*document)
        return;
    Document::DocumentObj *target = *document;
    log(3, tr("Reading %1...").arg(fileName));
    target->ensureStructure();
    logStart();
    logStepTitle(tr("Bookmark File Importer"));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Util::Exception(tr("BookmarkImporter failed to open document %1").arg(fileName));
    logMessage(tr("Reading Bookmarks..."));
    QTextStream stream(&file);
    stream.setAutoDetectUnicode(true);
    const QString text = stream.readAll();
    file.close();
    logMessage(tr("Analysing Bookmarks..."));
    QList<Document::ImportedIdea> records;
    parseBookmarkHtml(text, &records);
    logMessage(tr("Filling New Document (this may take a while)..."));
    if (!records.isEmpty() && !target->buildFromImport(targetLayer(), records, kBookmarkStarLayout, this))
        throw Util::Exception(tr("Failed to fill the document with the bookmarks."));
    logMessage(tr("Done."));
    logDone();
    log(3, tr("Parsing %1 finished.").arg(fileName));
}

} // namespace Persistence
} // namespace Orvan
