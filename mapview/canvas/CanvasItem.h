#pragma once

#include "mapview/canvas/CanvasStateRoot.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QGraphicsObject>
#include <QPointer>
#include <QUuid>

#include <functional>

class QTimer;

namespace Orvan {
namespace Document {
class DrawableNode;
}
namespace UIUtil {
class VariantAnimation;
}
namespace MMView {

class Canvas;
class CanvasIdeaNode;
class CanvasLinkNode;
class CanvasTitleEdit;
class SelectionPulse;

// The base of the scene items that show document nodes: mirrors what every drawable node
// has (title, font, colours, line, fill style, selection, lock, style flag, per-layer
// visibility and collapse), fades the item in and out, and writes the scene's selection
// back to the node. It changes the document only through the node's public setters.
class CanvasItem : public QGraphicsObject, public CanvasState
{
    Q_OBJECT
    friend class SelectionPulse;

public:
    // The extra flags are set with the base's own in one change of flags.
    CanvasItem(Canvas *canvas, Document::DrawableNode *node, QGraphicsItem::GraphicsItemFlags extraFlags = {});
    ~CanvasItem() override;

    virtual Document::DrawableNode *node() const = 0;
    virtual QRectF rectForSize(const QSizeF &size) const = 0;
    virtual void refresh() = 0;
    virtual void beginChange();
    virtual void endChange();
    virtual bool isIdeaItem() const { return false; }
    virtual CanvasIdeaNode *asIdeaItem() { return nullptr; }
    virtual bool isLinkItem() const { return false; }
    virtual CanvasLinkNode *asLinkItem() { return nullptr; }
    virtual void connectToNode();
    virtual void disconnectFromNode();
    // Follows only what places, sizes, shows or selects the item: enough while nobody sees
    // it. Everything else is connected on first use (`ensureConnected`).
    virtual void connectEssentials();
    // Reads the node again and follows all of its signals; done when the item is handled
    // or edited, or its node first changes while it is selected, so that building a large
    // map, or selecting much of it, makes few connections.
    void ensureConnected();
    bool isConnectedToNode() const { return m_nodeConnected; }
    // Painting an item that is not connected: the first paint, and any paint after its
    // node changed, reads the node again. One connection keeps a shown item true to its
    // node; the full set waits for a press, an operation or a change while selected.
    void readNodeIfChanged();
    // Whether a first reading during a view's painting may leave the scene unasked when the
    // item's bounds stay as they were: true where the bounds cost little to measure.
    virtual bool readsQuietlyWhilePainted() const { return false; }
    // Whether the node changed in a way the item reads only when it next paints.
    bool hasUnreadNodeChange() const { return !m_nodeConnected && m_nodeChangedSinceRead; }
    // The node changed: an item that follows only its essentials reads it at its next paint,
    // or at once and for good when it is selected.
    void noteNodeChanged();
    // The canvas hands every change of the item's node here: what the item follows without a
    // connection of its own.
    virtual void followNodeChange();
    // Whether the item follows its live node's visibility and collapse (an idea also its
    // moves, a link its points and line style) through the canvas instead of connections of
    // its own.
    bool followsThroughCanvas() const { return m_followsThroughCanvas; }
    // Whether the canvas holds the item among its noted stale items: it is noted once.
    bool isNotedStale() const { return m_notedStale; }
    void setNotedStale(bool noted) { m_notedStale = noted; }
    // The canvas lets go of an item it removes: the item's deletion waits for the event loop,
    // which may run after the canvas itself is gone.
    void releaseFromCanvas() { m_canvas = nullptr; }
    virtual QColor textColor() const { return m_textColor; }
    virtual QColor fillColor() const { return m_fillColor; }
    virtual int width() const { return -1; }
    virtual int height() const { return -1; }
    virtual QSizeF size() const { return QSizeF(); }
    virtual void setCanvasSuggestedTextColor(const QColor &colour) { m_canvasSuggestedTextColor = colour; }
    virtual void setCollapsed(bool collapsed);
    virtual int lineStyle() const { return 0; }
    virtual int arrowStyle() const { return 0; }
    virtual int direction() const { return 0; }

    // --- the in-place title editor, made on first use by the item class ---
    // How long an opened editor waits untouched, and after its text was emptied.
    static constexpr int UntouchedTitleEditMilliseconds = 30000;
    static constexpr int EmptiedTitleEditMilliseconds = 20000;
    virtual CanvasTitleEdit *titleEdit() const { return nullptr; }
    virtual void createTitleEdit() {}
    // Tells the editor the lock and the view's zoom; the item classes lay it out as well.
    virtual void updateTitleEdit();
    bool isTitleEditVisible() const;
    void refreshTitleEditIfVisible();
    // The timer that closes a forgotten editor; null until an editor was first opened.
    QTimer *titleEditHideTimer() const { return m_hideTimer; }

