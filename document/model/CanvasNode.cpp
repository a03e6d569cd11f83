/*
 * Keeps the settings of a canvas as parallel lists in which index n describes layer n. Most public
 * setters compare with the current value and push an op, while the private _p setters grow the
 * lists, store the value and, on a live node, emit a signal and announce a change mask. Loading
 * and copying replace whole lists without ops. ensureLayerCount, insertLayerCopy and removeLayer
 * act on all the lists together, because a list that fell out of step would give a layer its
 * neighbour's values. The rectangle is the exception among the values: setRect stores it directly,
 * with no op.
 */
#include "document/model/CanvasNode.h"

#include "core/Enums.h"
#include "core/ImageAlignment.h"
#include "document/DocumentLogging.h"
#include "document/model/CanvasNodeOps.h"
#include "document/model/NodeActor.h"
#include "richtext/TextForms.h"

#include <QCoreApplication>
#include <QDomElement>
#include <QDomNamedNodeMap>

namespace Orvan {
namespace Document {

namespace {
// The per-layer rectangles as the writer keeps them: "left,top,width,height" per layer,
// layers apart by ';'. A damaged entry gives an empty rectangle, so later layers keep
// their places.
QVector<QRectF> canvasRectsFromString(const QString &text)
{
    // "0,0,800,600;bad;10,20,30,40" gives three rectangles with an empty one in the middle. Empty
    // text must return early, because split would turn it into one empty entry and so into one
    // layer.
    QVector<QRectF> rects;
    if (text.isEmpty())
        return rects;
    const QStringList entries = text.split(QLatin1Char(';'));
    rects.reserve(entries.size());
    for (const QString &entry : entries) {
        const QStringList parts = entry.split(QLatin1Char(','));
        qreal numbers[4] = {0, 0, 0, 0};
        // Four parts are required before any is read, so parts.at(i) stays in range; the loop ends
        // at the first part that is not a number.
        bool valid = parts.size() == 4;
        for (int i = 0; valid && i < 4; ++i) {
            numbers[i] = parts.at(i).toDouble(&valid);
            valid = valid && qIsFinite(numbers[i]);
        }
        rects.append(valid ? QRectF(numbers[0], numbers[1], numbers[2], numbers[3]) : QRectF());
    }
    return rects;
}

// The gray fills the entries of new layers; the blue below is what gridColor answers for a layer
// that has no entry.
const QColor NewLayerGridColor(0xc0, 0xc0, 0xc0);
const QColor MissingLayerGridColor(0x00, 0x00, 0xff);

QColor &defaultColorStore()
{
    // Built on first use, so it is ready even for a caller that runs during static initialization.
    // All canvases share this one value.
    static QColor color(Qt::white);
    return color;
}

// Gives the entry of a layer or the stated fallback when the index is negative or past the end.
// With two entries, layer 2 gives the fallback. The getters rely on this to accept any layer
// number.
template <typename T>
T valueAt(const QVector<T> &list, int layer, const T &missing)
{
    return layer >= 0 && layer < list.size() ? list.at(layer) : missing;
}

// Only appends: a count at or below the present size leaves the list as it is, so existing values
// are never cut off or overwritten.
template <typename T>
void growCanvasList(QVector<T> &list, int count, const T &value)
{
    while (list.size() < count)
        list.append(value);
}

// The position is clamped to the list, so 7 in a list of three entries appends at index 3. Removal
// differs: there an index outside the list does nothing.
template <typename T>
void insertCanvasValue(QVector<T> &list, int at, const T &value)
{
    list.insert(qBound(0, at, list.size()), value);
}

template <typename T>
void removeCanvasValue(QVector<T> &list, int layer)
{
    if (layer >= 0 && layer < list.size())
        list.remove(layer);
}

// qFuzzyCompare never holds for zero, so zeros compare directly.
bool fuzzyEqual(double a, double b)
{
    return (qFuzzyIsNull(a) && qFuzzyIsNull(b)) || qFuzzyCompare(a, b);
}

// Compares the four components with a tolerance, so rounding differences do not count as a new
// rectangle and set off needless signals.
bool sameRectFuzzy(const QRectF &a, const QRectF &b)
{
    return fuzzyEqual(a.x(), b.x()) && fuzzyEqual(a.y(), b.y())
           && fuzzyEqual(a.width(), b.width()) && fuzzyEqual(a.height(), b.height());
}
} // namespace

// Each list starts with one entry, so a new canvas has a layer 0. The braces matter:
// m_gridLineDistances{100} is one entry of value 100, while parentheses would make a hundred
// zeros. Only this first layer takes the default canvas color; layers added by ensureLayerCount
// are white.
CanvasNode::CanvasNode(const QUuid &id)
    : LayeredNodeChild(id)
    , m_rects{QRectF()}
    , m_colors{defaultCanvasColor()}
    , m_alignments{2}
    , m_images{QImage()}
    , m_gridVisibilities{2}
    , m_gridColors{NewLayerGridColor}
    , m_gridLineDistances{100}
    , m_gridLineWidths{2}
    , m_snapToGrid{false}
    , m_rotationIds{QUuid()}
{
}

CanvasNode::~CanvasNode() = default;

int CanvasNode::nodeType() const
{
    return Node::CanvasNodeType;
}

QColor CanvasNode::defaultCanvasColor()
{
    return defaultColorStore();
}

void CanvasNode::setDefaultCanvasColor(const QColor &color)
{
    // Affects canvases constructed from now on, since the constructor copies the color. An invalid
    // color resets the default to white.
    defaultColorStore() = color.isValid() ? color : QColor(Qt::white);
}

void CanvasNode::accept(NodeActor &actor)
{
    actor.visit(this);
}

void CanvasNode::accept(NodeActor &actor) const
{
    actor.visit(this);
}

// --- getters ---

QRectF CanvasNode::rect(int layer) const { return valueAt(m_rects, layer, QRectF()); }
// The fallbacks of the getters are not all the values ensureLayerCount fills in. A layer without
// an entry reads as alignment 1 and line width 5, but as 0 and 2 once the lists have grown to
// include it.
QColor CanvasNode::color(int layer) const { return valueAt(m_colors, layer, QColor(Qt::white)); }
int CanvasNode::imageAlignment(int layer) const { return valueAt(m_alignments, layer, 1); }
QImage CanvasNode::image(int layer) const { return valueAt(m_images, layer, QImage()); }
int CanvasNode::gridVisibility(int layer) const { return valueAt(m_gridVisibilities, layer, 1); }
int CanvasNode::gridLineWidth(int layer) const { return valueAt(m_gridLineWidths, layer, 5); }
int CanvasNode::gridLineDistance(int layer) const
{
    return valueAt(m_gridLineDistances, layer, 100);
}
QColor CanvasNode::gridColor(int layer) const
{
    return valueAt(m_gridColors, layer, MissingLayerGridColor);
}
bool CanvasNode::snapToGrid(int layer) const { return valueAt(m_snapToGrid, layer, false); }
QUuid CanvasNode::rotationCenterIdeaId(int layer) const
{
    return valueAt(m_rotationIds, layer, QUuid());
}

// --- whole lists ---

void CanvasNode::setRectList(const QVector<QRectF> &list)
{
    // Like the other list setters, this replaces the whole list with no op and no signal, which
    // suits loading and copying. A caller that changes a live canvas has to tell the views itself.
    m_rects = list;
    // Pads all the lists, not just this one, up to noOfLayers(). With three layers and a list of
    // one entry, two default entries are added; a longer list keeps its surplus.
    ensureLayerCount(noOfLayers());
}
void CanvasNode::setColorList(const QVector<QColor> &list)
{
    m_colors = list;
    ensureLayerCount(noOfLayers());
}
void CanvasNode::setImageAlignmentList(const QVector<int> &list)
{
    m_alignments = list;
    ensureLayerCount(noOfLayers());
}
void CanvasNode::setImageList(const QVector<QImage> &list)
{
    m_images = list;
    ensureLayerCount(noOfLayers());
}
void CanvasNode::setGridVisibilityList(const QVector<int> &list)
{
    m_gridVisibilities = list;
    ensureLayerCount(noOfLayers());
}
void CanvasNode::setGridLineWidthList(const QVector<int> &list)
{
    m_gridLineWidths = list;
    ensureLayerCount(noOfLayers());
}
void CanvasNode::setGridLineDistanceList(const QVector<int> &list)
{
    m_gridLineDistances = list;
    ensureLayerCount(noOfLayers());
}
void CanvasNode::setGridColorList(const QVector<QColor> &list)
{
    m_gridColors = list;
    ensureLayerCount(noOfLayers());
}
void CanvasNode::setSnapToGridList(const QVector<bool> &list)
{
    m_snapToGrid = list;
    ensureLayerCount(noOfLayers());
}
void CanvasNode::setRotationCenterIdeaIdList(const QVector<QUuid> &list)
{
    m_rotationIds = list;
    ensureLayerCount(noOfLayers());
}

// --- public setters: one undoable step each when the value changes ---

void CanvasNode::setColor(int layer, const QColor &value)
{
    // The comparison goes through the getter, so a layer without an entry is compared by its
    // fallback value.
    if (color(layer) != value)
        pushOp(new CanvasNodeColorOp(this, layer, value), true);
}
void CanvasNode::setImageAlignment(int layer, int value)
{
    if (imageAlignment(layer) != value)
        pushOp(new CanvasNodeImageAlignmentOp(this, layer, value), true);
}
void CanvasNode::setImage(int layer, const QImage &value)
{
    // QImage compares pixel contents when the two images do not share their data, so this can be
    // slow for large images.
    if (image(layer) != value)
        pushOp(new CanvasNodeImageOp(this, layer, value), true);
}
void CanvasNode::setGridVisibility(int layer, int value)
{
    if (gridVisibility(layer) != value)
        pushOp(new CanvasNodeGridVisibilityOp(this, layer, value), true);
}
void CanvasNode::setGridLineWidth(int layer, int value)
{
    if (gridLineWidth(layer) != value)
        pushOp(new CanvasNodeGridLineWidthOp(this, layer, value), true);
}
void CanvasNode::setGridLineDistance(int layer, int value)
{
    if (gridLineDistance(layer) != value)
        pushOp(new CanvasNodeGridLineDistanceOp(this, layer, value), true);
}
void CanvasNode::setGridColor(int layer, const QColor &value)
{
    if (gridColor(layer) != value)
        pushOp(new CanvasNodeGridColorOp(this, layer, value), true);
}
void CanvasNode::setSnapToGrid(int layer, bool value)
{
    if (snapToGrid(layer) != value)
        pushOp(new CanvasNodeSnapToGridOp(this, layer, value), true);
}
void CanvasNode::setRotationCenterIdeaId(int layer, const QUuid &value)
{
    if (rotationCenterIdeaId(layer) == value) {
        // The view asks again to be told where it rotates.
        if (isLive())
            emit rotationCenterIdeaIdChanged(id(), layer, value);
        return;
    }
    // The op carries the layer as well as the id, so each layer keeps its own rotation center.
    pushOp(new CanvasNodeRotationCenterIdeaIdOp(this, layer, value), true);
}

// --- private setters ---

void CanvasNode::announce(int mask)
{
    announceNodeChanged(mask);
}

void CanvasNode::setColor_p(int layer, const QColor &value)
{
    // A negative layer has to be turned away here, because the index below is not checked again.
    // An equal value stops before anything grows or is signalled. The other _p setters follow the
    // same order.
    if (layer < 0 || color(layer) == value)
        return;
    // Growing comes before the indexed write. On a canvas with one entry per list, layer 3 adds
    // entries for layers 1 to 3 to every list, so the lists stay aligned.
    ensureLayerCount(layer + 1);
    m_colors[layer] = value;
    // A node that is not live stores the value silently, which lets readXML use these setters
    // while loading.
    if (isLive()) {
        emit colorChanged(id(), layer, color(layer));
        // The same mask that emitChanges reports for this group of values.
        announce(0x5100);
    }
}

void CanvasNode::setImageAlignment_p(int layer, int value)
{
    if (layer < 0 || imageAlignment(layer) == value)
        return;
    ensureLayerCount(layer + 1);
    m_alignments[layer] = value;
    if (isLive()) {
        emit imageAlignmentChanged(id(), layer, imageAlignment(layer));
        announce(0x5100);
    }
}

void CanvasNode::setImage_p(int layer, const QImage &value)
{
    // Compares pixel contents, as in setImage, so storing an equal image again causes no signal.
    if (layer < 0 || image(layer) == value)
        return;
    ensureLayerCount(layer + 1);
    m_images[layer] = value;
    if (isLive()) {
        emit imageChanged(id(), layer, image(layer));
        announce(0x5100);
    }
}

void CanvasNode::setGridVisibility_p(int layer, int value)
{
    if (layer < 0 || gridVisibility(layer) == value)
        return;
    ensureLayerCount(layer + 1);
    m_gridVisibilities[layer] = value;
    if (isLive()) {
        emit gridVisibilityChanged(id(), layer, gridVisibility(layer));
        announce(0x5100);
    }
}

void CanvasNode::setGridLineWidth_p(int layer, int value)
{
    if (layer < 0 || gridLineWidth(layer) == value)
        return;
    ensureLayerCount(layer + 1);
    m_gridLineWidths[layer] = value;
    if (isLive()) {
        emit gridLineWidthChanged(id(), layer, gridLineWidth(layer));
        announce(0x5100);
    }
}

void CanvasNode::setGridLineDistance_p(int layer, int value)
{
    if (layer < 0 || gridLineDistance(layer) == value)
        return;
    ensureLayerCount(layer + 1);
    m_gridLineDistances[layer] = value;
    if (isLive()) {
        emit gridLineDistanceChanged(id(), layer, gridLineDistance(layer));
        announce(0x5100);
    }
}

void CanvasNode::setGridColor_p(int layer, const QColor &value)
{
    if (layer < 0 || gridColor(layer) == value)
        return;
    ensureLayerCount(layer + 1);
    m_gridColors[layer] = value;
    if (isLive()) {
        emit gridColorChanged(id(), layer, gridColor(layer));
        announce(0x5100);
    }
}

void CanvasNode::setSnapToGrid_p(int layer, bool value)
{
    if (layer < 0 || snapToGrid(layer) == value)
        return;
    ensureLayerCount(layer + 1);
    m_snapToGrid[layer] = value;
    if (isLive()) {
        emit snapToGridChanged(id(), layer, snapToGrid(layer));
        // Announces 0x100 alone, without the 0x5000 bits that go with the other values of this
        // group.
        announce(0x100);
    }
}

void CanvasNode::setRotationCenterIdeaId_p(int layer, const QUuid &value)
{
    if (layer < 0 || rotationCenterIdeaId(layer) == value)
        return;
    ensureLayerCount(layer + 1);
    m_rotationIds[layer] = value;
    if (isLive()) {
        emit rotationCenterIdeaIdChanged(id(), layer, rotationCenterIdeaId(layer));
        // The rotation center belongs to the 0x80 group, together with the rectangle in
        // emitChanges.
        announce(0x5080);
    }
}

void CanvasNode::setRect(int layer, const QRectF &value)
{
    // A rectangle set now stands above what the ideas' earlier changes asked for.
    m_pendingRectLayers.removeAll(layer);
    // Comes after the pending entry is dropped, so even an unchanged rectangle cancels an
    // outstanding request for its layer.
    if (layer < 0 || sameRectFuzzy(rect(layer), value))
        return;
    ensureLayerCount(layer + 1);
    m_rects[layer] = value;
    // Only the signal goes out: no op is pushed and no change mask announced, so a rectangle
    // change by itself adds no undo step.
    if (isLive())
        emit rectChanged(id(), layer, value);
}

// --- node operations ---

void CanvasNode::copyFrom(const CanvasNode *other)
{
    // A null source leaves this canvas as it is. Otherwise the lists are replaced without ops or
    // signals. Snap-to-grid is not among them, which is why clone copies it in a step of its own.
    if (!other)
        return;
    setRectList(other->m_rects);
    setColorList(other->m_colors);
    setImageAlignmentList(other->m_alignments);
    setImageList(other->m_images);
    setGridVisibilityList(other->m_gridVisibilities);
    setGridColorList(other->m_gridColors);
    setGridLineDistanceList(other->m_gridLineDistances);
    setGridLineWidthList(other->m_gridLineWidths);
    setRotationCenterIdeaIdList(other->m_rotationIds);
}

Node *CanvasNode::clone()
{
    auto *copy = new CanvasNode;
    // The node part goes first and the canvas values after it, replacing the single default
    // entries the constructor made.
    copyNodePartTo(copy);
    copy->copyFrom(this);
    // Snap-to-grid is a value like the others; a copy that dropped it would lose it on
    // every paste and every undone deletion.
    copy->setSnapToGridList(m_snapToGrid);
    return copy;
}

void CanvasNode::appendCreationOps(QVector<NodeOp *> &ops)
{
    Node::appendCreationOps(ops);
    // Each layer gets one op per value, holding what the getter returns now. Rectangles have no op
    // and so are not part of this list.
    for (int i = 0; i < noOfLayers(); ++i) {
        ops.append(new CanvasNodeColorOp(this, i, color(i)));
        ops.append(new CanvasNodeImageAlignmentOp(this, i, imageAlignment(i)));
        ops.append(new CanvasNodeImageOp(this, i, image(i)));
        ops.append(new CanvasNodeGridVisibilityOp(this, i, gridVisibility(i)));
        ops.append(new CanvasNodeGridColorOp(this, i, gridColor(i)));
        ops.append(new CanvasNodeGridLineDistanceOp(this, i, gridLineDistance(i)));
        ops.append(new CanvasNodeGridLineWidthOp(this, i, gridLineWidth(i)));
        ops.append(new CanvasNodeSnapToGridOp(this, i, snapToGrid(i)));
        ops.append(new CanvasNodeRotationCenterIdeaIdOp(this, i, rotationCenterIdeaId(i)));
    }
}

int CanvasNode::emitChanges(int requestMask)
{
    // The result starts with what the base class reported, and the groups below add their bits to
    // it.
    int result = Node::emitChanges(requestMask);
    for (int i = 0; i < noOfLayers(); ++i) {
        // The two groups are independent. A request of 0x80 emits only the rectangle and rotation
        // center and adds 0x5080; a request of 0x180 emits both groups and adds 0x5180 in all.
        if (requestMask & 0x100) {
            emit colorChanged(id(), i, color(i));
            emit imageAlignmentChanged(id(), i, imageAlignment(i));
            emit imageChanged(id(), i, image(i));
            emit gridVisibilityChanged(id(), i, gridVisibility(i));
            emit gridColorChanged(id(), i, gridColor(i));
            emit gridLineDistanceChanged(id(), i, gridLineDistance(i));
            emit gridLineWidthChanged(id(), i, gridLineWidth(i));
            emit snapToGridChanged(id(), i, snapToGrid(i));
            result |= 0x5100;
        }
        // Rectangle and rotation center are sent for each layer, even when they hold their default
        // values, so a listener can build its state from nothing.
        if (requestMask & 0x80) {
            emit rectChanged(id(), i, rect(i));
            emit rotationCenterIdeaIdChanged(id(), i, rotationCenterIdeaId(i));
            result |= 0x5080;
        }
    }
    return result;
}

void CanvasNode::postLoad(IdPairList &ids, const IdMap &idMap)
{
    Node::postLoad(ids, idMap);
    // Each id is both input and target of the mapping, so the list is updated in place and keeps
    // its order by layer. This writes to the member directly, without ops or signals.
    for (QUuid &ideaId : m_rotationIds)
        ids.mapId(idMap, ideaId, &ideaId);
}

// --- per-layer operations ---

void CanvasNode::ensureLayerCount(int count)
{
    // Brings each list up to count on its own, so lists of unequal length end up level as long as
    // none is longer than count. Nothing is shortened. A new list member needs a line here and in
    // insertLayerCopy and removeLayer, or its entries would drift away from their layers.
    growCanvasList(m_rects, count, QRectF());
    growCanvasList(m_colors, count, QColor(Qt::white));
    growCanvasList(m_alignments, count, 0);
    growCanvasList(m_images, count, QImage());
    growCanvasList(m_gridVisibilities, count, 2);
    growCanvasList(m_gridColors, count, NewLayerGridColor);
    growCanvasList(m_gridLineDistances, count, 100);
    growCanvasList(m_gridLineWidths, count, 2);
    growCanvasList(m_snapToGrid, count, false);
    growCanvasList(m_rotationIds, count, QUuid());
}

int CanvasNode::layerValueCount() const
{
    // The rectangle list stands for all of them, which holds as long as the lists grow and shrink
    // together.
    return m_rects.size();
}

void CanvasNode::insertLayerCopy(int at, int from)
{
    // -1 means append. With layers A and B, a call with at 0 and from 1 gives B, A, B; with at -1
    // and from 0 it gives A, B, A.
    if (at == -1)
        at = m_rects.size();
    // Read every value before inserting: from may lie behind the insertion point.
    const QRectF r = rect(from);
    const QColor c = color(from);
    const int a = imageAlignment(from);
    const QImage img = image(from);
    const int gv = gridVisibility(from);
    const QColor gc = gridColor(from);
    const int gd = gridLineDistance(from);
    const int gw = gridLineWidth(from);
    const bool snap = snapToGrid(from);
    const QUuid rot = rotationCenterIdeaId(from);
    // The copy goes into every list at the same position, which moves later layers up by one in
    // all of them. No signal is emitted and no op pushed here.
    insertCanvasValue(m_rects, at, r);
    insertCanvasValue(m_colors, at, c);
    insertCanvasValue(m_alignments, at, a);
    insertCanvasValue(m_images, at, img);
    insertCanvasValue(m_gridVisibilities, at, gv);
    insertCanvasValue(m_gridColors, at, gc);
    insertCanvasValue(m_gridLineDistances, at, gd);
    insertCanvasValue(m_gridLineWidths, at, gw);
    insertCanvasValue(m_snapToGrid, at, snap);
    insertCanvasValue(m_rotationIds, at, rot);
    // The ideas' positions moved from layer to layer with it.
    m_freeSpots.clear();
}

void CanvasNode::removeLayer(int layer)
{
    // Later layers move down by one, so layer 2 becomes layer 1 when layer 1 is removed. An index
    // outside a list leaves that list unchanged.
    removeCanvasValue(m_rects, layer);
    removeCanvasValue(m_colors, layer);
    removeCanvasValue(m_alignments, layer);
    removeCanvasValue(m_images, layer);
    removeCanvasValue(m_gridVisibilities, layer);
    removeCanvasValue(m_gridColors, layer);
    removeCanvasValue(m_gridLineDistances, layer);
    removeCanvasValue(m_gridLineWidths, layer);
    removeCanvasValue(m_snapToGrid, layer);
    removeCanvasValue(m_rotationIds, layer);
    // Cleared because layer numbers have shifted, as in insertLayerCopy.
    m_freeSpots.clear();
}

void CanvasNode::appendLayerOps(int layer)
{
    // Pushes the present values without the comparison the public setters make. Through those
    // setters nothing would be pushed, since each value equals what the layer already holds. The
    // rectangle is left out because it has no op.
    pushOp(new CanvasNodeColorOp(this, layer, color(layer)), true);
    pushOp(new CanvasNodeImageAlignmentOp(this, layer, imageAlignment(layer)), true);
    pushOp(new CanvasNodeImageOp(this, layer, image(layer)), true);
    pushOp(new CanvasNodeGridVisibilityOp(this, layer, gridVisibility(layer)), true);
    pushOp(new CanvasNodeGridColorOp(this, layer, gridColor(layer)), true);
    pushOp(new CanvasNodeGridLineWidthOp(this, layer, gridLineWidth(layer)), true);
    pushOp(new CanvasNodeGridLineDistanceOp(this, layer, gridLineDistance(layer)), true);
    pushOp(new CanvasNodeSnapToGridOp(this, layer, snapToGrid(layer)), true);
    pushOp(new CanvasNodeRotationCenterIdeaIdOp(this, layer, rotationCenterIdeaId(layer)), true);
}

void CanvasNode::emitLayerSwitch(int from, int to)
{
    // For a view that moves from one layer to another: a signal goes out only where the two layers
    // differ, and it carries the new layer's number and value. If both layers are white, no
    // colorChanged is sent.
    if (!sameRectFuzzy(rect(from), rect(to)))
        emit rectChanged(id(), to, rect(to));
    if (color(from) != color(to))
        emit colorChanged(id(), to, color(to));
    if (imageAlignment(from) != imageAlignment(to))
        emit imageAlignmentChanged(id(), to, imageAlignment(to));
    if (image(from) != image(to))
        emit imageChanged(id(), to, image(to));
    if (gridVisibility(from) != gridVisibility(to))
        emit gridVisibilityChanged(id(), to, gridVisibility(to));
    if (gridLineDistance(from) != gridLineDistance(to))
        emit gridLineDistanceChanged(id(), to, gridLineDistance(to));
    if (gridLineWidth(from) != gridLineWidth(to))
        emit gridLineWidthChanged(id(), to, gridLineWidth(to));
    if (gridColor(from) != gridColor(to))
        emit gridColorChanged(id(), to, gridColor(to));
    // Sent even when both layers have the same id, like the repeated signal in
    // setRotationCenterIdeaId.
    emit rotationCenterIdeaIdChanged(id(), to, rotationCenterIdeaId(to));
}

QList<int> CanvasNode::visibleLayers() const
{
    // A canvas counts as visible on each layer it has values for, so three entries give 0, 1 and
    // 2.
    QList<int> layers;
    for (int i = 0; i < layerValueCount(); ++i)
        layers.append(i);
    return layers;
}

void CanvasNode::setVisibleOnLayer(int layer, bool)
{
    // The flag has no effect: the call makes sure the layer has entries, and false takes none
    // away. Growing the lists is also what adds the layer to visibleLayers.
    ensureLayerCount(layer + 1);
}

// --- reading ---

void CanvasNode::readXML(const QDomNode &element, IdPairList &ids, bool option1, bool option2,
                         bool merging)
{
    Node::readXML(element, ids, option1, option2, merging);
    // Per-layer attributes take precedence. Once one of them is found, the single attributes are
    // ignored, as they would overwrite layer 0.
    bool foundLayerValues = false;
    if (option2) {
        // Attributes are read before images because the list setters may pad m_images, and
        // readLayerImages accepts only layers that already have an entry there. Images alone do
        // not set the flag, so the single attributes are then still read.
        readLayerAttributes(element, &foundLayerValues);
        readLayerImages(element);
    }
    if (!foundLayerValues)
        readSingleAttributes(element);
}

void CanvasNode::readLayerAttributes(const QDomNode &element, bool *foundAny)
{
    const QDomNamedNodeMap attributes = element.attributes();
    // The result does not depend on the order of the attributes, since each one replaces its own
    // list and the padding only fills gaps.
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        const QString name = attribute.name();
        const QString value = attribute.value();
        bool known = true;
        if (name == QLatin1String("rectv"))
            setRectList(canvasRectsFromString(value));
        else if (name == QLatin1String("colorv"))
            setColorList(UIUtil::colorVectorFromString(value));
        else if (name == QLatin1String("alignmentv"))
            setImageAlignmentList(UIUtil::imageAlignmentVectorFromString(value));
        else if (name == QLatin1String("gridvisibilityv"))
            setGridVisibilityList(Global::Enums::gridVisibilityListFromString(value));
        else if (name == QLatin1String("gridcolorv"))
            setGridColorList(UIUtil::colorVectorFromString(value));
        else if (name == QLatin1String("gridlinedistancev"))
            setGridLineDistanceList(UIUtil::intVectorFromString(value));
        else if (name == QLatin1String("gridlinewidthv"))
            setGridLineWidthList(UIUtil::intVectorFromString(value));
        else if (name == QLatin1String("snaptogridv"))
            setSnapToGridList(UIUtil::boolVectorFromString(value));
        else if (name == QLatin1String("rotationcenterideaidv"))
            setRotationCenterIdeaIdList(UIUtil::uuidVectorFromString(value));
        else
            known = false;
        // A known name counts even if its value is empty. The flag is only ever set to true here,
        // so the caller has to start it at false.
        if (known)
            *foundAny = true;
    }
}

void CanvasNode::readSingleAttributes(const QDomNode &element)
{
    // The older shape of one value per attribute fills layer 0. The _p setters are used, so
    // reading pushes no undo steps and values equal to the defaults change nothing.
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        const QString name = attribute.name();
        const QString value = attribute.value();
        if (name == QLatin1String("alignment")) {
            // An empty alignment keeps the one the constructor set instead of being looked up as a
            // key.
            if (!value.isEmpty())
                setImageAlignment_p(0, Util::imageAlignmentFromKey(value));
        } else if (name == QLatin1String("gridvisibility")) {
            setGridVisibility_p(0, Global::Enums::gridVisibilityFromKey(value));
        } else if (name == QLatin1String("gridcolor")) {
            setGridColor_p(0, UIUtil::colorFromString(value));
        } else if (name == QLatin1String("gridlinedistance")) {
            setGridLineDistance_p(0, value.toInt());
        } else if (name == QLatin1String("gridlinewidth")) {
            setGridLineWidth_p(0, value.toInt());
        } else if (name == QLatin1String("snaptogrid")) {
            setSnapToGrid_p(0, UIUtil::boolFromString(value));
        } else if (name == QLatin1String("rotationcenterideaid")) {
            // Text that is no valid id gives a null QUuid, which is also the constructor's value
            // and means no rotation center is set.
            setRotationCenterIdeaId_p(0, QUuid(value));
        } else if (name == QLatin1String("color")) {
            setColor_p(0, UIUtil::colorFromString(value));
        }
    }
}

