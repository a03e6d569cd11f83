#pragma once

#include "document/model/Node.h"

#include <QList>

namespace Orvan {
namespace Document {

class LayeredNode;

// Base of every node that keeps values per layer. Each per-layer property is one list,
// entry i for layer i, with a value for new layers and one read for missing layers.
class LayeredNodeChild : public Node
{
    Q_OBJECT
public:
    explicit LayeredNodeChild(const QUuid &id = QUuid());
    ~LayeredNodeChild() override;

    void setParent(Node *parent) override;

    // Emits the change signals of every value that differs between the two layers.
    virtual void emitLayerSwitch(int from, int to) = 0;
    // Grows every list to at least count entries; never shrinks.
    virtual void ensureLayerCount(int count) = 0;
    virtual int layerValueCount() const = 0;
    // Inserts at 'at' (-1 appends) the values read for layer 'from'.
    virtual void insertLayerCopy(int at, int from) = 0;
    virtual void removeLayer(int layer) = 0;
    // Pushes one operation per property holding its value on the layer, so undoing a
    // layer deletion writes the values back.
    virtual void appendLayerOps(int layer) = 0;
    virtual bool isLinkNode() const = 0;
    virtual QList<int> visibleLayers() const = 0;
    virtual void setVisibleOnLayer(int layer, bool visible) = 0;

    // The layer count of the owning layered node; 1 without one.
    int noOfLayers() const;
    LayeredNode *layeredNode() const;
    // The node as a layered node when its code holds 0x5; null otherwise.
    static LayeredNode *toLayeredNode(Node *node);

private:
    QPointer<LayeredNode> m_layeredNode;
};

} // namespace Document
} // namespace Orvan
