/*
 * Undoable edits of a link's properties, built on one exchange: an op writes the value it holds to
 * the link and keeps the one it replaced, so the same routine serves redo and undo. Ops that
 * differ only in type, text, getter and setter come from a macro. The reference and points ops put
 * their own redo_p around or in place of the exchange, because a link's neighbour order, or the
 * end its points start from, has to travel with the value.
 */
#include "document/model/LinkNodeOps.h"

#include "document/model/LinkNode.h"
#include "document/model/NodeOpTypes.h"
#include "document/ideas/IdeaNode.h"

#include <QSet>

namespace Orvan {
namespace Document {

template <typename T>
LinkNodeValueOp<T>::LinkNodeValueOp(LinkNode *node, const QString &text, const T &value)
    : NodeOp(node, text)
    , m_value(value)
{
}

template <typename T>
void LinkNodeValueOp<T>::redo_p(Node *node)
{
    LinkNode *link = LinkNode::toLinkNode(node);
    if (!link)
        return;
    // Read before the write overwrites it. With a link at 1 and an op made with 3, redo writes 3
    // and holds 1; undo then writes 1 and holds 3, ready for the next redo.
    const T old = read(link);
    write(link, m_value);
    m_value = old;
}

// The member templates are defined in this source file, not in the header, so an op with a further
// value type needs its own instantiation here or it will not link.
template class LinkNodeValueOp<int>;
template class LinkNodeValueOp<bool>;
template class LinkNodeValueOp<UIUtil::Vec2DList>;

// Name has to match both a class declared in the header and a NodeOpType entry; it is also turned
// into the className string, so renaming an op changes that string too.
#define TW_LINK_OP_IMPL(Name, Type, text, getter, setter)                                    \
    Name::Name(LinkNode *node, const Type &value)                                            \
        : LinkNodeValueOp<Type>(node, translate(text), value)                                \
    {                                                                                        \
    }                                                                                        \
    int Name::opType() const { return NodeOpType::Name; }                                   \
    QString Name::className() const { return QStringLiteral(#Name); }                        \
    QString Name::actionText() const { return translate(text); }                             \
    Type Name::read(const LinkNode *link) const { return link->getter(); }                   \
    void Name::write(LinkNode *link, const Type &value) const { link->setter(value); }

TW_LINK_OP_IMPL(LinkNodeDirectionOp, int, "change direction", direction, setDirection_p)
TW_LINK_OP_IMPL(LinkNodeArrowStyleOp, int, "change arrow style", arrowStyle, setArrowStyle_p)
TW_LINK_OP_IMPL(LinkNodeLineStyleOp, int, "change line style", lineStyle, setLineStyle_p)
TW_LINK_OP_IMPL(LinkNodeLinkLineColorAlgorithmOp, int, "change line color algorithm",
                linkLineColorAlgorithm, setLinkLineColorAlgorithm_p)
TW_LINK_OP_IMPL(LinkNodeUseGraduatedLineWidthOp, bool, "toggle graduated line width",
                useGraduatedLineWidth, setUseGraduatedLineWidth_p)
TW_LINK_OP_IMPL(LinkNodeLastDownLinkOp, bool, "change link downlink", isLastDownLink,
                setLastDownLink_p)
TW_LINK_OP_IMPL(LinkNodeTitleLocationOp, int, "change title location", titleLocation,
                setTitleLocation_p)
TW_LINK_OP_IMPL(LinkNodeTitleFillColorAlgorithmOp, int, "change title fill color algorithm",
                titleFillColorAlgorithm, setTitleFillColorAlgorithm_p)
TW_LINK_OP_IMPL(LinkNodeDefaultShapeOp, bool, "change use default shape", useDefaultShape,
                setDefaultShape_p)

#undef TW_LINK_OP_IMPL

namespace {

QVector<QUuid> neighbourIds(const DrawableNode *node, int layer)
{
    QVector<QUuid> ids;
    for (const DrawableNode *neighbour : node->neighbourView(layer))
        ids.append(neighbour->id());
    return ids;
}

// The node's links put back in the given order, when they are still the same links.
void restoreNeighbourOrder(DrawableNode *node, int layer, const QVector<QUuid> &order)
{
    QVector<QUuid> now = neighbourIds(node, layer);
    // The swaps below need to find each kept id in the current list. Once a link has been added or
    // removed the kept order no longer fits, and the list stays as it is.
    if (now.size() != order.size() || QSet<QUuid>(now.cbegin(), now.cend()) != QSet<QUuid>(order.cbegin(), order.cend()))
        return;
    for (int i = 0; i < order.size(); ++i) {
        if (now.at(i) == order.at(i))
            continue;
        // Places before i already match, so the search starts after it. From a, b, c to the order
        // c, a, b: a and c swap, giving c, b, a, then b and a swap.
        const int from = now.indexOf(order.at(i), i + 1);
        node->swapNeighbours(layer, now.at(i), now.at(from));
        // The local copy follows the node's list, so later places compare against the order after
        // the swap.
        now.swapItemsAt(i, from);
    }
}

} // namespace

LinkNodeReferenceOp::LinkNodeReferenceOp(LinkNode *node, const bool &value)
    : LinkNodeValueOp<bool>(node, translate("change link to reference"), value)
{
}

int LinkNodeReferenceOp::opType() const { return NodeOpType::LinkNodeReferenceOp; }
QString LinkNodeReferenceOp::className() const { return QStringLiteral("LinkNodeReferenceOp"); }
QString LinkNodeReferenceOp::actionText() const { return translate("change link to reference"); }
bool LinkNodeReferenceOp::read(const LinkNode *link) const { return link->isReference(); }
void LinkNodeReferenceOp::write(LinkNode *link, const bool &value) const { link->setReference_p(value); }

void LinkNodeReferenceOp::redo_p(Node *node)
{
    LinkNode *link = LinkNode::toLinkNode(node);
    if (!link)
        return;
    const int layer = link->linkLayer();
    const bool wasReference = link->isReference();
    // Taken before the exchange, while the link is still a reference: once it is a tree link, its
    // place and direction may change. Each such turn replaces the earlier record.
    if (wasReference && !m_value) {
        m_endOrders.clear();
        // The link's own entry goes in first, as the way back reads it with first().
        m_endOrders.append({link->id(), neighbourIds(link, layer)});
        for (IdeaNode *end : {link->fromIdea(), link->toIdea()}) {
            if (end)
                m_endOrders.append({end->id(), neighbourIds(end, layer)});
        }
        m_points = link->points();
    }
    LinkNodeValueOp<bool>::redo_p(node);
    // Only a turn from tree link to reference goes on. An op that has not yet taken a reference
    // away has no record and gives nothing back.
    if (wasReference || !link->isReference() || m_endOrders.isEmpty())
        return;
    // A reference is turned without its points: they are given back as they were.
    restoreNeighbourOrder(link, layer, m_endOrders.first().second);
    // Set after the link's own ends are back in order, so the points run from the end they were
    // kept with.
    link->setPoints_p(m_points);
    // The ends are asked for afresh, since restoring the link may have exchanged them; matching by
    // id makes their order irrelevant.
    for (IdeaNode *end : {link->fromIdea(), link->toIdea()}) {
        for (const auto &kept : qAsConst(m_endOrders)) {
            if (end && kept.first == end->id())
                restoreNeighbourOrder(end, layer, kept.second);
        }
    }
}

LinkNodePointsOp::LinkNodePointsOp(LinkNode *node, const UIUtil::Vec2DList &points)
    : LinkNodeValueOp<UIUtil::Vec2DList>(node, translate("change points"), points)
    , m_appliedCount(points.count())
    , m_from(node ? node->pointsFrame() : QUuid())
{
}

void LinkNodePointsOp::redo_p(Node *node)
{
    LinkNode *link = LinkNode::toLinkNode(node);
    if (!link)
        return;
    // Frame and points are both read before the write and then kept as a pair: points held with
    // another frame would be mirrored wrongly on the next exchange.
    const QUuid from = link->pointsFrame();
    // The stored points, not the list's drawn path: that path is the layout's, and given
    // back as stored points it would take the place of the link's own line.
    const UIUtil::Vec2DList old = link->storedPoints();
    link->setPointsInFrame_p(m_value, m_from);
    m_value = old;
    m_from = from;
}

int LinkNodePointsOp::opType() const { return NodeOpType::LinkNodePointsOp; }
QString LinkNodePointsOp::className() const { return QStringLiteral("LinkNodePointsOp"); }
QString LinkNodePointsOp::actionText() const { return translate("change points"); }

UIUtil::Vec2DList LinkNodePointsOp::read(const LinkNode *link) const
{
    return link->storedPoints();
}

void LinkNodePointsOp::write(LinkNode *link, const UIUtil::Vec2DList &value) const
{
    link->setPoints_p(value);
}

// Nothing is copied from the later op. If a drag goes from P0 over P1 to P2, the merged step holds
// P0; undo writes P0 and picks up P2 from the link for redo.
bool LinkNodePointsOp::mergeWith(const QUndoCommand *other)
{
    const auto *next = dynamic_cast<const LinkNodePointsOp *>(other);
    if (!next || next->nodeId() != nodeId() || next->documentId() != documentId())
        return false;
    // Compares the counts fixed at construction, as the held list has been exchanged by now. Going
    // from two points to three thus stays a step of its own.
    if (next->m_appliedCount != m_appliedCount)
        return false;
    // This step keeps the points from before the drag; redo re-reads the latest ones.
    return true;
}

} // namespace Document
} // namespace Orvan
