/*
 * Keeps the state of a map view, tells the registered CanvasState objects when it changes, and
 * converts points between the flat map and its rotated, tilted picture. A setter that notifies
 * first compares with the stored value, then stores, then calls the root's own hook and after it
 * the listening states in order of registration. States enter and leave through setRoot() and
 * their destructor. The sines and cosines are kept with the angles, so project() need not compute
 * them for each point, and mapPoint() goes the opposite way. setLayer() swaps in the view saved
 * for another layer.
 */
#include "mapview/canvas/CanvasStateRoot.h"

#include "core/Vec2DList.h"
#include "document/styles/IdeaMapStyle.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace MMView {

namespace {

// The map converts with this ten-digit constant everywhere, so angles agree with stored files.
const double kMapPi = 3.1415926535;

// Below this divisor a point behind the viewer would flip or blow up.
const double kMinDivisor = 0.05;

// Tilts at or beyond this (hundredths of a degree) leave the plane edge-on: no inverse.
const double kMaxInvertibleTilt = 8950;

} // namespace

CanvasStateOwner::~CanvasStateOwner() = default;

CanvasState::CanvasState(CanvasStateRoot *root, bool hearsViewChanges)
    : m_hearsViewChanges(hearsViewChanges)
{
    // m_hearsViewChanges must already be set at this point, because registering reads it to decide
    // whether the state also joins the list for view changes.
    setRoot(root);
}

CanvasState::~CanvasState()
{
    // The root keeps plain pointers, so a state has to leave its lists before it is gone.
    if (m_root)
        m_root->unregisterState(this);
}

UIUtil::Vec2D CanvasState::snapPoint(const UIUtil::Vec2D &point)
{
    return m_root ? m_root->snapPoint(point) : point;
}

void CanvasState::setHearsViewChanges(bool hears)
{
    if (hears == m_hearsViewChanges)
        return;
    m_hearsViewChanges = hears;
    if (!m_root)
        return;
    // Only the list for view changes is touched; the state stays in the full list either way. The
    // second argument allows dead slots to be squeezed out only while no notification is running.
    if (hears)
        m_root->m_viewStates.add(this, m_root->m_notifyDepth == 0);
    else
        m_root->m_viewStates.remove(this);
}

// Leaves the old root before joining the new one, so a state is never listed by two roots through
// this call. Null just detaches it.
void CanvasState::setRoot(CanvasStateRoot *root)
{
    if (m_root == root)
        return;
    if (m_root)
        m_root->unregisterState(this);
    m_root = root;
    if (m_root)
        m_root->registerState(this);
}

CanvasStateRoot::CanvasStateRoot(CanvasStateOwner *owner, const QUuid &viewId)
    : m_owner(owner)
    , m_viewId(viewId)
{
}

CanvasStateRoot::~CanvasStateRoot()
{
    // States may outlive the root. Clearing their pointer keeps their destructors from calling a
    // root that is gone, and -1 is the same unlisted mark that StateList::remove() writes.
    for (CanvasState *state : qAsConst(m_states.states)) {
        if (state) {
            state->m_root = nullptr;
            state->m_slot = -1;
            state->m_viewSlot = -1;
        }
    }
    m_states.states.clear();
    m_viewStates.states.clear();
}

// Angles are stored in hundredths of a degree: 9000 is 90 degrees and gives about 1.5708.
double CanvasStateRoot::toRadians(double hundredths)
{
    return hundredths / 18000.0 * kMapPi;
}

bool CanvasStateRoot::sameRect(const QRectF &a, const QRectF &b)
{
    // qFuzzyCompare works relative to the size of its operands, so a coordinate of exactly 0
    // matches nothing but 0, while large coordinates may differ by a tiny rounding error.
    return qFuzzyCompare(a.x(), b.x()) && qFuzzyCompare(a.y(), b.y())
           && qFuzzyCompare(a.width(), b.width()) && qFuzzyCompare(a.height(), b.height());
}

// With a distance of 20, the point (31, -50) becomes (40, -60): 1.55 rounds to 2 and -2.5 to -3. A
// distance of 0 or less turns snapping off. The snap switch is not read here, so a caller that
// respects it has to test it first.
UIUtil::Vec2D CanvasStateRoot::snapPoint(const UIUtil::Vec2D &point)
{
    if (m_gridLineDistance <= 0)
        return point;
    const double step = m_gridLineDistance;
    // std::round rounds halves away from zero, as the grid expects.
    return UIUtil::Vec2D(std::round(point.x / step) * step, std::round(point.y / step) * step);
}

