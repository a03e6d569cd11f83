/*
 * Draws a small map of four ideas and four links and reads the pixels back, to show that the
 * canvas makes and paints an item for each. The document side is built first, and the canvas is
 * then filled from the document node. It is rendered without scaling, so a scene position becomes
 * a pixel by subtracting the corner of the source rectangle. Fills, the reference link and its
 * title are looked for at places worked out from the items themselves, and at the end the centre
 * idea is looked for again in a real window.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "mapview/canvas/CanvasLinkTitle.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;

class tst_MapRendering : public QObject
{
    Q_OBJECT

private slots:
    void smallMapDrawsIdeasAndLinks();
};

namespace {

// How many pixels of the colour lie in the square of the given half side around a point:
// titles are drawn over the middle, so one pixel alone proves little.
int mapRenderingCountNear(const QImage &image, const QPoint &at, int half, const QColor &colour)
{
    int count = 0;
    for (int y = at.y() - half; y <= at.y() + half; ++y) {
        for (int x = at.x() - half; x <= at.x() + half; ++x) {
            // Points outside the image are skipped, so a square hanging over the edge just counts
            // fewer. The colour must match exactly, which leaves out pixels blended at soft edges.
            if (image.valid(x, y) && image.pixelColor(x, y) == colour)
                ++count;
        }
    }
    return count;
}

} // namespace

void tst_MapRendering::smallMapDrawsIdeasAndLinks()
{
    IdeaMapFixture map;
    // The factory has to exist before shapes can be fetched from it by name below.
    Orvan::ShapeLib::ShapesFactory::createInstance(QString());
    auto *factory = Orvan::ShapeLib::ShapesFactory::instance();

    IdeaNode *centre = map.idea(QStringLiteral("Plan"), Vec2D(0, 0));
    struct Child { const char *title; const char *shape; QColor fill; Vec2D at; };
    const Child children[] = {
        {"Ideas", "rectangle", QColor(255, 200, 0), Vec2D(-350, -200)},
        {"Draft", "circle", QColor(0, 170, 255), Vec2D(350, -200)},
        {"Review", "diamond", QColor(120, 220, 90), Vec2D(0, 280)},
    };
    centre->setShape(factory->shape(QStringLiteral("ellipse")), false);
    centre->setFillColor(QColor(250, 128, 114));
    // The centre takes index 0 and the children follow in table order, so indexes 1 and 2 used for
    // the reference link are "Ideas" and "Draft".
    QList<IdeaNode *> ideas{centre};
    for (const Child &child : children) {
        IdeaNode *idea = map.idea(QString::fromLatin1(child.title), child.at);
        idea->setShape(factory->shape(QString::fromLatin1(child.shape)), false);
        idea->setFillColor(child.fill);
        map.link(centre, idea)->setLineColor(QColor(40, 40, 160));
        ideas.append(idea);
    }
    // A reference link across the tree.
    LinkNode *reference = map.link(ideas.at(1), ideas.at(2));
    reference->setLineColor(QColor(200, 0, 120));
    // Links take their ideas' colours by default; this one shows its own.
    reference->setLinkLineColorAlgorithm(0);
    reference->setTitle(QStringLiteral("compare"));

    Canvas canvas(nullptr, map.docNode(), nullptr, QUuid::createUuid());
    canvas.setDocumentNode(map.docNode());
    QCOMPARE(canvas.canvasIdeaNodes().size(), 4);
    // Three links from the centre to its children, and the reference link.
    QCOMPARE(canvas.canvasLinkNodes().size(), 4);

    const QRectF source = canvas.rect();
    QImage image(source.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The painter has a block of its own so that it is finished with the image before the
        // image is saved and read.
        QPainter painter(&image);
        canvas.render(&painter, QRectF(QPointF(), source.size()), source);
    }
    const QString out = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("map-rendered.png"));
    QVERIFY(image.save(out));

    // Holds only because the scene was rendered at one pixel per unit. With a source corner at
    // (-450, -300), the scene's origin would lie at pixel (450, 300).
    auto toImage = [&](const QPointF &scene) { return (scene - source.topLeft()).toPoint(); };
    for (IdeaNode *idea : ideas) {
        CanvasIdeaNode *item = canvas.canvasIdeaNodeFor(idea);
        // A half side of 12 gives a square of 25 by 25, or 625 pixels. Asking for more than 100 in
        // the fill colour leaves room for the title drawn across it.
        const int found = mapRenderingCountNear(image, toImage(item->pos()), 12, idea->effectiveFillColor(0));
        QVERIFY2(found > 100, qPrintable(idea->title() + QStringLiteral(": %1").arg(found)));
    }
    // A quarter of the way along, the reference link is drawn in its colour.
    CanvasLinkNode *link = canvas.canvasLinkNodeFor(reference);
    // The middle of the link is covered by its title, so the line is looked for nearer its start.
    // For items at (-350, -200) and (350, -200) this gives (-175, -200).
    const QPointF quarter = link->fromItem()->pos() * 0.75 + link->toItem()->pos() * 0.25;
    QVERIFY(mapRenderingCountNear(image, toImage(quarter), 2, QColor(200, 0, 120)) > 0);

    // Its title sits between the two outline crossings, above the line, and shows text.
    CanvasLinkTitle *title = link->titleItem();
    QVERIFY(title);
    QVERIFY(title->isVisible());
    const QRectF titleRect = title->sceneBoundingRect();
    const QPointF between = (link->fromCrossing() + link->toCrossing()) / 2;
    QVERIFY2(QLineF(titleRect.center(), between).length() < 2.0,
             qPrintable(QStringLiteral("title centred at %1,%2").arg(titleRect.center().x()).arg(titleRect.center().y())));
    int textPixels = 0;
    int linePixels = 0;
    // Moves the title's rectangle into image pixels and takes two off each side, so that whatever
    // touches its rim is not counted.
    const QRect inImage = titleRect.translated(-source.topLeft()).toAlignedRect().adjusted(2, 2, -2, -2);
    for (int y = inImage.top(); y <= inImage.bottom(); ++y) {
        for (int x = inImage.left(); x <= inImage.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The line colour has to be tested first: its lightness is (200 + 0) / 2 = 100, which
            // is below 128, so it would otherwise pass for text.
            if (pixel == QColor(200, 0, 120))
                ++linePixels;
            else if (pixel.lightness() < 128)
                ++textPixels;
        }
    }
    QVERIFY2(textPixels > 20, qPrintable(QString::number(textPixels)));
    // Not one pixel of the line may show inside the title's area.
    QCOMPARE(linePixels, 0);

    // The same scene in a window, as a person sees it.
    QGraphicsView view(&canvas);
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(640, 520);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The scale depends on the size of the viewport, so the scene is fitted only after the window
    // has been exposed.
    view.fitInView(source, Qt::KeepAspectRatio);
    const QImage shown = view.grab().toImage();
    QVERIFY(shown.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("map-view.png"))));
    const QPoint centreInView = view.mapFromScene(canvas.canvasIdeaNodeFor(centre)->pos());
    // The view scales the scene, so the square is smaller here: 13 by 13, or 169 pixels. It also
    // takes up the slight shift between viewport coordinates and a grab that includes the view's
    // border.
    QVERIFY(mapRenderingCountNear(shown, centreInView, 6, centre->effectiveFillColor(0)) > 20);
}

TW_TEST_MAIN(tst_MapRendering)
#include "tst_maprendering.moc"
