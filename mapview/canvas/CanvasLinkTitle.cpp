#include "mapview/canvas/CanvasLinkTitle.h"

#include "core/Enums.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasItem.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "widgets/controls/VariantAnimation.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace MMView {

using Document::LinkNode;

namespace {
const int kTitleAlong = 3;
const int kTitleHidden = 5;
// A title turning in a tilted view comes back to a few font sizes; more are measured again.
const int kKeptNaturalSizes = 8;
// The degrees of a radian as the along layout has always turned its characters.
const double kTitleDegreesPerRadian = 180 / 3.14159265359;

double titleManhattan(const QPointF &a, const QPointF &b)
{
    return std::fabs(b.x() - a.x()) + std::fabs(b.y() - a.y());
}
} // namespace

CanvasLinkTitle::CanvasLinkTitle(Canvas *canvas, LinkNode *link, int layer, const QPolygonF &path)
    : QGraphicsTextItem(link ? link->title() : QString())
    , CanvasState(canvas)
    , m_link(link)
    , m_layer(layer)
    , m_path(path)
{
    if (link) {
        m_linkFillColor = link->fillColor();
        m_location = link->titleLocation();
        m_useGraduatedLineWidth = link->useGraduatedLineWidth();
        m_fillAlgorithm = link->titleFillColorAlgorithm();
    }
    setFlag(QGraphicsItem::ItemIsSelectable, m_location != kTitleAlong);
    if (link) {
        if (canvas) {
            m_fromItem = canvas->findCanvasIdeaNode(link->fromIdea());
            m_toItem = canvas->findCanvasIdeaNode(link->toIdea());
        }
        connect(link, qOverload<const QUuid &, const QString &>(&Document::Node::titleChanged), this,
                &CanvasLinkTitle::handleLinkTitleChanged);
        connect(link, &Document::DrawableNode::fontChanged, this, &CanvasLinkTitle::handleLinkFontChanged);
        connect(link, &Document::DrawableNode::textColorChanged, this, &CanvasLinkTitle::handleLinkColorChanged);
        connect(link, &Document::DrawableNode::fillColorChanged, this,
                &CanvasLinkTitle::handleLinkFillColorChanged);
        connect(link, &LinkNode::titleLocationChanged, this, &CanvasLinkTitle::handleLinkTitleLocationChanged);
        connect(link, &Document::Node::isSelectedChanged, this, &CanvasLinkTitle::handleIsSelectedChanged);
        connect(link, &LinkNode::titleFillColorAlgorithmChanged, this,
                &CanvasLinkTitle::handleTitleFillColorAlgorithmChanged);
        connect(link, &LinkNode::useGraduatedLineWidthChanged, this,
                &CanvasLinkTitle::handleUseGraduatedLineWidthChanged);
        connect(link, &Document::DrawableNode::lineWidthChanged, this, &CanvasLinkTitle::handleLineWidthChanged);
    }
    if (Document::CanvasNode *canvasNode = canvas ? canvas->canvasNode() : nullptr) {
        m_canvasColor = canvasNode->color(currentLayer());
        connect(canvasNode, &Document::CanvasNode::colorChanged, this,
                &CanvasLinkTitle::handleCanvasBackgroundColorChanged, Qt::UniqueConnection);
    }
    if (canvas && link)
        m_linkItem = canvas->findCanvasLinkNode(link);
    layout();
}

CanvasLinkTitle::~CanvasLinkTitle() = default;

int CanvasLinkTitle::currentLayer() const
{
    return root() ? root()->layer() : 0;
}

double CanvasLinkTitle::perspectiveScaleAt(const QPointF &scene) const
{
    // Untilted, the projection divides by one everywhere: every title of a turning flat view
    // asks at every step.
    if (!root() || root()->tilt() == 0)
        return 1.0;
    const double scale = root()->perspectiveScale(root()->mapPoint(scene));
    return scale > 0 ? scale : 1.0;
}

QFont CanvasLinkTitle::scaledFont(const QFont &font, double scale) const
{
    QFont out = font;
    if (font.pixelSize() != -1)
        out.setPixelSize(std::max(1, int(font.pixelSize() / scale)));
    else if (font.pointSizeF() > 0)
        out.setPointSize(std::max(1, int(font.pointSizeF() / scale)));
    return out;
}

