/*
 * Shows one layer's canvas picture as a row that can be saved or replaced. The canvas is held by a
 * guarded pointer, and both actions leave it alone once it is gone.
 */
#include "app/properties/EmbeddedCanvasBackgroundItem.h"

#include "document/model/CanvasNode.h"

using Orvan::Document::CanvasNode;

EmbeddedCanvasBackgroundItem::EmbeddedCanvasBackgroundItem(QTreeWidget *tree, CanvasNode *canvas, int layer)
    : EmbeddedListViewItem(tree, tr("Image"), true, 0, tr("Background Image"), tr("Ideamap background image"),
                           canvas->image(layer))
    , m_canvas(canvas)
    , m_layer(layer)
{
}

EmbeddedCanvasBackgroundItem *EmbeddedCanvasBackgroundItem::create(QTreeWidget *tree, CanvasNode *canvas, int layer)
{
    return tree && canvas ? new EmbeddedCanvasBackgroundItem(tree, canvas, layer) : nullptr;
}

bool EmbeddedCanvasBackgroundItem::canSave() const
{
    return true;
}

void EmbeddedCanvasBackgroundItem::save(QWidget *parent)
{
    if (m_canvas)
        saveImageAs(parent, m_canvas->image(m_layer), QStringLiteral("image"));
}

bool EmbeddedCanvasBackgroundItem::canReplace() const
{
    return true;
}

void EmbeddedCanvasBackgroundItem::replace(QWidget *parent)
{
    const QImage picture = Orvan::DocMan::chooseReplacementImage(parent);
    // The canvas is tested after the choice, as it may go while the choice is open. A null picture
    // leaves the background unchanged.
    if (picture.isNull() || !m_canvas)
        return;
    m_canvas->setImage(m_layer, picture);
    // Read back from the canvas, so the row shows what is stored there.
    setImage(m_canvas->image(m_layer));
}