void CanvasStateRoot::storeRotation(double rotation)
{
    // The old angle is kept for the root's own hook; notifyStateChanged() then sets it equal to
    // the new one.
    m_previousRotation = m_rotation;
    m_rotation = rotation;
    m_cosRotation = std::cos(toRadians(rotation));
    m_sinRotation = std::sin(toRadians(rotation));
}

void CanvasStateRoot::storeTilt(double tilt)
{
    m_previousTilt = m_tilt;
    m_tilt = tilt;
    m_cosTilt = std::cos(toRadians(tilt));
    m_sinTilt = std::sin(toRadians(tilt));
}

void CanvasStateRoot::setRotation(double rotation)
{
    if (rotation == m_rotation)
        return;
    storeRotation(rotation);
    // Both flags go out whichever of the two angles changed, so a hook cannot tell from them which
    // one it was.
    notifyStateChanged(TiltChanged | RotationChanged);
}

void CanvasStateRoot::setTilt(double tilt)
{
    if (tilt == m_tilt)
        return;
    storeTilt(tilt);
    notifyStateChanged(TiltChanged | RotationChanged);
}

void CanvasStateRoot::setTiltAndRotation(double tilt, double rotation)
{
    if (tilt == m_tilt && rotation == m_rotation)
        return;
    if (tilt != m_tilt)
        storeTilt(tilt);
    if (rotation != m_rotation)
        storeRotation(rotation);
    // Both angles are stored before this single notification, so no hook meets the new tilt
    // together with the old rotation.
    notifyStateChanged(TiltChanged | RotationChanged);
}

void CanvasStateRoot::setTiltRotationAndZoom(double tilt, double rotation, double zoom)
{
    if (tilt == m_tilt && rotation == m_rotation && zoom == m_zoom)
        return;
    if (tilt != m_tilt)
        storeTilt(tilt);
    if (rotation != m_rotation)
        storeRotation(rotation);
    m_zoom = zoom;
    // All three flags are sent even when just one of the values differs.
    notifyStateChanged(TiltChanged | RotationChanged | ZoomChanged);
}

void CanvasStateRoot::setCenter(double x, double y)
{
    if (x == m_centerX && y == m_centerY)
        return;
    m_centerX = x;
    m_centerY = y;
    notifyStateChanged(CenterChanged);
}

void CanvasStateRoot::setCenterAndZoom(double x, double y, double zoom)
{
    if (x == m_centerX && y == m_centerY && zoom == m_zoom)
        return;
    m_centerX = x;
    m_centerY = y;
    m_zoom = zoom;
    notifyStateChanged(CenterChanged | ZoomChanged);
}

void CanvasStateRoot::setPerspectiveDistance(double distance)
{
    if (distance == m_perspectiveDistance)
        return;
    m_perspectiveDistance = distance;
    // The distance has no flag of its own and is reported as a change of centre.
    notifyStateChanged(CenterChanged);
}

void CanvasStateRoot::setZoom(double zoom)
{
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    notifyStateChanged(ZoomChanged);
}

void CanvasStateRoot::setOffset(const QPoint &offset)
{
    if (offset.x() == m_offsetX && offset.y() == m_offsetY)
        return;
    m_offsetX = offset.x();
    m_offsetY = offset.y();
    // The offset is reported as a change of the rectangle, so only the states that hear view
    // changes are told.
    notifyStateChanged(RectChanged);
}

void CanvasStateRoot::setItemScale(double scale)
{
    if (scale == m_itemScale)
        return;
    m_itemScale = scale;
    notifyStateChanged(ItemScaleChanged);
}

void CanvasStateRoot::setMode(int mode)
{
    if (mode == m_mode)
        return;
    m_previousMode = m_mode;
    m_mode = mode;
    notifyModeChanged();
}

void CanvasStateRoot::setReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    notifyStateChanged(ReadOnlyChanged);
}

void CanvasStateRoot::setThreeD(bool threeD)
{
    if (threeD == m_threeD)
        return;
    m_threeD = threeD;
    notifyStateChanged(ThreeDChanged);
}

void CanvasStateRoot::setAutoArrange(bool on)
{
    if (on == m_autoArrange)
        return;
    m_autoArrange = on;
    notifyStateChanged(AutoArrangeChanged);
}