void CanvasLinkTitle::applyFont(const QFont &font, bool layOutLater)
{
    // Setting even the same font lays the whole text out again.
    if (font == this->font())
        return;
    if (layOutLater && !m_layoutLater) {
        // A document without a page puts laying itself out off: the width given next lays
        // the text out once, in the new font, where the font and then the width would lay
        // it out twice.
        m_widthLater = textWidth();
        document()->setPageSize(QSizeF(0, 0));
        m_layoutLater = true;
    }
    setFont(font);
    m_sizeStale = true;
    if (!layOutLater)
        settleLayout();
}

void CanvasLinkTitle::applyLinkFont()
{
    followDepth(perspectiveScaleAt(pos()), true);
}

void CanvasLinkTitle::followDepth(double scale, bool layOutLater)
{
    m_perspective = scale;
    const QFont shown = scaledFont(m_linkFont, scale);
    // In a tilted view an unwrapped title is laid out once in the link's font and drawn at the
    // size its depth gives it: a turn scales it without laying it out again. A wrapped title
    // is laid out in the font of its depth, as scaled widths could break its lines elsewhere;
    // characters along the link take their sizes one by one, and an untilted view draws the
    // font as it is.
    if (m_wrapped || !m_naturalOneLine || m_location == kTitleAlong || scale == 1.0 || !(fontSize(m_linkFont) > 0)) {
        setShownScale(QSizeF(1, 1));
        applyFont(shown, layOutLater);
        return;
    }
    applyFont(m_linkFont, layOutLater);
    const double size = fontSize(shown);
    if (size != m_shownSize) {
        m_shownSize = size;
        m_shownFont = shown;
        m_shownScaleAt = shownScaleFor(shown);
    }
    setShownScale(m_shownScaleAt);
}

QSizeF CanvasLinkTitle::shownScaleFor(const QFont &shown)
{
    const double size = fontSize(shown);
    for (const ShownScale &kept : qAsConst(m_shownScales)) {
        if (kept.size == size)
            return kept.scale;
    }
    // The text's own width and height in the font of its depth, so that the scaled box is as
    // large as the text laid out in that font: glyph widths are rounded size by size, so the
    // sizes are not quite in step. Measuring shapes the text: a turn meets a few sizes again
    // and again.
    const QFontMetricsF link(m_linkFont);
    if (m_linkAdvance < 0)
        m_linkAdvance = link.horizontalAdvance(m_titleText);
    const QFontMetricsF depth(shown);
    const QSizeF scale(m_linkAdvance > 0 ? depth.horizontalAdvance(m_titleText) / m_linkAdvance
                                         : size / fontSize(m_linkFont),
                       depth.height() / link.height());
    if (m_shownScales.size() >= kKeptNaturalSizes)
        m_shownScales.removeFirst();
    m_shownScales.append({size, scale});
    return scale;
}

void CanvasLinkTitle::forgetShownScales()
{
    m_shownScales.clear();
    m_shownSize = -1;
    m_linkAdvance = -1;
}

double CanvasLinkTitle::fontSize(const QFont &font)
{
    return font.pixelSize() != -1 ? double(font.pixelSize()) : font.pointSizeF();
}

QFont CanvasLinkTitle::shownFont() const
{
    return m_shownScale == QSizeF(1, 1) ? font() : m_shownFont;
}

void CanvasLinkTitle::setShownScale(const QSizeF &scale)
{
    if (scale == m_shownScale)
        return;
    // The box grows with the scale below: its margins stay as wide as unscaled ones.
    prepareGeometryChange();
    m_shownScale = scale;
    // Scaled about the text's corner, the margin before it stays where it was.
    m_margin = document()->documentMargin();
    m_boxGrowth = QSizeF(m_margin * (1 / scale.width() - 1), m_margin * (1 / scale.height() - 1));
    setTransform(QTransform(scale.width(), 0, 0, scale.height(), m_margin * (1 - scale.width()),
                            m_margin * (1 - scale.height())));
}

QRectF CanvasLinkTitle::box(const QRectF &text) const
{
    // The document's margins, widened so that they are drawn as wide as unscaled ones.
    if (m_shownScale == QSizeF(1, 1))
        return text;
    return text.adjusted(-m_boxGrowth.width(), -m_boxGrowth.height(), m_boxGrowth.width(), m_boxGrowth.height());
}