    void stateChanged(int flags) override;
    // Whether a view-state change moves items in the picture.
    bool projectionChanged(int flags) const;

    QUuid nodeId() const { return m_nodeId; }
    Canvas *canvas() const { return m_canvas; }
    QString title() const { return m_title; }
    QFont font() const { return m_font; }
    QColor lineColor() const { return m_lineColor; }
    int lineWidth() const { return m_lineWidth; }
    int fillStyle() const { return m_fillStyle; }
    bool useAutomaticFillColor() const { return m_useAutomaticFillColor; }
    bool useAutomaticTextColor() const { return m_useAutomaticTextColor; }
    bool isCollapsed() const { return m_collapsed; }
    bool isLocked() const { return m_locked; }
    bool isStyle() const { return m_isStyle; }
    QDateTime dateModified() const { return m_dateModified; }
    QColor modifiedAgeColor1() const { return m_modifiedAgeColor1; }
    QColor modifiedAgeColor2() const { return m_modifiedAgeColor2; }
    int modifiedAgeMinutes() const { return m_modifiedAgeMinutes; }
    QColor canvasSuggestedTextColor() const { return m_canvasSuggestedTextColor; }
    bool targetVisible() const { return m_targetVisible; }

    // The fill brush style of a document fill style number.
    Qt::BrushStyle brushStyle() const;
    static Qt::BrushStyle brushStyleFor(int fillStyle);
    // Painters multiply the selection highlight by this: the pulse's value while it runs.
    double selectionOpacity() const;
    bool isPulsing() const;
    bool isFading() const;
    // The selection pulse of map items: 1.0 to 0.0 in a second, turned round and started
    // again when it ends while selected() still holds. Null when the option is off.
    static bool selectionPulseWanted();
    static UIUtil::VariantAnimation *createSelectionPulse(QObject *owner, const std::function<bool()> &selected,
                                                          const std::function<void()> &changed);

public slots:
    virtual void handleNodeStateChanged(int state);
    virtual void handleTitleChanged(const QUuid &id, const QString &title);
    virtual void handleVisibilityChanged(const QUuid &id, int layer, bool visible);
    virtual void handleCollapsedChanged(const QUuid &id, int layer, bool collapsed);
    virtual void handleFontChanged(const QUuid &id, const QFont &font);
    virtual void handleFillColorChanged(const QUuid &id, const QColor &colour);
    virtual void handleUseAutomaticFillColorChanged(const QUuid &id, bool on);
    virtual void handleUseAutomaticTextColorChanged(const QUuid &id, bool on);
    virtual void handleTextColorChanged(const QUuid &id, const QColor &colour);
    virtual void handleLineColorChanged(const QUuid &id, const QColor &colour);
    virtual void handleLineWidthChanged(const QUuid &id, int width);
    virtual void handleFillStyleChanged(const QUuid &id, int style);
    virtual void handleIsSelectedChanged(const QUuid &id, bool selected);
    virtual void handleIsStyleChanged(const QUuid &id, bool on);
    virtual void handleIsLockedChanged(const QUuid &id, bool on);
    virtual void handleDateModifiedChanged(const QUuid &id, const QDateTime &date);
    virtual void setModifiedAgeColors(const QColor &first, const QColor &second);
    virtual void setModifiedAgeNoMins(int minutes);
    virtual void handleTitleEditChanged(const QString &text);
    virtual void doAction() {}
    virtual void editAction() {}
    virtual void closeAction() {}
    void onTitleEditAction(const QUuid &nodeId, int layer, const QUuid &viewId);
    void onTitleEditCloseAction(const QUuid &id);
    void showTitleEdit();
    void hideTitleEdit() { hideTitleEdit(false); }
    // The editor asks to close; without another idea to make, the Return that closed it
    // must not start making ideas.
    void hideTitleEditByReturn(bool makeAnother);
    void hideTitleEdit(bool returnHit);

signals:
    void updateCanvas();
    void titleEditClosed(Orvan::MMView::CanvasItem *item);
    void titleEditClosedByReturn(Orvan::MMView::CanvasItem *item);
    void showSelectionContextMenu(const QPoint &screenPos);
    void collapsedChanged(const QUuid &id, int layer, bool collapsed);
    void visibilityChanged(const QUuid &id, int layer, bool visible);

protected:
    // Asks for a repaint of the whole item; during a drag the canvas then paints it with the
    // moving items, as a picture of the still ones no longer shows it as it is.
    void repaintItem();
    // Easing types of QEasingCurve: plain numbers, so an item that never fades keeps no
    // curve.
    void setFadeInCurve(int easingType, int milliseconds);
    void setFadeOutCurve(int easingType, int milliseconds);
    void readNodeValues(const Document::DrawableNode *node);
    // Takes what the item shows from its node again, quietly; run before the item connects
    // to every signal of the node.
    virtual void readNode();
    int currentLayer() const;

    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

