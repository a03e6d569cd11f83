/*
 * Creates bibliography list ideas, keeps track of what they list and renders them as HTML; it also
 * stores assembled heading and body text. Each list holds two caches per layer: the ids of the
 * reference ideas linked to it, and a table pairing those references with the ideas that cite
 * them. The table is built from the linked ids, so the ids have to be stored first. A change in
 * either is announced through bibIdeaListChanged. The HTML methods do not read these caches; they
 * use the outline below the parent idea or the records passed in.
 */
#include "document/ideas/IdeaNode.h"

#include "core/Vec2DList.h"
#include "document/ideas/BibRefStructTemp.h"
#include "document/model/IdeaNodeNeighbourIterator.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/NeighbourOrder.h"
#include "document/styles/BibStyle.h"
#include "document/styles/DocumentSettings.h"
#include "references/model/CitationMacro.h"
#include "richtext/TextForms.h"

#include <QTextDocumentFragment>

namespace Orvan {
namespace Document {

void IdeaNode::setAssembledHeading(const QString &headingHtml, const QString &title, bool show)
{
    m_textHeadingHtml = headingHtml;
    m_textTitle = title;
    m_textShowHeading = show;
}

void IdeaNode::setAssembledBody(const QString &bodyHtml)
{
    // Only the HTML is stored here; the plain form is dropped and marked stale until
    // textBodyPlain() asks for it. An empty body is not marked stale, since the cleared plain text
    // already matches it.
    m_textBodyHtml = bodyHtml;
    m_textBodyPlain.clear();
    m_textBodyPlainStale = !bodyHtml.isEmpty();
}

// Converts the HTML on the first call after a new body and keeps the result, so repeated calls do
// not parse again. The method is const yet writes the cached text and its flag.
QString IdeaNode::textBodyPlain() const
{
    if (m_textBodyPlainStale) {
        m_textBodyPlain = QTextDocumentFragment::fromHtml(m_textBodyHtml).toPlainText();
        m_textBodyPlainStale = false;
    }
    return m_textBodyPlain;
}

void IdeaNode::clearAssembledText()
{
    m_textHeadingHtml.clear();
    m_textBodyHtml.clear();
    m_textTitle.clear();
    m_textPlainHeading = PlainHeading();
    m_textBodyPlain.clear();
    m_textBodyPlainStale = false;
    m_textShowHeading = true;
}

// --- creation ---

IdeaNode *IdeaNode::addBibIdea(Node *parent, int layer, const UIUtil::Vec2D &position)
{
    if (!parent)
        return nullptr;
    // The handle stays in scope until the return, so the insertion and the title change below both
    // happen under the one operation.
    const OrvanUtil::OperationHandle operation =
        parent->beginOperation(tr("add bibliography idea"));
    IdeaNode *idea = addIdea(IdeaNodeTypes::Bib, parent, layer, position);
    if (!idea)
        return nullptr;
    QString title = tr("References");
    if (const DocumentSettings *settings = parent->documentSettings()) {
        if (const BibStyle *style = settings->bibStyle()) {
            // A bibliography title from the style wins only when it is not empty; without
            // settings, a style or a title, the translated default stays.
            if (!style->bibTitle().isEmpty())
                title = style->bibTitle();
        }
    }
    idea->setTitle(title);
    return idea;
}

IdeaNode *IdeaNode::addBibRefIdea(Node *parent, int layer, const UIUtil::Vec2D &position)
{
    if (!parent)
        return nullptr;
    const OrvanUtil::OperationHandle operation =
        parent->beginOperation(tr("add bibliography reference idea"));
    return addIdea(IdeaNodeTypes::BibRef, parent, layer, position);
}

IdeaNode *IdeaNode::bibIdea(int layer, bool create)
{
    IdeaNode *central = centralIdea(layer);
    if (!central)
        return nullptr;
    // An existing list is returned whatever create says, so repeated calls do not add a second
    // one. With create false and no list found, the result is null and the document stays
    // unchanged.
    if (IdeaNode *found = central->findIdeaOfKind(layer, IdeaNodeTypes::Bib))
        return found;
    auto *holder = qobject_cast<LayeredNode *>(parentNode());
    if (!create || !holder)
        return nullptr;
    // The central idea's position is only a starting point; placeNextTo() then moves the list
    // beside it. The sequence is updated last, once the link that joins the list to the central
    // idea has been added.
    IdeaNode *list = addBibIdea(holder, layer, central->position(layer));
    if (!list)
        return nullptr;
    list->placeNextTo(central, layer);
    addLink(holder, layer, central->id(), list->id(), UIUtil::Vec2DList(), QUuid());
    NeighbourOrder::updateSequenceInParent(list, layer);
    return list;
}

// --- caches ---

QList<QUuid> IdeaNode::connectedBibRefIds(int layer) const
{
    // A layer that is negative or has no entry yet gives an empty list, so readers need not grow
    // the cache first.
    return layer >= 0 && layer < m_connectedBibRefIds.size() ? m_connectedBibRefIds.at(layer)
                                                             : QList<QUuid>();
}

QList<CachedListRow> IdeaNode::cachedBibTable(int layer) const
{
    return layer >= 0 && layer < m_cachedBibTable.size() ? m_cachedBibTable.at(layer)
                                                         : QList<CachedListRow>();
}

bool IdeaNode::updateCachedConnectedBibRefIds(int layer)
{
    if (layer < 0)
        return false;
    QList<QUuid> ids;
    for (auto it = IdeaNodeNeighbourConstIterator::allNeighboursConst(this, layer); !it.atEnd();
         it.next()) {
        const IdeaNode *neighbour = it.current();
        if (neighbour && neighbour->ideaType() == IdeaNodeTypes::BibRef)
            ids.append(neighbour->id());
    }
    // Layer 2, for example, needs three entries before at(2) is valid. The comparison that follows
    // is sensitive to order, so the same references in a new order count as a change.
    ensureLayerCount(layer + 1);
    if (ids == m_connectedBibRefIds.at(layer))
        return false;
    // Stored before the table is rebuilt, because the rebuild reads it. If the links go from A, B
    // to B, A while both are cited in the same places, the table comes out equal and emits
    // nothing, so the signal is sent from here instead.
    m_connectedBibRefIds[layer] = ids;
    // Exactly one announcement per change of the linked references.
    if (!updateCachedBibTable(layer))
        emit bibIdeaListChanged(id(), layer);
    return true;
}

// Lists cited references first, in the order the walk from the central idea meets them, then
// linked but uncited ones with no referring ideas. With A, B and C linked and idea X citing C and
// then A, the rows are C with X, A with X, and B with none. Returns true only if the table
// differed, in which case the signal has already been sent.
bool IdeaNode::updateCachedBibTable(int layer)
{
    if (layer < 0)
        return false;
    ensureLayerCount(layer + 1);
    QList<CachedListRow> table;
    QList<QUuid> cited;
    QSet<const IdeaNode *> visited;
    collectCitations(centralIdea(layer), layer, table, cited, visited);
    for (const QUuid &reference : qAsConst(m_connectedBibRefIds.at(layer))) {
        if (!cited.contains(reference))
            table.append(CachedListRow{reference, QList<QUuid>()});
    }
    if (table == m_cachedBibTable.at(layer))
        return false;
    m_cachedBibTable[layer] = table;
    emit bibIdeaListChanged(id(), layer);
    return true;
}

void IdeaNode::collectCitations(const IdeaNode *start, int layer, QList<CachedListRow> &table,
                                QList<QUuid> &cited, QSet<const IdeaNode *> &visited) const
{
    // Depth first on an explicit stack, so that a deep tree cannot exhaust the call stack;
    // the visited set keeps the walk from going back up the links.
    const QList<QUuid> &connected = m_connectedBibRefIds.at(layer);
    QVector<const IdeaNode *> pending{start};
    while (!pending.isEmpty()) {
        // An idea can be waiting more than once when several neighbours lead to it, so the visited
        // check is made on removal. A null start, as when the layer has no central idea, is
        // dropped here too.
        const IdeaNode *idea = pending.takeLast();
        if (!idea || visited.contains(idea))
            continue;
        visited.insert(idea);
        for (const QUuid &referred : idea->referencedNodeIds(layer)) {
            if (!connected.contains(referred))
                continue;
            int row = 0;
            while (row < table.size() && table.at(row).ideaId != referred)
                ++row;
            // Stopping at the table's size means no row exists for this reference yet; otherwise
            // the citing idea joins the row found, keeping one row per reference.
            if (row == table.size())
                table.append(CachedListRow{referred, QList<QUuid>()});
            table[row].referringIdeaIds.append(idea->id());
            if (!cited.contains(referred))
                cited.append(referred);
        }
        QVector<const IdeaNode *> neighbours;
        for (auto it = IdeaNodeNeighbourConstIterator::allNeighboursConst(idea, layer);
             !it.atEnd(); it.next())
            neighbours.append(it.current());
        // Pushed in reverse so that the first neighbour is walked next.
        for (int i = neighbours.size() - 1; i >= 0; --i)
            pending.append(neighbours.at(i));
    }
}

// --- reactions ---

void IdeaNode::handleBibBibRefChanged(const QUuid &referenceId)
{
    // One change can concern several layers, so a separate signal goes out for each layer in which
    // this list is linked to the reference.
    for (int layer = 0; layer < m_connectedBibRefIds.size(); ++layer) {
        if (m_connectedBibRefIds.at(layer).contains(referenceId))
            emit bibContentsChanged(id(), layer);
    }
}

// Makes a list follow another idea's reference type, field values and citations. Unique
// connections make it harmless to attach the same sibling twice: each slot still runs once per
// signal.
void IdeaNode::attachBibListSibling(Node *sibling)
{
    IdeaNode *idea = castFromNode(sibling);
    if (!idea || m_ideaType != IdeaNodeTypes::Bib)
        return;
    connect(idea, &IdeaNode::refTypeChanged, this, &IdeaNode::handleBibBibRefChanged,
            Qt::UniqueConnection);
    connect(idea, &IdeaNode::refFieldValueChanged, this, &IdeaNode::handleBibBibRefChanged,
            Qt::UniqueConnection);
    connect(idea, &IdeaNode::referencedNodeIdsChanged, this,
            &IdeaNode::handleSiblingReferencedNodeIdsChanged, Qt::UniqueConnection);
}

void IdeaNode::emitBibIdeaListChangedOnEveryLayer()
{
    for (int layer = 0; layer < layerValueCount(); ++layer)
        emit bibIdeaListChanged(id(), layer);
}

void IdeaNode::refreshBibListsAtLink(const QUuid &linkId, int layer)
{
    // A link is joined one end after the other: whichever end comes second sees both.
    if (m_ideaType != IdeaNodeTypes::Bib && m_ideaType != IdeaNodeTypes::BibRef)
        return;
    // A list refreshes itself even if the link cannot be found. The loop below then reaches lists
    // at the link's other ends, which is how a reference idea gets its list updated; this idea is
    // skipped there because it is already done.
    if (m_ideaType == IdeaNodeTypes::Bib)
        updateCachedConnectedBibRefIds(layer);
    const LinkNode *link = LinkNode::toLinkNode(siblingById(linkId));
    if (!link)
        return;
    for (int end = 0; end < link->noOfNeighbours(layer); ++end) {
        IdeaNode *idea = castFromNode(link->neighbour(layer, end));
        if (idea && idea != this && idea->ideaType() == IdeaNodeTypes::Bib)
            idea->updateCachedConnectedBibRefIds(layer);
    }
}

// --- HTML ---

QString IdeaNode::bibBodyHtml(int layer, bool hyperlinks) const
{
    // Only a list with an idea above it has a body; otherwise the result is an empty string. The
    // outline is collected from that parent, and its upLinks and ids are not needed here.
    IdeaNode *parent = m_ideaType == IdeaNodeTypes::Bib ? upIdea(layer) : nullptr;
    if (!parent)
        return QString();
    Util::HeadingId counter;
    QVector<IdeaNode *> outline;
    QVector<LinkNode *> upLinks;
    QVector<Util::HeadingId> ids;
    parent->collectOutline(counter, layer, outline, upLinks, ids);
    QString html = QStringLiteral("<p><table border=0 cellpadding=0 cellspacing=0 width=100%>\n");
    int number = 0;
    for (const IdeaNode *idea : qAsConst(outline)) {
        for (const QUuid &referred : idea->referencedNodeIds(layer)) {
            const IdeaNode *cited = siblingIdea(referred);
            if (!cited)
                continue;
            // Counted only after the lookup succeeds, so an id without a matching idea leaves no
            // gap: if the second of three is not found, the rows are numbered 1 and 2.
            ++number;
            html += QStringLiteral("<tr><td align=left width=10%>%1.</td><td align=left width=80%>")
                        .arg(number);
            if (hyperlinks)
                html += QStringLiteral("<a href=\"#%1\">").arg(cited->id().toString());
            html += UIUtil::escapeXmlText(cited->title());
            if (hyperlinks)
                html += QLatin1String("</a>");
            html += QLatin1String("</td></tr>\n");
        }
    }
    return html + QLatin1String("</table></p>");
}

// Reads the same outline as bibBodyHtml() but stops at the first idea holding a reference id,
// without building any HTML.
bool IdeaNode::isBibBodyEmpty(int layer) const
{
    IdeaNode *parent = m_ideaType == IdeaNodeTypes::Bib ? upIdea(layer) : nullptr;
    if (!parent)
        return true;
    Util::HeadingId counter;
    QVector<IdeaNode *> outline;
    QVector<LinkNode *> upLinks;
    QVector<Util::HeadingId> ids;
    parent->collectOutline(counter, layer, outline, upLinks, ids);
    for (const IdeaNode *idea : qAsConst(outline)) {
        if (!idea->referencedNodeIds(layer).isEmpty())
            return false;
    }
    return true;
}

// Renders records in the order given, without sorting or numbering them itself. A wrong idea type,
// or a missing style, link upwards or central idea, gives an empty string, whereas a hidden list
// still gives a table, just without rows.
QString IdeaNode::bibliographyHtml(int layer, BibStyle *style,
                                   const QVector<BibRefStructTemp> &records) const
{
    if (m_ideaType != IdeaNodeTypes::Bib || !style || !upLink(layer) || !centralIdea(layer))
        return QString();
    QString html = QStringLiteral("<table border=0 cellpadding=0 cellspacing=0 width=100%>\n");
    // A list the layer's text view hides lists nothing.
    if (showInTextView(layer)) {
        // An author-year list is read by its authors: numbers in front of its entries would
        // stand for nothing its citations say.
        const int authorYearStyle = 2;
        const bool indexed = style->refStyle() != authorYearStyle && !style->inListIdStyleString().isEmpty();
        const QString indent = QString::number(style->inListIndent());
        for (const BibRefStructTemp &record : records) {
            html += QLatin1String("<tr>");
            if (indexed)
                html += QLatin1String("<td align=left width=10%>") + record.listIndexText()
                    + QLatin1String("</td><td align=left width=80%>");
            else
                html += QLatin1String("<td align left width=100%>")
                    + QStringLiteral("<p style=\" margin-left:%1px; text-indent:-%1px\">").arg(indent);
            html += BibRefLib::tidyMacroText(record.listText());
            if (!indexed)
                html += QLatin1String("</p>");
            html += QLatin1String("</td></tr>\n");
        }
    }
    html += QLatin1String("</table>");
    return html;
}

} // namespace Document
} // namespace Orvan
