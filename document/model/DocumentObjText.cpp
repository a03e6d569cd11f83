/*
 * Turns the idea trees of one document layer into assembled text, HTML or a filled QTextDocument,
 * and lists the bibliographic records those trees hold or cite. assembleText stores headings and
 * bodies on the idea nodes themselves, and toHtml calls it and reads them back, so a later call
 * with another layer or other flags overwrites the earlier result. When settings exist and no
 * outline is asked for, a TreeCitations object per shown tree first collects the cited records and
 * then fills in the bodies, in that order. fillTextDocument builds on toHtml. citedBibRefs uses
 * the same citation order and acceptance test as the assembly, so the two must change together.
 */
#include "document/model/DocumentObj.h"

#include "document/ideas/BibRefStructTemp.h"
#include "document/ideas/CitationTexts.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/LayeredNode.h"
#include "document/styles/BibStyle.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "references/model/CitationAnchorGroups.h"
#include "richtext/HtmlFragments.h"
#include "richtext/TextForms.h"
#include "richtext/UuidAnchorTag.h"
#include "core/StringUtils.h"

#include <QHash>
#include <QSet>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>

namespace Orvan {
namespace Document {

namespace {

// Bits combined into one flags argument. For example, 17 is TextStyled | TextAnchors: toHtml then
// writes the style sheet and, because of the anchor bit, adds the link colour rule to it.
const int TextAnchors = 1;
const int TextParagraphHeadings = 2;
const int TextOutlineOnly = 4;
const int TextEveryHeading = 8;
const int TextStyled = 16;
const int TextMeta = 32;
const int TextEmbedImages = 128;

// False for any other kind of idea, even one that has bibliographic fields: only tables and images
// cite their own source.
bool textHasSource(const IdeaNode *idea)
{
    return (idea->ideaType() == IdeaNodeTypes::Table || idea->ideaType() == IdeaNodeTypes::Image)
        && !idea->bibRef().fieldIds().isEmpty();
}

// Keeps the order of treeNodes and drops nodes that are not ideas. Hidden ideas stay in the list,
// so callers must test showInTextView themselves where it matters.
QVector<IdeaNode *> textTreeIdeas(IdeaNode *central, int layer)
{
    QVector<IdeaNode *> ideas;
    for (DrawableNode *node : central->treeNodes(layer, false)) {
        if (IdeaNode *idea = IdeaNode::castFromNode(node))
            ideas.append(idea);
    }
    return ideas;
}

// Whether the HTML holds "<a " in any case; found by its "<", which is many times faster than
// a search ignoring case when thousands of bodies are asked.
bool hasAnchorTag(const QString &html)
{
    for (int at = html.indexOf(QLatin1Char('<')); at >= 0; at = html.indexOf(QLatin1Char('<'), at + 1)) {
        // The length test comes first so that a "<" among the last two characters cannot read past
        // the end. The space is required too: an abbr element starts with the same letter but
        // fails on its third character.
        if (at + 2 < html.size() && html.at(at + 1).toLower() == QLatin1Char('a')
            && html.at(at + 2) == QLatin1Char(' '))
            return true;
    }
    return false;
}

// The ids the shown ideas cite, in text order: every idea another one links to (an id may come
// several times), and each table or image that names its source at its own place.
QVector<QUuid> citedIdsOf(const QVector<IdeaNode *> &ideas, int layer)
{
    // Gathered in a pass of its own because a link may come before the table it points to. With
    // text A linking to sourced table T and reference R, and T standing after A, T is skipped
    // among A's links and added at its own place, giving R, T and not T, R.
    QSet<QUuid> sourced;
    for (IdeaNode *idea : ideas) {
        if (idea->showInTextView(layer) && textHasSource(idea))
            sourced.insert(idea->id());
    }
    QVector<QUuid> cited;
    for (IdeaNode *idea : ideas) {
        if (!idea->showInTextView(layer))
            continue;
        for (const QUuid &id : idea->referencedNodeIds(layer)) {
            if (!sourced.contains(id))
                cited.append(id);
        }
        // A table or image that names its source is listed where it stands.
        if (textHasSource(idea) && !cited.contains(idea->id()))
            cited.append(idea->id());
    }
    return cited;
}

// A cited idea that becomes a record of the tree: one of the tree's own ideas, or a reference
// wherever it stands, since imported references are trees of their own and cited from others.
bool isTreeRecordIdea(const IdeaNode *idea, const IdeaNode *central, int layer)
{
    // The null test makes this usable directly on a failed lookup or cast; callers depend on it
    // before they dereference the idea.
    return idea && (idea->centralIdea(layer) == central || idea->ideaType() == IdeaNodeTypes::BibRef);
}

QString textPlainOf(const QString &html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}

// One tree's citation records and cross-references, and how they fill in its bodies.
class TreeCitations
{
public:
    TreeCitations(BibStyle *style, int layer, int flags)
        : m_style(style)
        , m_layer(layer)
        , m_flags(flags)
    {
    }

