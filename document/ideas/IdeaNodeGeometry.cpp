#include "document/ideas/IdeaNode.h"

#include <QMatrix>
#include <QPointer>

namespace Orvan {
namespace Document {

void IdeaNode::rotateWMatrix(double degrees)
{
    QMatrix rotation;
    rotation.rotate(degrees);
    setWMatrix(m_wMatrix * rotation);
}

void IdeaNode::scaleWMatrix(double factor)
{
    if (isLocked())
        return;
    QMatrix scaled = m_wMatrix;
    scaled.scale(factor, factor);
    setWMatrix(scaled);
}

void IdeaNode::flipHorizontally()
{
    if (isLocked())
        return;
    const QMatrix &m = m_wMatrix;
    setWMatrix(QMatrix(-m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()));
}

void IdeaNode::flipVertically()
{
    if (isLocked())
        return;
    const QMatrix &m = m_wMatrix;
    setWMatrix(QMatrix(m.m11(), m.m12(), m.m21(), -m.m22(), m.dx(), m.dy()));
}

void IdeaNode::moveSubtree(int layer, const UIUtil::Vec2D &centre, double angle,
                           const UIUtil::Vec2D &shift, bool quiet)
{
    // The walk is taken first: moving changes no links, and the list stops at an idea met
    // twice, so a damaged structure cannot make the move run for ever.
    const QList<IdeaNode *> subtree = subtreeIdeas(layer, false);
    for (IdeaNode *idea : subtree) {
        UIUtil::Vec2D p = idea->position(layer);
        if (angle != 0) {
            p -= centre;
            p.rotate(angle);
            p += centre;
        }
        p += shift;
        idea->setPosition_p(layer, p, false, quiet);
    }
}

UIUtil::Vec2D IdeaNode::averagePosition(const QVector<IdeaNode *> &ideas, int layer)
{
    float sumX = 0;
    float sumY = 0;
    int count = 0;
    for (const IdeaNode *idea : ideas) {
        if (!idea)
            continue;
        const UIUtil::Vec2D p = idea->position(layer);
        sumX += float(p.x);
        sumY += float(p.y);
        ++count;
    }
    if (count == 0)
        return UIUtil::Vec2D();
    return UIUtil::Vec2D(double(sumX) / count, double(sumY) / count);
}

QVector<IdeaNode *> IdeaNode::centralIdeas(int layer, Node *node)
{
    QVector<IdeaNode *> centrals;
    if (!node)
        return centrals;
    // The child list itself, without a copy of a large map's list for the few centrals.
    for (const QPointer<Node> &entry : node->childList()) {
        Node *child = entry.data();
        IdeaNode *idea = child && !child->isDeleted() ? castFromNode(child) : nullptr;
        if (idea && idea->isVisible(layer) && idea->isCentral(layer))
            centrals.append(idea);
    }
    return centrals;
}

int IdeaNode::centralIdeaCount(int layer, Node *node)
{
    return centralIdeas(layer, node).size();
}

} // namespace Document
} // namespace Orvan
