/*
 * Keeps an idea's per-layer values in parallel lists, one list for each property, with the layer
 * number as the index. The getters read one entry and fall back on a default, the list setters
 * replace a whole list and then fill it up to the document's layers, and the layer operations
 * change the lists together. That joint change keeps an index meaning the same layer in each list,
 * so a new per-layer list needs a line in ensureLayerCount, insertLayerCopy and removeLayer.
 * DrawableNode does its own part first in those three.
 */
#include "document/ideas/IdeaNode.h"

#include "document/ideas/IdeaNodeOps.h"
#include "document/model/LayeredNode.h"

namespace Orvan {
namespace Document {

namespace {

// Checks the list alone, not the document's layer count, so an entry past the last layer can still
// be read; inDocumentLayers is the stricter test.
template <typename T>
T entryOr(const QVector<T> &list, int layer, const T &missing)
{
    return layer >= 0 && layer < list.size() ? list.at(layer) : missing;
}

// Never shrinks a list or touches its present entries: a list of 1 grown to 3 gets two copies of
// the value at its end.
template <typename T>
void growTo(QVector<T> &list, int count, const T &value)
{
    while (list.size() < count)
        list.append(value);
}

// For values that cost something to build and drop: ensureLayerCount runs before most
// reads and writes of a layer's value, and the list rarely grows.
template <typename T>
void growToEmpty(QVector<T> &list, int count)
{
    if (list.size() < count)
        list.resize(count);
}

// QVector::insert takes an index from 0 to the size, so a position past the end is brought back to
// the end.
template <typename T>
void insertAt(QVector<T> &list, int position, const T &value)
{
    list.insert(qMin(position, list.size()), value);
}

template <typename T>
void removeAt(QVector<T> &list, int layer)
{
    if (layer >= 0 && layer < list.size())
        list.remove(layer);
}

} // namespace

// Needs the layer in both the document and the list: with two layers and three entries, layer 2 is
// refused.
template <typename T>
bool IdeaNode::inDocumentLayers(const QVector<T> &list, int layer) const
{
    return layer >= 0 && layer < noOfLayers() && layer < list.size();
}

// --- getters: a missing layer reads the property's default ---

bool IdeaNode::isCentral(int layer) const
{
    return entryOr(m_isCentral, layer, false);
}

// The central test comes first, so a central idea shows 1 even when its list stores, say, 4; the
// operations carry the stored number.
int IdeaNode::priority(int layer) const
{
    if (isCentral(layer) || !inDocumentLayers(m_priority, layer))
        return 1;
    return m_priority.at(layer);
}

int IdeaNode::level(int layer) const
{
    if (isCentral(layer) || !inDocumentLayers(m_level, layer))
        return 1;
    return m_level.at(layer);
}

int IdeaNode::orientation(int layer) const
{
    return inDocumentLayers(m_orientation, layer) ? m_orientation.at(layer) : 1;
}

int IdeaNode::subtreeLayout(int layer) const
{
    return entryOr(m_subtreeLayout, layer, 0);
}

bool IdeaNode::showTitleInTextView(int layer) const
{
    return entryOr(m_showTitleInTextView, layer, true);
}

int IdeaNode::subtreeWordCount(int layer) const
{
    return entryOr(m_subtreeWordCount, layer, 0);
}

int IdeaNode::requiredWordCount(int layer) const
{
    return entryOr(m_requiredWordCount, layer, 0);
}

IdeaNode::Xyz IdeaNode::xyz(int layer) const
{
    return entryOr(m_positions, layer, Xyz());
}

UIUtil::Vec2D IdeaNode::position(int layer) const
{
    const Xyz entry = xyz(layer);
    return UIUtil::Vec2D(double(entry.x), double(entry.y));
}

double IdeaNode::z(int layer) const
{
    return inDocumentLayers(m_positions, layer) ? double(m_positions.at(layer).z) : 0.0;
}

// The position is the middle of the idea, so half the size comes off each way: centre (100, 50)
// with size 40 by 20 gives a corner at (80, 40).
QRectF IdeaNode::rect(int layer, bool recompute) const
{
    const QSizeF size = ideaSize(layer, recompute);
    const UIUtil::Vec2D centre = position(layer);
    return QRectF(centre.x - size.width() / 2, centre.y - size.height() / 2, size.width(),
                  size.height());
}

bool IdeaNode::isHeadingIdDirty(int layer) const
{
    return entryOr(m_headingIdDirty, layer, true);
}

// A layer without an entry is ignored, not added, and goes on reading as dirty.
void IdeaNode::setHeadingIdDirty(int layer, bool dirty)
{
    if (layer >= 0 && layer < m_headingIdDirty.size())
        m_headingIdDirty[layer] = dirty;
}

// --- whole lists, as a reader sets them ---

void IdeaNode::setIsCentralList(const QVector<bool> &list)
{
    // A short list is filled up with defaults, a long one keeps its extra entries. The call covers
    // the other lists as well.
    m_isCentral = list;
    ensureLayerCount(noOfLayers());
}

void IdeaNode::setPriorityList(const QVector<int> &list)
{
    m_priority = list;
    ensureLayerCount(noOfLayers());
}

void IdeaNode::setLevelList(const QVector<int> &list)
{
    m_level = list;
    ensureLayerCount(noOfLayers());
}

void IdeaNode::setOrientationList(const QVector<int> &list)
{
    m_orientation = list;
    ensureLayerCount(noOfLayers());
}

void IdeaNode::setSubtreeLayoutList(const QVector<int> &list)
{
    m_subtreeLayout = list;
    ensureLayerCount(noOfLayers());
}

void IdeaNode::setShowTitleInTextViewList(const QVector<bool> &list)
{
    m_showTitleInTextView = list;
    ensureLayerCount(noOfLayers());
}

// The parent is told once the new list is in place, so that a look at the z values from there
// meets the new ones. A parent that is no LayeredNode is passed over.
void IdeaNode::setXyzList(const QVector<Xyz> &list)
{
    m_positions = list;
    if (auto *parent = qobject_cast<LayeredNode *>(parentNode()))
        parent->ideaZsReplaced();
    ensureLayerCount(noOfLayers());
}

void IdeaNode::setRequiredWordCountList(const QVector<int> &list)
{
    m_requiredWordCount = list;
    ensureLayerCount(noOfLayers());
}

// --- layer operations: every list follows the document's layers ---

void IdeaNode::ensureLayerCount(int count)
{
    DrawableNode::ensureLayerCount(count);
    // These fill values are the same defaults the getters give for a missing layer, so growing the
    // lists changes no reading. Change both together.
    growTo(m_isCentral, count, false);
    growTo(m_priority, count, 1);
    growTo(m_level, count, 1);
    growTo(m_orientation, count, 1);
    growTo(m_subtreeLayout, count, 0);
    growTo(m_showTitleInTextView, count, true);
    growTo(m_subtreeWordCount, count, 0);
    growToEmpty(m_positions, count);
    growTo(m_requiredWordCount, count, 0);
    growToEmpty(m_storedHeadingIds, count);
    growTo(m_headingIdDirty, count, true);
    growToEmpty(m_referencedNodeIdLists, count);
    growToEmpty(m_connectedBibRefIds, count);
    growToEmpty(m_cachedBibTable, count);
    growToEmpty(m_cachedListOfTablesTable, count);
    growToEmpty(m_cachedListOfImagesTable, count);
    growTo(m_tableNo, count, 0);
    growTo(m_imageNo, count, 0);
}

void IdeaNode::insertLayerCopy(int at, int from)
{
    DrawableNode::insertLayerCopy(at, from);
    // -1 stands for after the last layer, and the length of m_isCentral serves for all the lists.
    const int position = at == -1 ? m_isCentral.size() : at;
    if (position < 0 || position > m_isCentral.size())
        return;
    // The idea has no links on the new layer, so it is a tree of its own there.
    const int orientation = entryOr(m_orientation, from, 1);
    // The source's values are taken out before the inserts, which shift the entries behind them:
    // copying layer 2 to position 0 leaves the source at 3.
    const int layout = entryOr(m_subtreeLayout, from, 0);
    const bool showTitle = entryOr(m_showTitleInTextView, from, true);
    const Xyz place = entryOr(m_positions, from, Xyz());
    insertAt(m_isCentral, position, true);
    insertAt(m_priority, position, 1);
    insertAt(m_level, position, 1);
    insertAt(m_orientation, position, orientation);
    insertAt(m_subtreeLayout, position, layout);
    insertAt(m_showTitleInTextView, position, showTitle);
    // Alone there, its subtree is the idea itself: what the new layer's text shows of it.
    insertAt(m_subtreeWordCount, position, shownWordCount(position));
    insertAt(m_positions, position, place);
    insertAt(m_requiredWordCount, position, 0);
    insertAt(m_storedHeadingIds, position, Util::HeadingId());
    insertAt(m_headingIdDirty, position, true);
    insertAt(m_referencedNodeIdLists, position, QList<QUuid>());
    insertAt(m_connectedBibRefIds, position, QList<QUuid>());
    insertAt(m_cachedBibTable, position, QList<CachedListRow>());
    insertAt(m_cachedListOfTablesTable, position, QList<CachedListRow>());
    insertAt(m_cachedListOfImagesTable, position, QList<CachedListRow>());
    insertAt(m_tableNo, position, 0);
    insertAt(m_imageNo, position, 0);
}

// Each list checks its own length, so one that has no entry for the layer is skipped while the
// others lose theirs.
void IdeaNode::removeLayer(int layer)
{
    DrawableNode::removeLayer(layer);
    removeAt(m_isCentral, layer);
    removeAt(m_priority, layer);
    removeAt(m_level, layer);
    removeAt(m_orientation, layer);
    removeAt(m_subtreeLayout, layer);
    removeAt(m_showTitleInTextView, layer);
    removeAt(m_subtreeWordCount, layer);
    removeAt(m_positions, layer);
    removeAt(m_requiredWordCount, layer);
    removeAt(m_storedHeadingIds, layer);
    removeAt(m_headingIdDirty, layer);
    removeAt(m_referencedNodeIdLists, layer);
    removeAt(m_connectedBibRefIds, layer);
    removeAt(m_cachedBibTable, layer);
    removeAt(m_cachedListOfTablesTable, layer);
    removeAt(m_cachedListOfImagesTable, layer);
    removeAt(m_tableNo, layer);
    removeAt(m_imageNo, layer);
}

void IdeaNode::appendLayerOps(int layer)
{
    DrawableNode::appendLayerOps(layer);
    // The stored values: a central idea reads priority and level 1 whatever it stores.
    const int storedPriority = entryOr(m_priority, layer, 1);
    // Carries both the flag and the stored priority, as CentralIdea writes both: a central idea
    // storing 4 hands on 4, not the 1 it shows.
    pushOp(new IdeaNodeCentralIdeaOp(this, layer, qMakePair(isCentral(layer), storedPriority)), true);
    pushOp(new IdeaNodePriorityOp(this, layer, storedPriority), true);
    pushOp(new IdeaNodeLevelOp(this, layer, entryOr(m_level, layer, 1)), true);
    pushOp(new IdeaNodeOrientationOp(this, layer, orientation(layer)), true);
    pushOp(new IdeaNodeSubtreeLayoutOp(this, layer, subtreeLayout(layer)), true);
    pushOp(new IdeaNodeShowTitleInTextViewOp(this, layer, showTitleInTextView(layer)), true);
    pushOp(new IdeaNodeXYOp(this, layer, position(layer), false, false), true);
    pushOp(new IdeaNodeZOp(this, layer, z(layer)), true);
}

// Compares what the getters show on the two layers and emits the idea's own signals only for a
// difference, with the new layer as argument. Two layers on which the idea is central both read
// priority 1, so stored priorities of 2 and 5 cause no signal.
void IdeaNode::emitLayerSwitch(int from, int to)
{
    DrawableNode::emitLayerSwitch(from, to);
    if (isCentral(from) != isCentral(to))
        emitIsCentralChanged(to);
    const UIUtil::Vec2D a = position(from);
    const UIUtil::Vec2D b = position(to);
    if (a.x != b.x || a.y != b.y)
        emitMovedTo(to);
    if (z(from) != z(to))
        emitZChanged(to);
    if (subtreeLayout(from) != subtreeLayout(to))
        emitSubtreeLayoutChanged(to);
    if (priority(from) != priority(to))
        emitPriorityChanged(to);
    if (level(from) != level(to))
        emitLevelChanged(to);
    if (showTitleInTextView(from) != showTitleInTextView(to))
        emitShowTitleInTextViewChanged(to);
}

} // namespace Document
} // namespace Orvan
