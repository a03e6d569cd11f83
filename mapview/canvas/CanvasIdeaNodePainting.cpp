#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/SketchSprites.h"

#include "document/ideas/IdeaNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "framework/icons/MarkerDatabaseImpl.h"
#include "framework/icons/SVGIconDatabase.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasStateRoot.h"
#include "mapview/canvas/FaintInk.h"
#include "mapview/canvas/LinkPathGeometry.h"
#include "widgets/controls/ColorAnimation.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;

namespace {

const int kIdeaItemHsl = 4;

// The pictures every idea item draws its labels and buttons with: made once for the
// program and shared, so painting only scales them.
struct IdeaItemPictures
{
    QHash<QString, QPixmap> icons;
    bool iconsMade = false;
    QVector<QPixmap> statusMarkers;
    bool markersMade = false;
};

IdeaItemPictures &ideaItemPictures()
{
    static IdeaItemPictures pictures;
    if (!pictures.iconsMade) {
        if (IconDB::SVGIconDatabase *database = IconDB::SVGIconDatabase::instance()) {
            for (const char *name :
                 {"showsubtree", "hidesubtree", "plus", "minus", "ideastyle", "lock", "checkmarkgreen"}) {
                const QString key = QString::fromLatin1(name);
                pictures.icons.insert(key, database->pixmap(key, 48));
            }
            pictures.iconsMade = true;
        }
    }
    return pictures;
}

QPixmap ideaItemIcon(const char *name)
{
    return ideaItemPictures().icons.value(QString::fromLatin1(name));
}

// The first document with status markers fixes the list for the whole program.
const QVector<QPixmap> &ideaItemStatusMarkers(const IdeaNode *idea)
{
    IdeaItemPictures &pictures = ideaItemPictures();
    if (pictures.markersMade || !idea)
        return pictures.statusMarkers;
    Document::DocumentSettings *settings = idea->documentSettings();
    Document::IdeaMapStyle *style = settings ? settings->ideaMapStyle() : nullptr;
    const QStringList files = style ? style->ideaStatusMarkerFileNameList() : QStringList();
    if (files.isEmpty())
        return pictures.statusMarkers;
    IconDB::MarkerDatabaseImpl *markers = IconDB::MarkerDatabaseImpl::Instance();
    for (const QString &file : files)
        pictures.statusMarkers.append(markers ? markers->pixmap(file) : QPixmap());
    pictures.markersMade = true;
    return pictures.statusMarkers;
}

void drawIdeaItemPicture(QPainter *painter, const QRectF &target, const QPixmap &picture, bool faded)
{
    if (picture.isNull())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (faded)
        painter->setOpacity(painter->opacity() * 0.7);
    painter->drawPixmap(target, picture, QRectF(picture.rect()));
    painter->restore();
}

// The faded look of labels: a save/restore pair around the step.
class IdeaItemFade
{
public:
    explicit IdeaItemFade(QPainter *painter)
        : m_painter(painter)
    {
        m_painter->save();
        m_painter->setOpacity(m_painter->opacity() * 0.7);
        m_painter->setRenderHint(QPainter::Antialiasing, true);
    }
    ~IdeaItemFade() { m_painter->restore(); }
    IdeaItemFade(const IdeaItemFade &) = delete;
    IdeaItemFade &operator=(const IdeaItemFade &) = delete;

private:
    QPainter *m_painter;
};

} // namespace

