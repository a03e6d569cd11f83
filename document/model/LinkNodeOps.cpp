#include "document/model/LinkNodeOps.h"

#include "document/model/LinkNode.h"
#include "document/model/NodeOpTypes.h"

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
    const T old = read(link);
    write(link, m_value);
    m_value = old;
}

template class LinkNodeValueOp<int>;
template class LinkNodeValueOp<bool>;
template class LinkNodeValueOp<UIUtil::Vec2DList>;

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
TW_LINK_OP_IMPL(LinkNodeReferenceOp, bool, "change link to reference", isReference,
                setReference_p)
TW_LINK_OP_IMPL(LinkNodeLastDownLinkOp, bool, "change link downlink", isLastDownLink,
                setLastDownLink_p)
TW_LINK_OP_IMPL(LinkNodeTitleLocationOp, int, "change title location", titleLocation,
                setTitleLocation_p)
TW_LINK_OP_IMPL(LinkNodeTitleFillColorAlgorithmOp, int, "change title fill color algorithm",
                titleFillColorAlgorithm, setTitleFillColorAlgorithm_p)
TW_LINK_OP_IMPL(LinkNodeDefaultShapeOp, bool, "change use default shape", useDefaultShape,
                setDefaultShape_p)

#undef TW_LINK_OP_IMPL

LinkNodePointsOp::LinkNodePointsOp(LinkNode *node, const UIUtil::Vec2DList &points)
    : LinkNodeValueOp<UIUtil::Vec2DList>(node, translate("change points"), points)
    , m_appliedCount(points.count())
{
}

int LinkNodePointsOp::opType() const { return NodeOpType::LinkNodePointsOp; }
QString LinkNodePointsOp::className() const { return QStringLiteral("LinkNodePointsOp"); }
QString LinkNodePointsOp::actionText() const { return translate("change points"); }

UIUtil::Vec2DList LinkNodePointsOp::read(const LinkNode *link) const
{
    return link->points();
}

void LinkNodePointsOp::write(LinkNode *link, const UIUtil::Vec2DList &value) const
{
    link->setPoints_p(value);
}

bool LinkNodePointsOp::mergeWith(const QUndoCommand *other)
{
    const auto *next = dynamic_cast<const LinkNodePointsOp *>(other);
    if (!next || next->nodeId() != nodeId() || next->documentId() != documentId())
        return false;
    if (next->m_appliedCount != m_appliedCount)
        return false;
    // This step keeps the points from before the drag; redo re-reads the latest ones.
    return true;
}

} // namespace Document
} // namespace Orvan
