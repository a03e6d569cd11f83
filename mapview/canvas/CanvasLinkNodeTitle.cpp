// The link item's title: made on the first title there is to show, wrapped clear of the ideas
// and titles around it, and placed where the link's layout puts it.

#include "mapview/canvas/CanvasLinkNode.h"

#include "core/Vec2D.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNodeMath.h"
#include "mapview/canvas/CanvasLinkTitle.h"
#include "mapview/canvas/LinkPathGeometry.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;
using Document::LinkNode;

namespace {
using LinkPath::isListLayout;
} // namespace

CanvasLinkTitle *CanvasLinkNode::titleItem() const
{
    return m_titleItem.data();
}

bool CanvasLinkNode::titleWanted() const
{
    return !title().isEmpty() && isVisible() && !isCollapsed();
}

void CanvasLinkNode::updateTitle()
{
    if (!titleWanted()) {
        if (m_titleItem)
            m_titleItem->hide();
        return;
    }
    LinkNode *link = m_link.data();
    if (!m_titleItem) {
        ensureDrawn();
        m_titleItem = new CanvasLinkTitle(canvas(), link, currentLayer(), m_path);
        connect(m_titleItem.data(), &CanvasLinkTitle::selectedChanged, this, &CanvasLinkNode::handleSelectedChanged);
        connect(m_titleItem.data(), &CanvasLinkTitle::showLinkTitleEdit, this, &CanvasLinkNode::handleOpenTitleEdit);
        connect(m_titleItem.data(), &CanvasLinkTitle::showSelectionContextMenu, this,
                &CanvasItem::showSelectionContextMenu);
        if (canvas())
            canvas()->addItem(m_titleItem.data());
        // A titled link follows every change of its node: the title shows them.
        if (!isConnectedToNode())
            connectToNode();
    }
    CanvasLinkTitle *item = m_titleItem.data();
    // In a tilted view the font follows the depth the title stands at: it is placed on its
    // line first, then takes the font of that place.
    if (!m_path.isEmpty())
        placeTitle();
    item->setLinkFont(font());
    item->setTextColor(textColor());
    item->setTitleText(title());
    // Measured only when text or font changed; wrapTitle decides the width from that.
    item->measure();
    item->setDepth(zValue() + 0.1);
    item->setLinkItem(this);
    item->setFromItem(m_from.data());
    item->setToItem(m_to.data());
    // A title in a new font whose natural size was known is laid out once, at the width
    // wrapping gives it, and placed then.
    if (!m_path.isEmpty() && !item->layoutPending())
        placeTitle();
    wrapTitle();
    if (item->settleLayout() && !m_path.isEmpty())
        placeTitle();
}

void CanvasLinkNode::wrapTitle()
{
    CanvasLinkTitle *item = m_titleItem.data();
    LinkNode *link = m_link.data();
    if (!item || !m_from || !m_to || !link || link->titleLocation() == 3)
        return;
    // Decided on the unwrapped title where it would stand, so that a title whose width
    // stays is not laid out again.
    const QRectF bounds = item->naturalBounds();
    const QRect whole = bounds.toRect();
    const QPoint anchor = m_path.isEmpty() ? QPoint() : titleAnchor();
    const QPointF at = m_path.isEmpty() ? item->scenePos()
                                        : QPointF(anchor.x() - whole.width() / 2, anchor.y() - whole.height() / 2);
    const QPointF m = at + QPointF(bounds.width() / 2, bounds.height() / 2);
    double width = 0;
    double height = 0;
    const auto avoid = [&](const QPointF &o, double w, double h) {
        const double candidateWidth = std::fabs(2 * (m.x() - o.x())) - w;
        const double candidateHeight = std::fabs(2 * (m.y() - o.y())) - h;
        width = width <= 0 ? candidateWidth : std::min(width, candidateWidth);
        height = height <= 0 ? candidateHeight : std::min(height, candidateHeight);
    };
    const auto avoidIdea = [&](CanvasIdeaNode *idea) {
        if (idea && item->unwrappedCollidesWith(idea, at))
            avoid(idea->pos(), idea->width(), idea->height());
    };
    avoidIdea(m_from.data());
    avoidIdea(m_to.data());
    // The neighbouring links of the from idea, with their titles.
    if (IdeaNode *fromIdea = link->fromIdea()) {
        const int layer = currentLayer();
        for (LinkNode *other : {fromIdea->nextLink(layer, link, false), fromIdea->previousLink(layer, link, false)}) {
            CanvasLinkNode *otherItem = other && canvas() ? canvas()->canvasLinkNodeFor(other) : nullptr;
            if (!otherItem)
                continue;
            avoidIdea(otherItem->toItem());
            CanvasLinkTitle *otherTitle = otherItem->titleItem();
            if (otherTitle && !otherItem->title().isEmpty() && item->unwrappedCollidesWith(otherTitle, at)) {
                const QRectF r = otherTitle->bounds();
                avoid(otherTitle->scenePos() + QPointF(r.width() / 2, r.height() / 2), r.width(), r.height());
            }
        }
    }
    // Measured in the font the title is shown in, not the one a tilted view scales.
    const QFontMetricsF metrics(item->shownFont());
    double limit = 0;
    if (width > metrics.maxWidth() && width > height)
        limit = width;
    else if (height > metrics.height())
        limit = bounds.width() * bounds.height() / height;
    const bool wrap = limit > 0 && metrics.horizontalAdvance(item->toPlainText()) > limit;
    if (item->setWrapWidth(wrap ? limit : -1) && !m_path.isEmpty())
        placeTitle();
}

