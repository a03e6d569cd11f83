#pragma once

#include "document/model/Node.h"

#include <QPointer>
#include <QStringList>

namespace Orvan {
namespace ShapeLib {
class Shape;
}

namespace Document {

// One shape of the document, under its "resources" node: ideas name the shape node they wear
// by its identity, and ideas with equal shapes share one. The node owns its shape and makes
// it through the shapes factory from a name or a string list, each an undoable step.
class ShapeNode : public Node
{
    Q_OBJECT
public:
    // The change a new shape object announces (a shape change or its undo); its wearers
    // must draw the new object.
    static const int ShapeReplacedMask = 0x2040;

    explicit ShapeNode(const QUuid &id = QUuid());
    ~ShapeNode() override;

    int nodeType() const override;
    void readXML(const QDomNode &element, IdPairList &ids, bool option1, bool option2,
                 bool merging) override;
    Node *clone() override;
    void appendCreationOps(QVector<NodeOp *> &ops) override;
    void accept(NodeActor &actor) override;
    void accept(NodeActor &actor) const override;

    ShapeLib::Shape *shape() const;
    // The held shape's name; empty without a shape.
    QString shapeTypeName() const;
    // The factory's string list of the held shape; empty without a shape.
    QStringList shapeStringList() const;

    void makeShapeFromTypeName(const QString &name);
    void makeShapeFromTypeName_p(const QString &name);
    void makeShapeFromStringList(const QStringList &list);
    void makeShapeFromStringList_p(const QStringList &list);
    // Holds a copy of the shape, never the given object.
    void makeShapeFromShape(const ShapeLib::Shape *shape);
    void copyShapeFrom(ShapeNode *other);

    static ShapeNode *toShapeNode(Node *node);
    static const ShapeNode *toShapeNode(const Node *node);

public slots:
    void handleShapeChanged();

private:
    void replaceShape(ShapeLib::Shape *shape);

    QPointer<ShapeLib::Shape> m_shape;
};

// A new shape node under the parent (undoable), given the named shape when the name is not
// empty; null when the new node cannot be found.
ShapeNode *createShapeNode(Node *parent, const QString &name);
// The shape node under the resources node whose shape equals the shape: ideas wearing equal
// shapes share one node. Null when none does.
ShapeNode *findEqualShapeNode(Node *resources, const ShapeLib::Shape *shape);
// Deletes the shape node in one step "delete shape".
void deleteShapeNode(ShapeNode *node);
// The shape node with the identity; logs a warning when no node has it.
ShapeNode *findShapeNodeById(Node *node, const QUuid &id);
// The resources node that serves the node: its document's, else the nearest ancestor's
// "resources" child (a tree not yet in a document, such as one read from the clipboard).
Node *resourcesNodeOf(const Node *node);

// While one lives, the resources found for a tree outside any document are remembered per
// parent: binding a read tree asks once per idea, and each answer would read every title
// beside the idea. The tree must keep its shape meanwhile (shapes may still be added).
class ResourcesLookupScope
{
public:
    ResourcesLookupScope();
    ~ResourcesLookupScope();
    ResourcesLookupScope(const ResourcesLookupScope &) = delete;
    ResourcesLookupScope &operator=(const ResourcesLookupScope &) = delete;

private:
    bool m_owner;
};
// The shape node of the document's resources registered under the identity.
ShapeNode *findResourceShapeNode(Node *node, const QUuid &id);
// The first shape held under the document's resources whose own identity is shapeId.
ShapeLib::Shape *findResourceShape(Node *node, const QUuid &shapeId);

} // namespace Document
} // namespace Orvan