void CanvasStateRoot::setRect(const QRectF &rect)
{
    if (sameRect(rect, m_rect))
        return;
    m_previousRect = m_rect;
    m_rect = rect;
    // The first real rectangle is also its own predecessor, so hooks do not see a jump from a null
    // rectangle.
    if (m_previousRect.isNull())
        m_previousRect = m_rect;
    notifyStateChanged(RectChanged);
}

void CanvasStateRoot::setMultiTouch(bool on)
{
    if (on == m_multiTouch)
        return;
    m_multiTouch = on;
    notifyStateChanged(MultiTouchChanged);
}

void CanvasStateRoot::setRubberBandSelecting(bool on)
{
    if (on == m_rubberBandSelecting)
        return;
    m_rubberBandSelecting = on;
    notifyStateChanged(RubberBandChanged);
}

void CanvasStateRoot::setShowNumberLabels(bool on)
{
    if (on == m_showNumberLabels)
        return;
    m_showNumberLabels = on;
    notifyDisplayOptionsChanged(NumberLabelsShown);
}

void CanvasStateRoot::setShowIdeaTypeLabels(Document::IdeaNodeTypes::IdeaNodeType kind, bool on)
{
    // The list is used as a set: a kind is appended only if it is absent, and a call that changes
    // nothing sends no notification.
    const bool listed = m_ideaTypesWithLabels.contains(kind);
    if (on == listed)
        return;
    if (on)
        m_ideaTypesWithLabels.append(kind);
    else
        m_ideaTypesWithLabels.removeAll(kind);
    notifyDisplayOptionsChanged(IdeaTypeLabelsShown);
}

void CanvasStateRoot::setShowIdeaPoints(bool on)
{
    if (on == m_showIdeaPoints)
        return;
    m_showIdeaPoints = on;
    notifyDisplayOptionsChanged(IdeaPointsShown);
}

void CanvasStateRoot::setShowWordCount(bool on)
{
    if (on == m_showWordCount)
        return;
    m_showWordCount = on;
    notifyDisplayOptionsChanged(WordCountShown);
}

void CanvasStateRoot::setShowLocks(bool on)
{
    if (on == m_showLocks)
        return;
    m_showLocks = on;
    notifyDisplayOptionsChanged(LocksShown);
}

void CanvasStateRoot::setShowModifiedAge(bool on)
{
    if (on == m_showModifiedAge)
        return;
    m_showModifiedAge = on;
    notifyDisplayOptionsChanged(ModifiedAgeShown);
}

void CanvasStateRoot::setShowTaskDone(bool on)
{
    if (on == m_showTaskDone)
        return;
    m_showTaskDone = on;
    notifyDisplayOptionsChanged(TaskDoneShown);
}

void CanvasStateRoot::setLabelSize(int size)
{
    if (size == m_labelSize)
        return;
    m_labelSize = size;
    notifyDisplayOptionsChanged(LabelSizeSet);
}

// These are the values each layer has for itself. Mode, item scale, grid settings and display
// options are not among them and so carry over from layer to layer.
LayerViewState CanvasStateRoot::currentLayerState() const
{
    LayerViewState s;
    s.threeD = m_threeD;
    s.previousRotation = m_previousRotation;
    s.rotation = m_rotation;
    s.cosRotation = m_cosRotation;
    s.sinRotation = m_sinRotation;
    s.previousTilt = m_previousTilt;
    s.tilt = m_tilt;
    s.cosTilt = m_cosTilt;
    s.sinTilt = m_sinTilt;
    s.centerX = m_centerX;
    s.centerY = m_centerY;
    s.perspectiveDistance = m_perspectiveDistance;
    s.zoom = m_zoom;
    s.offsetX = m_offsetX;
    s.offsetY = m_offsetY;
    s.rect = m_rect;
    s.previousRect = m_previousRect;
    return s;
}

