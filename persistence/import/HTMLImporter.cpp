/*
 * Recognises HTML pages and imports them as ideas, one for each section that splitHtmlAtHeadings
 * finds. The probe lower-cases the file's head and accepts it on either of two tests: an html tag
 * anywhere, or an opening that looks like a page. The import decodes the whole file, has
 * sectionsOfHtml turn the split result into records, and passes those to the target document's
 * buildFromImport. The document needs its structure and a valid target layer before the records
 * arrive.
 */
#include "persistence/import/HTMLImporter.h"

#include "core/Exception.h"
#include "core/FileHead.h"
#include "core/HtmlScanner.h"
#include "document/ideas/ImportedIdea.h"
#include "document/model/DocumentObj.h"
#include "richtext/HtmlFragments.h"

#include <QColor>
#include <QFile>
#include <QFont>
#include <QRegularExpression>
#include <QStringList>
#include <QStringRef>
#include <QTextStream>
#include <QVector>

namespace Orvan {
namespace Persistence {

namespace {

constexpr int kHtmlSidewaysLayout = 8;
constexpr int kHtmlTextIdeaCode = 0x1309;

// A byte-order mark selects the Unicode encoding; without one the stream decodes with its default
// codec.
QString readHtmlFileText(QFile &file)
{
    QTextStream stream(&file);
    stream.setAutoDetectUnicode(true);
    return stream.readAll();
}

// Elements a page or a converted fragment starts with; plain text that happens to open with
// "<" and a word (an outline's "<Project>") names none of them.
bool isPageElementName(const QStringRef &name)
{
    static const QStringList names{
        QStringLiteral("html"),    QStringLiteral("head"),     QStringLiteral("body"),   QStringLiteral("title"),
        QStringLiteral("meta"),    QStringLiteral("link"),     QStringLiteral("style"),  QStringLiteral("base"),
        QStringLiteral("h1"),      QStringLiteral("h2"),       QStringLiteral("h3"),     QStringLiteral("h4"),
        QStringLiteral("h5"),      QStringLiteral("h6"),       QStringLiteral("p"),      QStringLiteral("div"),
        QStringLiteral("ul"),      QStringLiteral("ol"),       QStringLiteral("dl"),     QStringLiteral("table"),
        QStringLiteral("blockquote"), QStringLiteral("pre"),   QStringLiteral("hr"),     QStringLiteral("section"),
        QStringLiteral("article"), QStringLiteral("aside"),    QStringLiteral("header"), QStringLiteral("footer"),
        QStringLiteral("nav"),     QStringLiteral("main"),     QStringLiteral("figure"), QStringLiteral("address")};
    // The comparison is case-sensitive, so the name has to come from lower-cased text.
    for (const QString &known : names) {
        if (name == known)
            return true;
    }
    return false;
}

// Whether the lower-cased text opens, behind white space, a byte-order mark, comments and an
// XML declaration, with the HTML document type or the start tag of a page element.
bool startsAsHtml(const QString &lower)
{
    int pos = 0;
    for (;;) {
        while (pos < lower.size() && (lower.at(pos).isSpace() || lower.at(pos) == QChar(0xfeff)))
            ++pos;
        const QStringRef rest = lower.midRef(pos);
        // An empty ending means that neither a comment nor a declaration opens here, which ends
        // the skipping. Several of them in a row are passed one by one, with the white space
        // between them.
        const QLatin1String ending = rest.startsWith(QLatin1String("<!--")) ? QLatin1String("-->")
            : rest.startsWith(QLatin1String("<?"))                          ? QLatin1String("?>")
                                                                            : QLatin1String();
        if (ending.isEmpty())
            break;
        // Searching from pos + 2 keeps the "?" of "<?" from also serving as the "?" of "?>", so
        // "<?>" does not close itself. For a comment the search starts at its first dashes, so
        // "<!-->" counts as complete and moves pos on by five.
        const int end = lower.indexOf(ending, pos + 2);
        // A comment or declaration that does not end within the text leaves nothing to judge the
        // opening by.
        if (end < 0)
            return false;
        pos = end + ending.size();
    }
    // Group 1 is filled by an HTML document type, group 2 by the name of a start tag. The
    // character after the name must end it, so "<p>" gives "p" while "<!doctype html5>" matches
    // nothing. A bookmark file's "<!doctype netscape-bookmark-file-1>" fits neither branch.
    static const QRegularExpression start(
        QStringLiteral("<(?:!doctype\\s+(html)(?![a-z0-9])|([a-z][a-z0-9]*)(?=[\\s/>]))"));
    // The match is anchored at pos: a tag further on, behind plain text, does not count as the
    // opening.
    const QRegularExpressionMatch tag = start.match(lower, pos, QRegularExpression::NormalMatch,
                                                    QRegularExpression::AnchoredMatchOption);
    return tag.hasMatch() && (!tag.capturedRef(1).isEmpty() || isPageElementName(tag.capturedRef(2)));
}

// An html start tag anywhere, bare or with attributes.
bool holdsHtmlTag(const QString &lower)
{
    // The character after the name keeps longer names such as "<htmlx>" out.
    static const QRegularExpression htmlTag(QStringLiteral("<html[\\s>]"));
    return lower.contains(htmlTag);
}

} // namespace

HTMLImporter::HTMLImporter()
{
    setObjectName(QStringLiteral("HTMLImporter"));
}

QString HTMLImporter::filterText() const
{
    return tr("Hypertext Markup Language (HTML) Documents (*.html, *.htm)");
}

QString HTMLImporter::description() const
{
    return tr("Hypertext Markup Language (HTML) Document");
}

QStringList HTMLImporter::suffixes() const
{
    return {QStringLiteral("html"), QStringLiteral("htm")};
}

bool HTMLImporter::isHTMLFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A page names itself at its start: its head is looked at, however long the page.
    const QString lower = Util::asciiLower(Util::decodeTextHead(Util::readDeviceHead(&file)));
    // The first test accepts pages whose html tag follows other text; the second accepts fragments
    // that have no html tag at all.
    return holdsHtmlTag(lower) || startsAsHtml(lower);
}

QList<Document::ImportedIdea> HTMLImporter::sectionsOfHtml(const QString &html)
{
    QStringList titles;
    QList<QFont> fonts;
    QVector<QColor> colours;
    QStringList texts;
    QVector<int> levels;
    // The five lists run in parallel, entry i of each belonging to section i. The titles set the
    // number of records, and a shorter list leaves the record's default or the fallback given
    // below.
    UIUtil::splitHtmlAtHeadings(html, titles, fonts, colours, texts, levels);
    QList<Document::ImportedIdea> records;
    for (int i = 0; i < titles.size(); ++i) {
        Document::ImportedIdea record;
        record.title = titles.at(i);
        if (i < fonts.size())
            record.font = fonts.at(i);
        // The heading's colour is the colour of its text; a fill taken from it would hide the
        // title (and an invalid one, for a heading without colour, would paint nothing).
        if (i < colours.size() && colours.at(i).isValid())
            record.textColor = colours.at(i);
        // A section without a level of its own goes to level 1, and one without text gets an empty
        // string.
        record.level = i < levels.size() ? levels.at(i) : 1;
        record.text = i < texts.size() ? texts.at(i) : QString();
        record.typeCode = kHtmlTextIdeaCode;
        records.append(record);
    }
    return records;
}

void HTMLImporter::import(const QString &fileName, Document::DocumentObj **document, int)
{
    // An unusable target ends the import quietly, before anything is logged or the document is
    // touched.
    if (!document || !*document || !(*document)->isValidLayer(targetLayer()))
        return;
    Document::DocumentObj *target = *document;
    log(3, tr("Reading %1...").arg(fileName));
    logStart();
    logStepTitle(tr("HTML File Importer"));
    target->ensureStructure();

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Util::Exception(tr("HTMLImporter failed to open document %1").arg(fileName));
    logMessage(tr("Reading HTML..."));
    const QString html = readHtmlFileText(file);
    file.close();

    logMessage(tr("Splitting HTML..."));
    const QList<Document::ImportedIdea> records = sectionsOfHtml(html);

    logMessage(tr("Filling New Document..."));
    try {
        // A page without sections skips the build and still finishes normally. With sections, a
        // false result is turned into an exception, so that it takes the same path as one thrown
        // during the build.
        if (!records.isEmpty() && !target->buildFromImport(targetLayer(), records, kHtmlSidewaysLayout, this))
            throw Util::Exception(tr("The ideas could not be made."));
    } catch (const Util::Exception &error) {
        // The caught exception is handed on inside the new one, so the general message does not
        // replace the cause. A failure to open the file is thrown outside this block and keeps its
        // own message.
        throw Util::Exception(error, tr("Failed to import HTML document."));
    }
    logMessage(tr("Done."));
    logDone();
    log(3, tr("Parsing %1 done.").arg(fileName));
}

} // namespace Persistence
} // namespace Orvan