    // Must run before fill, and once per object: it appends to the record lists without clearing
    // them.
    void collect(IdeaNode *central, const QVector<IdeaNode *> &ideas, const Node *docNode);
    // Writes the assembled heading and body onto the ideas, using the records, cross-references
    // and ambiguous names left by collect.
    void fill(const QVector<IdeaNode *> &ideas);

private:
    QString textIdeaBody(IdeaNode *idea) const;

    BibStyle *m_style;
    int m_layer;
    int m_flags;
    // Runs parallel to m_recordIds: the index of an id there is the index of its record here. Any
    // insertion or reordering must be done to both.
    QVector<BibRefStructTemp> m_records;
    QVector<QUuid> m_recordIds;
    // Guarded pointers, which turn null if an idea is deleted, so the value has to be tested
    // before use.
    QHash<QUuid, QPointer<IdeaNode>> m_crossReferences;
    AmbiguousNames m_ambiguous;
};

void TreeCitations::collect(IdeaNode *central, const QVector<IdeaNode *> &ideas,
                            const Node *docNode)
{
    // Repeated ids are dropped here, not in citedIdsOf, so a record keeps the position of its
    // first citation. Cited ids 7, 3, 7 give the records 7, 3.
    QSet<QUuid> taken;
    for (const QUuid &id : citedIdsOf(ideas, m_layer)) {
        IdeaNode *idea = IdeaNode::castFromNode(docNode->findById(id));
        if (!isTreeRecordIdea(idea, central, m_layer))
            continue;
        if (!idea->bibRef().fieldIds().isEmpty() && !taken.contains(id)) {
            taken.insert(id);
            m_records.append(BibRefStructTemp(id, idea->bibRef(), m_style));
            m_recordIds.append(id);
        }
        // Not an alternative to the branch above: an idea that is no reference but has fields gets
        // both a record and a cross-reference. Links to it then become cross-references, while its
        // record still serves the bibliography and its own source citation.
        if (idea->ideaType() != IdeaNodeTypes::BibRef && !m_crossReferences.contains(id))
            m_crossReferences.insert(id, idea);
    }
    // Done once the whole tree is gathered, because which names are ambiguous depends on the
    // complete set of records. This is also why no body can be filled while collecting.
    m_ambiguous = prepareCitationRecords(m_style, m_records, m_recordIds);
}

// Builds the body of a text idea by replacing its citation anchors in place. Anchors are taken
// group by group; the records of one group become a single formatted citation, while
// cross-references are replaced one at a time.
QString TreeCitations::textIdeaBody(IdeaNode *idea) const
{
    QString body = UIUtil::stripHtmlFrame(idea->bodyHtml(m_layer, m_flags & TextAnchors, QString()));
    // Citations and cross-references are anchors; a body without any needs no grouping,
    // which reads the body as a document.
    if (!hasAnchorTag(body))
        return body;
    const QList<QChar> separators{QLatin1Char(','), QLatin1Char(';'), QLatin1Char(' ')};
    const QList<QPair<QChar, QChar>> brackets{{QLatin1Char('('), QLatin1Char(')')},
                                              {QLatin1Char('{'), QLatin1Char('}')},
                                              {QLatin1Char('['), QLatin1Char(']')}};
    const auto groups = BibRefLib::groupCitationAnchors(body, textPlainOf(body), separators, brackets);
    for (const BibRefLib::CitationAnchorGroup &group : groups) {
        const bool bracketed = group.second;
        QVector<BibRefStructTemp> records;
        QStringList anchors;
        QVector<QPair<QString, QUuid>> crossReferences;
        for (const QString &anchor : group.first) {
            const QUuid id = UIUtil::UuidAnchorTag(UIUtil::XMLTag(anchor)).uuid();
            // An anchor without a usable id stays in the body as it is, and so does one whose id
            // has neither a cross-reference nor a record.
            if (id.isNull())
                continue;
            // Tested before the records because an idea can be in both; the cross-reference wins.
            if (m_crossReferences.contains(id)) {
                crossReferences.append(qMakePair(anchor, id));
                continue;
            }
            const int record = m_recordIds.indexOf(id);
            if (record >= 0) {
                records.append(m_records.at(record));
                anchors.append(anchor);
            }
        }
        if (!records.isEmpty()) {
            // Sorted here even when the list keeps citation order: [1; 3] reads better
            // than [3; 1].
            const int sortOrder = m_style->sortOrder();
            // Swaps neighbours until a pass changes nothing, moving each anchor together with its
            // record so that index i means the same citation in both lists. lessThan must be
            // strict: if it were true for two equal records in both directions, they would be
            // swapped forever.
            bool swapped = true;
            while (swapped) {
                swapped = false;
                for (int i = 1; i < records.size(); ++i) {
                    if (records.at(i - 1).lessThan(records.at(i), sortOrder)) {
                        std::swap(records[i - 1], records[i]);
                        anchors.swapItemsAt(i - 1, i);
                        swapped = true;
                    }
                }
            }
            const QString cite = formatCitation(m_style, records, bracketed ? 2 : 1, m_ambiguous);
            // The whole group is written where the anchor of the first sorted record stands, and
            // the other anchors are then deleted. With records 3 and 1 sorted to 1, 3, the text
            // lands at the anchor of 1, even though the anchor of 3 came first.
            body = Util::replaceFirst(body, anchors.first(), cite);
            for (int i = 1; i < anchors.size(); ++i)
                body = Util::removeFirst(body, anchors.at(i));
        }
        for (const auto &reference : qAsConst(crossReferences)) {
            // If the idea has gone, the anchor is left in the body unchanged.
            const IdeaNode *target = m_crossReferences.value(reference.second).data();
            if (target)
                body = Util::replaceFirst(body, reference.first,
                                          target->inTextReference(m_layer, bracketed));
        }
    }
    return body;
}

// Gives every idea of the tree except references a heading, and a body according to its kind.
// Hidden ideas are assembled as well; toHtml is what leaves them out.
void TreeCitations::fill(const QVector<IdeaNode *> &ideas)
{
    const int noHeading = IdeaNodeTypes::Hyperlink | IdeaNodeTypes::BibRef
        | IdeaNodeTypes::Table | IdeaNodeTypes::Image;
    for (IdeaNode *idea : ideas) {
        const int kind = idea->ideaType();
        if (kind == IdeaNodeTypes::BibRef)
            continue;
        // TextEveryHeading overrides the idea's own title setting but not its kind: links,
        // references, tables and images stay without a shown heading. The kinds are tested as
        // bits, so they can be joined in one mask.
        const bool show = ((m_flags & TextEveryHeading) || idea->showTitleInTextView(m_layer))
            && !(kind & noHeading);
        idea->assembleHeading(m_layer, m_flags & TextAnchors, m_flags & TextParagraphHeadings, show);
        switch (kind) {
        case IdeaNodeTypes::Text:
            idea->setAssembledBody(textIdeaBody(idea));
            break;
        // The bibliography is made from the records of this tree alone, so sources cited only in
        // other trees do not appear in it.
        case IdeaNodeTypes::Bib:
            idea->setAssembledBody(idea->bibliographyHtml(m_layer, m_style, m_records));
            break;
        case IdeaNodeTypes::Hyperlink:
            break;
        // Tables, images and remaining kinds receive their source citation as an argument to
        // bodyHtml. Without a source or a matching record the index is -1 and the record stays
        // empty; it is still given the style, which a default-constructed record was not built
        // with.
        default: {
            BibRefStructTemp record;
            const int index = textHasSource(idea) ? m_recordIds.indexOf(idea->id()) : -1;
            if (index >= 0)
                record = m_records.at(index);
            record.setStyle(m_style);
            const QString citation = formatCitation(m_style, {record}, 2, m_ambiguous);
            idea->setAssembledBody(UIUtil::stripHtmlFrame(
                idea->bodyHtml(m_layer, m_flags & TextAnchors, citation)));
            break;
        }
        }
    }
}

} // namespace

// Gives the same ideas in the same order as assembleText, but leaves the text stored on the nodes
// untouched. The result is empty when there is no document node.
QVector<IdeaNode *> DocumentObj::textOrder(int layer) const
{
    QVector<IdeaNode *> order;
    LayeredNode *doc = documentNode();
    if (!doc)
        return order;
    for (IdeaNode *central : IdeaNode::centralIdeas(layer, doc)) {
        if (central->showInTextView(layer))
            order += textTreeIdeas(central, layer);
    }
    return order;
}

// Returns the ideas of the shown trees in text order, hidden ideas included, after storing their
// text on the nodes. Callers read headings and bodies from the nodes, not from the return value.
QVector<IdeaNode *> DocumentObj::assembleText(int layer, int flags)
{
    QVector<IdeaNode *> order;
    LayeredNode *doc = documentNode();
    if (!doc)
        return order;
    // Clearing covers the document's children, not just the shown trees, so an idea that is now
    // hidden or passed over does not keep text from an earlier call.
    for (const QPointer<Node> &child : doc->childList()) {
        if (IdeaNode *idea = IdeaNode::castFromNode(child.data()))
            idea->clearAssembledText();
    }
    // Each shown tree's ideas, walked once for the assembly and for the writers after it.
    QVector<QPair<IdeaNode *, QVector<IdeaNode *>>> trees;
    for (IdeaNode *central : IdeaNode::centralIdeas(layer, doc)) {
        if (central->showInTextView(layer)) {
            trees.append({central, textTreeIdeas(central, layer)});
            order += trees.last().second;
        }
    }
    // Nothing in the tree changes while the text is put together.
    const IdeaNode::HeadingIdBatch headingNumbers;
    DocumentSettings *settings = existingDocumentSettings();
    if (settings && !(flags & TextOutlineOnly)) {
        BibStyle *style = settings->bibStyle();
        // Without a bibliography style the order is still returned, but the nodes keep their
        // cleared text.
        if (!style)
            return order;
        // A fresh object per tree keeps records, and whatever is derived from them, from carrying
        // over into the next tree.
        for (const auto &tree : qAsConst(trees)) {
            TreeCitations citations(style, layer, flags);
            citations.collect(tree.first, tree.second, doc);
            citations.fill(tree.second);
        }
        return order;
    }
    // Reached for an outline or when the document has no settings. Headings are always shown here,
    // whatever the idea's title setting, and citation anchors are not replaced by formatted
    // citations.
    for (IdeaNode *idea : qAsConst(order)) {
        if (!idea->showInTextView(layer) || IdeaNodeTypes::isHyperlinkOrReference(idea->ideaType()))
            continue;
        idea->assembleHeading(layer, flags & TextAnchors, flags & TextParagraphHeadings, true);
        idea->setAssembledBody(UIUtil::stripHtmlFrame(idea->bodyHtml(layer, flags & TextAnchors, QString())));
    }
    return order;
}

// Not a plain read: it runs assembleText and so replaces the text stored on the nodes.
QString DocumentObj::toHtml(int layer, int flags)
{
    QString body;
    for (const IdeaNode *idea : assembleText(layer, flags)) {
        if (!idea->showInTextView(layer))
            continue;
        // An idea without a shown heading gets a line break instead, which keeps its body apart
        // from the one before.
        body += idea->showsAssembledHeading() ? idea->assembledHeadingHtml() : QStringLiteral("<br>\n");
        if (!(flags & TextOutlineOnly))
            body += idea->assembledBodyHtml();
    }
    // Bodies may still carry document frames of their own. They are removed before the head and
    // the closing tags are added, since the same loop would otherwise strip those of the finished
    // page. Only these exact spellings go; a body tag with attributes would stay.
    for (const char *frame : {"<html>", "</html>", "<body>", "</body>", "<p></p>"})
        body.remove(QLatin1String(frame));

    QString meta;
    if (flags & TextMeta) {
        if (!author().isEmpty())
            meta += QStringLiteral("<meta name=\"author\" content=\"%1\" />")
                        .arg(UIUtil::escapeXmlText(author()));
        if (!notes().isEmpty())
            meta += QStringLiteral("<meta name=\"description\" content=\"%1\" />")
                        .arg(UIUtil::escapeXmlText(notes()));
    }
    const QString titleElement = title().isEmpty()
        ? QString()
        : QStringLiteral("<title>%1</title>").arg(UIUtil::escapeXmlText(title()));
    const QString charset =
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />");
    QString head;
    if (flags & TextStyled)
        head = QStringLiteral("<html><head>") + titleElement + charset + meta
            + QStringLiteral("<style type=\"text/css\">") + textExportStyleSheet(flags & TextAnchors)
            + QStringLiteral("</style></head><body style=\"") + textBodyStyle()
            + QStringLiteral("\">");
    else
        head = QStringLiteral("<html><head>") + titleElement + charset + meta
            + QStringLiteral("</head>");
    // Closed also where no body start tag was written: the readers accept both.
    const QString html = head + body + QStringLiteral("</body></html>");
    // Embedding comes last, on the complete page, so the searches above do not have to scan the
    // much longer image data.
    return (flags & TextEmbedImages) ? embedImages(html) : html;
}

// Replaces the content of the document with the assembled text. TextStyled is added to whatever
// flags are given, because the look of the text comes from the style sheet in the HTML head.
void DocumentObj::fillTextDocument(QTextDocument *document, int layer, const QSize &maxImageSize,
                                   int flags)
{
    if (!document)
        return;
    document->clear();
    // Switched off before the HTML is set, and left off afterwards, so a caller that wants undo
    // must enable it again.
    document->setUndoRedoEnabled(false);
    document->setHtml(toHtml(layer, flags | TextStyled));
    // Set after the HTML: the styled HTML carries the same rules in its head, and a second sheet
    // during the parse only doubles the rule matching for every element of a long document.
    document->setDefaultStyleSheet(textExportStyleSheet(false));
    addResourcesToDocument(document, maxImageSize);
}

// Empty when there are no settings or no text view style. The result is used both inside a quoted
// style attribute in toHtml and inside the rules of textExportStyleSheet, so it must be a bare
// list of declarations.
QString DocumentObj::textBodyStyle() const
{
    const DocumentSettings *settings = existingDocumentSettings();
    const TextViewStyle *style = settings ? settings->textViewStyle() : nullptr;
    if (!style)
        return QString();
    return UIUtil::cssFontDeclaration(style->textViewTextFont()) + QLatin1Char(' ')
        + UIUtil::cssColorDeclaration(style->textViewTextColor());
}

QString DocumentObj::textExportStyleSheet(bool withLinkColour) const
{
    const DocumentSettings *settings = existingDocumentSettings();
    const TextViewStyle *style = settings ? settings->textViewStyle() : nullptr;
    if (!style)
        return QString();
    const QString body = textBodyStyle();
    // Values under 100 write no line height at all: 150 gives "line-height: 150%;", while 90 gives
    // an empty string.
    const QString lineHeight = style->textViewLineHeight() >= 100
        ? QStringLiteral("line-height: %1%;").arg(style->textViewLineHeight())
        : QString();
    QString sheet = QStringLiteral("body { %1 }\n").arg(body);
    sheet += QStringLiteral("p { %1 text-indent: %2px; %3 }\n")
                 .arg(body, QString::number(style->textViewParagraphIndent()), lineHeight);
    sheet += QStringLiteral("pn { %1 %2 }\n").arg(body, lineHeight);
    // Heading levels count from 1 but the style's fonts and colours from 0, so h3 takes index 2
    // and h9 index 8. The several-argument form of arg fills the places in one pass, so a percent
    // sign in an inserted value is not taken for a place marker.
    for (int level = 1; level <= 9; ++level)
        sheet += QStringLiteral("h%1 { %2 %3 }\n")
                     .arg(QString::number(level),
                          UIUtil::cssFontDeclaration(style->textViewHeadingFont(level - 1)),
                          UIUtil::cssColorDeclaration(style->textViewHeadingColor(level - 1)));
    if (withLinkColour)
        sheet += QStringLiteral("a { color: #0000FF; }\n");
    return sheet;
}

// Replaces image sources by base64 PNG data, so that the HTML no longer depends on the document's
// image store. Only tags with src as their first attribute, written exactly like the search text,
// are found.
QString DocumentObj::embedImages(const QString &html)
{
    QString result = html;
    const QString start = QStringLiteral("<img src=\"");
    int position = result.indexOf(start);
    while (position >= 0) {
        const int from = position + start.size();
        const int end = result.indexOf(QLatin1Char('"'), from);
        int next = from;
        if (end >= 0) {
            const QUrl source(result.mid(from, end - from));
            // A source the document has no image for is left as it is. The others are written as
            // PNG, which must agree with the type named in the data prefix.
            if (hasImage(source)) {
                const QString data = QStringLiteral("data:image/png;base64,")
                    + UIUtil::byteArrayToBase64(UIUtil::imageToByteArray(image(source), "png"));
                result.replace(from, end - from, data);
                next = from + data.size();
            }
        }
        // The search goes on behind the part just handled. The search text has 10 characters, so a
        // tag found at 40 gives from = 50; after a replacement the next search starts at 50 plus
        // the length of the data, which also spares it from scanning that data.
        position = result.indexOf(start, next);
    }
    return result;
}

QList<QPair<QUuid, BibRefLib::BibRefStruct>> DocumentObj::collectBibRefs(int layer) const
{
    QList<QPair<QUuid, BibRefLib::BibRefStruct>> references;
    collectBibRefsAndReferenceIdeas(layer, &references, nullptr);
    return references;
}

QList<QUuid> DocumentObj::referenceIdeaIds(int layer) const
{
    QList<QUuid> ids;
    collectBibRefsAndReferenceIdeas(layer, nullptr, &ids);
    return ids;
}

// Lists the records that the shown trees cite, in order of first citation, without assembling any
// text. collectBibRefs differs in taking every record held in the layer's trees, whether cited or
// shown or not.
QList<QPair<QUuid, BibRefLib::BibRefStruct>> DocumentObj::citedBibRefs(int layer) const
{
    QList<QPair<QUuid, BibRefLib::BibRefStruct>> references;
    LayeredNode *doc = documentNode();
    if (!doc)
        return references;
    // Shared by all trees, unlike the set in TreeCitations::collect, so a reference cited from two
    // trees is listed once.
    QSet<QUuid> taken;
    for (IdeaNode *central : IdeaNode::centralIdeas(layer, doc)) {
        if (!central->showInTextView(layer))
            continue;
        for (const QUuid &id : citedIdsOf(textTreeIdeas(central, layer), layer)) {
            const IdeaNode *idea = IdeaNode::castFromNode(doc->findById(id));
            // The order of these tests matters: the first one rejects a null idea before its
            // fields are read.
            if (!isTreeRecordIdea(idea, central, layer) || idea->bibRef().fieldIds().isEmpty() || taken.contains(id))
                continue;
            taken.insert(id);
            references.append(qMakePair(id, idea->bibRef()));
        }
    }
    return references;
}

// One walk serves both lists, and either pointer may be null when that list is not wanted. Results
// are appended, so anything already in the lists is kept.
void DocumentObj::collectBibRefsAndReferenceIdeas(int layer, QList<QPair<QUuid, BibRefLib::BibRefStruct>> *references,
                                                  QList<QUuid> *referenceIdeas) const
{
    LayeredNode *doc = documentNode();
    if (!doc)
        return;
    for (IdeaNode *central : IdeaNode::centralIdeas(layer, doc)) {
        for (const DrawableNode *node : qAsConst(*central).treeNodes(layer, false)) {
            const IdeaNode *idea = IdeaNode::castFromNode(node);
            if (!idea)
                continue;
            // The two tests are independent. A table with source fields enters only the first
            // list, a reference without fields only the second, and a reference with fields both.
            if (references && !idea->bibRef().fieldIds().isEmpty())
                references->append(qMakePair(idea->id(), idea->bibRef()));
            if (referenceIdeas && idea->ideaType() == IdeaNodeTypes::BibRef)
                referenceIdeas->append(idea->id());
        }
    }
}

} // namespace Document
} // namespace Orvan