void CanvasIdeaNode::layoutActionButtons()
{
    QPointF point;
    double d = 1.0;
    project(canvasPosition(), point, d);
    if (1.0 / d != ShapeClient::zoom())
        ShapeClient::setZoom(1.0 / d);
    const double w = ShapeDrawData::size().width();
    const double h = ShapeDrawData::size().height();
    const double label = (root() ? root()->labelSize() : 30) / d;
    QSizeF s(label, label);
    // Labels never take more than a third of a small shape.
    if (s.width() > w / 3 || s.height() > h / 3) {
        const double side = std::min(w, h) / 3;
        s = QSizeF(side, side);
    }
    m_labelSquare = s;
    // A title beneath the shape fills the bottom of the item's size; the corner labels and the
    // shrink button stand at the shape's own bottom, above it, so that neither covers the other.
    double bottom = h / 2;
    if (ShapeDrawData::textFlags() == 1 && !ShapeDrawData::text().isEmpty()) {
        // Where the shape will draw the title, taken before it is drawn: the first painting
        // has no title rectangle yet.
        QFont titleFont = ShapeDrawData::font();
        if (ShapeDrawData::scale() > 0 && titleFont.pointSizeF() > 0)
            titleFont.setPointSizeF(titleFont.pointSizeF() / ShapeDrawData::scale());
        QRectF titleArea = QFontMetricsF(titleFont).boundingRect(ShapeClient::itemRect(),
                                                                 ShapeDrawData::titleAlignment(),
                                                                 ShapeDrawData::text());
        if (!ShapeClient::titleRect().isEmpty())
            titleArea |= ShapeClient::titleRect();
        bottom = std::max(-h / 2 + s.height(), std::min(bottom, titleArea.top()));
    }
    m_labelsWidth = w;
    m_labelsTop = -h / 2;
    m_labelsBottom = bottom;
}

QRectF CanvasIdeaNode::labelsSquareAt(double x, double y) const
{
    // None before the labels are first laid out.
    return m_labelSquare.isValid() ? QRectF(QPointF(x, y), m_labelSquare) : QRectF();
}

QRectF CanvasIdeaNode::expandButtonRect() const
{
    return labelsSquareAt(m_labelsWidth / 2 - m_labelSquare.width(), m_labelsTop);
}

QRectF CanvasIdeaNode::enlargeButtonRect() const
{
    return labelsSquareAt(-m_labelsWidth / 2, m_labelsTop);
}

QRectF CanvasIdeaNode::shrinkButtonRect() const
{
    return labelsSquareAt(-m_labelsWidth / 2, m_labelsBottom - m_labelSquare.height());
}

QRectF CanvasIdeaNode::kindLabelRect() const
{
    return labelsSquareAt(m_labelsWidth / 2 - m_labelSquare.width(), m_labelsBottom - m_labelSquare.height());
}

QRectF CanvasIdeaNode::wordCountBadgeRect(const QPointF &topLeft, const QSizeF &label, int count)
{
    const int digits = QString::number(count).length();
    return QRectF(topLeft, QSizeF(int(label.width() * (digits / 3 + 1)), int(label.height())));
}

int CanvasIdeaNode::wordCountPieSpan(int count, int required)
{
    if (required <= 0 || count >= required)
        return 0;
    return int(double(count) / required * 5760 + 4320) - 4320;
}

void CanvasIdeaNode::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const int layer = currentLayer();
    if (!m_idea || m_idea->state() != Document::Node::StateLive || !m_idea->isVisible(layer))
        return;
    readNodeIfChanged();
    const bool presenting = root() && root()->mode() == CanvasStateRoot::PresentationMode;
    if (presenting && isSelected() != m_idea->isSelected())
        setSelected(m_idea->isSelected());
    if (isCollapsed())
        return;
    // An exported or printed map shows every idea in full, however small it is drawn; a view
    // far out shows the idea as a block.
    const bool output = root() && root()->isOutputMode();
    const double detail = !output && canvas() ? canvas()->screenDetail(painter) : 0.0;
    if (detail > 0 && isTiny(detail)) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        // The outline stands in the scene's coordinates.
        painter->translate(-pos());
        paintPlain(painter, detail);
        painter->restore();
        return;
    }
    layoutActionButtons();

    if (ShapeDrawData::textFlags() == 1 && !title().isEmpty()) {
        painter->save();
        painter->setBrush(QBrush(m_canvasBackgroundColor));
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        painter->drawRect(ShapeClient::paintedTitleRect(painter));
        painter->restore();
    }
    const double opacity = output ? 1.0 : 0.5 + 0.5 * selectionOpacity();
    // A picture for output lays out titles that the views show too small to lay out: they are
    // let go after it, so that a picture of a whole large map leaves no more in memory than
    // the views hold.
    const bool titleHeld = ShapeClient::holdsTitleLayout();
    ShapeClient::paint(painter, isSelected() && !output, presenting, 1.0, opacity);
    if (output && !titleHeld)
        ShapeClient::releaseTitleLayout();

    const bool hovered = m_hovered && !output;
    if (!hovered)
        paintLabels(painter);
    paintButtons(painter, hovered);
}

