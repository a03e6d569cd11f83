// The shape an idea wears: binding it through the document's shape nodes, finding it again
// after reading or undo, and letting it adapt the idea's size to the title.
#include "document/ideas/IdeaNode.h"

#include "document/DocumentLogging.h"
#include "document/model/ShapeNode.h"
#include "framework/undo/OperationHandle.h"
#include "shapes/base/Shape.h"
#include "shapes/base/ShapeDrawData.h"
#include "shapes/factory/ShapesFactory.h"

#include <cmath>
#include <utility>

namespace Orvan {
namespace Document {

namespace {
// The registered shape of the name, else the circle; logs when neither exists.
ShapeLib::Shape *namedOrFallbackShape(const QString &name)
{
    ShapeLib::ShapesFactory *factory = ShapeLib::ShapesFactory::instance();
    ShapeLib::Shape *shape = factory->shape(name);
    if (!shape)
        shape = factory->shape(QStringLiteral("circle"));
    if (!shape)
        qCWarning(lcDocument, "RestoreShapePtr - failed to find simple shape.");
    return shape;
}
} // namespace

ShapeLib::Shape *IdeaNode::shape() const
{
    return m_shapeNode ? m_shapeNode->shape() : nullptr;
}

void IdeaNode::setShape(ShapeLib::Shape *shape, bool keepTitleLocation)
{
    if (isLocked() || !shape)
        return;
    Node *resources = resourcesNodeOf(this);
    if (!resources) {
        Node *parent = parentNode();
        resources = parent && parent->isLive() ? parent : nullptr;
    }
    if (!resources)
        return;
    OrvanUtil::OperationHandle handle = beginOperation(QStringLiteral("set shape"));
    ShapeNode *target = findEqualShapeNode(resources, shape);
    if (!target) {
        target = createShapeNode(resources, QString());
        if (!target)
            return;
        target->makeShapeFromShape(shape);
    }
    setShapeNodeId(target->id());
    if (!m_shapeNode || !m_shapeNode->shape())
        RestoreShapePtr();
    if (!keepTitleLocation) {
        const int current = m_titleLocation;
        const int preferred = shape->titleLocation();
        const bool bothBeside = (current == 1 || current == 2) && (preferred == 1 || preferred == 2);
        if (!bothBeside)
            setTitleLocation(preferred);
    }
}

void IdeaNode::setShapeFromLibrary(const QUuid &shapeId, bool keepTitleLocation)
{
    ShapeLib::Shape *shape = ShapeLib::shapeById(shapeId);
    if (!shape) {
        Node *parent = parentNode();
        if (resourcesNodeOf(this) || (parent && parent->isLive()))
            shape = findResourceShape(parent ? parent : this, shapeId);
    }
    if (shape)
        setShape(shape, keepTitleLocation);
}

void IdeaNode::RestoreShapePtr()
{
    m_shapeNode.clear();
    ShapeNode *node = m_shapeNodeId.isNull() ? nullptr : findResourceShapeNode(this, m_shapeNodeId);
    if (!node) {
        // No node yet, or the node went missing: the shape by its name. Ideas wearing the
        // same shape share its node, as a chosen shape does: a node of its own for every idea
        // of a large map costs a node and a shape each.
        ShapeLib::Shape *named = namedOrFallbackShape(m_shapeName);
        Node *resources = named ? resourcesNodeOf(this) : nullptr;
        if (!resources)
            return;
        node = findEqualShapeNode(resources, named);
        if (!node)
            node = createShapeNode(resources, named->name());
        if (!node)
            return;
        m_shapeNodeId = node->id();
    }
    m_shapeNode = node;
}

// Undo and redo only look the node up: a repair that made nodes and changed the identity in
// the middle of an undo would leave the step no longer undone exactly.
void IdeaNode::bindShapeNode()
{
    m_shapeNode = m_shapeNodeId.isNull() ? nullptr : findResourceShapeNode(this, m_shapeNodeId);
}

void IdeaNode::restoreReferences()
{
    DrawableNode::restoreReferences();
    if (!shape())
        RestoreShapePtr();
}

ShapeLib::ShapeDrawData IdeaNode::shapeDrawData(const QString &label) const
{
    return ShapeLib::ShapeDrawData(m_wMatrix, label, font(), m_titleLocation);
}

// The const forms measure without caching, so that the layouts, which only read, still see the
// size the shape gives the title.
QSizeF IdeaNode::ideaSize(int, bool recompute) const
{
    if (!recompute && m_ideaSize.width() > 0 && m_ideaSize.height() > 0)
        return m_ideaSize;
    const ShapeLib::Shape *worn = shape();
    if (!worn)
        return QSizeF(100, 100);
    ShapeLib::ShapeDrawData d = shapeDrawData(title());
    worn->applyTitleLayout(1.0, &d);
    return d.size();
}

QSizeF IdeaNode::ideaSize(int layer, bool recompute)
{
    if (!recompute && m_ideaSize.width() > 0 && m_ideaSize.height() > 0)
        return m_ideaSize;
    if (!shape())
        return QSizeF(100, 100);
    m_ideaSize = std::as_const(*this).ideaSize(layer, true);
    return m_ideaSize;
}

double IdeaNode::outlineRadius(bool recompute) const
{
    if (!recompute && m_outlineRadius > 0)
        return m_outlineRadius;
    if (!shape())
        return 0;
    const QSizeF s = ideaSize(0, true);
    return std::sqrt(s.width() * s.width() + s.height() * s.height()) * 0.5;
}

double IdeaNode::outlineRadius(bool recompute)
{
    if (!recompute && m_outlineRadius > 0)
        return m_outlineRadius;
    if (!shape())
        return 0;
    m_outlineRadius = std::as_const(*this).outlineRadius(true);
    return m_outlineRadius;
}

void IdeaNode::updateShapeGeometry()
{
    ShapeLib::Shape *worn = shape();
    if (!worn)
        return;
    ShapeLib::ShapeDrawData d = shapeDrawData(title());
    worn->fitTitle(&d);
    if (d.matrix() != m_wMatrix)
        setWMatrix(d.matrix());
    ideaSize(1, true);
    outlineRadius(true);
}

} // namespace Document
} // namespace Orvan
