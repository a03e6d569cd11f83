// What the map's view and its pictures of pixels show of ideas and links too small for their
// detail, against the full drawing that printing and vector pictures make.

#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "mapview/canvas/SketchSprites.h"
#include "mapview/view/CanvasView.h"
#include "shapes/base/ShapeDrawData.h"
#include "tests/mapview/ExportProbeShape.h"
#include "tests/mapview/MapViewFixture.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/TestRegistry.h"

#include <QGraphicsObject>
#include <QImage>
#include <QMatrix>
#include <QPainter>
#include <QPicture>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;

namespace {

constexpr int kDetailIdeas = 300;
constexpr int kDetailColumns = 20;
constexpr int kDetailBranching = 4;

QPointF detailGridPoint(int i)
{
    return QPointF((i % kDetailColumns) * 160.0, (i / kDetailColumns) * 90.0);
}

// A scene item that notes the detail the canvas tells the painting it is in.
class DetailProbe : public QGraphicsObject
{
public:
    explicit DetailProbe(Canvas *canvas)
        : m_canvas(canvas)
    {
    }
    double detail = -1;
    QRectF boundingRect() const override { return QRectF(0, 0, 40, 40); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        detail = m_canvas->screenDetail(painter);
    }

private:
    Canvas *m_canvas;
};

// A scene item under every link that notes whether the painting leaves out a point: what
// lies under the ideas is painted with their opaque middles clipped away.
class ClipProbe : public QGraphicsObject
{
public:
    explicit ClipProbe(const QRectF &area)
        : m_area(area)
    {
        setZValue(-10);
    }
    QPointF watched;
    bool painted = false;
    bool leftOut = false;
    QRectF boundingRect() const override { return m_area; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painted = true;
        leftOut = painter->hasClipping() && !painter->clipRegion().contains(watched.toPoint());
    }

private:
    QRectF m_area;
};

// How many pixels of two pictures of one size differ by more than the rounding by which Qt
// fills a colour gradient through a clip apart from one without; -1 when their sizes differ.
int pixelsThatDiffer(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            different += std::max({qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))}) > 2;
        }
    }
    return different;
}

} // namespace

class tst_MapDetail : public QObject, private TestSupport::MapViewFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { createShapes(); }
    void init() { newMap(); }
    void cleanup() { dropView(); }

    void viewShowsWhatTheFullDrawingShows_data();
    void viewShowsWhatTheFullDrawingShows();
    void printingAndVectorPicturesDrawTheFullDetail();
    void picturesShowWhatTheFullDrawingShows_data();
    void picturesShowWhatTheFullDrawingShows();
    void viewLeavesOutOnlyWhatIdeasHide_data();
    void viewLeavesOutOnlyWhatIdeasHide();
    void picturesOfALookShowWhatItsFillShows_data();
    void picturesOfALookShowWhatItsFillShows();
    void picturesLeaveTitlesLaidOutOnlyWhereTheViewShowsThem_data();
    void picturesLeaveTitlesLaidOutOnlyWhereTheViewShowsThem();
    void wholeMapFarTooLargeForItsShapesShowsItsInk();