bool CanvasLinkTitle::settleLayout()
{
    if (!m_layoutLater)
        return false;
    m_layoutLater = false;
    setTextWidth(m_widthLater);
    return true;
}

void CanvasLinkTitle::setLinkItem(CanvasLinkNode *item)
{
    m_linkItem = item;
    layout();
}

CanvasLinkNode *CanvasLinkTitle::linkItem() const
{
    return m_linkItem.data();
}

void CanvasLinkTitle::setPath(const QPolygonF &path)
{
    prepareGeometryChange();
    m_path = path;
    update();
    layout();
}

void CanvasLinkTitle::setLinkFont(const QFont &font)
{
    if (font != m_linkFont) {
        m_linkFont = font;
        forgetShownScales();
    }
    applyLinkFont();
    update();
}

void CanvasLinkTitle::setFromItem(CanvasIdeaNode *item)
{
    m_fromItem = item;
}

void CanvasLinkTitle::setToItem(CanvasIdeaNode *item)
{
    m_toItem = item;
}

void CanvasLinkTitle::show()
{
    setVisible(true);
}

void CanvasLinkTitle::hide()
{
    setVisible(false);
}

void CanvasLinkTitle::updateSize()
{
    // The node measures its title size itself from its text and font; the item only
    // settles its own layout here: the natural one, unwrapped.
    measure();
    setWrapWidth(-1);
}

void CanvasLinkTitle::measure()
{
    // The natural width depends on nothing but the text and the font.
    if (!m_sizeStale)
        return;
    m_sizeStale = false;
    const QFont current = font();
    bool found = false;
    for (const NaturalSize &size : qAsConst(m_naturalSizes)) {
        if (size.font == current) {
            // The layout keeps its width until setWrapWidth gives it the natural one.
            m_naturalWidth = size.width;
            m_naturalBounds = size.bounds;
            if (current == m_linkFont)
                m_naturalOneLine = size.oneLine;
            found = true;
            break;
        }
    }
    if (!found) {
        // Measuring lays the text out in its own widths.
        m_layoutLater = false;
        adjustSize();
        m_naturalWidth = textWidth();
        m_naturalBounds = QGraphicsTextItem::boundingRect();
        bool oneLine = true;
        for (QTextBlock block = document()->begin(); block.isValid() && oneLine; block = block.next())
            oneLine = !block.layout() || block.layout()->lineCount() <= 1;
        if (current == m_linkFont)
            m_naturalOneLine = oneLine;
        if (m_naturalSizes.size() >= kKeptNaturalSizes)
            m_naturalSizes.removeFirst();
        m_naturalSizes.append({current, m_naturalWidth, m_naturalBounds, oneLine});
    }
    // A long title lays itself out on several lines even unwrapped: scaled, those could
    // break elsewhere than in the font of its depth.
    if (!m_naturalOneLine && m_shownScale != QSizeF(1, 1)) {
        followDepth(m_perspective, true);
        measure();
    }
}

QRectF CanvasLinkTitle::naturalBounds() const
{
    return shown(box(m_naturalBounds));
}

QRectF CanvasLinkTitle::shown(const QRectF &rect) const
{
    if (m_shownScale == QSizeF(1, 1))
        return rect;
    const double sx = m_shownScale.width();
    const double sy = m_shownScale.height();
    return QRectF(m_margin * (1 - sx) + rect.x() * sx, m_margin * (1 - sy) + rect.y() * sy, rect.width() * sx,
                  rect.height() * sy);
}

bool CanvasLinkTitle::setWrapWidth(double width)
{
    const bool wrapped = width > 0;
    if (wrapped != m_wrapped) {
        // Wrapped and unwrapped titles are laid out in different fonts when tilted.
        m_wrapped = wrapped;
        const QFont before = font();
        followDepth(m_perspective, true);
        if (font() != before)
            measure();
    }
    const double wanted = wrapped ? width : m_naturalWidth;
    if (!m_layoutLater && textWidth() == wanted)
        return false;
    m_layoutLater = false;
    setTextWidth(wanted);
    return true;
}