bool CanvasIdeaNode::isShownNow() const
{
    return m_idea && m_idea->state() == Document::Node::StateLive && m_idea->isVisible(currentLayer())
           && !isCollapsed();
}

bool CanvasIdeaNode::isTiny(double detail) const
{
    // Below a legible size a title is a smear of pixels and a shape's detail is lost: the
    // idea is a plain rectangle in its colours, so that a whole map stays fluid to zoom.
    constexpr double LegibleTitlePixels = 4.0;
    // A picture that leaves the program keeps the smudge an illegible title still makes down
    // to half a pixel high.
    constexpr double OutputTitlePixels = 0.5;
    const QFont titleFont = CanvasItem::font();
    const double pixels = titleFont.pixelSize() > 0 ? titleFont.pixelSize() : titleFont.pointSizeF() * 96.0 / 72.0;
    return pixels * detail < (root() && root()->isOutputMode() ? OutputTitlePixels : LegibleTitlePixels);
}

struct CanvasIdeaNode::SketchOutline
{
    // What the outline is made from.
    QPointer<const ShapeLib::Shape> shape;
    QMatrix matrix;
    QSizeF size;
    QSizeF shapeSize;
    QPointF shapeOffset;
    double zoom = 0;
    int octave = 0;
    QPolygonF polygon;
    // The polygon's area and extent, for a fill too small to show alone.
    double area = 0;
    QRectF bounds;
    // Its pictures at the view's scale, made as the ideas that share it are filled.
    mutable SketchSprites sprites;

    bool isOf(const ShapeLib::ShapeClient &client, int ofOctave) const
    {
        return shape && shape.data() == client.shape() && octave == ofOctave && zoom == client.zoom()
               && size == client.size() && shapeSize == client.shapeSize() && shapeOffset == client.shapeOffset()
               && matrix == client.matrix();
    }
};

