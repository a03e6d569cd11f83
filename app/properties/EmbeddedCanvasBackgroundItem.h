#pragma once

#include "app/properties/EmbeddedListViewItem.h"

#include <QPointer>

namespace Orvan {
namespace Document {
class CanvasNode;
}
} // namespace Orvan

// The map's background picture on one layer: it can be saved or replaced.
class EmbeddedCanvasBackgroundItem : public Orvan::DocMan::EmbeddedListViewItem
{
public:
    // Null without a canvas.
    static EmbeddedCanvasBackgroundItem *create(QTreeWidget *tree, Orvan::Document::CanvasNode *canvas, int layer);

    bool canSave() const override;
    void save(QWidget *parent) override;
    bool canReplace() const override;
    void replace(QWidget *parent) override;

private:
    EmbeddedCanvasBackgroundItem(QTreeWidget *tree, Orvan::Document::CanvasNode *canvas, int layer);

    QPointer<Orvan::Document::CanvasNode> m_canvas;
    int m_layer;
};