bool CanvasLinkTitle::unwrappedCollidesWith(const QGraphicsItem *other, const QPointF &at) const
{
    // What collidesWithItem would answer were the title unwrapped and standing there.
    if (!other)
        return false;
    const QRectF rect = naturalBounds().translated(at);
    // Far apart, the shapes need not be compared (the margin keeps touching edges to them).
    if (!rect.adjusted(-1, -1, 1, 1).intersects(other->sceneBoundingRect().adjusted(-1, -1, 1, 1)))
        return false;
    QPainterPath outline;
    outline.addRect(rect);
    return other->collidesWithPath(other->mapFromScene(outline), Qt::IntersectsItemShape);
}

void CanvasLinkTitle::setPosition(const QPoint &position)
{
    setPos(position);
}

void CanvasLinkTitle::setDepth(double z)
{
    if (z != zValue())
        setZValue(z);
}

void CanvasLinkTitle::setTextFont(const QFont &font)
{
    applyFont(font);
}

void CanvasLinkTitle::setTextColor(const QColor &colour)
{
    if (colour != defaultTextColor())
        setDefaultTextColor(colour);
}

void CanvasLinkTitle::setTitleText(const QString &title)
{
    if (title == m_titleText && !m_html.isEmpty())
        return;
    m_titleText = title;
    // The title is text, not markup.
    setTextHtml(QStringLiteral("<center>") + title.toHtmlEscaped() + QStringLiteral("</center>"));
    // A tilted view's scale follows the width of the text.
    followDepth(m_perspective, true);
}

void CanvasLinkTitle::setTextHtml(const QString &html)
{
    if (html == m_html)
        return;
    setHtml(html);
    m_html = html;
    m_sizeStale = true;
    m_naturalSizes.clear();
    m_naturalOneLine = true;
    forgetShownScales();
}

QPoint CanvasLinkTitle::position() const
{
    return pos().toPoint();
}

QRectF CanvasLinkTitle::bounds() const
{
    return shown(box(QGraphicsTextItem::boundingRect()));
}

QRectF CanvasLinkTitle::boundingRect() const
{
    QRectF rect = box(QGraphicsTextItem::boundingRect());
    // An along title paints its characters on the path, away from the text block.
    if (m_location == kTitleAlong && !m_alongPolygon.isEmpty())
        rect |= m_alongPolygon.boundingRect().translated(-pos()).adjusted(-2, -2, 2, 2);
    return rect;
}

QPainterPath CanvasLinkTitle::shape() const
{
    QPainterPath path;
    path.addRect(box(QGraphicsTextItem::boundingRect()));
    return path;
}

bool CanvasLinkTitle::contains(const QPointF &point) const
{
    return box(QGraphicsTextItem::boundingRect()).contains(point);
}

void CanvasLinkTitle::handleLinkTitleChanged(const QUuid &, const QString &title)
{
    prepareGeometryChange();
    setPlainText(title);
    m_titleText = title;
    m_html.clear();
    m_sizeStale = true;
    m_naturalSizes.clear();
    m_naturalOneLine = true;
    forgetShownScales();
    layout();
    update();
}

void CanvasLinkTitle::handleLinkFontChanged(const QUuid &, const QFont &font)
{
    prepareGeometryChange();
    applyFont(font);
    layout();
    update();
}

void CanvasLinkTitle::handleLinkColorChanged(const QUuid &, const QColor &colour)
{
    setDefaultTextColor(colour);
    update();
}

void CanvasLinkTitle::handleLinkFillColorChanged(const QUuid &, const QColor &colour)
{
    m_linkFillColor = colour;
    update();
}

void CanvasLinkTitle::handleLinkTitleLocationChanged(const QUuid &, int layer, int location)
{
    if (layer != currentLayer())
        return;
    prepareGeometryChange();
    m_location = location;
    setFlag(QGraphicsItem::ItemIsSelectable, location != kTitleAlong);
    layout();
    update();
}

void CanvasLinkTitle::handleIsSelectedChanged(const QUuid &, bool selected)
{
    if (selected == isSelected())
        return;
    setSelected(selected);
    startSelectionPulse();
}

void CanvasLinkTitle::handleTitleFillColorAlgorithmChanged(const QUuid &, int layer, int algorithm)
{
    if (layer != currentLayer())
        return;
    m_fillAlgorithm = algorithm;
    update();
}

