/*
 * Edits the picture of a shape worn as an idea icon. Replace, clip and adjust each supply only the
 * change itself; changePicture applies it to a copy, passes the result on as a named step and
 * refreshes the row. The entry keeps the node and not the shape, looking the shape up again for
 * each use, because the node may be deleted or given another shape meanwhile.
 */
#include "app/properties/EmbeddedShapeImageItem.h"

#include "app/properties/ShapePictureOp.h"
#include "document/model/ShapeNode.h"
#include "shapes/pictures/ShapeImage.h"

#include <memory>

using Orvan::Document::ShapeNode;
using Orvan::ShapeLib::ShapeImage;

// Reads the shape at once, so create must have found one. The size of 0 is replaced when the base
// sets the picture.
EmbeddedShapeImageItem::EmbeddedShapeImageItem(QTreeWidget *tree, ShapeNode *node, ShapeImage *shape,
                                               int maxIconSize)
    : EmbeddedListViewItem(tree, shape->displayName(), true, 0, tr("Idea Icon"), shape->longName(), shape->image())
    , m_node(node)
    , m_maxIconSize(maxIconSize)
{
}

EmbeddedShapeImageItem *EmbeddedShapeImageItem::create(QTreeWidget *tree, ShapeNode *node, int maxIconSize)
{
    auto *shape = node ? dynamic_cast<ShapeImage *>(node->shape()) : nullptr;
    return tree && shape ? new EmbeddedShapeImageItem(tree, node, shape, maxIconSize) : nullptr;
}

ShapeImage *EmbeddedShapeImageItem::shape() const
{
    return m_node ? dynamic_cast<ShapeImage *>(m_node->shape()) : nullptr;
}

void EmbeddedShapeImageItem::changePicture(const QString &stepText, const std::function<void(ShapeImage *)> &change)
{
    ShapeImage *current = shape();
    if (!current)
        return;
    // The copy is owned here and freed on return; only its picture is passed on, so the document's
    // shape is not altered by the change function.
    const std::unique_ptr<ShapeImage> copy(static_cast<ShapeImage *>(current->clone()));
    change(copy.get());
    Orvan::DocMan::ShapePictureOp::setPicture(m_node.data(), copy->image(), stepText);
    // Looked up anew after the step, as the earlier pointer may no longer be the node's shape. The
    // row thus shows what the document now holds.
    if (ShapeImage *changed = shape())
        setImage(changed->image());
}

bool EmbeddedShapeImageItem::canSave() const
{
    return true;
}

void EmbeddedShapeImageItem::save(QWidget *parent)
{
    if (ShapeImage *picture = shape())
        saveImageAs(parent, picture->image(), picture->longName());
}

bool EmbeddedShapeImageItem::canReplace() const
{
    return true;
}

void EmbeddedShapeImageItem::replace(QWidget *parent)
{
    const QImage picture = Orvan::DocMan::chooseReplacementImage(parent);
    // Cancelled or unreadable: no step is recorded. The lambda below may hold the picture by
    // reference because changePicture runs it before returning.
    if (picture.isNull())
        return;
    changePicture(tr("replace image"), [&picture](ShapeImage *copy) { copy->setImage(picture); });
}

bool EmbeddedShapeImageItem::canClip() const
{
    return true;
}

bool EmbeddedShapeImageItem::canAdjust() const
{
    return true;
}

void EmbeddedShapeImageItem::clip()
{
    changePicture(tr("clip image"), [](ShapeImage *copy) { copy->makeBackgroundTransparent(); });
}

void EmbeddedShapeImageItem::adjust()
{
    const int largest = m_maxIconSize;
    changePicture(tr("adjust image"), [largest](ShapeImage *copy) { copy->limitImageSize(true, largest, false); });
}
