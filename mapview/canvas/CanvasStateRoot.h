#pragma once

#include "core/Vec2D.h"
#include "document/ideas/IdeaNodeTypes.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QUuid>
#include <QVector>

class QWidget;

namespace Orvan {
namespace OrvanBase {
class Container;
}
namespace UIUtil {
class Vec2DList;
}
namespace Document {
class IdeaMapStyle;
}
namespace MMView {

class CanvasStateRoot;

// What the owner of a map view tells the view state: the window tool windows hang from and
// the widget message boxes are parented to.
class CanvasStateOwner
{
public:
    virtual ~CanvasStateOwner();
    virtual QWidget *ownerWindow() const = 0;
    virtual QWidget *ownerWidget() const = 0;
    // Whether the owner's document window shows one of its views at the window's full size;
    // an idea made there opens its editor at once.
    virtual bool isOneViewFullSize() const { return false; }

    // --- floating idea editors ---
    // The window's managers the editors work through (null without a window), and whether
    // the window shows its text view beside the map, where text ideas are edited instead.
    virtual OrvanBase::Container *ownerContainer() const { return nullptr; }
    virtual bool isTextViewShown() const { return false; }
};

// The per-layer part of the view state, saved when the view leaves a layer and restored
// when it comes back.
struct LayerViewState
{
    bool fresh = false;
    bool threeD = false;
    double previousRotation = 0;
    double rotation = 0;
    double cosRotation = 1;
    double sinRotation = 0;
    double previousTilt = 0;
    double tilt = 0;
    double cosTilt = 1;
    double sinTilt = 0;
    double centerX = 0;
    double centerY = 0;
    double perspectiveDistance = 1.0;
    double zoom = 1.0;
    double offsetX = 0;
    double offsetY = 0;
    QRectF rect;
    QRectF previousRect;
};

// Everything that draws with the view state or reacts to it registers through this mix-in
// and is told of every change.
class CanvasState
{
public:
    explicit CanvasState(CanvasStateRoot *root = nullptr, bool hearsViewChanges = true);
    virtual ~CanvasState();
    CanvasState(const CanvasState &) = delete;
    CanvasState &operator=(const CanvasState &) = delete;

    virtual void stateChanged(int flags) = 0;
    virtual void modeChanged() = 0;
    virtual void displayOptionsChanged(int flags) = 0;
    virtual UIUtil::Vec2D snapPoint(const UIUtil::Vec2D &point);

    CanvasStateRoot *root() const { return m_root; }
    void setRoot(CanvasStateRoot *root);

    // Whether changes of the zoom and the view's place alone (and of the centre in a flat
    // view) are told to this state; they are by default. A map's items, which those changes
    // leave where they are, hear only the others: ten thousand of them asked at each step of
    // the wheel cost more than the step.
    bool hearsViewChanges() const { return m_hearsViewChanges; }
    void setHearsViewChanges(bool hears);

private:
    friend class CanvasStateRoot;
    CanvasStateRoot *m_root = nullptr;
    bool m_hearsViewChanges = true;
    // Where the root lists the state among all its states and among those that hear view
    // changes; -1 when it does not.
    int m_slot = -1;
    int m_viewSlot = -1;
};

// The view state of one map view: how the flat map is rotated, tilted, projected and zoomed,
// the current layer, the interaction mode and the display options. Every change is told at
// once to the root's own hook and then to each registered state in registration order.
class CanvasStateRoot
{
public:
    enum StateFlag {
        RectChanged = 0x1,
        TiltChanged = 0x2,
        RotationChanged = 0x4,
        CenterChanged = 0x8,
        ZoomChanged = 0x10,
        ItemScaleChanged = 0x20,
        MultiTouchChanged = 0x40,
        ReadOnlyChanged = 0x80,
        ThreeDChanged = 0x100,
        AutoArrangeChanged = 0x200,
        LayerChanged = 0x400,
        LayerFirstShown = 0x800,
        RubberBandChanged = 0x1000
    };
    enum DisplayFlag {
        NumberLabelsShown = 0x1,
        IdeaTypeLabelsShown = 0x2,
        IdeaPointsShown = 0x4,
        WordCountShown = 0x8,
        LocksShown = 0x10,
        TaskDoneShown = 0x20,
        ModifiedAgeShown = 0x40,
        LabelSizeSet = 0x80,
        AllDisplayOptions = 0xffff
    };
    enum Mode {
        NormalMode = 0,
        CreateLinksMode = 1,
        LinkInProgressMode = 2,
        CreateIdeasMode = 3,
        CreateLinkedIdeasMode = 4,
        RotateAndTiltMode = 5,
        PresentationMode = 6,
        StickyIdeasMode = 7
    };