void CanvasLinkTitle::handleCanvasBackgroundColorChanged(const QUuid &, int layer, const QColor &colour)
{
    if (layer != currentLayer())
        return;
    m_canvasColor = colour;
    update();
}

void CanvasLinkTitle::handleUseGraduatedLineWidthChanged(const QUuid &, int, bool on)
{
    prepareGeometryChange();
    m_useGraduatedLineWidth = on;
    layout();
    update();
}

void CanvasLinkTitle::handleLineWidthChanged(const QUuid &, int)
{
    prepareGeometryChange();
    layout();
    update();
}

void CanvasLinkTitle::stateChanged(int flags)
{
    const int moving = CanvasStateRoot::TiltChanged | CanvasStateRoot::RotationChanged
                       | CanvasStateRoot::CenterChanged | CanvasStateRoot::ZoomChanged;
    if (!(flags & moving))
        return;
    const double scale = perspectiveScaleAt(pos());
    setDepth(0.1 - scale);
    // A zoom alone changes neither the font nor the path, and a title off the path is placed
    // by its link: with the font as it was, only an along title has characters to place.
    const bool placesCharacters = m_location == kTitleAlong && (flags & moving & ~CanvasStateRoot::ZoomChanged);
    const QFont before = font();
    followDepth(scale, false);
    if (font() == before && !placesCharacters)
        return;
    prepareGeometryChange();
    layout();
    update();
}

QVariant CanvasLinkTitle::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // The scene hands the new selection over as a number, not a bool.
    if (change == QGraphicsItem::ItemSelectedChange) {
        LinkNode *link = m_link.data();
        if (isVisible() && link && link->isLive() && link->isSelected() != value.toBool())
            link->setSelected(value.toBool());
        startSelectionPulse();
    }
    return QGraphicsTextItem::itemChange(change, value);
}

void CanvasLinkTitle::startSelectionPulse()
{
    if (!m_animateSelection)
        return;
    if (m_selectionAnimation && m_selectionAnimation->state() == QAbstractAnimation::Running)
        return;
    if (!m_selectionAnimation) {
        m_selectionAnimation = CanvasItem::createSelectionPulse(this, [this]() { return isSelected(); },
                                                                [this]() { update(); });
        if (!m_selectionAnimation)
            return;
    } else if (!CanvasItem::selectionPulseWanted()) {
        return;
    }
    m_selectionAnimation->setCurrentTime(0);
    m_selectionAnimation->start();
}

double CanvasLinkTitle::paintOpacity() const
{
    const bool running = m_selectionAnimation && m_selectionAnimation->state() == QAbstractAnimation::Running;
    const double v = running ? m_selectionAnimation->currentValue().toDouble() : 1.0;
    return v * 0.5 + 0.5;
}

QBrush CanvasLinkTitle::fillBrush() const
{
    LinkNode *link = m_link.data();
    if (m_fillAlgorithm == 0)
        return QBrush(m_linkFillColor);
    if (m_fillAlgorithm != 1 || !link)
        return QBrush(m_canvasColor);
    switch (link->linkLineColorAlgorithm()) {
    case 1:
        if (m_fromItem && m_toItem) {
            QLinearGradient gradient(mapFromScene(m_fromItem->pos()), mapFromScene(m_toItem->pos()));
            gradient.setColorAt(0, m_fromItem->fillColor());
            gradient.setColorAt(1, m_toItem->fillColor());
            return QBrush(gradient);
        }
        return QBrush(link->lineColor());
    case 2:
        return QBrush(m_fromItem ? m_fromItem->fillColor() : link->lineColor());
    case 3:
        return QBrush(m_toItem ? m_toItem->fillColor() : link->lineColor());
    case 4:
        return QBrush(m_canvasColor);
    default:
        return QBrush(link->lineColor());
    }
}