private:
    // A tree of ideas on a grid, its links in the line style given with an arrow at the idea
    // each leads to, two units wide, stroked or tapering, organic ones coloured from idea to
    // idea as documents store them; the grid spread out by the factor given.
    void buildTree(int lineStyle, bool tapering, double spread = 1.0)
    {
        QVector<IdeaNode *> ideas;
        for (int i = 0; i < kDetailIdeas; ++i) {
            const QPointF at = detailGridPoint(i) * spread;
            ideas << m_map->idea(QStringLiteral("Idea %1").arg(i), Vec2D(at.x(), at.y()));
            if (i > 0)
                m_map->link(ideas.at((i - 1) / kDetailBranching), ideas.last());
        }
        ideas.first()->setSubtreeLayout(0, 1, true);
        for (IdeaNode *idea : qAsConst(ideas)) {
            if (LinkNode *link = idea->upLink(0)) {
                link->setLineStyle(lineStyle);
                link->setDirection(1);
                link->setArrowStyle(2);
                link->setLineWidth(2);
                link->setUseGraduatedLineWidth(tapering);
                link->setLinkLineColorAlgorithm(lineStyle == 3 ? 1 : 0);
            }
        }
    }
    void setZoom(double zoom)
    {
        m_canvas->setZoomAnimationDuration(0);
        m_canvas->setZoom(zoom);
    }
    // Kept for a look where TW_TEST_PICTURES names a folder.
    static void keepPictures(const QImage &drawn, const QImage &full)
    {
        if (qEnvironmentVariableIsEmpty("TW_TEST_PICTURES"))
            return;
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        drawn.save(QStringLiteral("%1/%2-drawn.png").arg(qEnvironmentVariable("TW_TEST_PICTURES"), name));
        full.save(QStringLiteral("%1/%2-full.png").arg(qEnvironmentVariable("TW_TEST_PICTURES"), name));
    }
    // The whole map as a picture of pixels at that scale, or, at no scale, as a file's preview.
    QImage picture(double scale)
    {
        if (!(scale > 0))
            return m_canvas->outputImage(QSize(400, 300));
        const QRectF area = m_canvas->sceneRect();
        QImage image((area.size() * scale).toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        m_canvas->paintForOutput(&painter, QRectF(image.rect()), area);
        return image;
    }
    // The viewport as the view paints it, and as it paints every item in full.
    QImage shown() { return viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage drawnInFull()
    {
        m_canvas->setSketchingFarOut(false);
        const QImage image = shown();
        m_canvas->setSketchingFarOut(true);
        return image;
    }
};

void tst_MapDetail::viewShowsWhatTheFullDrawingShows_data()
{
    QTest::addColumn<int>("lineStyle");
    QTest::addColumn<bool>("tapering");
    QTest::addColumn<double>("zoom");
    const struct
    {
        const char *name;
        int style;
    } styles[] = {{"polygon", 0}, {"spline", 1}, {"flowchart", 2}, {"organic", 3}};
    // Zero fits the whole map in the view; far out the heads are shorter than a pixel.
    const struct
    {
        const char *name;
        double zoom;
    } places[] = {{"full size", 1.0}, {"zoomed in", 2.0}, {"zoomed out", 0.25}, {"whole map", 0.0}, {"far out", 0.06}};
    for (const auto &style : styles) {
        for (const bool tapering : {false, true}) {
            for (const auto &place : places) {
                QTest::addRow("%s %s, %s", style.name, tapering ? "tapering" : "stroked", place.name)
                    << style.style << tapering << place.zoom;
            }
        }
    }
}

void tst_MapDetail::viewShowsWhatTheFullDrawingShows()
{
    QFETCH(int, lineStyle);
    QFETCH(bool, tapering);
    QFETCH(double, zoom);
    buildTree(lineStyle, tapering);
    QVERIFY(showView(QSize(480, 320)));
    // Every item painted at every paint, never a kept picture.
    m_view->setPictureThreshold(std::numeric_limits<int>::max());
    if (zoom > 0) {
        setZoom(zoom);
        m_view->centerOn(detailGridPoint(kDetailIdeas / 2));
    } else {
        m_view->fitToWindow();
    }
    QCoreApplication::processEvents();
    const QImage view = shown();
    const QImage full = drawnInFull();
    QCOMPARE(view.size(), full.size());
    const TestSupport::PictureDifference difference =
        TestSupport::pictureDifference(view, full, TestSupport::VisibleColourStep);
    if (difference.visible > 0)
        keepPictures(view, full);
    QVERIFY2(difference.visible == 0, qPrintable(QStringLiteral("%1 pixels differ visibly, by up to %2")
                                                     .arg(difference.visible)
                                                     .arg(difference.largest)));
}

void tst_MapDetail::printingAndVectorPicturesDrawTheFullDetail()
{
    buildTree(1, false);
    QVERIFY(showView(QSize(480, 320)));
    m_view->setPictureThreshold(std::numeric_limits<int>::max());
    TestSupport::ExportProbeShape probe;
    const QList<CanvasIdeaNode *> ideas = m_canvas->canvasIdeaNodes();
    for (CanvasIdeaNode *item : ideas)
        item->setShapeTarget(&probe);
    auto *detail = new DetailProbe(m_canvas.get());
    m_canvas->addItem(detail);
    setZoom(0.05);
    m_view->centerOn(detail->boundingRect().center());

    // The view shows ideas this small as blocks: no shape is painted.
    probe.clear();
    shown();
    QVERIFY(detail->detail > 0);
    QCOMPARE(probe.paintedCount(), 0);

    // Printing draws through the view, vector pictures (SVG, documents) through the scene:
    // both at full detail, as small as the view, since they may be enlarged.
    QImage page(viewport()->size(), QImage::Format_RGB32);
    QPainter printing(&page);
    m_view->render(&printing, QRectF(page.rect()), viewport()->rect());
    printing.end();
    QCOMPARE(detail->detail, 0.0);
    QVERIFY(probe.paintedCount() > 0);

    probe.clear();
    detail->detail = -1;
    const QRectF area = m_canvas->itemsBoundingRect();
    QPicture recording;
    QPainter exporting(&recording);
    m_canvas->renderForOutput(&exporting, QRectF(QPointF(), area.size() * 0.05), area);
    exporting.end();
    QCOMPARE(detail->detail, 0.0);
    QCOMPARE(probe.paintedCount(), ideas.size());

    // A picture of pixels smaller still shows what its pixels can, as the view does.
    probe.clear();
    detail->detail = -1;
    QVERIFY(!picture(0.02).isNull());
    QVERIFY(detail->detail > 0);
    QCOMPARE(probe.paintedCount(), 0);
}

void tst_MapDetail::picturesShowWhatTheFullDrawingShows_data()
{
    QTest::addColumn<int>("lineStyle");
    QTest::addColumn<bool>("tapering");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("spread");
    const struct
    {
        const char *name;
        int style;
    } styles[] = {{"polygon", 0}, {"spline", 1}, {"organic", 3}};
    // Zero is a file's preview. At a twentieth the ideas stand a few pixels apart, as closely
    // as the crowd of a preview's middle; the map spread out far and drawn at a fiftieth is an
    // exported map of 10,000 ideas, its ideas a pixel or two across and its links long.
    const struct
    {
        const char *name;
        double scale;
        double spread;
    } sizes[] = {{"half size", 0.5, 1},   {"a quarter", 0.25, 1}, {"a sixth", 0.16, 1},
                 {"an eighth", 0.125, 1}, {"a tenth", 0.1, 1},    {"preview", 0.0, 1},
                 {"a twentieth", 0.05, 1}, {"spread out, a fiftieth", 0.02, 25}};
    for (const auto &style : styles) {
        for (const bool tapering : {false, true}) {
            for (const auto &size : sizes) {
                QTest::addRow("%s %s, %s", style.name, tapering ? "tapering" : "stroked", size.name)
                    << style.style << tapering << size.scale << size.spread;
            }
        }
    }
}

// An exported picture, a copied one and a file's preview, drawn small, look as the full
// drawing does, and show no selection or open editor.
void tst_MapDetail::picturesShowWhatTheFullDrawingShows()
{
    QFETCH(int, lineStyle);
    QFETCH(bool, tapering);
    QFETCH(double, scale);
    QFETCH(double, spread);
    buildTree(lineStyle, tapering, spread);
    QVERIFY(showView(QSize(480, 320)));
    const QList<CanvasIdeaNode *> ideas = m_canvas->canvasIdeaNodes();
    // Titles below and above their shapes, and titles standing on their own, which no fill of
    // their idea lies under.
    for (int i = 5; i < ideas.size(); i += 11)
        ideas.at(i)->idea()->setTitleLocation(i % 2 ? 1 : 2);
    // Ideas whose shapes grow with their new titles, since the view last showed them.
    for (int i = 9; i < ideas.size(); i += 13)
        ideas.at(i)->idea()->setTitle(QStringLiteral("A title that makes its idea far wider %1").arg(i));
    for (int i = 0; i < 4; ++i) {
        const QPointF at = (detailGridPoint(kDetailColumns * (3 * i + 1)) + QPointF(80, 45)) * spread;
        IdeaNode::addTextIdea(m_map->docNode(), 0, Vec2D(at.x(), at.y()))
            ->setTitle(QStringLiteral("A note standing on its own between the ideas"));
    }
    // The notes fade in.
    QTRY_VERIFY(std::all_of(m_canvas->items().cbegin(), m_canvas->items().cend(),
                            [](const QGraphicsItem *item) { return item->opacity() >= 1.0; }));
    for (int i = 0; i < ideas.size(); i += 7) {
        ideas.at(i)->idea()->setSelected(true);
        if (LinkNode *link = ideas.at(i)->idea()->upLink(0))
            link->setSelected(true);
    }
    ideas.at(3)->showTitleEdit();
    QTRY_COMPARE(m_canvas->itemsWithOpenTitleEdit().size(), 1);

    const QImage drawn = picture(scale);
    m_canvas->setSketchingFarOut(false);
    const QImage full = picture(scale);
    m_canvas->setSketchingFarOut(true);
    QVERIFY(!drawn.isNull());
    const TestSupport::PictureDifference difference =
        TestSupport::pictureDifference(drawn, full, TestSupport::VisibleColourStep);
    if (difference.visible > 0)
        keepPictures(drawn, full);
    QVERIFY2(difference.visible == 0, qPrintable(QStringLiteral("%1 pixels differ visibly, by up to %2")
                                                     .arg(difference.visible)
                                                     .arg(difference.largest)));
    QCOMPARE(m_canvas->itemsWithOpenTitleEdit().size(), 1);
}

void tst_MapDetail::picturesLeaveTitlesLaidOutOnlyWhereTheViewShowsThem_data()
{
    QTest::addColumn<double>("scale");
    // Titles of a pixel or less, which a picture still draws in full: a file's preview of the
    // map and a picture of it at a twentieth.
    QTest::newRow("preview") << 0.0;
    QTest::newRow("a twentieth") << 0.05;
}

// A picture of the whole map lays out the title of every idea, and a map of 10,000 ideas kept
// them all: the ideas the view shows in full keep theirs, the others let theirs go, and the
// picture drawn again is the same.
void tst_MapDetail::picturesLeaveTitlesLaidOutOnlyWhereTheViewShowsThem()
{
    QFETCH(double, scale);
    buildTree(1, false);
    QVERIFY(showView(QSize(480, 320)));
    m_view->setPictureThreshold(std::numeric_limits<int>::max());
    setZoom(1.0);
    m_view->centerOn(detailGridPoint(kDetailIdeas / 2));
    QVERIFY(!shown().isNull());
    const QList<CanvasIdeaNode *> ideas = m_canvas->canvasIdeaNodes();
    QSet<CanvasIdeaNode *> shownInFull;
    for (CanvasIdeaNode *idea : ideas) {
        if (idea->holdsTitleLayout())
            shownInFull.insert(idea);
    }
    QVERIFY(!shownInFull.isEmpty());
    QVERIFY(shownInFull.size() < ideas.size() / 4);

    const QImage first = picture(scale);
    QVERIFY(!first.isNull());
    QSet<CanvasIdeaNode *> holding;
    for (CanvasIdeaNode *idea : ideas) {
        if (idea->holdsTitleLayout())
            holding.insert(idea);
    }
    QCOMPARE(holding, shownInFull);
    QVERIFY(picture(scale) == first);
}

void tst_MapDetail::viewLeavesOutOnlyWhatIdeasHide_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<bool>("outlineOnly");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("hides");
    const QString circle = QStringLiteral("circle");
    const QString square = QStringLiteral("square");
    QTest::newRow("circle") << circle << 255 << false << false << 1.5 << true;
    QTest::newRow("square") << square << 255 << false << false << 1.5 << true;
    QTest::newRow("see-through circle") << circle << 120 << false << false << 1.5 << false;
    QTest::newRow("outline only") << circle << 255 << true << false << 1.5 << false;
    QTest::newRow("star") << QStringLiteral("star") << 255 << false << false << 1.5 << false;
    QTest::newRow("turned square") << square << 255 << false << true << 1.5 << false;
    // Zoomed out the large idea's middle still hides whole pixels, and the small ones' do not.
    QTest::newRow("square, zoomed out") << square << 255 << false << false << 0.4 << true;
    QTest::newRow("circle, zoomed out") << circle << 255 << false << false << 0.4 << true;
    QTest::newRow("see-through square, zoomed out") << square << 120 << false << false << 0.4 << false;
}

