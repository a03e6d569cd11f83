// The map's background as the user sets it: undoable changes of the canvas node's colour,
// image and image alignment on the current layer, and the scene's brush that follows them.

#include "mapview/canvas/Canvas.h"

#include "document/model/CanvasNode.h"
#include "document/styles/IdeaMapStyle.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "widgets/controls/ColorAnimation.h"

#include <QBrush>
#include <QClipboard>
#include <QEasingCurve>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

namespace Orvan {
namespace MMView {

namespace {
const int kBackgroundColourMode = 4;
const int kBackgroundFadeMilliseconds = 300;
// Only 2 and 3 make updateBackground build a picture brush. With 1, or with the 0 that
// removeBackgroundImage sets, the brush stays the plain colour.
const int kCentred = 1;
const int kStretched = 2;
const int kTiled = 3;
}

void Canvas::setBackgroundColor(const QColor &colour)
{
    // The brush is not touched here: it follows the node's colorChanged signal, so a change
    // reaches the scene the same way whoever makes it. Without a canvas node, or while editing is
    // blocked, the call does nothing.
    if (m_canvasNode && !isEditBlocked())
        m_canvasNode->setColor(layer(), colour);
}

void Canvas::setBackgroundImage(const QImage &image)
{
    if (m_canvasNode && !isEditBlocked())
        m_canvasNode->setImage(layer(), image);
}

void Canvas::setBackgroundImageAlignment(int alignment)
{
    if (m_canvasNode && !isEditBlocked())
        m_canvasNode->setImageAlignment(layer(), alignment);
}

void Canvas::setBackgroundImageCentered()
{
    setBackgroundImageAlignment(kCentred);
}

void Canvas::setBackgroundImageStretched()
{
    setBackgroundImageAlignment(kStretched);
}

void Canvas::setBackgroundImageTiled()
{
    setBackgroundImageAlignment(kTiled);
}

void Canvas::removeBackgroundImage()
{
    // A null image is what updateBackground reads as no image, so the alignment reset after it no
    // longer matters to the brush. Both setters check for themselves whether editing is blocked.
    setBackgroundImage(QImage());
    setBackgroundImageAlignment(0);
}

void Canvas::connectBackground()
{
    if (!m_canvasNode)
        return;
    // Calling this again for the same node adds nothing, as Qt refuses a second identical
    // connection; otherwise one change would run its handler several times. Qt can only tell this
    // for member functions, so a lambda in their place would lose the protection.
    const auto unique = Qt::UniqueConnection;
    connect(m_canvasNode.data(), &Document::CanvasNode::colorChanged, this, &Canvas::handleBackgroundColorChanged,
            unique);
    connect(m_canvasNode.data(), &Document::CanvasNode::imageChanged, this, &Canvas::handleBackgroundImageChanged,
            unique);
    connect(m_canvasNode.data(), &Document::CanvasNode::imageAlignmentChanged, this,
            &Canvas::handleBackgroundImageAlignmentChanged, unique);
}

void Canvas::updateBackground()
{
    // The plain colour is the fallback: it stays unless a non-null image is stretched or tiled.
    const QColor colour = canvasColor();
    QBrush brush(colour);
    const QImage image = m_canvasNode ? m_canvasNode->image(layer()) : QImage();
    const int alignment = m_canvasNode ? m_canvasNode->imageAlignment(layer()) : kCentred;
    if (!image.isNull() && alignment == kStretched) {
        // The size is cut to whole units: a scene of 1000.7 by 800.2 gives a picture of 1000 by
        // 800. The brush then holds a picture of that fixed size, so a later change of the scene's
        // rectangle shows only when this method runs again. An empty size keeps the colour, as
        // there is nothing to scale to.
        const QSize size(int(sceneRect().width()), int(sceneRect().height()));
        if (!size.isEmpty())
            brush = QBrush(QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    } else if (!image.isNull() && alignment == kTiled) {
        brush = QBrush(QPixmap::fromImage(image));
    }
    setBackgroundBrush(brush);
}

void Canvas::applyBackgroundColor()
{
    // Unlike updateBackground this leaves the image out and sets the colour at once, without a
    // fade.
    setBackgroundBrushColor(canvasColor());
}

void Canvas::setBackgroundBrushColor(const QColor &colour)
{
    setBackgroundBrush(QBrush(colour));
}

QColor Canvas::contrastColor(const QColor &background)
{
    // The comparison includes alpha, so opaque black does not match. Transparent has its three
    // channels at 0 and would otherwise be inverted to white.
    if (background == QColor(Qt::transparent))
        return QColor(Qt::black);
    // Each channel is mirrored and alpha is dropped: (20, 60, 200) becomes an opaque (235, 195,
    // 55).
    return QColor(255 - background.red(), 255 - background.green(), 255 - background.blue());
}

void Canvas::handBackgroundColorToItems(const QColor &colour)
{
    // One text colour is worked out for the whole map. Ideas also take the background itself,
    // links only the text colour.
    const QColor text = contrastColor(colour);
    for (CanvasIdeaNode *item : canvasIdeaNodes()) {
        item->setCanvasSuggestedTextColor(text);
        item->setCanvasBackgroundColor(colour);
    }
    for (CanvasLinkNode *item : canvasLinkNodes())
        item->setCanvasSuggestedTextColor(text);
}

void Canvas::handleBackgroundColorChanged(const QUuid &, int onLayer, const QColor &colour)
{
    // Another layer's colour is announced again when the view switches to it.
    if (onLayer != layer())
        return;
    // The items get the final colour right away; only the scene's brush fades towards it.
    handBackgroundColorToItems(colour);
    // Made at the first colour change and reused afterwards, so its signals are connected once.
    // The canvas is its parent and deletes it.
    if (!m_backgroundColorAnimation) {
        auto *animation = new UIUtil::ColorAnimation(kBackgroundColourMode, this);
        animation->setDuration(kBackgroundFadeMilliseconds);
        animation->setEasingCurve(QEasingCurve::InOutCubic);
        connect(animation, &QVariantAnimation::valueChanged, this, &Canvas::handleBackgroundColorAnimationChanged);
        connect(animation, &QAbstractAnimation::finished, this, &Canvas::handleBackgroundColorAnimationFinished);
        m_backgroundColorAnimation = animation;
    }
    // A running animation ignores start(), so a fade still under way is stopped first. Stopping it
    // midway emits no finished signal, so updateBackground does not step in between the two fades.
    m_backgroundColorAnimation->stop();
    // Starting from the brush's present colour lets a second change during a fade go on from the
    // shade reached so far instead of jumping back.
    m_backgroundColorAnimation->setStartValue(backgroundBrush().color());
    m_backgroundColorAnimation->setEndValue(colour);
    m_backgroundColorAnimation->start();
}

void Canvas::handleBackgroundImageChanged(const QUuid &, int onLayer, const QImage &)
{
    // The image in the signal is not used: updateBackground reads image and alignment from the
    // node together, since the brush depends on both.
    if (onLayer == layer())
        updateBackground();
}

void Canvas::handleBackgroundImageAlignmentChanged(const QUuid &, int onLayer, int)
{
    if (onLayer == layer())
        updateBackground();
}

void Canvas::handleBackgroundColorAnimationChanged(const QVariant &value)
{
    // A null rectangle stands for the whole scene.
    invalidate(QRectF(), QGraphicsScene::AllLayers);
    setBackgroundBrushColor(value.value<QColor>());
    updateScene();
}

void Canvas::handleBackgroundColorAnimationFinished()
{
    // The fade runs on the plain colour; a stretched or tiled image comes back at its end.
    updateBackground();
}

void Canvas::copyMapAsImage()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    // The picture an export writes: what is pasted elsewhere shows no selection or editor,
    // and a large map arrives at a size the receiving program can take.
    clipboard->setPixmap(QPixmap::fromImage(outputImage()), QClipboard::Clipboard);
}

void Canvas::handleSelectedItemColorChanged(const QColor &colour)
{
    // Every idea item is told, not just those selected now, so one selected later already has the
    // colour.
    for (CanvasIdeaNode *item : canvasIdeaNodes())
        item->setSelectedItemColor(colour);
}

void Canvas::handleSelectedItemLineWidthChanged(int width)
{
    for (CanvasIdeaNode *item : canvasIdeaNodes())
        item->setSelectedItemLineWidth(width);
}

} // namespace MMView
} // namespace Orvan