void CanvasLinkTitle::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    LinkNode *link = m_link.data();
    const int layer = currentLayer();
    if (!isVisible() || !m_fromItem || !m_toItem || !link || link->isCollapsed(layer) || layer != m_layer
        || m_location == kTitleHidden)
        return;
    painter->save();
    // The selection pulse is left out of an exported or printed map.
    if (!root() || !root()->isOutputMode())
        painter->setOpacity(painter->opacity() * paintOpacity());
    painter->setPen(Qt::NoPen);
    painter->setBrush(fillBrush());
    if (m_location == kTitleAlong && m_path.size() > 1) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->drawPolygon(m_alongPolygon.translated(-pos()));
        for (int i = 0; i < m_layoutText.size(); ++i) {
            const QFont characterFont = m_alongFonts.value(i, font());
            const QFontMetricsF metrics(characterFont);
            const double w = metrics.maxWidth();
            const double h = metrics.height();
            painter->save();
            painter->setPen(defaultTextColor());
            painter->translate(m_alongPositions.value(i) - pos());
            painter->rotate(m_alongAngles.value(i));
            painter->setFont(characterFont);
            painter->drawText(QRectF(-w, -h, 2 * w, 2 * h), Qt::AlignCenter, QString(m_layoutText.at(i)));
            painter->restore();
        }
        painter->restore();
        return;
    }
    painter->drawRect(box(QGraphicsTextItem::boundingRect()));
    // The scene's selection look is the pulse, not the text item's dashed frame.
    QStyleOptionGraphicsItem plain(*option);
    plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    QGraphicsTextItem::paint(painter, &plain, widget);
    painter->restore();
}

void CanvasLinkTitle::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier && isSelected()) {
        emit showLinkTitleEdit();
        event->accept();
        return;
    }
    QGraphicsTextItem::mouseDoubleClickEvent(event);
}

void CanvasLinkTitle::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // A click that barely moved is no drag: the title stays where the link put it.
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier
        && QLineF(event->buttonDownScenePos(Qt::LeftButton), event->scenePos()).length() < 5) {
        event->accept();
        return;
    }
    QGraphicsTextItem::mouseReleaseEvent(event);
}

void CanvasLinkTitle::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // On the text the title's own link is meant: select it and ask for its menu.
    if (box(QGraphicsTextItem::boundingRect()).contains(event->pos())) {
        emit selectedChanged(true);
        emit showSelectionContextMenu(event->screenPos());
        event->accept();
        return;
    }
    event->ignore();
}

