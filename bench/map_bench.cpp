// Builds a map of 10,000 ideas (or the count given as the first argument), linked into one
// tree of four children to an idea, then times the map's scene: making every idea and link
// item from the document, and painting the whole scene once into an image. The baseline is a
// bare scene of as many plain rectangle and line items, made and painted in the same run.

#include "bench/BenchClock.h"
#include "bench/BenchEnvironment.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "shapes/factory/ShapesFactory.h"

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

// Wall time, and beside it the processor time and new memory pages, which say what the code
// costs while the machine is shared.
void mapBenchReport(QTextStream &out, const QString &step, const BenchClock &clock)
{
    const qint64 wall = clock.wallNs();
    const qint64 processor = clock.processorNs();
    const long pages = clock.newPages();
    out << step.leftJustified(40, QLatin1Char(' ')) << QString::number(double(wall) / 1e6, 'f', 1)
        << " ms (processor " << QString::number(double(processor) / 1e6, 'f', 1) << " ms, " << pages
        << " new pages)\n";
    out.flush();
}

// Paints the whole scene once into an image of at most 4,000 pixels a side.
void paintOnce(QTextStream &out, const QString &step, QGraphicsScene &scene)
{
    const QRectF source = scene.itemsBoundingRect();
    const double scale = std::min(1.0, 4000.0 / std::max(source.width(), source.height()));
    QImage image((source.size() * scale).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const BenchClock timer;
    QPainter painter(&image);
    scene.render(&painter, QRectF(QPointF(), source.size() * scale), source);
    painter.end();
    mapBenchReport(out, step, timer);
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
        const BenchClock timer;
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
        mapBenchReport(out, QStringLiteral("baseline: bare scene built"), timer);
        paintOnce(out, QStringLiteral("baseline: bare scene painted"), scene);
    }

    const BenchClock timer;
    Orvan::MMView::Canvas canvas(nullptr, layer, nullptr, QUuid::createUuid());
    canvas.setDocumentNode(layer);
    mapBenchReport(out, QStringLiteral("map scene built from the document"), timer);
    out << "  items: " << canvas.canvasIdeaNodes().size() << " ideas, " << canvas.canvasLinkNodes().size()
        << " links\n";
    paintOnce(out, QStringLiteral("map scene painted"), canvas);
    return 0;
}
