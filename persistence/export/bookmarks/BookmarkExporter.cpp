/*
 * Turns one idea tree into the nested list of a browser bookmark file. write() prepares the stream
 * and asks documentBookmarks() for the text, which picks the tree and lets appendIdea() walk down
 * it recursively. The lines collect in m_text with the depth in m_indent; both are reset at the
 * start of each export, so one exporter can be used again but not for two exports at once.
 */
#include "persistence/export/bookmarks/BookmarkExporter.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/IdeaNodeNeighbourIterator.h"
#include "document/model/LayeredNode.h"
#include "richtext/TextForms.h"

#include <QDateTime>
#include <QTextStream>
#include <QUrl>

#include <limits>

namespace Orvan {
namespace Persistence {

namespace {
// Titles are text and addresses are encoded, so nothing in a title can open markup or leave
// the attribute.
QString bookmarkHref(const QUrl &url)
{
    return UIUtil::escapeXmlText(QString::fromLatin1(url.toEncoded()));
}
} // namespace

BookmarkExporter::BookmarkExporter(const QString &outputFolder)
    : DocStreamExporter(outputFolder)
{
    setObjectName(QStringLiteral("BookmarkExporter"));
}

quint32 BookmarkExporter::bookmarkSeconds(const QDateTime &date)
{
    // The error value is also the largest value the type holds. One second after the start of 1970
    // (UTC) gives 1, while one second before it is negative and gives 4294967295.
    constexpr quint32 kError = std::numeric_limits<quint32>::max();
    if (!date.isValid())
        return kError;
    const qint64 seconds = date.toSecsSinceEpoch();
    if (seconds < 0 || seconds > qint64(kError))
        return kError;
    return quint32(seconds);
}

void BookmarkExporter::appendLine(const QString &line)
{
    // Each level indents by four blanks, so a line at m_indent 2 starts with eight.
    m_text += QString(4 * m_indent, QLatin1Char(' ')) + line + QLatin1Char('\n');
}

QString BookmarkExporter::documentBookmarks(Document::DocumentObj *document)
{
    const int layerNo = layer();
    if (!document || !document->isValidLayer(layerNo))
        return QString();
    log(3, DocExporter::tr("Exporting as Bookmarks..."));
    m_text.clear();
    m_indent = 0;
    appendLine(QStringLiteral("<!DOCTYPE NETSCAPE-Bookmark-file-1>"));
    appendLine(QStringLiteral("<TITLE>Bookmarks</TITLE>"));
    appendLine(QStringLiteral("<H1>Bookmarks</H1>"));
    appendLine(QStringLiteral("<DL><p>"));
    Document::IdeaNode *root = nullptr;
    int rootCount = 0;
    // Picks the central idea with the most ideas below it on this layer. The comparison is strict,
    // so of two trees with 12 ideas each the first one stays.
    for (const auto &child : document->documentNode()->childList()) {
        Document::IdeaNode *idea = Document::IdeaNode::castFromNode(child.data());
        if (!idea || !idea->isCentral(layerNo))
            continue;
        const int count = idea->subtreeIdeaCount(layerNo);
        if (!root || count > rootCount) {
            root = idea;
            rootCount = count;
        }
    }
    if (root && rootCount > 0) {
        ++m_indent;
        // Starts with the root's neighbours, so the central idea itself gets no folder.
        for (auto it = Document::IdeaNodeNeighbourConstIterator::downNeighbours(root, layerNo); !it.atEnd(); it.next()) {
            const Document::IdeaNode *down = it.current();
            // Following just the neighbours at a deeper level keeps the recursion going downwards,
            // so it cannot run back to the root.
            if (down && down->level(layerNo) > root->level(layerNo))
                appendIdea(down);
        }
        --m_indent;
    }
    appendLine(QStringLiteral("</DL><p>"));
    return m_text;
}

// Writes a text idea as a folder with its children inside, and a hyperlink idea as a single line.
// Ideas of another type are left out together with what hangs below them, and children of a
// hyperlink are not visited either.
void BookmarkExporter::appendIdea(const Document::IdeaNode *idea)
{
    const int layerNo = layer();
    if (idea->ideaType() == Document::IdeaNodeTypes::Text) {
        // One arg() for all: a text put in must not be read again for markers (an address's %2F).
        appendLine(QStringLiteral("<DT><H3 FOLDED ADD_DATE=\"%1\">%2</H3>")
                       .arg(QString::number(bookmarkSeconds(idea->dateAdded())), UIUtil::escapeXmlText(idea->title())));
        appendLine(QStringLiteral("<DL><p>"));
        // Raised for the children and lowered again before the closing line, so that "</DL><p>"
        // lines up with its "<DL><p>".
        ++m_indent;
        for (auto it = Document::IdeaNodeNeighbourConstIterator::downNeighbours(idea, layerNo); !it.atEnd(); it.next()) {
            const Document::IdeaNode *down = it.current();
            if (down && down->level(layerNo) > idea->level(layerNo))
                appendIdea(down);
        }
        --m_indent;
        appendLine(QStringLiteral("</DL><p>"));
    } else if (idea->ideaType() == Document::IdeaNodeTypes::Hyperlink) {
        appendLine(QStringLiteral("<DT><A HREF=\"%1\" ADD_DATE=\"%2\" LAST_VISIT=\"%3\" LAST_MODIFIED=\"%4\">%5</A>")
                       .arg(bookmarkHref(idea->url()), QString::number(bookmarkSeconds(idea->dateAdded())),
                            QString::number(bookmarkSeconds(idea->dateVisited())),
                            QString::number(bookmarkSeconds(idea->dateModified())),
                            UIUtil::escapeXmlText(idea->title())));
    }
}

void BookmarkExporter::write(QTextStream &stream, Document::DocumentObj *document)
{
    if (!document || !document->isValidLayer(layer()))
        return;
    // Codec and byte order mark must be set before the first output, as text already encoded would
    // not change.
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(false);
    stream << documentBookmarks(document);
}

} // namespace Persistence
} // namespace Orvan