void CanvasLinkTitle::layout()
{
    if (m_location != kTitleAlong || m_path.isEmpty())
        return;
    updateSize();
    LinkNode *link = m_link.data();
    const int layer = currentLayer();

    double fromMargin = 50;
    double toMargin = 50;
    if (m_fromItem)
        fromMargin = std::max(m_fromItem->width() / 2, m_fromItem->height() / 2);
    if (m_toItem)
        toMargin = std::max(m_toItem->width() / 2, m_toItem->height() / 2);
    QString text = toPlainText();
    bool reverse = m_path.first().x() > m_path.last().x();
    double pathLength = 0;
    for (int i = 1; i < m_path.size(); ++i)
        pathLength += titleManhattan(m_path.at(i - 1), m_path.at(i));
    double available = pathLength - fromMargin - toMargin;
    if (available <= 0)
        return;
    bool stacked = false;
    if (m_path.size() == 3 || m_path.size() == 4) {
        // Elbow and list links carry the title on their last leg only.
        const int n = m_path.size();
        fromMargin = 0;
        for (int i = 1; i < n - 1; ++i)
            fromMargin += titleManhattan(m_path.at(i - 1), m_path.at(i));
        available = pathLength - fromMargin - toMargin;
        const QPointF a = m_path.at(n - 2);
        const QPointF b = m_path.at(n - 1);
        stacked = std::fabs(a.x() - b.x()) < 1.0;
        reverse = stacked ? a.y() > b.y() : a.x() > b.x();
    }

    // Measuring: a character's advance is about twice its width, so characters stand apart.
    const int length = text.size();
    QVector<QFont> fonts(length, font());
    QVector<double> advances(length, 0);
    double lastHeight = QFontMetricsF(font()).height();
    const auto advanceOf = [&](QChar character, const QFont &characterFont) {
        const QFontMetricsF metrics(characterFont);
        lastHeight = metrics.height();
        return stacked ? metrics.height() : 2 * metrics.horizontalAdvance(character);
    };
    double total = 0;
    for (int i = 0; i < length; ++i) {
        if (i < m_alongPositions.size())
            fonts[i] = scaledFont(font(), perspectiveScaleAt(m_alongPositions.at(i)));
        advances[i] = advanceOf(reverse ? text.at(length - 1 - i) : text.at(i), fonts.at(i));
        total += advances.at(i);
    }
    const double measuredHeight = lastHeight;

    double start = fromMargin;
    if (total < available) {
        double share = 0.5;
        Document::IdeaNode *fromIdea = link ? link->fromIdea() : nullptr;
        Document::IdeaNode *toIdea = link ? link->toIdea() : nullptr;
        if (fromIdea && toIdea && Global::Enums::isSimpleListLayout(fromIdea->subtreeLayout(layer))
            && toIdea->isLastChild(layer))
            share = 0.9;
        start = fromMargin + (available - total) * share;
    } else {
        double removed = 0;
        while (!text.isEmpty() && removed < total - available) {
            const int last = text.size() - 1;
            removed += advanceOf(text.at(last), fonts.value(last, font()));
            text.chop(1);
        }
        for (int i = std::max(0, text.size() - 3); i < text.size(); ++i)
            text[i] = QLatin1Char('.');
    }

    const int count = text.size();
    fonts.resize(count);
    QPolygonF band;
    QList<QPointF> positions;
    QList<double> angles;
    double t = 0;
    for (int i = 0; i < count; ++i) {
        const int fontIndex = reverse ? count - 1 - i : i;
        if (m_linkItem && m_useGraduatedLineWidth && link) {
            double v = m_linkItem->widthAt(start + t) * (2 * link->lineWidth());
            if (i < m_alongPositions.size())
                v /= perspectiveScaleAt(m_alongPositions.at(i));
            if (v >= 1)
                fonts[fontIndex].setPixelSize(int(std::max(v, measuredHeight)));
        }
        const double advance = advanceOf(reverse ? text.at(count - 1 - i) : text.at(i), fonts.at(fontIndex));
        t += std::ceil(advance / 2);
        double sum = 0;
        int segment = 0;
        for (segment = 1; segment < m_path.size(); ++segment) {
            sum += titleManhattan(m_path.at(segment - 1), m_path.at(segment));
            if (sum >= start + t)
                break;
        }
        if (m_path.size() < 2)
            return;
        segment = std::min(segment, int(m_path.size()) - 1);
        const QPointF a = m_path.at(segment - 1);
        const QPointF b = m_path.at(segment);
        const double segmentLength = titleManhattan(a, b);
        const double u = segmentLength > 0 ? (sum - t - start) / segmentLength : 0;
        const QPointF centre = a * u + b * (1 - u);
        const QPointF d = b - a;
        const double angle = std::atan2(d.y(), d.x());
        const QPointF direction = segmentLength > 0 ? d / segmentLength : QPointF();
        const double nx = direction.x();
        const double ny = direction.y();
        t += std::floor(advance / 2);
        if (reverse) {
            positions.prepend(centre);
            angles.prepend(stacked ? 0 : angle * kTitleDegreesPerRadian + 180);
        } else {
            positions.append(centre);
            angles.append(stacked ? 0 : angle * kTitleDegreesPerRadian);
        }
        // The band hugs the text at 0.7 of the font height and reaches past the end
        // characters by 0.7 of their advance.
        const double h = 0.7 * QFontMetricsF(fonts.at(fontIndex)).height();
        if (i != 0 && i != count - 1) {
            band.append(centre + QPointF(h * ny, -h * nx));
            band.prepend(centre - QPointF(h * ny, -h * nx));
        } else {
            const double e = 0.7 * advance;
            band.append(centre + QPointF(h * ny - e * nx, -h * nx - e * ny));
            band.append(centre + QPointF(h * ny + e * nx, e * ny - h * nx));
            band.prepend(centre - QPointF(h * ny + e * nx, e * ny - h * nx));
            band.prepend(centre - QPointF(h * ny - e * nx, -h * nx - e * ny));
        }
    }
    prepareGeometryChange();
    m_layoutText = text;
    m_alongPolygon = band;
    m_alongPositions = positions;
    m_alongAngles = angles;
    m_alongFonts = fonts;
    if (link)
        link->setAlongTitleLength(t);
}

} // namespace MMView
} // namespace Orvan