    CanvasStateRoot(CanvasStateOwner *owner, const QUuid &viewId);
    virtual ~CanvasStateRoot();
    CanvasStateRoot(const CanvasStateRoot &) = delete;
    CanvasStateRoot &operator=(const CanvasStateRoot &) = delete;

    virtual void stateChanged(int flags) = 0;
    virtual void modeChanged() = 0;
    virtual void displayOptionsChanged(int flags) = 0;
    virtual UIUtil::Vec2D snapPoint(const UIUtil::Vec2D &point);
    virtual void setRotation(double rotation);
    virtual void setTilt(double tilt);
    bool isTilted() const { return m_tilt != 0; }
    virtual void setTiltAndRotation(double tilt, double rotation);
    virtual void setTiltRotationAndZoom(double tilt, double rotation, double zoom);
    virtual void setCenter(double x, double y);
    virtual void setCenterAndZoom(double x, double y, double zoom);
    virtual void setPerspectiveDistance(double distance);
    virtual void setZoom(double zoom);
    virtual void setOffset(const QPoint &offset);
    virtual void setItemScale(double scale);
    virtual void setMode(int mode);
    virtual void setReadOnly(bool readOnly);
    virtual void setThreeD(bool threeD);
    virtual void setAutoArrange(bool on);
    virtual void setRect(const QRectF &rect);
    virtual void setMultiTouch(bool on);
    virtual void setRubberBandSelecting(bool on);
    virtual void setShowNumberLabels(bool on);
    virtual void setShowIdeaTypeLabels(Document::IdeaNodeTypes::IdeaNodeType kind, bool on);
    virtual void setShowIdeaPoints(bool on);
    virtual void setShowWordCount(bool on);
    virtual void setShowLocks(bool on);
    virtual void setShowModifiedAge(bool on);
    virtual void setShowTaskDone(bool on);
    virtual void setLabelSize(int size);
    virtual void setLayer(int layer);
    virtual void setGridLineDistance(int distance);
    virtual void setSnapToGrid(bool on);
    virtual void notifyStateChanged(int flags);
    virtual void notifyModeChanged();
    virtual void notifyDisplayOptionsChanged(int flags);

    // Projection of a flat map point into the picture; the divisor form also gives the
    // perspective divisor, which items use as their depth.
    QPointF project(const QPointF &point) const;
    UIUtil::Vec2D project(const UIUtil::Vec2D &point) const;
    void project(double x, double y, double z, double &outX, double &outY, double &divisor) const;
    UIUtil::Vec2DList projectPoints(const UIUtil::Vec2DList &points) const;
    QPolygonF projectRect(const QRectF &rect, double tilt, double rotation) const;
    double perspectiveScale(const QPointF &point) const;
    // From the picture back to the flat map.
    QPointF mapPoint(const QPointF &point) const;
    UIUtil::Vec2D mapPoint(const UIUtil::Vec2D &point) const;
    UIUtil::Vec2DList copyPoints(const UIUtil::Vec2DList &points) const;
    UIUtil::Vec2D center() const { return UIUtil::Vec2D(m_centerX, m_centerY); }

    LayerViewState currentLayerState() const;
    void applyMapStyle(const Document::IdeaMapStyle *style);
    QWidget *ownerWindow() const;
    QWidget *ownerWidget() const;

    void registerState(CanvasState *state);
    void unregisterState(CanvasState *state);
    // The changes that move the view alone and leave the map's items where they are: the
    // zoom, the view's place and, in a flat view, the centre. Told only to the states that
    // hear view changes.
    int viewChangeFlags() const;

