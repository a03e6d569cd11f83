#pragma once

#include "document/model/LayeredNodeChild.h"

#include "core/Vec2D.h"
#include "document/model/layout/FreeSpotGrid.h"

#include <QColor>
#include <QImage>
#include <QRandomGenerator>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QVector2D>
#include <QVector>

namespace Orvan {
namespace Document {

class IdeaNode;

// The drawing surface of the map, layer by layer: the scene rectangle, background colour
// and image, grid, snap flag and the idea the view rotates about. Every value but the
// rectangle is undoable; a layer without an entry reads as the out-of-range value.
class CanvasNode : public LayeredNodeChild
{
    Q_OBJECT
public:
    explicit CanvasNode(const QUuid &id = QUuid());
    ~CanvasNode() override;

    int nodeType() const override;
    void readXML(const QDomNode &element, IdPairList &ids, bool option1, bool option2,
                 bool merging) override;
    void postLoad(IdPairList &ids, const IdMap &idMap) override;
    Node *clone() override;
    void appendCreationOps(QVector<NodeOp *> &ops) override;
    void accept(NodeActor &actor) override;
    void accept(NodeActor &actor) const override;
    int emitChanges(int requestMask) override;

    void emitLayerSwitch(int from, int to) override;
    void ensureLayerCount(int count) override;
    int layerValueCount() const override;
    void insertLayerCopy(int at, int from) override;
    void removeLayer(int layer) override;
    void appendLayerOps(int layer) override;
    bool isLinkNode() const override { return false; }
    QList<int> visibleLayers() const override;
    void setVisibleOnLayer(int layer, bool visible) override;
    void registerWithSiblings() override;
    // The canvas follows its sibling ideas: each newcomer is introduced to it, and their
    // folding, showing and requests to be the rotation centre reach it by direct calls.
    bool listensToSiblings() const override { return true; }
    void siblingRegistered(Node *sibling) override;
    void siblingChanged(Node *sibling, int change, int layer) override;
    void fetchSettings(Node *context) override;

    // The background colour of a new canvas's first layer, set once by the application
    // from the document styles; white until then.
    static QColor defaultCanvasColor();
    static void setDefaultCanvasColor(const QColor &color);

    QRectF rect(int layer) const;
    QColor color(int layer) const;
    int imageAlignment(int layer) const;
    QImage image(int layer) const;
    int gridVisibility(int layer) const;
    int gridLineWidth(int layer) const;
    int gridLineDistance(int layer) const;
    QColor gridColor(int layer) const;
    bool snapToGrid(int layer) const;
    QUuid rotationCenterIdeaId(int layer) const;

    QVector<QRectF> rectList() const { return m_rects; }
    QVector<QColor> colorList() const { return m_colors; }
    QVector<int> imageAlignmentList() const { return m_alignments; }
    QVector<QImage> imageList() const { return m_images; }
    QVector<int> gridVisibilityList() const { return m_gridVisibilities; }
    QVector<int> gridLineWidthList() const { return m_gridLineWidths; }
    QVector<int> gridLineDistanceList() const { return m_gridLineDistances; }
    QVector<QColor> gridColorList() const { return m_gridColors; }
    QVector<bool> snapToGridList() const { return m_snapToGrid; }
    QVector<QUuid> rotationCenterIdeaIdList() const { return m_rotationIds; }

    // Whole-list setters for reading and copying: no undo, no signals; short lists are
    // padded to the layer count.
    void setRectList(const QVector<QRectF> &list);
    void setColorList(const QVector<QColor> &list);
    void setImageAlignmentList(const QVector<int> &list);
    void setImageList(const QVector<QImage> &list);
    void setGridVisibilityList(const QVector<int> &list);
    void setGridLineWidthList(const QVector<int> &list);
    void setGridLineDistanceList(const QVector<int> &list);
    void setGridColorList(const QVector<QColor> &list);
    void setSnapToGridList(const QVector<bool> &list);
    void setRotationCenterIdeaIdList(const QVector<QUuid> &list);

    void setColor(int layer, const QColor &color);
    void setImageAlignment(int layer, int alignment);
    void setImage(int layer, const QImage &image);
    void setGridVisibility(int layer, int visibility);
    void setGridLineWidth(int layer, int width);
    void setGridLineDistance(int layer, int distance);
    void setGridColor(int layer, const QColor &color);
    void setSnapToGrid(int layer, bool snap);
    void setRotationCenterIdeaId(int layer, const QUuid &id);

    void setColor_p(int layer, const QColor &color);
    void setImageAlignment_p(int layer, int alignment);
    void setImage_p(int layer, const QImage &image);
    void setGridVisibility_p(int layer, int visibility);
    void setGridLineWidth_p(int layer, int width);
    void setGridLineDistance_p(int layer, int distance);
    void setGridColor_p(int layer, const QColor &color);
    void setSnapToGrid_p(int layer, bool snap);
    void setRotationCenterIdeaId_p(int layer, const QUuid &id);

    // Derived from the ideas, never recorded for undo.
    void setRect(int layer, const QRectF &rect);