void CanvasNode::readLayerImages(const QDomNode &element)
{
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!child.isElement())
            continue;
        const QDomElement image = child.toElement();
        // The tag matches in any case, and the layer attribute is required because it alone says
        // where the image belongs.
        if (image.tagName().toLower() != QLatin1String("pngimagez64")
            || !image.hasAttribute(QStringLiteral("layer")))
            continue;
        const int layer = image.attribute(QStringLiteral("layer")).toInt();
        // A layer outside the list is skipped rather than grown to, so a number in the data cannot
        // enlarge the lists. With two entries, only 0 and 1 are accepted.
        if (layer < 0 || layer >= m_images.size())
            continue;
        // Written straight into the list, which avoids the pixel comparison and the signal of
        // setImage_p.
        m_images[layer] = UIUtil::imageFromCompressedBase64(UIUtil::domNodeText(image), "PNG");
    }
}

// --- creation and deletion ---

CanvasNode *toCanvasNode(Node *node)
{
    // The type number is tested before the cast; null and other nodes give null.
    return node && node->isOfType(Node::CanvasNodeType) ? qobject_cast<CanvasNode *>(node) : nullptr;
}

CanvasNode *findCanvasById(Node *node, const QUuid &id)
{
    if (!node)
        return nullptr;
    Node *found = node->findById(id);
    // Only an unknown id is logged. A node that is found but is no canvas gives null quietly.
    if (!found) {
        qCWarning(lcDocument, "failed to find node by id %s", qPrintable(id.toString()));
        return nullptr;
    }
    return toCanvasNode(found);
}

CanvasNode *createCanvasNode(Node *parent)
{
    if (!parent)
        return nullptr;
    // Choosing the id beforehand is what lets the new canvas be found again after createChild. The
    // result is null if the lookup does not find it as a canvas.
    const QUuid id = QUuid::createUuid();
    parent->createChild(Node::CanvasNodeType, id);
    return findCanvasById(parent, id);
}

void deleteCanvasNode(CanvasNode *canvas)
{
    if (!canvas)
        return;
    Node *parent = canvas->parentNode();
    // The deletion is pushed by the parent, so a canvas without a live parent stays untouched and
    // no operation is begun.
    if (!parent || !parent->isLive())
        return;
    // The handle stays in scope until the function returns, so the deletion falls within the named
    // operation.
    OrvanUtil::OperationHandle handle = canvas->beginOperation(
        QCoreApplication::translate("Orvan::Document::CanvasNode", "delete canvas"));
    parent->pushDeleteChildOp(canvas);
}

} // namespace Document
} // namespace Orvan