namespace {

struct SketchOutlineKey
{
    const void *shape;
    QMatrix matrix;
    QSizeF size;
    QSizeF shapeSize;
    QPointF shapeOffset;
    double zoom;
    int octave;
    bool operator==(const SketchOutlineKey &o) const
    {
        return shape == o.shape && octave == o.octave && zoom == o.zoom && size == o.size
               && shapeSize == o.shapeSize && shapeOffset == o.shapeOffset && matrix == o.matrix;
    }
};

uint qHash(const SketchOutlineKey &key, uint seed = 0)
{
    const double parts[] = {key.matrix.m11(),    key.matrix.m12(),      key.matrix.m21(),      key.matrix.m22(),
                            key.matrix.dx(),     key.matrix.dy(),       key.size.width(),      key.size.height(),
                            key.shapeSize.width(), key.shapeSize.height(), key.shapeOffset.x(), key.shapeOffset.y(),
                            key.zoom};
    uint h = ::qHash(key.shape, seed) ^ uint(key.octave);
    for (double part : parts)
        h = h * 31 + ::qHash(part, seed);
    return h;
}

// The area inside a closed polygon.
double polygonArea(const QPolygonF &polygon)
{
    double twice = 0;
    for (int i = 0; i < polygon.size(); ++i) {
        const QPointF &a = polygon.at(i);
        const QPointF &b = polygon.at((i + 1) % polygon.size());
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2;
}

// The one colour a fill shows from far enough away that it covers part of a pixel: its
// gradient's stops evenly mixed; none for a pattern or a picture.
QColor meanColour(const QBrush &brush)
{
    if (brush.style() == Qt::SolidPattern)
        return brush.color();
    const QGradient *gradient = brush.gradient();
    if (!gradient || gradient->stops().isEmpty())
        return QColor();
    double sums[4] = {0, 0, 0, 0};
    for (const QGradientStop &stop : gradient->stops()) {
        const QColor colour = stop.second.toRgb();
        sums[0] += colour.redF() * colour.alphaF();
        sums[1] += colour.greenF() * colour.alphaF();
        sums[2] += colour.blueF() * colour.alphaF();
        sums[3] += colour.alphaF();
    }
    if (!(sums[3] > 0))
        return QColor(0, 0, 0, 0);
    const int stops = gradient->stops().size();
    return QColor::fromRgbF(sums[0] / sums[3], sums[1] / sums[3], sums[2] / sums[3], sums[3] / stops);
}

} // namespace

void CanvasIdeaNode::paintPlain(QPainter *painter, double detail, FaintInk *faint)
{
    const int octave = int(std::floor(std::log2(detail)));
    if (!m_sketchOutline || !m_sketchOutline->isOf(*this, octave)) {
        // Far more looks than any map has; a process that meets more starts the table again.
        constexpr int MostLooks = 4096;
        thread_local QHash<SketchOutlineKey, std::weak_ptr<const SketchOutline>> looks;
        const SketchOutlineKey key{ShapeClient::shape(),       ShapeClient::matrix(), ShapeClient::size(),
                                   ShapeClient::shapeSize(),
                                   ShapeClient::shapeOffset(), ShapeClient::zoom(),   octave};
        std::shared_ptr<const SketchOutline> found = looks.value(key).lock();
        if (!found || !found->isOf(*this, octave)) {
            if (looks.size() >= MostLooks)
                looks.clear();
            auto made = std::make_shared<SketchOutline>();
            made->shape = ShapeClient::shape();
            made->matrix = key.matrix;
            made->size = key.size;
            made->shapeSize = key.shapeSize;
            made->shapeOffset = key.shapeOffset;
            made->zoom = key.zoom;
            made->octave = octave;
            // Within an octave of zoom a quarter of a pixel at its closest end is too little to
            // show.
            made->polygon = LinkPath::thinnedOut(ShapeClient::outlinePolygon(QPointF()), 0.125 / std::ldexp(1.0, octave));
            made->polygon.squeeze();
            made->area = polygonArea(made->polygon);
            made->bounds = made->polygon.boundingRect();
            found = made;
            looks.insert(key, found);
        }
        m_sketchOutline = found;
    }
    // The outline the full drawing strokes (only an idea drawn as an outline has one), as
    // faint as it is thin; a selected idea keeps a hairline of the selection colour, except
    // where the map is drawn for output.
    QColor outline;
    if (isSelected() && !(root() && root()->isOutputMode())) {
        outline = ShapeClient::selectionColor();
    } else if (ShapeDrawData::fillStyle() == ShapeDrawData::FillStyleOutlineOnly) {
        outline = ShapeDrawData::outlineColor();
        outline.setAlphaF(outline.alphaF() * std::min(1.0, ShapeDrawData::outlinePen().widthF() * detail));
    }
    const QPen &pen = painter->pen();
    if (!outline.isValid()) {
        if (pen.style() != Qt::NoPen)
            painter->setPen(Qt::NoPen);
    } else if (pen.style() != Qt::SolidLine || pen.widthF() != 0 || pen.brush().style() != Qt::SolidPattern
               || pen.color() != outline) {
        painter->setPen(QPen(outline, 0));
    }
    QBrush fill = ShapeDrawData::fillBrush();
    // A gradient stands in the item's coordinates.
    if (fill.gradient())
        fill.setTransform(QTransform::fromTranslate(pos().x(), pos().y()));
    const QPolygonF &about = m_sketchOutline->polygon;
    if (about.size() < 3)
        return;
    if (faint) {
        const QSizeF extent = m_sketchOutline->bounds.size() * faint->scale();
        const QColor colour = meanColour(fill);
        if (!outline.isValid() && colour.isValid() && std::max(extent.width(), extent.height()) < FaintInk::WidestFill) {
            faint->addFill(pos(), m_sketchOutline->area, colour);
            return;
        }
        faint->settleUnder(m_sketchOutline->bounds.translated(pos()));
    }
    painter->setBrush(fill);
    if (m_sketchOutline->sprites.draw(painter, about, pos(), fill, outline))
        return;
    // Placed where the idea stands in a polygon kept for the purpose: a view of the whole map
    // fills thousands of them.
    thread_local QPolygonF placed;
    placed.resize(about.size());
    const QPointF at = pos();
    for (int i = 0; i < about.size(); ++i)
        placed[i] = about.at(i) + at;
    painter->drawPolygon(placed);
}

bool CanvasIdeaNode::isSketched(double detail)
{
    if (!m_idea || m_idea->state() != Document::Node::StateLive || !m_idea->isVisible(currentLayer()))
        return true;
    readNodeIfChanged();
    // Presenting keeps the item's selection in step as it paints.
    if (root() && root()->mode() == CanvasStateRoot::PresentationMode)
        return false;
    if (!isShownNow())
        return true;
    if (!isTiny(detail))
        return false;
    // A picture that leaves the program keeps the faint streak a title makes where no fill
    // of the idea's own lies under it: a title placed beside, above or below the shape rather
    // than laid out in its outline, or over a shape not filled.
    if (root() && root()->isOutputMode() && !title().isEmpty()
        && (ShapeDrawData::textFlags() != 0 || ShapeDrawData::fillStyle() == ShapeDrawData::FillStyleOutlineOnly
            || ShapeDrawData::fillBrush().style() == Qt::NoBrush))
        return false;
    return true;
}

bool CanvasIdeaNode::showsWhatLiesUnder() const
{
    return opacity() < 1.0 || selectionOpacity() < 1.0 || ShapeClient::wholeFillRects().isEmpty();
}

QVector<QRectF> CanvasIdeaNode::hidingRects()
{
    readNodeIfChanged();
    const CanvasStateRoot *state = root();
    if (!isShownNow() || !isVisible() || isSelected() || selectionOpacity() < 1.0 || opacity() < 1.0
        || !transform().isIdentity() || (state && (state->mode() == CanvasStateRoot::PresentationMode
                                                   || state->isOutputMode() || state->isThreeD())))
        return {};
    QVector<QRectF> fills = ShapeClient::wholeFillRects();
    for (QRectF &fill : fills)
        fill.translate(pos());
    return fills;
}

void CanvasIdeaNode::paintSketch(QPainter *painter, double detail, FaintInk *faint)
{
    if (isShownNow())
        paintPlain(painter, detail, faint);
}

void CanvasIdeaNode::paintLabels(QPainter *painter)
{
    const CanvasStateRoot *state = root();
    const double w = ShapeDrawData::size().width();
    const double h = ShapeDrawData::size().height();
    const QSizeF s = m_labelSquare;
    const QPointF topLeft(-w / 2, -h / 2);
    const QPointF below(-w / 2, h / 2);
    const bool kindLabelled =
        state && state->ideaTypesWithLabels().contains(Document::IdeaNodeTypes::IdeaNodeType(m_kind));

    if (state && state->showModifiedAge() && dateModified().isValid() && modifiedAgeMinutes() >= 1) {
        const qint64 minutes = dateModified().secsTo(QDateTime::currentDateTime()) / 60;
        const double f = 1.0 - double(minutes) / modifiedAgeMinutes();
        QColor colour = modifiedAgeColor1();
        if (f >= 0 && f <= 1)
            colour = UIUtil::interpolateColor(modifiedAgeColor1(), modifiedAgeColor2(), f, kIdeaItemHsl);
        IdeaItemFade fade(painter);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(colour));
        painter->drawEllipse(QRectF(topLeft, QSizeF(s.width() / 2, s.height() / 2)));
    }
    if (kindLabelled)
        drawIdeaItemPicture(painter, kindLabelRect(), m_idea->typeIcon(s.toSize()), true);
    if (state && state->showTaskDone() && m_taskDone)
        drawIdeaItemPicture(painter, cornerLabelRect(), ideaItemIcon("checkmarkgreen"), false);
    if (m_status > 0) {
        const QVector<QPixmap> &markers = ideaItemStatusMarkers(m_idea.data());
        if (m_status < markers.size())
            drawIdeaItemPicture(painter, cornerLabelRect(), markers.at(m_status), true);
    }
    QFont labelFont(QStringLiteral("courier"));
    labelFont.setPointSize(std::max(1, int(s.height() / 3)));
    if (state && state->showIdeaPoints() && m_examPoints > 0) {
        IdeaItemFade fade(painter);
        const QRectF square(below, s);
        painter->setFont(labelFont);
        painter->setPen(QPen(Qt::white));
        painter->setBrush(QBrush(m_taskDone ? Qt::green : Qt::red));
        painter->drawEllipse(square);
        painter->drawText(square, Qt::AlignCenter, QString::number(m_examPoints));
    }
    if (state && state->showWordCount() && m_subtreeWordCount > 0) {
        IdeaItemFade fade(painter);
        const QRectF badge = wordCountBadgeRect(topLeft, s, m_subtreeWordCount);
        if (m_requiredWordCount > 0) {
            painter->setPen(QPen(Qt::red));
            painter->setBrush(QBrush(Qt::red));
            painter->drawEllipse(badge);
            painter->setPen(QPen(Qt::green));
            painter->setBrush(QBrush(Qt::green));
            if (m_subtreeWordCount >= m_requiredWordCount)
                painter->drawEllipse(badge);
            else
                painter->drawPie(badge, 4320, wordCountPieSpan(m_subtreeWordCount, m_requiredWordCount));
        } else {
            painter->setPen(QPen(Qt::blue));
            painter->setBrush(QBrush(Qt::blue));
            painter->drawEllipse(badge);
        }
        labelFont.setWeight(63);
        painter->setFont(labelFont);
        painter->setPen(QPen(Qt::white));
        painter->drawText(badge, Qt::AlignCenter, QString::number(m_subtreeWordCount));
    }
    if (state && state->showLocks() && isLocked())
        drawIdeaItemPicture(painter, cornerLabelRect(), ideaItemIcon("lock"), true);
    if (kindLabelled && m_idea->isStyle())
        drawIdeaItemPicture(painter, cornerLabelRect(), ideaItemIcon("ideastyle"), true);
}