    CanvasStateOwner *owner() const { return m_owner; }
    QUuid viewId() const { return m_viewId; }
    bool isThreeD() const { return m_threeD; }
    double rotation() const { return m_rotation; }
    double previousRotation() const { return m_previousRotation; }
    double tilt() const { return m_tilt; }
    double previousTilt() const { return m_previousTilt; }
    double cosTilt() const { return m_cosTilt; }
    double sinTilt() const { return m_sinTilt; }
    double cosRotation() const { return m_cosRotation; }
    double sinRotation() const { return m_sinRotation; }
    double perspectiveDistance() const { return m_perspectiveDistance; }
    double zoom() const { return m_zoom; }
    QPointF offset() const { return QPointF(m_offsetX, m_offsetY); }
    QRectF rect() const { return m_rect; }
    QRectF previousRect() const { return m_previousRect; }
    double itemScale() const { return m_itemScale; }
    int mode() const { return m_mode; }
    int previousMode() const { return m_previousMode; }
    bool isReadOnly() const { return m_readOnly; }
    bool isAutoArrange() const { return m_autoArrange; }
    bool isMultiTouch() const { return m_multiTouch; }
    bool isRubberBandSelecting() const { return m_rubberBandSelecting; }
    bool showNumberLabels() const { return m_showNumberLabels; }
    bool showTaskDone() const { return m_showTaskDone; }
    bool showLocks() const { return m_showLocks; }
    QList<Document::IdeaNodeTypes::IdeaNodeType> ideaTypesWithLabels() const { return m_ideaTypesWithLabels; }
    bool showIdeaPoints() const { return m_showIdeaPoints; }
    bool showWordCount() const { return m_showWordCount; }
    bool showModifiedAge() const { return m_showModifiedAge; }
    int gridLineDistance() const { return m_gridLineDistance; }
    bool snapToGrid() const { return m_snapToGrid; }
    int labelSize() const { return m_labelSize; }
    int layer() const { return m_layer; }
    int previousLayer() const { return m_previousLayer; }
    int layerStateCount() const { return m_layerStates.size(); }
    // While the map is drawn for an export, a print or the clipboard, the items draw it as it
    // is, without the selection, the editors and the handles that only serve editing.
    bool isOutputMode() const { return m_outputMode; }

    // Angles are hundredths of a degree; this is the constant the whole map converts with.
    static double toRadians(double hundredths);
    // Fuzzy equality of every coordinate, as rectangles of the view state are compared.
    static bool sameRect(const QRectF &a, const QRectF &b);

protected:
    void setOutputMode(bool on) { m_outputMode = on; }

private:
    friend class CanvasState;
    void storeRotation(double rotation);
    void storeTilt(double tilt);
    void loadLayerState(LayerViewState &state, int &flags);

    CanvasStateOwner *m_owner;
    QUuid m_viewId;
    QVector<LayerViewState> m_layerStates{LayerViewState()};
    bool m_threeD = false;
    double m_previousRotation = 0;
    double m_rotation = 0;
    double m_cosRotation = 1;
    double m_sinRotation = 0;
    double m_previousTilt = 0;
    double m_tilt = 0;
    double m_cosTilt = 1;
    double m_sinTilt = 0;
    double m_centerX = 0;
    double m_centerY = 0;
    double m_perspectiveDistance = 1.0;
    double m_zoom = 1.0;
    double m_offsetX = 0;
    double m_offsetY = 0;
    QRectF m_rect;
    QRectF m_previousRect;
    double m_itemScale = 1.0;
    int m_mode = NormalMode;
    int m_previousMode = NormalMode;
    bool m_readOnly = false;
    bool m_autoArrange = false;
    bool m_multiTouch = false;
    bool m_rubberBandSelecting = false;
    bool m_outputMode = false;
    bool m_showNumberLabels = false;
    bool m_showTaskDone = false;
    bool m_showLocks = false;
    QList<Document::IdeaNodeTypes::IdeaNodeType> m_ideaTypesWithLabels;
    bool m_showIdeaPoints = false;
    bool m_showWordCount = false;
    bool m_showModifiedAge = false;
    int m_gridLineDistance = 100;
    bool m_snapToGrid = true;
    int m_labelSize = 30;
    int m_layer = 0;
    int m_previousLayer = 0;
    // States in the order they came, each in a slot that never moves while a notification
    // runs: a hook may register or drop states as it goes. Each state keeps its own slot in
    // the field the list names, so that ten thousand items are found without a table beside
    // them.
    struct StateList
    {
        explicit StateList(int CanvasState::*field) : slotField(field) {}
        QVector<CanvasState *> states;
        int CanvasState::*slotField;
        int deadSlots = 0;
        void add(CanvasState *state, bool squeeze);
        void remove(CanvasState *state);
        bool contains(const CanvasState *state) const { return holds(state->*slotField, state); }
        bool holds(int slot, const CanvasState *state) const { return states.value(slot) == state; }
    };
    template <typename Tell>
    void tellStates(const StateList &list, Tell tell);

    StateList m_states{&CanvasState::m_slot};
    // Those of m_states that hear changes of the view alone.
    StateList m_viewStates{&CanvasState::m_viewSlot};
    int m_notifyDepth = 0;
};

} // namespace MMView
} // namespace Orvan