    bool takesPresses() const;
    // The item stops following its node through connections of its own once the canvas
    // follows it: the connections that connectEssentials made for a node not yet live.
    virtual void stopFollowingOnItsOwn();
    // Whether the item shows as folded away when its node's flag says so.
    virtual bool showsFolded(bool collapsed) const { return collapsed; }
    // An item that has just read all its node holds no unread change until one is told;
    // only an item whose live node the canvas follows is told of every change.
    void noteNodeReadWhole();
    // Runs a change that the canvas repaints and places in its index along with every item
    // (a turn or tilt of a projected view, a layer switch, a new item scale), without the item
    // telling the scene or the canvas of its own part; told as usual without a canvas.
    template <typename Change>
    void changeWithEveryItem(Change change)
    {
        const bool quiet = m_canvas && !m_quietChange && m_changeDepth == 0;
        if (quiet)
            m_quietChange = true;
        change();
        if (quiet)
            m_quietChange = false;
    }

private:
    // What the visibility and collapse signals would say: the node's values on the current
    // layer compared with those last followed, as a layer switch announces them too.
    void followVisibility();
    void letGoOfSelection();

    UIUtil::VariantAnimation *fadeAnimation(bool in);
    void startFade(bool show);
    void handleOpacityAnimationValueChanged(const QVariant &value);
    void handleOpacityAnimationFinished();
    void startSelectionPulse(bool selected);

    // Shared with the items selected at the same moment; left when deselected.
    QPointer<SelectionPulse> m_pulse;
    // Made with the first editor: most items of a large map are never titled in place.
    QTimer *m_hideTimer = nullptr;

    QUuid m_nodeId;
    int m_changeDepth = 0;
    // Set while a first reading leaves the scene unasked; whether the node was ever read.
    bool m_quietChange = false;
    bool m_readOnce = false;
    bool m_nodeConnected = false;
    bool m_watchingNode = false;
    // Whether the item answers its node's title-edit requests before it is connected.
    bool m_hearsTitleEdits = false;
    bool m_nodeChangedSinceRead = true;
    bool m_followsThroughCanvas = false;
    bool m_essentialsChosen = false;
    bool m_followedVisible = true;
    // Whether the item was last told it is visible (as made, it is).
    bool m_toldVisible = true;
    bool m_notedStale = false;
    // Made on first use: most items of a large map never fade.
    UIUtil::VariantAnimation *m_fadeIn = nullptr;
    UIUtil::VariantAnimation *m_fadeOut = nullptr;
    int m_fadeInType = 0;
    int m_fadeOutType = 0;
    int m_fadeInDuration = 500;
    int m_fadeOutDuration = 500;
    bool m_targetVisible = true;
    Canvas *m_canvas;
    QString m_title;
    QFont m_font;
    // Black and white as numbers: the numeric constructor costs nothing per item.
    QColor m_textColor{0, 0, 0};
    QColor m_fillColor{255, 255, 255};
    QColor m_lineColor{0, 0, 0};
    bool m_useAutomaticFillColor = true;
    bool m_useAutomaticTextColor = true;
    int m_lineWidth = 2;
    int m_fillStyle = 0;
    bool m_collapsed = false;
    bool m_ready = false;
    bool m_locked = false;
    bool m_isStyle = false;
    QDateTime m_dateModified;
    // "darkblue" and "red", given as numbers: parsing colour names for every item of a
    // large map costs more than the rest of its colours together.
    QColor m_modifiedAgeColor1{0, 0, 139};
    QColor m_modifiedAgeColor2{255, 0, 0};
    int m_modifiedAgeMinutes = 20160;
    QColor m_canvasSuggestedTextColor{0, 0, 0};
};

} // namespace MMView
} // namespace Orvan
