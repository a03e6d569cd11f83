/*
 * Holds a drawable node's state per layer as parallel lists indexed by layer number, and turns
 * that state into operations. Growing goes through ensureLayerCount, which fills new entries with
 * defaults; inserting and removing shift the lists at the same index, so that a layer number means
 * the same layer in each of them. Code that alters the visible list has to end in
 * recomputeOnlyLayer, because m_onlyLayer is a cached result of that list. The structural changes
 * and the list setters write directly and emit nothing, while appendLayerOps and the creation
 * operations read the current values into operation objects.
 */
#include "document/model/DrawableNode.h"

#include "document/model/DrawableNodeOps.h"

namespace Orvan {
namespace Document {

// The five per-layer lists always hold the same number of entries; every operation here
// keeps them in step.

void DrawableNode::ensureLayerCount(int count)
{
    // New layers are visible ones, so growing can end a node's being on one layer only.
    if (m_visibleList.size() < count) {
        while (m_visibleList.size() < count)
            m_visibleList.append(true);
        // A node with the single visible layer 0 that grows to three layers is visible on 0, 1 and
        // 2, so m_onlyLayer goes from 0 to -1.
        recomputeOnlyLayer();
    }
    // Each list is measured on its own, since a list setter may just have replaced one of them
    // with a shorter list. Nothing is cut when a list is already longer than count.
    while (m_collapsedList.size() < count)
        m_collapsedList.append(false);
    while (m_neighbours.size() < count)
        m_neighbours.append(QVector<QPointer<DrawableNode>>());
    while (m_pendingNeighbourIds.size() < count)
        m_pendingNeighbourIds.append(QList<QUuid>());
    while (m_showInTextViewList.size() < count)
        m_showInTextViewList.append(true);
}

void DrawableNode::growToLayerCount()
{
    ensureLayerCount(noOfLayers());
}

int DrawableNode::layerValueCount() const
{
    return m_visibleList.size();
}

// A place of -1 appends. Only the visible and text view flags come from the source layer; the new
// layer starts expanded and without neighbours.
void DrawableNode::insertLayerCopy(int at, int from)
{
    const int position = at == -1 ? m_visibleList.size() : at;
    if (position < 0 || position > m_visibleList.size())
        return;
    // Both flags are read before any insert, which could shift the source: inserting at 1 from
    // layer 2 moves the source to 3.
    const bool visible = isVisible(from);
    const bool show = showInTextView(from);
    m_visibleList.insert(position, visible);
    m_collapsedList.insert(qMin(position, m_collapsedList.size()), false);
    m_neighbours.insert(qMin(position, m_neighbours.size()), QVector<QPointer<DrawableNode>>());
    m_pendingNeighbourIds.insert(qMin(position, m_pendingNeighbourIds.size()), QList<QUuid>());
    m_showInTextViewList.insert(qMin(position, m_showInTextViewList.size()), show);
    recomputeOnlyLayer();
}

// Drops this node's neighbour list for the layer without unlinking; a partner's entry goes when
// removeLayer runs on the partner.
void DrawableNode::removeLayer(int layer)
{
    if (layer < 0 || layer >= m_visibleList.size())
        return;
    m_visibleList.remove(layer);
    if (layer < m_collapsedList.size())
        m_collapsedList.remove(layer);
    if (layer < m_neighbours.size())
        m_neighbours.remove(layer);
    if (layer < m_pendingNeighbourIds.size())
        m_pendingNeighbourIds.remove(layer);
    if (layer < m_showInTextViewList.size())
        m_showInTextViewList.remove(layer);
    // Later layers move down by one: a node visible only on layer 2 is visible only on layer 1
    // once layer 0 is removed.
    recomputeOnlyLayer();
}

// The neighbour operation carries the identities of present neighbours only, not those still
// waiting in m_pendingNeighbourIds.
void DrawableNode::appendLayerOps(int layer)
{
    pushOp(new DrawableNodeVisibleOp(this, layer, isVisible(layer)), true);
    pushOp(new DrawableNodeCollapsedOp(this, layer, isCollapsed(layer)), true);
    pushOp(new DrawableNodeNeighbourListOp(this, layer, neighbourIds(layer)), true);
    pushOp(new DrawableNodeShowInTextViewOp(this, layer, showInTextView(layer)), true);
}

// The node's flags stay as they are; followers hear of the new layer's value only where it differs
// from the old layer's.
void DrawableNode::emitLayerSwitch(int from, int to)
{
    if (isSelected())
        setSelected(false);
    if (isVisible(from) != isVisible(to)) {
        emit visibilityChanged(id(), to, isVisible(to));
        announceToSiblings(SiblingVisibilityChange, to);
    }
    if (isCollapsed(from) != isCollapsed(to))
        announceCollapsed(to);
}

QList<int> DrawableNode::visibleLayers() const
{
    QList<int> layers;
    for (int layer = 0; layer < m_visibleList.size(); ++layer) {
        if (m_visibleList.at(layer))
            layers.append(layer);
    }
    return layers;
}

void DrawableNode::setVisibleOnLayer(int layer, bool visible)
{
    ensureLayerCount(layer + 1);
    setVisible(layer, visible);
}

void DrawableNode::recomputeOnlyLayer()
{
    int only = -1;
    for (int layer = 0; layer < m_visibleList.size(); ++layer) {
        if (!m_visibleList.at(layer))
            continue;
        // A second visible layer settles the answer, and the break keeps it: without it, three
        // visible layers would give 0, then -1, then wrongly 2.
        if (only != -1) {
            only = -1;
            break;
        }
        only = layer;
    }
    m_onlyLayer = only;
}

void DrawableNode::setVisibleList(const QVector<bool> &list)
{
    m_visibleList = list;
    growToLayerCount();
    // Needed besides growToLayerCount, which recomputes only when it had to append entries.
    recomputeOnlyLayer();
}

void DrawableNode::setCollapsedList(const QVector<bool> &list)
{
    m_collapsedList = list;
    growToLayerCount();
}

void DrawableNode::setShowInTextViewList(const QVector<bool> &list)
{
    m_showInTextViewList = list;
    growToLayerCount();
}

// With three layers, {true, false} is stored as {false, true} and then filled up with false, which
// means expanded.
void DrawableNode::setExpandedList(const QVector<bool> &list)
{
    QVector<bool> collapsed;
    collapsed.reserve(list.size());
    for (bool expanded : list)
        collapsed.append(!expanded);
    m_collapsedList = collapsed;
    growToLayerCount();
}

void DrawableNode::appendCreationOps(QVector<NodeOp *> &ops)
{
    LayeredNodeChild::appendCreationOps(ops);
    appendDrawableCreationOps(ops);
}

void DrawableNode::appendDrawableCreationOps(QVector<NodeOp *> &ops)
{
    ops.append(new DrawableNodeLineColorOp(this, m_lineColor));
    ops.append(new DrawableNodeFillColorOp(this, m_fillColor));
    ops.append(new DrawableNodeUseAutomaticFillColor(this, m_useAutomaticFillColor));
    ops.append(new DrawableNodeUseAutomaticTextColor(this, m_useAutomaticTextColor));
    ops.append(new DrawableNodeTextColorOp(this, m_textColor));
    ops.append(new DrawableNodeLineWidthOp(this, m_lineWidth));
    ops.append(new DrawableNodeFillStyleOp(this, m_fillStyle));
    ops.append(new DrawableNodeFontOp(this, m_font));
    // Goes by the layer count, not by the list sizes, and records neighbours by identity rather
    // than by pointer.
    for (int layer = 0; layer < noOfLayers(); ++layer) {
        ops.append(new DrawableNodeVisibleOp(this, layer, isVisible(layer)));
        ops.append(new DrawableNodeCollapsedOp(this, layer, isCollapsed(layer)));
        ops.append(new DrawableNodeShowInTextViewOp(this, layer, showInTextView(layer)));
        ops.append(new DrawableNodeNeighbourListOp(this, layer, neighbourIds(layer)));
    }
    ops.append(new DrawableNodeIsStyleOp(this, m_isStyle));
    ops.append(new DrawableNodeIsLockedOp(this, m_isLocked));
    ops.append(new DrawableNodeTipOp(this, m_tip));
    // The dates too, so that undoing a deletion gives them back.
    ops.append(new DrawableNodeDateAddedOp(this, m_dateAdded));
    ops.append(new DrawableNodeDateModifiedOp(this, m_dateModified));
    ops.append(new DrawableNodeDateVisitedOp(this, m_dateVisited));
}

} // namespace Document
} // namespace Orvan
