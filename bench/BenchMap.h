#pragma once

#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <QVector>

// The map the document benchmarks share: ideaCount ideas on a grid titled "Idea <i>", the
// second a table and every hundredth (from the fiftieth) a picture, the rest text ideas with
// the body made from bodyPattern (none when it is empty), linked into one tree in which
// idea i hangs from idea (i - 1) / branching. Empty when an idea could not be made.
inline QVector<Orvan::Document::IdeaNode *> buildBenchMap(Orvan::Document::LayeredNode *layer, int ideaCount,
                                                          int branching, const QString &bodyPattern)
{
    using Orvan::Document::IdeaNode;
    namespace IdeaTypes = Orvan::Document::IdeaNodeTypes;
    QVector<IdeaNode *> ideas;
    ideas.reserve(ideaCount);
    QImage picture(64, 48, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    for (int i = 0; i < ideaCount; ++i) {
        const int type = i == 1 ? IdeaTypes::Table : (i % 100 == 50 ? IdeaTypes::Image : IdeaTypes::Text);
        IdeaNode *idea = IdeaNode::addIdea(type, layer, 0, Orvan::UIUtil::Vec2D((i % 100) * 120, (i / 100) * 60));
        if (!idea)
            return {};
        idea->setTitle_p(QStringLiteral("Idea %1").arg(i));
        if (!bodyPattern.isEmpty())
            idea->setText(bodyPattern.arg(i));
        if (type == IdeaTypes::Image)
            idea->setImage(picture);
        ideas.append(idea);
    }
    for (int i = 1; i < ideaCount; ++i)
        Orvan::Document::createLink(layer, 0, ideas.at((i - 1) / branching)->id(), ideas.at(i)->id(),
                                    Orvan::UIUtil::Vec2DList(), QUuid());
    return ideas;
}

// The map the view benchmarks share: ideaCount text ideas titled "Idea <i>" on a grid of
// 100 columns, 160 apart and 90 down, linked into one tree in which idea i hangs from idea
// (i - 1) / branching, each bound to its shape as a loaded document is.
inline QPointF benchGridPoint(int i)
{
    return QPointF((i % 100) * 160.0, (i / 100) * 90.0);
}

inline QVector<Orvan::Document::IdeaNode *> buildBenchGridTree(Orvan::Document::LayeredNode *layer, int ideaCount,
                                                               int branching)
{
    using Orvan::Document::IdeaNode;
    QVector<IdeaNode *> ideas;
    ideas.reserve(ideaCount);
    for (int i = 0; i < ideaCount; ++i) {
        const QPointF at = benchGridPoint(i);
        IdeaNode *idea =
            IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, layer, 0, Orvan::UIUtil::Vec2D(at.x(), at.y()));
        idea->setTitle_p(QStringLiteral("Idea %1").arg(i));
        ideas.append(idea);
        if (i > 0)
            Orvan::Document::addLink(layer, 0, ideas.at((i - 1) / branching)->id(), idea->id(),
                                     Orvan::UIUtil::Vec2DList(), QUuid());
    }
    for (IdeaNode *idea : ideas)
        idea->RestoreShapePtr();
    return ideas;
}
