#pragma once

#include "core/Vec2DList.h"
#include "document/model/NodeOp.h"

#include <QPair>
#include <QUuid>
#include <QVector>

namespace Orvan {
namespace Document {

class LinkNode;

// One link value. Applying exchanges the held value with the link's, so redo and undo
// are the same step; a node that is no link is left alone.
template <typename T>
class LinkNodeValueOp : public NodeOp
{
public:
    LinkNodeValueOp(LinkNode *node, const QString &text, const T &value);
    void redo_p(Node *node) override;
    void undo_p(Node *node) override { redo_p(node); }
    T value() const { return m_value; }

protected:
    virtual T read(const LinkNode *link) const = 0;
    virtual void write(LinkNode *link, const T &value) const = 0;

    T m_value;
};

#define TW_LINK_OP(Name, Type)                                                               \
    class Name : public LinkNodeValueOp<Type>                                                \
    {                                                                                        \
    public:                                                                                  \
        Name(LinkNode *node, const Type &value);                                             \
        TW_NODE_OP_IDENTITY                                                                  \
                                                                                             \
    protected:                                                                               \
        Type read(const LinkNode *link) const override;                                      \
        void write(LinkNode *link, const Type &value) const override;                        \
    };

TW_LINK_OP(LinkNodeDirectionOp, int)
TW_LINK_OP(LinkNodeArrowStyleOp, int)
TW_LINK_OP(LinkNodeLineStyleOp, int)
TW_LINK_OP(LinkNodeLinkLineColorAlgorithmOp, int)
TW_LINK_OP(LinkNodeUseGraduatedLineWidthOp, bool)
TW_LINK_OP(LinkNodeLastDownLinkOp, bool)
TW_LINK_OP(LinkNodeTitleLocationOp, int)
TW_LINK_OP(LinkNodeTitleFillColorAlgorithmOp, int)
TW_LINK_OP(LinkNodeDefaultShapeOp, bool)

#undef TW_LINK_OP

// Where a reference stands among its ends' links follows the order they came in, and which
// way it runs follows how it was drawn: the structure repair keeps both but cannot work them
// out again. A link made a tree link is moved among the tree links and turned with its tree,
// unrecorded; so the step keeps its ends' order, its own ends and its points from the time
// the link was last a reference, and gives them back when the link becomes one again.
class LinkNodeReferenceOp : public LinkNodeValueOp<bool>
{
public:
    LinkNodeReferenceOp(LinkNode *node, const bool &value);
    TW_NODE_OP_IDENTITY
    void redo_p(Node *node) override;

protected:
    bool read(const LinkNode *link) const override;
    void write(LinkNode *link, const bool &value) const override;

private:
    // Each end's links on the link's layer, by id, in order; the link's own ends first.
    QVector<QPair<QUuid, QVector<QUuid>>> m_endOrders;
    UIUtil::Vec2DList m_points;
};

// Remembers the stored points (under a list the line drawn is the list's path, which would
// otherwise replace them on undo) and stores its list as the stored points. A drag of one
// control point merges into one step: edits with the same number of points merge.
// The points are kept with the end they start from: a link turned round since, unrecorded,
// gets them mirrored as its own turn mirrors them, so an undo or redo draws the same line.
class LinkNodePointsOp : public LinkNodeValueOp<UIUtil::Vec2DList>
{
public:
    LinkNodePointsOp(LinkNode *node, const UIUtil::Vec2DList &points);
    TW_NODE_OP_IDENTITY
    bool mergeWith(const QUndoCommand *other) override;
    void redo_p(Node *node) override;

protected:
    UIUtil::Vec2DList read(const LinkNode *link) const override;
    void write(LinkNode *link, const UIUtil::Vec2DList &value) const override;

private:
    // The number of points this step ends with.
    int m_appliedCount;
    // The link's from-idea when the held points were its own.
    QUuid m_from;
};

} // namespace Document
} // namespace Orvan