// Copies only what differs and adds the matching flags for the caller, who sends them in one
// notification. The saved state is not const because its fresh mark is cleared once the layer is
// shown.
void CanvasStateRoot::loadLayerState(LayerViewState &s, int &flags)
{
    if (s.threeD != m_threeD) {
        m_threeD = s.threeD;
        flags |= ThreeDChanged;
    }
    if (s.rotation != m_rotation) {
        m_previousRotation = s.previousRotation;
        m_rotation = s.rotation;
        // The sine and cosine must be replaced together with the angle, or project() would go on
        // using the old rotation.
        m_cosRotation = s.cosRotation;
        m_sinRotation = s.sinRotation;
        flags |= RotationChanged;
    }
    if (s.tilt != m_tilt) {
        m_previousTilt = s.previousTilt;
        m_tilt = s.tilt;
        m_cosTilt = s.cosTilt;
        m_sinTilt = s.sinTilt;
        flags |= TiltChanged;
    }
    if (s.centerX != m_centerX || s.centerY != m_centerY
        || s.perspectiveDistance != m_perspectiveDistance || s.offsetX != m_offsetX
        || s.offsetY != m_offsetY) {
        m_centerX = s.centerX;
        m_centerY = s.centerY;
        m_perspectiveDistance = s.perspectiveDistance;
        m_offsetX = s.offsetX;
        m_offsetY = s.offsetY;
        flags |= CenterChanged;
    }
    if (s.zoom != m_zoom) {
        m_zoom = s.zoom;
        flags |= ZoomChanged;
    }
    if (!sameRect(s.rect, m_rect)) {
        m_rect = s.rect;
        m_previousRect = s.previousRect;
        flags |= RectChanged;
    }
    // A layer that was skipped when the list grew is reported as first shown when it is loaded
    // here.
    if (s.fresh) {
        s.fresh = false;
        flags |= LayerFirstShown;
    }
}

void CanvasStateRoot::setLayer(int layer)
{
    // Negative layers are ignored, since the number is used as an index into the saved states.
    if (layer == m_layer || layer < 0)
        return;
    LayerViewState current = currentLayerState();
    current.fresh = false;
    // The view being left is saved before anything is loaded over it; a layer that has no slot yet
    // is skipped.
    if (m_layer < m_layerStates.size())
        m_layerStates[m_layer] = current;
    int flags = 0;
    if (layer < m_layerStates.size()) {
        loadLayerState(m_layerStates[layer], flags);
    } else {
        // A layer shown for the first time inherits the current view; the ones skipped on
        // the way stay fresh until they are shown.
        LayerViewState fresh = current;
        fresh.fresh = true;
        // With two slots held, going to layer 4 appends slots 2, 3 and 4, and only slot 4 loses
        // its fresh mark.
        while (m_layerStates.size() <= layer)
            m_layerStates.append(fresh);
        m_layerStates[layer].fresh = false;
        // The new layer has the same view values as the one just left, so no other view flag is
        // needed.
        flags = LayerFirstShown;
    }
    m_previousLayer = m_layer;
    m_layer = layer;
    // By now the new layer and its view are both in place, so hooks that read the root see the new
    // state.
    notifyStateChanged(flags | LayerChanged);
}

// Only stores the value and notifies no one; snapPoint() uses it at its next call.
void CanvasStateRoot::setGridLineDistance(int distance)
{
    m_gridLineDistance = distance;
}

void CanvasStateRoot::setSnapToGrid(bool on)
{
    m_snapToGrid = on;
}

template <typename Tell>
void CanvasStateRoot::tellStates(const StateList &list, Tell tell)
{
    // The loop runs over a copy, so a state registered by a hook is not told of the change under
    // way. Its indices still fit the live list, because slots are not squeezed out while the depth
    // is above 0.
    const QVector<CanvasState *> states = list.states;
    // This is a count and not a flag, because a hook may call a setter and start a notification
    // inside this one; the outer loop stays protected after the inner one ends.
    ++m_notifyDepth;
    for (int i = 0; i < states.size(); ++i) {
        // A hook may destroy another state: entries never move, so one still in its slot
        // is still alive.
        if (states.at(i) && list.holds(i, states.at(i)))
            tell(states.at(i));
    }
    --m_notifyDepth;
}

void CanvasStateRoot::notifyStateChanged(int flags)
{
    // The root's own hook runs before the previous angles are overwritten, so it can still compare
    // old with new. The states told afterwards find both equal.
    stateChanged(flags);
    m_previousRotation = m_rotation;
    m_previousTilt = m_tilt;
    // One flag outside the view changes is enough to tell every state: a zoom alone goes to the
    // view list, a zoom together with a tilt goes to all.
    tellStates((flags & ~viewChangeFlags()) ? m_states : m_viewStates,
               [flags](CanvasState *state) { state->stateChanged(flags); });
}

