// Builds a map of 10,000 ideas (or the count given as the first argument), linked into one
// tree of four children to an idea, then times the map's scene: making every idea and link
// item from the document, and painting the whole scene once into an image. The baseline is a
// bare scene of as many plain rectangle and line items, made and painted in the same run.

#include "bench/BenchEnvironment.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "shapes/factory/ShapesFactory.h"

#include <QElapsedTimer>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <memory>

using namespace Orvan::Document;

namespace {

constexpr int DefaultIdeaCount = 10000;
constexpr int Branching = 4;

void mapBenchReport(QTextStream &out, const QString &step, qint64 nanoseconds)
{
    out << step.leftJustified(52, QLatin1Char(' ')) << QString::number(double(nanoseconds) / 1e6, 'f', 3)
        << " ms\n";
    out.flush();
}

// Paints the whole scene once into an image of at most 4,000 pixels a side.
qint64 paintOnce(QGraphicsScene &scene)
{
    const QRectF source = scene.itemsBoundingRect();
    const double scale = std::min(1.0, 4000.0 / std::max(source.width(), source.height()));
    QImage image((source.size() * scale).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QElapsedTimer timer;
    timer.start();
    QPainter painter(&image);
    scene.render(&painter, QRectF(QPointF(), source.size() * scale), source);
    return timer.nsecsElapsed();
}

} // namespace

int main(int argc, char **argv)
{
    const BenchEnvironment environment(argc, argv);
    Orvan::ShapeLib::ShapesFactory::createInstance(QString());
    QTextStream out(stdout);
    const int ideaCount = BenchEnvironment::ideaCountArgument(argc, argv, DefaultIdeaCount);

    auto document = std::make_unique<DocumentObj>(nullptr);
    document->createDefaultStructure();
    document->clearUndoStack();
    document->setState(Node::StateLive);
    LayeredNode *layer = document->documentNode();
    QVector<IdeaNode *> ideas;
    ideas.reserve(ideaCount);
    for (int i = 0; i < ideaCount; ++i) {
        const double x = double((i % 100) * 160);
        const double y = double((i / 100) * 90);
        IdeaNode *idea = IdeaNode::addIdea(IdeaNodeTypes::Text, layer, 0, Orvan::UIUtil::Vec2D(x, y));
        idea->setTitle_p(QStringLiteral("Idea %1").arg(i));
        ideas.append(idea);
        if (i > 0)
            addLink(layer, 0, ideas.at((i - 1) / Branching)->id(), idea->id(), Orvan::UIUtil::Vec2DList(), QUuid());
    }
    // A loaded document has bound every idea to its shape before any view opens.
    for (IdeaNode *idea : ideas)
        idea->RestoreShapePtr();
    out << "map of " << ideaCount << " ideas and " << ideaCount - 1 << " links\n";

    // Baseline: a bare scene of as many rectangles and lines.
    {
        QElapsedTimer timer;
        timer.start();
        QGraphicsScene scene;
        scene.setItemIndexMethod(QGraphicsScene::NoIndex);
        for (int i = 0; i < ideaCount; ++i) {
            const QPointF at((i % 100) * 160, (i / 100) * 90);
            scene.addRect(QRectF(at - QPointF(50, 25), QSizeF(100, 50)), QPen(Qt::black), QBrush(Qt::yellow));
            if (i > 0) {
                const int p = (i - 1) / Branching;
                scene.addLine(QLineF(at, QPointF((p % 100) * 160, (p / 100) * 90)));
            }
        }
        mapBenchReport(out, QStringLiteral("baseline: bare scene built"), timer.nsecsElapsed());
        mapBenchReport(out, QStringLiteral("baseline: bare scene painted"), paintOnce(scene));
    }

    QElapsedTimer timer;
    timer.start();
    Orvan::MMView::Canvas canvas(nullptr, layer, nullptr, QUuid::createUuid());
    canvas.setDocumentNode(layer);
    mapBenchReport(out, QStringLiteral("map scene built from the document"), timer.nsecsElapsed());
    out << "  items: " << canvas.canvasIdeaNodes().size() << " ideas, " << canvas.canvasLinkNodes().size()
        << " links\n";
    mapBenchReport(out, QStringLiteral("map scene painted"), paintOnce(canvas));
    return 0;
}
