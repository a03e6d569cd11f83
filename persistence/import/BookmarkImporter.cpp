#include "persistence/import/BookmarkImporter.h"

#include "core/Exception.h"
#include "core/FileHead.h"
#include "core/HtmlScanner.h"
#include "document/ideas/ImportedIdea.h"
#include "document/model/DocumentObj.h"

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTextCodec>
#include <QUrl>

namespace Orvan {
namespace Persistence {

namespace {

constexpr int kBookmarkStarLayout = 0;
constexpr int kBookmarkTextCode = 0x1309;
constexpr int kBookmarkLinkCode = 0x0B09;

// Browsers write the document type first; Internet Explorer for the Mac writes an html tag
// before it, and others may put a comment there. Empty lines do not count.
constexpr int kBookmarkDoctypeLines = 8;
const QLatin1String kBookmarkDoctype("<!DOCTYPE NETSCAPE-Bookmark-file-1>");

// Whether one of the text's first lines names the bookmark file's document type: anywhere in
// the line for the probe (any case), at its start behind blanks for the parser (as written).
bool namesBookmarkDoctype(const QString &text, bool exact)
{
    static const QRegularExpression lineEnd(QStringLiteral("[\\r\\n]"));
    int pos = 0;
    int lines = 0;
    while (lines < kBookmarkDoctypeLines && pos < text.size()) {
        // Files of the classic Mac end their lines with a carriage return alone.
        int end = text.indexOf(lineEnd, pos);
        if (end < 0)
            end = text.size();
        const QStringRef current = text.midRef(pos, end - pos);
        pos = end + 1;
        if (current.trimmed().isEmpty())
            continue;
        ++lines;
        if (exact) {
            if (current.trimmed().startsWith(kBookmarkDoctype))
                return true;
        } else if (current.contains(kBookmarkDoctype, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

// The encoding a bookmark file names in its head ("<META ... CONTENT="text/html;
// charset=UTF-8">); Macs name their own script, which for Western text is Mac Roman.
QTextCodec *declaredBookmarkCodec(const QByteArray &head)
{
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9._:+-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = charset.match(QString::fromLatin1(head));
    if (!match.hasMatch())
        return nullptr;
    const QString name = match.captured(1).toLower();
    static const QStringList macNames{QStringLiteral("x-mac-system"), QStringLiteral("x-mac-roman"),
                                      QStringLiteral("mac"), QStringLiteral("macroman"),
                                      QStringLiteral("macintosh"), QStringLiteral("x-mac")};
    if (macNames.contains(name))
        return QTextCodec::codecForName("Apple Roman");
    return QTextCodec::codecForName(name.toLatin1());
}

// A byte-order mark first, then the encoding the file names, then UTF-8 where the bytes are
// valid UTF-8 and Latin-1 (as Windows writes it) where they are not.
QString decodeBookmarkFile(const QByteArray &bytes)
{
    QTextCodec *codec = QTextCodec::codecForUtfText(bytes, nullptr);
    if (!codec)
        codec = declaredBookmarkCodec(bytes.left(int(Util::kFileHeadBytes)));
    if (codec)
        return codec->toUnicode(bytes);
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state;
    const QString text = utf8->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return text;
    QTextCodec *latin = QTextCodec::codecForName("windows-1252");
    return latin ? latin->toUnicode(bytes) : QString::fromLatin1(bytes);
}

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
    return namesBookmarkDoctype(Util::decodeTextHead(Util::readDeviceHead(&file)), false);
}

bool BookmarkImporter::parseBookmarkHtml(const QString &text, QList<Document::ImportedIdea> *records)
{
    if (!records || !namesBookmarkDoctype(text, true))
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
    const QString text = decodeBookmarkFile(file.readAll());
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
