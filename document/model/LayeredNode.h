#pragma once

#include "document/model/Node.h"

#include <QStringList>

namespace Orvan {
namespace Document {

// Owner of the named layers ("document" in the default tree). Layer queries and the
// public layer operations act on the top-most layered node of a chain of nested ones.
class LayeredNode : public Node
{
    Q_OBJECT
public:
    explicit LayeredNode(const QUuid &id = QUuid());
    ~LayeredNode() override;

    int nodeType() const override;
    void readXML(const QDomNode &element, IdPairList &ids, bool option1, bool option2,
                 bool merging) override;
    void setParent(Node *parent) override;
    Node *clone() override;
    void accept(NodeActor &actor) override;
    void accept(NodeActor &actor) const override;

    virtual void propagateLayerCount(int count);
    virtual void deleteLayer_p(int layer);
    virtual void insertLayer_p(int before, int copyFrom);
    virtual void appendLayerOps(int layer);

protected:
    void childRemoved(Node *child) override;

public:
    int noOfLayers() const;
    QString layerName(int layer) const;
    // This node's own names, not the chain's: what the writer stores.
    QStringList layerNames() const;
    void refreshLayerCount();
    LayeredNode *topMostLayeredNode() const;
    LayeredNode *layeredNode() const { return m_layeredNode.data(); }

    // The exchange behind the rename operation: stores the name and returns the old one.
    QString setLayerName_p(int layer, const QString &name);

    // The deletion routine of a layered child ("delete layered node").
    static void deleteLayeredNode(LayeredNode *node);

    // The greatest z of the idea children on the layer, at least 0: where a new idea goes
    // on top. Kept between calls; the ideas report changes that can lower it.
    double topIdeaZ(int layer);
    void ideaZChanged(int layer, double before, double after);
    void ideaZsReplaced();

    // The character that separates layer names in files; never part of a name.
    static QChar layerNameSeparator() { return QLatin1Char(';'); }

signals:
    void layerDeleted(int layer);
    void layerInserted(int before);
    void noOfLayersChanged(int count);
    void layerNameChanged(int layer, const QString &name);

    // --- idea actions, relayed ---
    // An idea of this node was asked for its action, or for its editor when edit is true: a
    // view of many ideas hears them all here, where a connection to each idea would cost
    // each one its own table of connections.
    void ideaActionAsked(const QUuid &id, int layer, const QUuid &containerId, bool edit);

public slots:
    void deleteLayer(int layer);
    // The third argument has no effect; it is kept for callers that pass it.
    void addLayer(int copyFrom, bool hideIdeas, bool unused);
    void addLayer(int copyFrom, bool hideIdeas);
    void addLayer(int copyFrom);
    void insertLayer(int before, int copyFrom);
    void setLayerName(int layer, const QString &name);

private:
    QPointer<LayeredNode> m_layeredNode;
    QVector<QString> m_layerNames;
    QVector<double> m_topIdeaZ;
    bool m_topIdeaZKnown = false;
};

} // namespace Document
} // namespace Orvan