int CanvasStateRoot::viewChangeFlags() const
{
    const bool flat = m_rotation == 0 && m_tilt == 0;
    // In the flat view project() subtracts the centre and adds it back unchanged, so moving the
    // centre shifts no projected point. Once the map is tilted or rotated it does, and then all
    // states must hear of it.
    return ZoomChanged | RectChanged | (flat ? int(CenterChanged) : 0);
}

void CanvasStateRoot::notifyModeChanged()
{
    modeChanged();
    tellStates(m_states, [](CanvasState *state) { state->modeChanged(); });
}

void CanvasStateRoot::notifyDisplayOptionsChanged(int flags)
{
    displayOptionsChanged(flags);
    tellStates(m_states, [flags](CanvasState *state) { state->displayOptionsChanged(flags); });
}

// Rotates the point about the centre, then tilts it and divides by the depth. With centre, offset
// and rotation 0, tilt 3000 and distance 1000, the point (100, 200) has the divisor 1 + 0.5 * 200
// / 1000 = 1.1 and lands near (90.9, 157.5).
void CanvasStateRoot::project(double x, double y, double z, double &outX, double &outY,
                              double &divisor) const
{
    Q_UNUSED(z)
    const double dx = x - m_offsetX - m_centerX;
    const double dy = y - m_offsetY - m_centerY;
    const double xr = m_cosRotation * dx - m_sinRotation * dy;
    const double yr = m_sinRotation * dx + m_cosRotation * dy;
    double d = 1.0;
    // A distance of 0 means no perspective: the divisor stays 1 and the tilt only shortens the
    // height.
    if (m_perspectiveDistance != 0)
        d = 1.0 + m_sinTilt * yr / m_perspectiveDistance;
    d = std::max(kMinDivisor, d);
    outX = xr / d + m_centerX;
    outY = m_cosTilt * yr / d + m_centerY;
    divisor = d;
}

QPointF CanvasStateRoot::project(const QPointF &point) const
{
    double x = 0;
    double y = 0;
    double d = 1;
    project(point.x(), point.y(), 0, x, y, d);
    return QPointF(x, y);
}

UIUtil::Vec2D CanvasStateRoot::project(const UIUtil::Vec2D &point) const
{
    const QPointF p = project(QPointF(point.x, point.y));
    return UIUtil::Vec2D(p.x(), p.y());
}

UIUtil::Vec2DList CanvasStateRoot::projectPoints(const UIUtil::Vec2DList &points) const
{
    UIUtil::Vec2DList out;
    for (int i = 0; i < points.count(); ++i)
        out.append(project(points.point(i)));
    return out;
}

// Does the same sums as project() but with the angles passed in, so setThreeD() can measure a tilt
// the view has not taken yet. Centre, offset and distance are still the stored ones; a change to
// the formula has to be made in both places.
QPolygonF CanvasStateRoot::projectRect(const QRectF &rect, double tilt, double rotation) const
{
    const double cr = std::cos(toRadians(rotation));
    const double sr = std::sin(toRadians(rotation));
    const double ct = std::cos(toRadians(tilt));
    const double st = std::sin(toRadians(tilt));
    QPolygonF out;
    for (const QPointF &c : {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()}) {
        const double dx = c.x() - m_offsetX - m_centerX;
        const double dy = c.y() - m_offsetY - m_centerY;
        const double xr = cr * dx - sr * dy;
        const double yr = sr * dx + cr * dy;
        double d = m_perspectiveDistance != 0 ? 1.0 + st * yr / m_perspectiveDistance : 1.0;
        d = std::max(kMinDivisor, d);
        out << QPointF(xr / d + m_centerX, ct * yr / d + m_centerY);
    }
    return out;
}

// The result is the divisor, not a magnification: 1.1 means that things at this point are drawn
// 1.1 times smaller, and a value below 1 means larger.
double CanvasStateRoot::perspectiveScale(const QPointF &point) const
{
    double x = 0;
    double y = 0;
    double d = 1;
    project(point.x(), point.y(), 0, x, y, d);
    return d;
}