void CanvasIdeaNode::paintButtons(QPainter *painter, bool hovered)
{
    const int layer = currentLayer();
    bool collapsedNeighbour = false;
    for (Document::DrawableNode *neighbour : m_idea->neighbours(layer)) {
        if (neighbour && neighbour->isCollapsed(layer)) {
            collapsedNeighbour = true;
            break;
        }
    }
    m_expandButtonShowsHidden = collapsedNeighbour;
    if (collapsedNeighbour)
        drawIdeaItemPicture(painter, expandButtonRect(), ideaItemIcon("showsubtree"), true);
    if (!hovered)
        return;
    if (!collapsedNeighbour && m_idea->firstDownLink(layer)) {
        m_expandButtonShowsHidden = false;
        drawIdeaItemPicture(painter, expandButtonRect(), ideaItemIcon("hidesubtree"), true);
    }
    const int mode = root() ? root()->mode() : CanvasStateRoot::NormalMode;
    if (mode != CanvasStateRoot::NormalMode && mode != CanvasStateRoot::CreateIdeasMode)
        return;
    drawIdeaItemPicture(painter, enlargeButtonRect(), ideaItemIcon("plus"), true);
    drawIdeaItemPicture(painter, shrinkButtonRect(), ideaItemIcon("minus"), true);
    IdeaItemFade fade(painter);
    QPen dotted(ShapeDrawData::color2());
    dotted.setStyle(Qt::DotLine);
    painter->setPen(dotted);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(ShapeClient::titleRect());
}

} // namespace MMView
} // namespace Orvan