void CanvasLinkNode::placeTitle()
{
    CanvasLinkTitle *item = m_titleItem.data();
    if (!item)
        return;
    const QRect r = item->bounds().toRect();
    const QPoint anchor = titleAnchor();
    item->setPosition(QPoint(anchor.x() - r.width() / 2, anchor.y() - r.height() / 2));
}

QPoint CanvasLinkNode::titleAnchor() const
{
    ensureLineDrawn();
    const auto whole = [](const QPointF &p) { return QPoint(int(p.x()), int(p.y())); };
    const int n = m_path.size();
    if (n == 0)
        return QPoint();
    if (m_subtreeLayout == 0 || m_isReference) {
        if (n == 2)
            return whole((m_fromCrossing + m_toCrossing) / 2);
        return LinkPath::pointAlong(m_path, 0.5).toPoint();
    }
    LinkNode *link = m_link.data();
    IdeaNode *fromIdea = link ? link->fromIdea() : nullptr;
    IdeaNode *toIdea = link ? link->toIdea() : nullptr;
    const int layer = currentLayer();
    const bool list = isListLayout(m_subtreeLayout);
    // The middle of a leg from point a to where it enters the to idea.
    const auto legMiddle = [&](const QPointF &a, const QPointF &b) {
        QPointF y = b;
        if (!m_to || !m_to->outlineIntersection(a, b, y))
            y = b;
        return whole((a + y) / 2);
    };
    if (n == 2 && list && fromIdea && toIdea) {
        const UIUtil::Vec2D fromAt = fromIdea->position(layer);
        const UIUtil::Vec2D toAt = toIdea->position(layer);
        const QPointF f(fromAt.x, fromAt.y);
        const QPointF v = QPointF(toAt.x, toAt.y) - f;
        double t = 1;
        const double squared = QPointF::dotProduct(v, v);
        if (squared > 0) {
            const QList<IdeaNode *> subtree = fromIdea->subtreeIdeas(layer, false);
            for (int i = 0; i + 1 < subtree.size(); ++i) {
                const UIUtil::Vec2D at = subtree.at(i)->position(layer);
                const double d = QPointF::dotProduct(QPointF(at.x, at.y) - f, v) / squared;
                if (d < 1)
                    t = std::min(t, 1 - d);
            }
        }
        const double a = t / 2;
        return whole(m_toCrossing * (1 - a) + m_fromCrossing * a);
    }
    if (n == 3)
        return legMiddle(m_path.at(1), m_path.at(2));
    if (n == 4)
        return legMiddle(m_path.at(2), m_path.at(3));
    LinkNode *lastDown = list && fromIdea ? fromIdea->lastDownLink(layer) : nullptr;
    IdeaNode *lastChild = lastDown ? lastDown->toIdea() : nullptr;
    if (list && lastChild) {
        if (link->titleLocation() == 2 && m_displayPoints.count() == 3) {
            const UIUtil::Vec2D a = m_displayPoints.point(1);
            const UIUtil::Vec2D b = m_displayPoints.point(2);
            return legMiddle(QPointF(a.x, a.y), QPointF(b.x, b.y));
        }
        CanvasIdeaNode *lastItem = canvas() ? canvas()->canvasIdeaNodeFor(lastChild) : nullptr;
        const QPointF across = m_from && lastItem ? m_from->pos() - lastItem->pos() : QPointF();
        const double acrossLength = linkLength(across);
        if (acrossLength > 0) {
            // Walk the curve until half of its reach across the list is covered.
            const QPointF d = across / acrossLength;
            const QPointF first = m_path.first();
            const auto reach = [&](const QPointF &q) {
                return std::fabs((q.x() - first.x()) * d.y() - (q.y() - first.y()) * d.x());
            };
            double j = reach(m_path.last());
            for (int i = 0; i + 1 < n && m_to; ++i) {
                QPointF crossing;
                if (m_to->outlineIntersection(m_path.at(i), m_path.at(i + 1), crossing))
                    j = reach(crossing);
            }
            int k = 0;
            double s = 0;
            while (j / 2 > s && k < n - 1) {
                s = reach(m_path.at(k));
                ++k;
            }
            const double g = s - j / 2;
            const QPointF e = m_path.at(std::max(k - 1, 0)) - m_path.at(k);
            const double eLength = linkLength(e);
            return whole(eLength > 0 ? m_path.at(k) + e * (2 * g / eLength) : m_path.at(k));
        }
        return LinkPath::pointAlong(m_path, 0.5).toPoint();
    }
    const int location = link ? link->titleLocation() : 0;
    QPoint anchor = LinkPath::pointAlong(m_path, location == 1 ? 0.7 : 0.5).toPoint();
    if (location == 2 && fromIdea && toIdea && m_to) {
        // Off the link: turned onto the line through the to idea at the link's start angle.
        const int layout = fromIdea->subtreeLayout(layer);
        double a = m_startAngle;
        if (layout == 3 || layout == 4 || layout == 8)
            a += UIUtil::Vec2D::QuarterTurn;
        if (layout == 1 || layout == 2 || layout == 9 || layout == 3 || layout == 4 || layout == 8) {
            const QPointF t = m_to->pos();
            const int dx = int(anchor.x() - t.x());
            const int dy = int(anchor.y() - t.y());
            const double u = dx * std::sin(a) + dy * std::cos(a);
            anchor = QPoint(int(int(u * std::sin(a)) + t.x()), int(int(u * std::cos(a)) + t.y()));
        }
    }
    return anchor;
}

} // namespace MMView
} // namespace Orvan