    // --- geometry that follows the ideas, and free spots for new ideas ---
    // A new size about the same centre, rounded up to steps of 200; sizes of 100000 or
    // more are refused.
    void setRectSize(int layer, const QSizeF &size);
    // The shown ideas of the layer united, with 100 to spare on every side.
    void updateRect(int layer);
    // The position of the rotation-centre idea; (0, 0) when there is none.
    QVector2D rotationCenter(int layer) const;
    // Makes the shown central idea with the most connected ideas the centre (undoable).
    void chooseRotationCenter(int layer);
    // The first shown idea of the mask whose rectangle meets the square with that corner.
    IdeaNode *firstIdeaInSquare(int layer, const QVector2D &corner, double side,
                                int typeMask) const;
    // A spot near start (the layer's centre for (0, 0)) where a square of side distance
    // meets no idea, tried first at twice the distance in the direction, then by a random
    // walk and random tries; start itself when nothing is free.
    UIUtil::Vec2D findFreePosition(int layer, const QVector2D &start, double distance,
                                   const UIUtil::Vec2D &direction);
    // The same search, looking at every idea for every candidate instead of at the
    // ideas near it: the reference the grid of the search above must agree with.
    UIUtil::Vec2D findFreePositionByScan(int layer, const QVector2D &start, double distance,
                                         const UIUtil::Vec2D &direction);
    // The idea's size changed without any other notice (a measure kept for the layouts).
    void noteIdeaGeometryChanged(IdeaNode *idea);
    // A free spot beside the idea, away from its parent; near the layer's centre without.
    UIUtil::Vec2D freePositionFor(int layer, IdeaNode *idea);
    // The random walk of the free-spot search draws from this generator; a seed makes
    // the search repeatable.
    void seedFreeSpotSearch(quint32 seed) { m_freeSpotRandom.seed(seed); }

    // Runs at once the rectangle updates that the ideas' changes have asked for; they run
    // by themselves when control returns to the event loop.
    void flushRectUpdates();
    bool hasPendingRectUpdates() const { return !m_pendingRectLayers.isEmpty(); }

    // Copies every value but the snap flags into this canvas.
    void copyFrom(const CanvasNode *other);

signals:
    void colorChanged(const QUuid &id, int layer, const QColor &color);
    void imageAlignmentChanged(const QUuid &id, int layer, int alignment);
    void imageChanged(const QUuid &id, int layer, const QImage &image);
    void gridVisibilityChanged(const QUuid &id, int layer, int visibility);
    void gridColorChanged(const QUuid &id, int layer, const QColor &color);
    void gridLineDistanceChanged(const QUuid &id, int layer, int distance);
    void gridLineWidthChanged(const QUuid &id, int layer, int width);
    void snapToGridChanged(const QUuid &id, int layer, bool snap);
    void rectChanged(const QUuid &id, int layer, const QRectF &rect);
    void rotationCenterIdeaIdChanged(const QUuid &id, int layer, const QUuid &ideaId);

public slots:
    void handleSiblingRegistered(const QUuid &siblingId);
    void handleSiblingDeleted(const QUuid &siblingId);
    void handleIdeaCollapsedChanged(const QUuid &ideaId, int layer, bool collapsed);
    void handleIdeaVisibilityChanged(const QUuid &ideaId, int layer, bool visible);
    void handleIdeaSetAsRotationCenter(const QUuid &ideaId, int layer);

private:
    void followIdea(IdeaNode *idea);
    // Every change of a followed idea's place, size, folding or visibility, through the
    // parent's one relay instead of a connection per idea.
    void handleSiblingNodeChanged(Node *sibling);
    // Many followed ideas moved at once (an arrangement, its undo and redo).
    void handleSiblingsMoved(const QVector<Node *> &siblings);
    UIUtil::Vec2D searchFreePosition(int layer, const QVector2D &start, double distance,
                                     const UIUtil::Vec2D &direction, bool scan);
    void requestRectUpdate(int layer);
    void readLayerAttributes(const QDomNode &element, bool *foundAny);
    void readSingleAttributes(const QDomNode &element);
    void readLayerImages(const QDomNode &element);
    void emitLayer(int layer, int mask);
    void announce(int mask);

    QVector<QRectF> m_rects;
    QVector<QColor> m_colors;
    QVector<int> m_alignments;
    QVector<QImage> m_images;
    QVector<int> m_gridVisibilities;
    QVector<QColor> m_gridColors;
    QVector<int> m_gridLineDistances;
    QVector<int> m_gridLineWidths;
    QVector<bool> m_snapToGrid;
    QVector<QUuid> m_rotationIds;
    // The ideas this canvas follows, so that a deleted link or other node costs nothing.
    QSet<QUuid> m_followedIdeas;
    QVector<int> m_pendingRectLayers;
    // Where the followed ideas lie, for the free-spot search.
    FreeSpotGrid m_freeSpots;
    QRandomGenerator m_freeSpotRandom{QRandomGenerator::global()->generate()};
};

// Width and height each rounded away from zero to a multiple of 200.
QSizeF roundSizeUpTo200(const QSizeF &size);

// The node as a canvas when its code holds 0x29; null otherwise.
CanvasNode *toCanvasNode(Node *node);
// Creates a canvas child (undoable) and returns it.
CanvasNode *createCanvasNode(Node *parent);
// Logs a warning when no node has the identity.
CanvasNode *findCanvasById(Node *node, const QUuid &id);
// The deletion routine of a canvas ("delete canvas").
void deleteCanvasNode(CanvasNode *canvas);

} // namespace Document
} // namespace Orvan