void tst_MapDetail::viewLeavesOutOnlyWhatIdeasHide()
{
    // Links run under an idea, stroked and tapering, along a row of pixels and across: the
    // view leaves out what its opaque fill hides, and shows pixel for pixel what drawing
    // everything shows.
    QFETCH(QString, shape);
    QFETCH(int, alpha);
    QFETCH(bool, outlineOnly);
    QFETCH(bool, turned);
    QFETCH(double, zoom);
    QFETCH(bool, hides);
    IdeaNode *middle = m_map->idea(QStringLiteral("Middle"), Vec2D(0, 0));
    // The tapering ones long, so that they narrow slowly enough to be drawn as lines.
    const Vec2D ends[][2] = {{Vec2D(-500, 0), Vec2D(500, 0)},
                             {Vec2D(-6000, -8000), Vec2D(6000, 8000)},
                             {Vec2D(-400, -300), Vec2D(400, 300)},
                             {Vec2D(-10000, 20), Vec2D(10000, 20)}};
    bool tapering = false;
    for (const auto &end : ends) {
        IdeaNode *from = m_map->idea(QStringLiteral("From"), end[0]);
        IdeaNode *to = m_map->idea(QStringLiteral("To"), end[1]);
        LinkNode *link = m_map->link(from, to);
        QVERIFY(link);
        link->setLineWidth(6);
        link->setUseGraduatedLineWidth(tapering);
        tapering = !tapering;
    }
    middle->setShapeName(shape);
    middle->setAutomaticFillColor(false);
    middle->setFillColor(QColor(200, 30, 40, alpha));
    // Three times the usual size, so that zoomed out its middle still hides whole pixels.
    middle->setWMatrix(turned ? QMatrix(212, 212, -212, 212, 0, 0) : QMatrix(300, 0, 0, 300, 0, 0));
    if (outlineOnly)
        middle->setFillStyle(Orvan::ShapeLib::ShapeDrawData::FillStyleOutlineOnly);
    QVERIFY(showView(QSize(480, 320)));
    m_view->setPictureThreshold(std::numeric_limits<int>::max());
    auto *probe = new ClipProbe(QRectF(-600, -400, 1200, 800));
    m_canvas->addItem(probe);
    setZoom(zoom);
    m_view->centerOn(0, 0);
    QCoreApplication::processEvents();
    const QImage view = shown();
    QVERIFY(probe->painted);
    QCOMPARE(probe->leftOut, hides);
    QCOMPARE(pixelsThatDiffer(view, drawnInFull()), 0);
}

