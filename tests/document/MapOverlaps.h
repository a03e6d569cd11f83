#pragma once

#include "core/Vec2D.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/Node.h"

#include <QLineF>
#include <QMatrix>
#include <QPointer>
#include <QRandomGenerator>
#include <QRectF>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cmath>

// What a person sees go wrong on an arranged map: ideas lying on each other, and a second
// arrangement moving what the first one left.
namespace MapOverlaps {

using Orvan::Document::IdeaNode;

// The shown ideas of the layer.
inline QVector<IdeaNode *> shownIdeas(Orvan::Document::LayeredNode *documentNode, int layer)
{
    QVector<IdeaNode *> ideas;
    for (const QPointer<Orvan::Document::Node> &child : documentNode->childList()) {
        IdeaNode *idea = child ? IdeaNode::castFromNode(child.data()) : nullptr;
        if (idea && idea->isLive() && idea->isVisible(layer) && !idea->isCollapsed(layer))
            ideas.append(idea);
    }
    return ideas;
}

// Every pair of shown ideas whose outlines overlap by more than a rounding error, as
// "A / B" by title; the first 'most' of them.
inline QStringList overlaps(Orvan::Document::LayeredNode *documentNode, int layer, int most = 10)
{
    const QVector<IdeaNode *> ideas = shownIdeas(documentNode, layer);
    QVector<QRectF> rects;
    for (IdeaNode *idea : ideas)
        rects.append(idea->rect(layer, true).adjusted(0.5, 0.5, -0.5, -0.5));
    // Sorted by their left edges, each rectangle meets only those that start before it ends.
    QVector<int> order(ideas.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&rects](int a, int b) { return rects.at(a).left() < rects.at(b).left(); });
    QStringList found;
    for (int i = 0; i < order.size(); ++i) {
        const QRectF &a = rects.at(order.at(i));
        for (int j = i + 1; j < order.size() && rects.at(order.at(j)).left() < a.right(); ++j) {
            if (!a.intersects(rects.at(order.at(j))))
                continue;
            if (found.size() < most)
                found.append(ideas.at(order.at(i))->title() + QStringLiteral(" / ") + ideas.at(order.at(j))->title());
            else
                return found;
        }
    }
    return found;
}

// Where every idea of the layer stands, in the order of the node tree.
inline QVector<Orvan::UIUtil::Vec2D> positions(Orvan::Document::LayeredNode *documentNode, int layer)
{
    QVector<Orvan::UIUtil::Vec2D> out;
    for (const QPointer<Orvan::Document::Node> &child : documentNode->childList()) {
        if (IdeaNode *idea = child ? IdeaNode::castFromNode(child.data()) : nullptr)
            out.append(idea->position(layer));
    }
    return out;
}

// The titles of the ideas that stand elsewhere in 'after' than in 'before' (by more than
// the rounding of stored positions).
inline QStringList moved(Orvan::Document::LayeredNode *documentNode, const QVector<Orvan::UIUtil::Vec2D> &before,
                         const QVector<Orvan::UIUtil::Vec2D> &after, int most = 10)
{
    QStringList out;
    int i = 0;
    for (const QPointer<Orvan::Document::Node> &child : documentNode->childList()) {
        IdeaNode *idea = child ? IdeaNode::castFromNode(child.data()) : nullptr;
        if (!idea)
            continue;
        if (i < before.size() && i < after.size()
            && (std::abs(before.at(i).x - after.at(i).x) > 0.05 || std::abs(before.at(i).y - after.at(i).y) > 0.05)
            && out.size() < most)
            out.append(QStringLiteral("%1 (%2, %3 -> %4, %5)")
                           .arg(idea->title())
                           .arg(before.at(i).x)
                           .arg(before.at(i).y)
                           .arg(after.at(i).x)
                           .arg(after.at(i).y));
        ++i;
    }
    return out;
}

// A tree of 'count' ideas of many sizes, wide and tall, all piled on one spot or strewn
// about, built the same way for the same seed. Each idea takes its parent's layout, or with
// the chance 'mixed' (in hundredths) one of the ten layouts; -1 as 'layout' lets the root draw
// one too. With 'varied', some links carry titles, some stars turn the other way round, some
// families hang on organic lines and some branches are folded.
struct GeneratedMap
{
    QVector<IdeaNode *> ideas;

    GeneratedMap(Orvan::Document::LayeredNode *documentNode, int count, int layout, int mixed, quint32 seed,
                 bool piled, bool varied = false)
    {
        QRandomGenerator random(seed);
        QVector<int> layouts;
        for (int i = 0; i < count; ++i) {
            const Orvan::UIUtil::Vec2D at = piled ? Orvan::UIUtil::Vec2D(0, 0)
                                                  : Orvan::UIUtil::Vec2D(random.bounded(2000) - 1000.0,
                                                                         random.bounded(2000) - 1000.0);
            IdeaNode *idea = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, documentNode, 0, at);
            idea->setTitle(QStringLiteral("I%1").arg(i));
            idea->RestoreShapePtr();
            // Mostly wider than tall, as titles make them; now and then a tall or a large one.
            QMatrix size;
            const int kind = random.bounded(10);
            if (kind < 6)
                size.scale(60 + random.bounded(200), 30 + random.bounded(40));
            else if (kind < 8)
                size.scale(40 + random.bounded(40), 60 + random.bounded(120));
            else
                size.scale(150 + random.bounded(250), 80 + random.bounded(150));
            idea->setWMatrix(size);
            idea->ideaSize(0, true);
            idea->outlineRadius(true);
            int own = layout < 0 && i == 0 ? int(random.bounded(10)) : layout;
            if (i > 0) {
                // Bushy near the top, with long chains now and then.
                const int parent = random.bounded(4) == 0 ? i - 1 : int(random.bounded(std::max(1, (i + 2) / 2)));
                own = layouts.at(parent);
                if (int(random.bounded(100)) < mixed)
                    own = int(random.bounded(10));
                Orvan::Document::LinkNode *link = Orvan::Document::addLink(
                    documentNode, 0, ideas.at(parent)->id(), idea->id(), Orvan::UIUtil::Vec2DList(),
                    ideas.at(parent)->id());
                if (varied && link && random.bounded(8) == 0)
                    link->setTitle(QStringLiteral("link %1").arg(i));
                if (varied && link && random.bounded(20) == 0)
                    link->setLineStyle(3);
            }
            if (varied && random.bounded(4) == 0)
                idea->setOrientation(0, 2);
            layouts.append(own);
            ideas.append(idea);
        }
        for (int i = 0; i < count; ++i)
            ideas.at(i)->setSubtreeLayout(0, layouts.at(i), false);
        if (!varied)
            return;
        for (int i = 1; i < count; i += 1 + int(random.bounded(40))) {
            if (!ideas.at(i)->subtreeIdeas(0, true).isEmpty())
                ideas.at(i)->setSubtreeExpanded(0, false, false);
        }
    }
};

} // namespace MapOverlaps
