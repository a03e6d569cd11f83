/*
 * Builds the list of images and the list of tables, each gathering the items under the layer's
 * central idea that belong to the list's own set. One shared routine per task takes a flag that
 * selects the kind, and the public methods only pass that flag. The cached rows pair each item
 * with the ideas that refer to it, and a signal goes out only when they differ from before.
 * Signals from attached siblings trigger the rebuild. The HTML does not use the cache but walks
 * the tree again.
 */
#include "document/ideas/IdeaNode.h"

#include "document/ideas/BibRefStructTemp.h"
#include "document/model/IdeaNodeSubtreeIterator.h"
#include "document/styles/BibStyle.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/ImageStyle.h"
#include "document/styles/TableStyle.h"
#include "references/model/CitationMacro.h"
#include "richtext/TextForms.h"

#include <QMap>

namespace Orvan {
namespace Document {

// The list of images and the list of tables are twins: what differs is gathered here.
namespace {
// Pairs the type of idea that shows a list with the type of idea it collects.
struct ItemListKind
{
    int listType;
    int itemType;
};

ItemListKind itemListKind(bool images)
{
    return images ? ItemListKind{IdeaNodeTypes::LOI, IdeaNodeTypes::Image}
                  : ItemListKind{IdeaNodeTypes::LOT, IdeaNodeTypes::Table};
}

// Used for the items and for the list itself, since a list keeps the set it shows in the same
// property as its items do.
int itemSetOf(const IdeaNode *idea, bool images)
{
    return images ? idea->imageSet() : idea->tableSet();
}
} // namespace

// --- creation ---

IdeaNode *IdeaNode::addLOIIdea(Node *parent, int layer, const UIUtil::Vec2D &position)
{
    if (!parent)
        return nullptr;
    // Begun on the parent before the idea exists, and held until the title is set, so both steps
    // share one operation.
    const OrvanUtil::OperationHandle operation =
        parent->beginOperation(tr("add list of images idea"));
    IdeaNode *idea = addIdea(IdeaNodeTypes::LOI, parent, layer, position);
    if (idea)
        idea->setTitle(tr("List of Images"));
    return idea;
}

IdeaNode *IdeaNode::addLOTIdea(Node *parent, int layer, const UIUtil::Vec2D &position)
{
    if (!parent)
        return nullptr;
    const OrvanUtil::OperationHandle operation =
        parent->beginOperation(tr("add list of tables idea"));
    IdeaNode *idea = addIdea(IdeaNodeTypes::LOT, parent, layer, position);
    if (idea)
        idea->setTitle(tr("List of Tables"));
    return idea;
}

// --- caches ---

QList<CachedListRow> IdeaNode::cachedListOfImagesTable(int layer) const
{
    // A layer that was never filled gives an empty list, so callers need no range check of their
    // own.
    return layer >= 0 && layer < m_cachedListOfImagesTable.size()
        ? m_cachedListOfImagesTable.at(layer)
        : QList<CachedListRow>();
}

QList<CachedListRow> IdeaNode::cachedListOfTablesTable(int layer) const
{
    return layer >= 0 && layer < m_cachedListOfTablesTable.size()
        ? m_cachedListOfTablesTable.at(layer)
        : QList<CachedListRow>();
}

bool IdeaNode::updateCachedListOfImagesTable(int layer)
{
    return updateCachedItemList(layer, true);
}

bool IdeaNode::updateCachedListOfTablesTable(int layer)
{
    return updateCachedItemList(layer, false);
}

// Returns true if the rows of at least one layer changed. On an idea that is not a list of images
// each call returns false at once.
bool IdeaNode::updateCachedListOfImagesTables()
{
    bool changed = false;
    for (int layer = 0; layer < layerValueCount(); ++layer)
        changed = updateCachedItemList(layer, true) || changed;
    return changed;
}

bool IdeaNode::updateCachedListOfTablesTables()
{
    bool changed = false;
    for (int layer = 0; layer < layerValueCount(); ++layer)
        changed = updateCachedItemList(layer, false) || changed;
    return changed;
}

// Works in two walks: the first collects the listed items, the second notes which ideas refer to
// them. The result is true only if the stored rows really changed, and only then is the list's
// signal sent.
bool IdeaNode::updateCachedItemList(int layer, bool images)
{
    const ItemListKind kind = itemListKind(images);
    // Makes the call harmless on other idea types, which setImageSet_p relies on when it calls the
    // update for whatever idea it belongs to.
    if (m_ideaType != kind.listType || layer < 0)
        return false;
    const IdeaNode *central = centralIdea(layer);
    if (!central)
        return false;
    const int ownSet = itemSetOf(this, images);
    // Ordered by id: the list's rows come out in ascending id order.
    QMap<QUuid, QList<QUuid>> referrers;
    IdeaNodeConstSubtreeIterator walk(central, layer);
    for (; !walk.atEnd(); walk.next()) {
        const IdeaNode *idea = walk.current();
        // An item enters with an empty referrer list, so it gets a row even if nothing refers to
        // it.
        if (idea->ideaType() == kind.itemType && itemSetOf(idea, images) == ownSet)
            referrers.insert(idea->id(), QList<QUuid>());
    }
    if (!referrers.isEmpty()) {
        // A separate walk is needed because a text may come before the image it refers to, when
        // that image is not yet among the keys.
        for (walk.toFirst(); !walk.atEnd(); walk.next()) {
            const IdeaNode *idea = walk.current();
            // The stored ids, kept current as texts change, spare parsing every text;
            // an id among the keys names an idea of the listed kind.
            for (const QUuid &referred : idea->referencedNodeIds(layer)) {
                // Ids of other ideas are simply not found and are skipped. With images A and B in
                // the set and a text T that refers to A and to some unlisted idea, A's row holds T
                // and B's row stays empty.
                auto found = referrers.find(referred);
                if (found != referrers.end())
                    found.value().append(idea->id());
            }
        }
    }
    QList<CachedListRow> rows;
    for (auto it = referrers.cbegin(); it != referrers.cend(); ++it)
        rows.append(CachedListRow{it.key(), it.value()});

    // The layer must exist in the cache before it is read for the comparison below.
    ensureLayerCount(layer + 1);
    QVector<QList<CachedListRow>> &cache =
        images ? m_cachedListOfImagesTable : m_cachedListOfTablesTable;
    // Stopping here when nothing changed keeps views from redrawing, as rebuilds are also
    // triggered by changes that leave the rows alike.
    if (rows == cache.at(layer))
        return false;
    // Stored before the signal, so a listener that asks for the cached table gets the new rows.
    cache[layer] = rows;
    if (images)
        emit loiIdeaListChanged(id(), layer);
    else
        emit lotIdeaListChanged(id(), layer);
    return true;
}

// --- siblings ---

namespace {
// A listed image or table: its number is passed on unchanged for the views of the list,
// and its set and links rebuild the list. A number is no part of the rows, so a change of
// it is not worth a walk of the whole tree (the document renumbers every item at once).
template <typename NumberSignal, typename SetSignal, typename Rebuild>
void followListedItem(IdeaNode *list, IdeaNode *item, NumberSignal number, SetSignal set,
                      Rebuild rebuild)
{
    // Connects signal to signal, so the list's views receive the item's own id, layer and number.
    // The unique connection type keeps a second attachment of the same sibling from doubling each
    // notice; it works only with member functions, so a lambda could not replace them here.
    QObject::connect(item, number, list, number, Qt::UniqueConnection);
    QObject::connect(item, set, list, rebuild, Qt::UniqueConnection);
    // Links count because an item or a referrer may join or leave the tree below the central idea
    // through them.
    QObject::connect(item, &DrawableNode::linkedToNode, list, rebuild, Qt::UniqueConnection);
    QObject::connect(item, &DrawableNode::unlinkedFromNode, list, rebuild, Qt::UniqueConnection);
    (list->*rebuild)();
}
} // namespace

// Does nothing unless this idea is a list of images. A text sibling matters for its references, an
// image sibling for its number, set and links; other types are not followed.
void IdeaNode::attachImageListSibling(Node *sibling)
{
    IdeaNode *idea = castFromNode(sibling);
    if (!idea || m_ideaType != IdeaNodeTypes::LOI)
        return;
    if (idea->ideaType() == IdeaNodeTypes::Text)
        connect(idea, &IdeaNode::referencedNodeIdsChanged, this,
                &IdeaNode::handleSiblingReferencedNodeIdsChanged, Qt::UniqueConnection);
    else if (idea->ideaType() == IdeaNodeTypes::Image)
        followListedItem(this, idea, &IdeaNode::imageNoChanged, &IdeaNode::imageSetChanged,
                         &IdeaNode::updateCachedListOfImagesTables);
}

// The counterpart for lists of tables, with the table's number and set signals in place of the
// image's.
void IdeaNode::attachTableListSibling(Node *sibling)
{
    IdeaNode *idea = castFromNode(sibling);
    if (!idea || m_ideaType != IdeaNodeTypes::LOT)
        return;
    if (idea->ideaType() == IdeaNodeTypes::Text)
        connect(idea, &IdeaNode::referencedNodeIdsChanged, this,
                &IdeaNode::handleSiblingReferencedNodeIdsChanged, Qt::UniqueConnection);
    else if (idea->ideaType() == IdeaNodeTypes::Table)
        followListedItem(this, idea, &IdeaNode::tableNoChanged, &IdeaNode::tableSetChanged,
                         &IdeaNode::updateCachedListOfTablesTables);
}

// --- HTML ---

QString IdeaNode::loiBodyHtml(int layer, bool hyperlinks) const
{
    return itemListBodyHtml(layer, hyperlinks, true);
}

QString IdeaNode::lotBodyHtml(int layer, bool hyperlinks) const
{
    return itemListBodyHtml(layer, hyperlinks, false);
}

bool IdeaNode::isLoiBodyEmpty(int layer) const
{
    return isItemListBodyEmpty(layer, true);
}

bool IdeaNode::isLotBodyEmpty(int layer) const
{
    return isItemListBodyEmpty(layer, false);
}

// Writes one paragraph per listed item, in the order of the tree walk and not in the id order of
// the cached rows. The result is empty if the idea is not a list of this kind, or if the central
// idea or a needed style is absent.
QString IdeaNode::itemListBodyHtml(int layer, bool hyperlinks, bool images) const
{
    const ItemListKind kind = itemListKind(images);
    const IdeaNode *central = m_ideaType == kind.listType ? centralIdea(layer) : nullptr;
    const DocumentSettings *settings = documentSettings();
    if (!central || !settings || !settings->bibStyle())
        return QString();
    // Both styles are handled through their common caption type from here on; the pointer stays
    // null when the settings have no style for this kind.
    const CaptionStyle *style = nullptr;
    CaptionSet set;
    if (images && settings->imageStyle()) {
        style = settings->imageStyle();
        set = settings->imageStyle()->imageSet(m_imageSet);
    } else if (!images && settings->tableStyle()) {
        style = settings->tableStyle();
        set = settings->tableStyle()->tableSet(m_tableSet);
    }
    if (!style)
        return QString();
    // The in-list macros have the same id in both caption styles.
    const QString macro = style->string(ImageInListMacro);
    const QString setMacro = images ? QStringLiteral("imageset") : QStringLiteral("tableset");
    const int ownSet = itemSetOf(this, images);

    QString html;
    for (IdeaNodeConstSubtreeIterator walk(central, layer); !walk.atEnd(); walk.next()) {
        const IdeaNode *idea = walk.current();
        if (idea->ideaType() != kind.itemType || itemSetOf(idea, images) != ownSet)
            continue;
        html += QLatin1String("<p>");
        // The target is the item's id, the same name that captionLineHtml gives the anchor in the
        // item's caption.
        if (hyperlinks)
            html += QStringLiteral("<a href=\"#%1\">").arg(idea->id().toString());
        // Remains empty for an item without bibliography fields, so the reference placeholder then
        // vanishes from the line.
        QString ref;
        if (!idea->m_bibRef.fieldIds().isEmpty())
            ref = BibRefStructTemp(idea->id(), idea->m_bibRef, settings->bibStyle()).listText();
        const int number = images ? idea->imageNo(layer) : idea->tableNo(layer);
        // Each item starts again from the untouched macro. If that were "%index%. %caption%", an
        // image numbered 3 with the caption Map would give "3. Map".
        QString line = BibRefLib::replaceMacro(macro, setMacro, set.string(CaptionSet::InList));
        line = BibRefLib::replaceMacro(line, QStringLiteral("index"), QString::number(number));
        line = BibRefLib::replaceMacro(line, QStringLiteral("caption"),
                                       UIUtil::escapeXmlText(idea->caption()));
        line = BibRefLib::replaceMacro(line, QStringLiteral("pageno"),
                                       QString::number(idea->pageNo()));
        line = BibRefLib::replaceMacro(line, QStringLiteral("ref"), ref);
        html += line;
        if (hyperlinks)
            html += QLatin1String("</a>");
        html += QLatin1String("</p>\n");
    }
    return html;
}

// Applies the same test for type and set as the HTML walk, but stops at the first match. An idea
// of another type, or a layer without a central idea, counts as empty.
bool IdeaNode::isItemListBodyEmpty(int layer, bool images) const
{
    const ItemListKind kind = itemListKind(images);
    const IdeaNode *central = m_ideaType == kind.listType ? centralIdea(layer) : nullptr;
    if (!central)
        return true;
    const int ownSet = itemSetOf(this, images);
    for (IdeaNodeConstSubtreeIterator walk(central, layer); !walk.atEnd(); walk.next()) {
        const IdeaNode *idea = walk.current();
        if (idea->ideaType() == kind.itemType && itemSetOf(idea, images) == ownSet)
            return false;
    }
    return true;
}

} // namespace Document
} // namespace Orvan