void tst_MapDetail::picturesOfALookShowWhatItsFillShows_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("outline");
    QTest::addColumn<double>("pixelRatio");
    const QColor blue(30, 60, 200);
    QTest::newRow("a tenth") << 0.1 << blue << QColor() << 1.0;
    QTest::newRow("a thirtieth") << 1.0 / 30 << blue << QColor() << 1.0;
    QTest::newRow("see-through") << 0.1 << QColor(200, 30, 40, 120) << QColor() << 1.0;
    QTest::newRow("edged in a hairline") << 0.1 << QColor(240, 240, 120) << QColor(20, 20, 20) << 1.0;
    QTest::newRow("too large for pictures") << 0.4 << blue << QColor() << 1.0;
    QTest::newRow("two pixels to a unit") << 0.1 << blue << QColor() << 2.0;
}

void tst_MapDetail::picturesOfALookShowWhatItsFillShows()
{
    // Ideas of one look scattered at every place within a pixel, drawn from its pictures
    // where they may be, beside each filled as a polygon.
    QFETCH(double, scale);
    QFETCH(QColor, fill);
    QFETCH(QColor, outline);
    QFETCH(double, pixelRatio);
    QPolygonF ellipse;
    for (int i = 0; i < 13; ++i)
        ellipse << QPointF(50 * std::cos(i * 2 * M_PI / 13), 25 * std::sin(i * 2 * M_PI / 13));
    QVector<QPointF> places;
    for (int i = 0; i < 400; ++i)
        places << QPointF(150 + (i % 20) * 137.31, 120 + (i / 20) * 71.77);
    SketchSprites sprites;
    int fromPictures = 0;
    const auto drawn = [&](bool usePictures) {
        QImage image(QSize(480, 320) * pixelRatio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(pixelRatio);
        image.fill(QColor(250, 250, 240));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setWorldTransform(QTransform::fromTranslate(3.3, 2.7).scale(scale, scale));
        painter.setPen(outline.isValid() ? QPen(outline, 0) : QPen(Qt::NoPen));
        painter.setBrush(fill);
        for (const QPointF &at : qAsConst(places)) {
            if (usePictures && sprites.draw(&painter, ellipse, at, QBrush(fill), outline)) {
                ++fromPictures;
                continue;
            }
            painter.drawPolygon(ellipse.translated(at));
        }
        return image;
    };
    const QImage filled = drawn(false);
    const QImage fromSprites = drawn(true);
    // Only a look a few pixels across, on a device of one pixel to a unit, is drawn from its
    // pictures.
    QCOMPARE(fromPictures > 0, scale < 0.2 && pixelRatio == 1.0);
    const TestSupport::PictureDifference difference =
        TestSupport::pictureDifference(fromSprites, filled, TestSupport::VisibleColourStep);
    QVERIFY2(difference.visible == 0, qPrintable(QStringLiteral("%1 pixels differ visibly, by up to %2")
                                                     .arg(difference.visible)
                                                     .arg(difference.largest)));
}

TW_TEST_MAIN(tst_MapDetail)
void tst_MapDetail::wholeMapFarTooLargeForItsShapesShowsItsInk()
{
    // Ideas in the middle and a ring of children a million units out: fitted, each link is a
    // two-hundredth of a pixel wide and each idea a fiftieth of a pixel across, too faint
    // one by one to leave a 255th in any pixel, where together they cover a disc.
    constexpr int Children = 900;
    constexpr double Radius = 1.0e6;
    constexpr double Width = 25;
    // The links start from a few ideas stacked in the middle: a thousand children of one idea
    // take the model a long time to link.
    constexpr int Middles = 10;
    QVector<IdeaNode *> middles;
    for (int i = 0; i < Middles; ++i)
        middles << m_map->idea(QStringLiteral("Middle %1").arg(i), Vec2D(0, 0));
    QVector<LinkNode *> links;
    for (int i = 0; i < Children; ++i) {
        const double angle = 2 * M_PI * i / Children;
        IdeaNode *child = m_map->idea(QStringLiteral("Child %1").arg(i),
                                      Vec2D(Radius * std::cos(angle), Radius * std::sin(angle)));
        LinkNode *link = m_map->link(middles.at(i % Middles), child);
        link->setLineWidth(int(Width));
        link->setUseGraduatedLineWidth(false);
        links << link;
    }
    QVERIFY(showView(QSize(240, 240)));
    m_view->setPictureThreshold(std::numeric_limits<int>::max());
    m_canvas->setZoomAnimationDuration(0);
    m_view->fitToWindow();
    QCoreApplication::processEvents();
    const QImage view = shown();
    const double zoom = m_view->transform().m11();
    QVERIFY2(Width * zoom < 0.01, qPrintable(QStringLiteral("zoom %1").arg(zoom)));
    const QPointF middle = m_view->mapFromScene(QPointF(0, 0));
    const double reach = Radius * zoom;

    // The links' colour, as the full drawing shows one close up, and how much of a pixel it
    // covers over the paper.
    const QColor paper = view.pixelColor(0, 0);
    m_canvas->setZoom(1.0);
    m_view->centerOn(QPointF(Radius / 2, 0));
    QCoreApplication::processEvents();
    const QImage close = shown();
    const QColor ink = close.pixelColor(close.rect().center());
    const auto coverage = [&](const QColor &pixel) {
        const int channels[3][3] = {{paper.red(), ink.red(), pixel.red()},
                                    {paper.green(), ink.green(), pixel.green()},
                                    {paper.blue(), ink.blue(), pixel.blue()}};
        // Read on the channel where ink and paper differ most.
        const auto *most = std::max_element(std::begin(channels), std::end(channels), [](const int *a, const int *b) {
            return std::abs(a[0] - a[1]) < std::abs(b[0] - b[1]);
        });
        return double((*most)[0] - (*most)[2]) / ((*most)[0] - (*most)[1]);
    };
    QVERIFY(std::abs(paper.red() - ink.red()) + std::abs(paper.green() - ink.green()) + std::abs(paper.blue() - ink.blue())
            > 128);

    // All the ink the links and ideas hold, where they do not overlap much, against what the
    // view shows; and paper past the ring.
    const double links2 = Children * reach * Width * zoom;
    double shown = 0;
    int inkedBeyond = 0;
    for (int y = 0; y < view.height(); ++y) {
        for (int x = 0; x < view.width(); ++x) {
            const double c = coverage(view.pixelColor(x, y));
            shown += c;
            if (std::hypot(x + 0.5 - middle.x(), y + 0.5 - middle.y()) > reach + 3 && view.pixel(x, y) != paper.rgb())
                ++inkedBeyond;
        }
    }
    QCOMPARE(inkedBeyond, 0);
    QVERIFY2(shown > 0.7 * links2 && shown < 1.3 * links2,
             qPrintable(QStringLiteral("%1 pixels of ink shown, %2 held").arg(shown).arg(links2)));

    // Ink over the map's extent, thinning out as the links spread apart: at a quarter and at
    // half the way to the ring, in every direction.
    for (const double part : {0.25, 0.5}) {
        const double expected = Children * Width * zoom / (2 * M_PI * part * reach);
        for (int way = 0; way < 8; ++way) {
            const double angle = 2 * M_PI * (way + 0.5) / 8;
            double around = 0;
            int pixels = 0;
            // A few pixels along the ring at that distance, for the links between them.
            for (int step = -4; step <= 4; ++step) {
                const double at = angle + step / (part * reach);
                const QPoint p = (middle + part * reach * QPointF(std::cos(at), std::sin(at))).toPoint();
                around += coverage(view.pixelColor(p));
                ++pixels;
            }
            around /= pixels;
            QVERIFY2(around > 0.5 * expected && around < 1.6 * expected,
                     qPrintable(QStringLiteral("at %1 of the way, towards %2: %3 of a pixel covered, %4 expected")
                                    .arg(part)
                                    .arg(way)
                                    .arg(around)
                                    .arg(expected)));
        }
    }
}

#include "tst_mapdetail.moc"