// Takes the steps of project() in reverse: first the tilt and perspective, then the rotation with
// its sign turned, then the offset. In the example there, (90.9, 157.5) comes back to about (100,
// 200).
QPointF CanvasStateRoot::mapPoint(const QPointF &point) const
{
    double a = point.x() - m_centerX;
    double b = point.y() - m_centerY;
    // At 89.5 degrees or more either way the tilt is left as it is, and only the rotation and the
    // offset are undone.
    if (m_tilt != 0 && m_tilt > -kMaxInvertibleTilt && m_tilt < kMaxInvertibleTilt) {
        // The angle passes through single precision, unlike the cached sines, so a point projected
        // and mapped back is close to the original but not bit for bit the same.
        const double t = double(float(m_tilt / 18000.0)) * kMapPi;
        const double k = std::cos(t) * m_perspectiveDistance;
        const double h = k - std::sin(t) * b;
        a = k * a / h;
        b = m_perspectiveDistance * b / h;
    }
    if (m_rotation != 0) {
        const double r = -double(float(m_rotation / 18000.0)) * kMapPi;
        const double na = std::cos(r) * a - std::sin(r) * b;
        const double nb = std::sin(r) * a + std::cos(r) * b;
        a = na;
        b = nb;
    }
    return QPointF(m_centerX + a + m_offsetX, m_centerY + b + m_offsetY);
}

UIUtil::Vec2D CanvasStateRoot::mapPoint(const UIUtil::Vec2D &point) const
{
    const QPointF p = mapPoint(QPointF(point.x, point.y));
    return UIUtil::Vec2D(p.x(), p.y());
}

UIUtil::Vec2DList CanvasStateRoot::copyPoints(const UIUtil::Vec2DList &points) const
{
    return points;
}

void CanvasStateRoot::applyMapStyle(const Document::IdeaMapStyle *style)
{
    if (!style)
        return;
    // The fields are written directly so that one notification covers them all; the setters would
    // send one each. It goes out even when the style changes nothing.
    m_showNumberLabels = style->showNumberLabels();
    m_showLocks = style->showLocks();
    m_showIdeaPoints = style->showIdeaPoints();
    m_showWordCount = style->showWordCount();
    m_showModifiedAge = style->showModifiedAge();
    m_labelSize = style->labelsSize();
    m_ideaTypesWithLabels.clear();
    for (int kind : style->showIdeaTypeLabels())
        m_ideaTypesWithLabels.append(Document::IdeaNodeTypes::IdeaNodeType(kind));
    notifyDisplayOptionsChanged(AllDisplayOptions);
}

QWidget *CanvasStateRoot::ownerWindow() const
{
    return m_owner ? m_owner->ownerWindow() : nullptr;
}

QWidget *CanvasStateRoot::ownerWidget() const
{
    return m_owner ? m_owner->ownerWidget() : nullptr;
}

// slotField names the member in which a state remembers its index in this list, so the same code
// serves both lists. Squeezing needs more than 64 dead slots and more than half: 70 of 100
// qualify, 130 of 300 do not.
void CanvasStateRoot::StateList::add(CanvasState *state, bool squeeze)
{
    if (!state || contains(state))
        return;
    // Appending keeps the registration order; dead slots are squeezed out between
    // notifications, never during one, so a running loop's indices stay valid.
    if (squeeze && deadSlots > 64 && deadSlots > states.size() / 2) {
        states.removeAll(nullptr);
        deadSlots = 0;
        // After a squeeze the indices have shifted, and a state with its old index would make
        // remove() clear someone else's slot.
        for (int i = 0; i < states.size(); ++i)
            states.at(i)->*slotField = i;
    }
    // The size before appending is the index the state is about to get.
    state->*slotField = states.size();
    states.append(state);
}

void CanvasStateRoot::StateList::remove(CanvasState *state)
{
    if (!state || !contains(state))
        return;
    // The slot is emptied and not erased, so the other states keep their indices and a running
    // loop skips this one.
    states[state->*slotField] = nullptr;
    state->*slotField = -1;
    ++deadSlots;
}

void CanvasStateRoot::registerState(CanvasState *state)
{
    // A state already listed is left alone, so it is not told of a change twice.
    if (!state || m_states.contains(state))
        return;
    m_states.add(state, m_notifyDepth == 0);
    if (state->m_hearsViewChanges)
        m_viewStates.add(state, m_notifyDepth == 0);
    state->m_root = this;
}

void CanvasStateRoot::unregisterState(CanvasState *state)
{
    // remove() passes over null and unlisted states, so a state that never joined the view list
    // needs no special case.
    m_states.remove(state);
    m_viewStates.remove(state);
    if (state && state->m_root == this)
        state->m_root = nullptr;
}

} // namespace MMView
} // namespace Orvan
