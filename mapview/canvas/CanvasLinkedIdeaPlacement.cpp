// Where an auto-linked idea stands: the document's free-spot search works on a coarse grid
// and may leave the new idea touching or over an idea of any size, so the spot it gives is
// checked against the ideas' real outlines; when it touches one, the nearest clear spot
// around the parent is taken instead.

#include "mapview/canvas/Canvas.h"

#include "core/Vec2D.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/LayeredNode.h"

#include <QPointer>
#include <QRectF>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace MMView {

namespace {

// The space left between a new idea and its neighbours, in map units.
constexpr double kClearance = 20;
// The search: the first ring's radius (where the free spot is first tried), how many rings,
// and the spots on each side of the placement's direction, up to straight behind the parent.
constexpr double kFirstRing = 200;
constexpr int kRings = 6;
constexpr int kTurnsEachWay = 6;

} // namespace

void Canvas::standClearOfOtherIdeas(Document::IdeaNode *idea, const Document::IdeaNode *parent)
{
    Document::LayeredNode *docNode = m_documentNode.data();
    if (!idea || !parent || !docNode)
        return;
    const int onLayer = layer();
    QVector<QRectF> taken;
    for (const QPointer<Document::Node> &child : docNode->childList()) {
        Document::IdeaNode *other = Document::IdeaNode::castFromNode(child.data());
        if (other && other != idea && other->isLive() && other->isVisible(onLayer))
            taken.append(other->rect(onLayer, false).adjusted(-kClearance, -kClearance, kClearance, kClearance));
    }
    const QRectF own = idea->rect(onLayer, false);
    const auto isClear = [&taken](const QRectF &rect) {
        return std::none_of(taken.cbegin(), taken.cend(), [&rect](const QRectF &t) { return t.intersects(rect); });
    };
    if (isClear(own))
        return;
    // Rings around the parent, the first as far out as the free spot's first try; on each ring
    // the placement's direction first, then turning away from it on either side.
    const UIUtil::Vec2D at = idea->position(onLayer);
    const UIUtil::Vec2D from = parent->position(onLayer);
    const double ringStep = std::max(own.width(), own.height()) + kClearance;
    for (int ring = 0; ring < kRings; ++ring) {
        const double radius = kFirstRing + ring * ringStep;
        for (int turn = 0; turn <= kTurnsEachWay; ++turn) {
            for (int side : {1, -1}) {
                const double angle = side * turn * M_PI / kTurnsEachWay;
                const UIUtil::Vec2D spot(from.x + radius * std::cos(angle), from.y + radius * std::sin(angle));
                if (!isClear(own.translated(spot.x - at.x, spot.y - at.y)))
                    continue;
                idea->setPosition(onLayer, spot, true, false);
                return;
            }
        }
    }
}

} // namespace MMView
} // namespace Orvan
