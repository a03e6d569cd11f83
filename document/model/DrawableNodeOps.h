#pragma once

#include "document/model/NodeOp.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QUuid>

namespace Orvan {
namespace Document {

class DrawableNode;

// A drawable's single-value operation: applying gives the node the held value and keeps
// the one it replaced, so redo and undo are the same step. Nothing happens on a node
// that is not a drawable.
template <typename T>
class DrawableNodeValueOp : public NodeOp
{
public:
    DrawableNodeValueOp(DrawableNode *node, const T &value, const QString &text);
    void redo_p(Node *node) override;
    void undo_p(Node *node) override { redo_p(node); }
    T value() const { return m_value; }

protected:
    virtual T current(const DrawableNode *node) const = 0;
    virtual void apply(DrawableNode *node, const T &value) const = 0;

private:
    T m_value;
};

// The same for a value of one layer.
template <typename T>
class DrawableNodeLayerValueOp : public NodeOp
{
public:
    DrawableNodeLayerValueOp(DrawableNode *node, int layer, const T &value, const QString &text);
    void redo_p(Node *node) override;
    void undo_p(Node *node) override { redo_p(node); }
    int layer() const { return m_layer; }
    T value() const { return m_value; }

protected:
    virtual T current(const DrawableNode *node, int layer) const = 0;
    virtual void apply(DrawableNode *node, int layer, const T &value) const = 0;

private:
    int m_layer;
    T m_value;
};

class DrawableNodeLineColorOp : public DrawableNodeValueOp<QColor>
{
public:
    DrawableNodeLineColorOp(DrawableNode *node, const QColor &value, const QString &text = QString());
    TW_NODE_OP_IDENTITY
protected:
    QColor current(const DrawableNode *node) const override;
    void apply(DrawableNode *node, const QColor &value) const override;
};

class DrawableNodeFillColorOp : public DrawableNodeValueOp<QColor>
{
public:
    DrawableNodeFillColorOp(DrawableNode *node, const QColor &value, const QString &text = QString());
    TW_NODE_OP_IDENTITY
protected:
    QColor current(const DrawableNode *node) const override;
    void apply(DrawableNode *node, const QColor &value) const override;
};

class DrawableNodeUseAutomaticFillColor : public DrawableNodeValueOp<bool>
{
public:
    DrawableNodeUseAutomaticFillColor(DrawableNode *node, bool value, const QString &text = QString());
    TW_NODE_OP_IDENTITY
protected:
    bool current(const DrawableNode *node) const override;
    void apply(DrawableNode *node, const bool &value) const override;
};

class DrawableNodeUseAutomaticTextColor : public DrawableNodeValueOp<bool>
{
public:
    DrawableNodeUseAutomaticTextColor(DrawableNode *node, bool value, const QString &text = QString());
    TW_NODE_OP_IDENTITY
protected:
    bool current(const DrawableNode *node) const override;
    void apply(DrawableNode *node, const bool &value) const override;
};

class DrawableNodeTextColorOp : public DrawableNodeValueOp<QColor>
{
public:
    DrawableNodeTextColorOp(DrawableNode *node, const QColor &value, const QString &text = QString());
    TW_NODE_OP_IDENTITY
protected:
    QColor current(const DrawableNode *node) const override;
    void apply(DrawableNode *node, const QColor &value) const override;
};

class DrawableNodeLineWidthOp : public DrawableNodeValueOp<int>
{
public:
    DrawableNodeLineWidthOp(DrawableNode *node, int value, const QString &text = QString());
    TW_NODE_OP_IDENTITY
protected:
    int current(const DrawableNode *node) const override;
    void apply(DrawableNode *node, const int &value) const override;
};

class DrawableNodeFillStyleOp : public DrawableNodeValueOp<int>
{
public:
    DrawableNodeFillStyleOp(DrawableNode *node, int value, const QString &text = QString());
    TW_NODE_OP_IDENTITY
protected:
    int current(const DrawableNode *node) const override;
    void apply(DrawableNode *node, const int &value) const override;
};

class DrawableNodeFontOp : public DrawableNodeValueOp<QFont>
{
public:
    DrawableNodeFontOp(DrawableNode *node, const QFont &value, const QString &text = QString());
    TW_NODE_OP_IDENTITY
protected:
    QFont current(const DrawableNode *node) const override;
    void apply(DrawableNode *node, const QFont &value) const override;
};

class DrawableNodeShowInTextViewOp : public DrawableNodeLayerValueOp<bool>
{
public:
    DrawableNodeShowInTextViewOp(DrawableNode *node, int layer, bool value,
                                 const QString &text = QString());
    TW_NODE_OP_IDENTITY
protected:
    bool current(const DrawableNode *node, int layer) const override;
    void apply(DrawableNode *node, int layer, const bool &value) const override;
};

class DrawableNodeIsStyleOp : public DrawableNodeValueOp<bool>
{
public:
    DrawableNodeIsStyleOp(DrawableNode *node, bool value, const QString &text = QString());
    TW_NODE_OP_IDENTITY
protected:
    bool current(const DrawableNode *node) const override;
    void apply(DrawableNode *node, const bool &value) const override;
};

class DrawableNodeIsLockedOp : public DrawableNodeValueOp<bool>
{
public:
    DrawableNodeIsLockedOp(DrawableNode *node, bool value, const QString &text = QString());
    TW_NODE_OP_IDENTITY
protected:
    bool current(const DrawableNode *node) const override;
    void apply(DrawableNode *node, const bool &value) const override;
};

class DrawableNodeTipOp : public DrawableNodeValueOp<QString>
{
public:
    DrawableNodeTipOp(DrawableNode *node, const QString &value, const QString &text = QString());
    TW_NODE_OP_IDENTITY
protected:
    QString current(const DrawableNode *node) const override;
    void apply(DrawableNode *node, const QString &value) const override;
};

class DrawableNodeVisibleOp : public DrawableNodeLayerValueOp<bool>
{
public:
    DrawableNodeVisibleOp(DrawableNode *node, int layer, bool value, const QString &text = QString());
    TW_NODE_OP_IDENTITY
protected:
    bool current(const DrawableNode *node, int layer) const override;
    void apply(DrawableNode *node, int layer, const bool &value) const override;
};

class DrawableNodeCollapsedOp : public DrawableNodeLayerValueOp<bool>
{
public:
    DrawableNodeCollapsedOp(DrawableNode *node, int layer, bool value, const QString &text = QString());
    TW_NODE_OP_IDENTITY
protected:
    bool current(const DrawableNode *node, int layer) const override;
    void apply(DrawableNode *node, int layer, const bool &value) const override;
};

class DrawableNodeDateAddedOp : public DrawableNodeValueOp<QDateTime>
{
public:
    DrawableNodeDateAddedOp(DrawableNode *node, const QDateTime &value, const QString &text = QString());
    TW_NODE_OP_IDENTITY
protected:
    QDateTime current(const DrawableNode *node) const override;
    void apply(DrawableNode *node, const QDateTime &value) const override;
};

class DrawableNodeDateModifiedOp : public DrawableNodeValueOp<QDateTime>
{
public:
    DrawableNodeDateModifiedOp(DrawableNode *node, const QDateTime &value,
                               const QString &text = QString());
    TW_NODE_OP_IDENTITY
protected:
    QDateTime current(const DrawableNode *node) const override;
    void apply(DrawableNode *node, const QDateTime &value) const override;
};

class DrawableNodeDateVisitedOp : public DrawableNodeValueOp<QDateTime>
{
public:
    DrawableNodeDateVisitedOp(DrawableNode *node, const QDateTime &value,
                              const QString &text = QString());
    TW_NODE_OP_IDENTITY
protected:
    QDateTime current(const DrawableNode *node) const override;
    void apply(DrawableNode *node, const QDateTime &value) const override;
};

// Sets the pending neighbour identities of one layer.
class DrawableNodeNeighbourListOp : public DrawableNodeLayerValueOp<QList<QUuid>>
{
public:
    DrawableNodeNeighbourListOp(DrawableNode *node, int layer, const QList<QUuid> &value,
                                const QString &text = QString());
    TW_NODE_OP_IDENTITY
protected:
    QList<QUuid> current(const DrawableNode *node, int layer) const override;
    void apply(DrawableNode *node, int layer, const QList<QUuid> &value) const override;
};

// A new order of one layer's neighbours that a step made by changing places directly:
// recorded once the step has made it, so the first redo does nothing; undo gives the
// entries the order they had, redo the one the step gave them. Entries that come and go
// with other operations of the step stay where those put them.
class DrawableNodeNeighbourOrderOp : public NodeOp
{
public:
    DrawableNodeNeighbourOrderOp(DrawableNode *node, int layer, const QList<QUuid> &before,
                                 const QList<QUuid> &after, const QString &text = QString());
    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    TW_NODE_OP_IDENTITY
    int layer() const { return m_layer; }

private:
    int m_layer;
    QList<QUuid> m_before;
    QList<QUuid> m_after;
};

// Links (or, for the unlink operation, unlinks) the node and a neighbour found by
// identity in the whole tree; undo does the opposite.
class DrawableNodeLinkOp : public NodeOp
{
public:
    DrawableNodeLinkOp(DrawableNode *node, int layer, DrawableNode *neighbour,
                       const QString &text = QString());
    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    Node *neighbourOf(Node *node) const override;
    TW_NODE_OP_IDENTITY
    QUuid neighbourId() const { return m_neighbourId; }
    int layer() const { return m_layer; }

private:
    QUuid m_neighbourId;
    // A hint like the node's own: the identity decides once the object is re-created.
    QPointer<DrawableNode> m_neighbourRef;
    int m_layer;
};

// Undone, it puts both entries back where they stood in the two neighbour lists, so that
// undoing a deletion gives every idea its old order of links.
class DrawableNodeUnlinkOp : public NodeOp
{
public:
    DrawableNodeUnlinkOp(DrawableNode *node, int layer, DrawableNode *neighbour,
                         const QString &text = QString());
    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    Node *neighbourOf(Node *node) const override;
    TW_NODE_OP_IDENTITY
    QUuid neighbourId() const { return m_neighbourId; }
    int layer() const { return m_layer; }

private:
    QUuid m_neighbourId;
    // A hint like the node's own: the identity decides once the object is re-created.
    QPointer<DrawableNode> m_neighbourRef;
    int m_layer;
    // The places the unlink found: the neighbour in the node's list, the node in the
    // neighbour's; -1 when it was not there.
    int m_indexInNode = -1;
    int m_indexInNeighbour = -1;
};


} // namespace Document
} // namespace Orvan
