#pragma once

#include "app/properties/EmbeddedListViewItem.h"

#include <QPointer>

#include <functional>

namespace Orvan {
namespace Document {
class ShapeNode;
}
namespace ShapeLib {
class ShapeImage;
}
} // namespace Orvan

// A picture shape of the document's resources, worn as an idea icon: its picture can be saved,
// replaced, cleared of its plain background or shrunk to the largest icon size.
class EmbeddedShapeImageItem : public Orvan::DocMan::EmbeddedListViewItem
{
public:
    // Null without a node or when the node holds no picture shape.
    static EmbeddedShapeImageItem *create(QTreeWidget *tree, Orvan::Document::ShapeNode *node, int maxIconSize);

    bool canSave() const override;
    void save(QWidget *parent) override;
    bool canReplace() const override;
    void replace(QWidget *parent) override;
    bool canClip() const override;
    bool canAdjust() const override;
    void clip() override;
    void adjust() override;

private:
    EmbeddedShapeImageItem(QTreeWidget *tree, Orvan::Document::ShapeNode *node,
                           Orvan::ShapeLib::ShapeImage *shape, int maxIconSize);

    Orvan::ShapeLib::ShapeImage *shape() const;
    // Works the change out on a copy of the shape and gives the shape the copy's picture as
    // one undo step; the entry then shows the shape's picture.
    void changePicture(const QString &stepText, const std::function<void(Orvan::ShapeLib::ShapeImage *)> &change);

    QPointer<Orvan::Document::ShapeNode> m_node;
    int m_maxIconSize;
};
