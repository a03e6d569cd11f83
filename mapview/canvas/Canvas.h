#pragma once

#include "core/VariableContainerProxy.h"
#include "core/Vec2D.h"
#include "document/model/NodeActor.h"
#include "mapview/canvas/CanvasStateRoot.h"

#include <QColor>
#include <QGraphicsScene>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <QVector>

class QGraphicsView;
class QGraphicsLineItem;

namespace Orvan {
namespace Document {
class CanvasNode;
class DrawableNode;
class IdeaMapStyle;
class LayeredNode;
class Node;
}
namespace MMView {

class CanvasIdeaNode;
class CanvasItem;
class CanvasLinkNode;
class ThreeDTransitionAnimation;

// The scene of one map view. It mirrors the document node item by item: one idea item per
// idea, one link item per link, made when the node is registered and removed when it is
// deleted. It is also the root of the view state, so every projection and mode lives here.
class Canvas : public QGraphicsScene,
               public CanvasStateRoot,
               public Util::VariableContainerProxy,
               public Document::NodeActor
{
    Q_OBJECT
public:
    Canvas(QObject *parent, Document::LayeredNode *documentNode, CanvasStateOwner *owner,
           const QUuid &viewId);
    ~Canvas() override;

    virtual void updateScene();

    void setDocumentNode(Document::LayeredNode *documentNode);
    Document::LayeredNode *documentNode() const;
    Document::CanvasNode *canvasNode() const;
    Document::IdeaMapStyle *mapStyle() const;
    void populate();
    void suspendUpdates();
    void resumeUpdates();
    int suspendCount() const { return m_suspendCount; }
    bool isPopulated() const { return m_populated; }
    // Whether the canvas hears the changes of this node (a direct child of its document
    // node) and hands them to the node's item: the item then needs no connection for them.
    bool hearsChangesOf(const Document::Node *node) const;
    // An item whose node was heard leaving the live state: the next selection change
    // removes it, unless its node comes back first.
    void noteStaleItem(CanvasItem *item);
    // How many items the selection changes have looked at so far: the selection and the
    // noted stale items, never the whole map.
    int selectionVisits() const { return m_selectionVisits; }

    CanvasIdeaNode *canvasIdeaNodeFor(const Document::Node *idea) const;
    CanvasLinkNode *canvasLinkNodeFor(const Document::Node *link) const;
    CanvasIdeaNode *findCanvasIdeaNode(const Document::Node *node) const;
    CanvasLinkNode *findCanvasLinkNode(const Document::Node *node) const;
    CanvasIdeaNode *canvasIdeaNodeWithId(const QUuid &id) const;
    CanvasLinkNode *canvasLinkNodeWithId(const QUuid &id) const;
    QList<CanvasIdeaNode *> canvasIdeaNodesIn(const QList<QGraphicsItem *> &items) const;
    QList<CanvasLinkNode *> canvasLinkNodesIn(const QList<QGraphicsItem *> &items) const;
    QList<CanvasIdeaNode *> selectedCanvasIdeaNodes() const;
    QList<CanvasLinkNode *> selectedCanvasLinkNodes() const;
    QList<CanvasItem *> selectedCanvasItems() const;
    // Every live item of the registries, in creation order.
    QList<CanvasIdeaNode *> canvasIdeaNodes() const;
    QList<CanvasLinkNode *> canvasLinkNodes() const;
    int selectionCount() const;
    CanvasIdeaNode *singleSelectedIdeaItem() const;
    bool allCentralIdeasSelected() const;
    bool isEditBlocked() const;
    bool isAnimating() const;
    QGraphicsView *firstView() const;
    QPointF canvasOrigin() const;
    QColor canvasColor() const;
    QPointF rotationCenter() const;
    void setRotationCenterAt(const QPointF &scenePoint);
    int defaultThreeDTilt() const;
    void refreshItems();
    void updateIdeaItemPositions();
    void rerouteLinkItems();
    void refreshStyleValues();
    void updateCanvasRect(bool onlyGrow);
    void finishEditing();
    void closeTitleEditors();
    void setExportRendering(bool on);
    void clearStickyIdeas() { m_stickyIdeaIds.clear(); }
    void addStickyIdea(const QUuid &id);
    QList<QUuid> stickyIdeaIds() const { return m_stickyIdeaIds; }
    void showLastIdeaItem();
    void toggleSelection(CanvasItem *item);
    void setItemSelected(CanvasIdeaNode *item, bool selected);
    void clearItems();
    bool isIdeaDragging() const { return m_ideaDragging; }
    void setIdeaDragging(bool on) { m_ideaDragging = on; }
    int defaultLinkLineWidth() const { return m_defaultLinkLineWidth; }
    QColor defaultLinkLineColor() const { return m_defaultLinkLineColor; }


    void stateChanged(int flags) override;
    void modeChanged() override;
    void displayOptionsChanged(int flags) override;

    using Document::NodeActor::visit;
    void visit(Document::DrawableNode *node) override;
    void visit(Document::IdeaNode *idea) override;
    void visit(Document::LinkNode *link) override;
    void visitIdea(Document::IdeaNode *idea);
    void visitLink(Document::LinkNode *link);

signals:
    void logMessage(int level, const QString &text);
    void linkCreated();
    void ideaCreated();
    void itemInserted(Orvan::MMView::CanvasItem *item);
    void undoKeyPressed();
    void redoKeyPressed();
    void rightClicked();
    void leftClicked();
    void doubleClicked();
    void escapeHit();
    void showCanvasContextMenu(const QPoint &pos);
    void showSelectionContextMenu(const QPoint &pos);
    void showSelectionContextPieMenu(const QPoint &pos);
    void chooseBackgroundColor();
    void chooseBackgroundImage();
    void gridVisibilityNone();
    void gridVisibilityIn3DOnly();
    void gridVisibilityAlways();
    void editGridSettings();
    void showHelpPage(const QString &page);
    void toggleFullScreenView();

public slots:
    void handleNodeAdded(const QUuid &id);
    void handleNodeDeleted(const QUuid &id);
    void handleSelectionChanged();
    void handleChildChanged(Orvan::Document::Node *child, int mask);
    // Many ideas moved at once (an arrangement): what their own notices would have done.
    void handleChildrenMoved(const QVector<Orvan::Document::Node *> &children, int layer);
    void handleSetReadOnly(bool readOnly);
    void handle3DAnimationGridColorChanged(const QColor &colour);
    void handle3DAnimationTiltRotChanged(const QPoint &tiltRotation);
    void handle3DAnimationSceneRectChanged(const QRectF &rect);
    void handle3DAnimationStarted();
    void handle3DAnimationFinished();
    void switchCanvasViewAnchorToCenter();
    void switchCanvasViewAnchorToMouse();
    void rotateTick();
    void handleCanvasRotationCenterIdeaIdChanged(const QUuid &canvasId, int layer, const QUuid &ideaId);
    void adjustSceneRect();
    void handleCanvasIdeaNodeMovedTo(const QUuid &id, int layer, const QPointF &pos, bool flag);
    void handleCanvasIdeaNodeLocalMovedTo(const QUuid &id, int layer, const QPointF &pos, bool flag);
    void handleCanvasItemVisibilityChanged(const QUuid &id, int layer, bool visible);
    void setLabelSize(int size) override;
    void setShowNumberLabels(bool on) override;
    void setShowIdeaTypeLabels(Orvan::Document::IdeaNodeTypes::IdeaNodeType kind, bool on) override;
    void setShowIdeaPoints(bool on) override;
    void setShowWordCount(bool on) override;
    void setShowLocks(bool on) override;
    void setShowModifiedAge(bool on) override;

private:
    void removeItem(CanvasItem *item);
    void populateItems();
    bool includedInRect(const CanvasItem *item, const Document::DrawableNode *node) const;
    void attachMapStyle(Document::IdeaMapStyle *style);
    static Document::CanvasNode *findCanvasNode(const Document::LayeredNode *documentNode);
    void followSelection();
    // The idea item with this id, else the link item with it.
    CanvasItem *canvasItemWithId(const QUuid &id) const;
    // Removes the first noted idea item whose node is still gone or deleted, else the first
    // such link item; entries no longer stale are forgotten on the way.
    void removeOneStaleItem();
    static bool isStale(const CanvasItem *item);

    int m_defaultLinkLineWidth = 0;
    QColor m_defaultLinkLineColor;
    ThreeDTransitionAnimation *m_threeDAnimation;
    QTimer m_rotationTimer;
    int m_suspendCount = 0;
    // The ordered registries walk in creation order; the indices find an item by node id
    // without walking, which keeps every look-up cheap in a map of thousands of ideas.
    QVector<QPointer<CanvasIdeaNode>> m_ideaItems;
    QVector<QPointer<CanvasLinkNode>> m_linkItems;
    QHash<QUuid, QPointer<CanvasIdeaNode>> m_ideaIndex;
    QHash<QUuid, QPointer<CanvasLinkNode>> m_linkIndex;
    QList<QUuid> m_stickyIdeaIds;
    // The items shown selected: the canvas follows the document's selection for all its
    // items, so no item needs a connection of its own for it.
    QVector<QPointer<CanvasItem>> m_shownSelection;
    // Items noted stale, in the order heard, ideas and links apart (ideas go first).
    QVector<QPointer<CanvasItem>> m_staleIdeaItems;
    QVector<QPointer<CanvasItem>> m_staleLinkItems;
    int m_selectionVisits = 0;
    bool m_populated = true;
    bool m_ideaDragging = false;
    bool m_hearsChildren = false;
    QPointer<Document::LayeredNode> m_documentNode;
    QPointer<Document::CanvasNode> m_canvasNode;
    QPointer<Document::IdeaMapStyle> m_mapStyle;
};

} // namespace MMView
} // namespace Orvan
