// What the map's view shows of ideas and links too small for their detail, against the full
// drawing that printing and exports make.

#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/view/CanvasView.h"
#include "shapes/base/ShapeDrawData.h"
#include "tests/mapview/ExportProbeShape.h"
#include "tests/mapview/MapViewFixture.h"
#include "tests/support/TestRegistry.h"

#include <QGraphicsObject>
#include <QImage>
#include <QMatrix>
#include <QPainter>
#include <QTest>

#include <algorithm>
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

// Each pixel the mean of the 3 x 3 pixels around it: roughly what the eye takes in of a
// pixel's neighbourhood.
QImage blurred(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    QImage out(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            int sum[3] = {0, 0, 0};
            int count = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = std::clamp(x + dx, 0, image.width() - 1);
                    const int sy = std::clamp(y + dy, 0, image.height() - 1);
                    const QRgb p = image.pixel(sx, sy);
                    sum[0] += qRed(p);
                    sum[1] += qGreen(p);
                    sum[2] += qBlue(p);
                    ++count;
                }
            }
            out.setPixel(x, y, qRgb(sum[0] / count, sum[1] / count, sum[2] / count));
        }
    }
    return out;
}

struct PictureDifference
{
    int largest = 0;
    int visible = 0;
};

// How far two pictures of one size part after both are blurred: the largest difference of a
// colour channel, and how many pixels differ by more than the tolerance.
PictureDifference pictureDifference(const QImage &a, const QImage &b, int tolerance)
{
    PictureDifference difference;
    const QImage x = blurred(a);
    const QImage y = blurred(b);
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            const int most = std::max({qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
            difference.largest = std::max(difference.largest, most);
            difference.visible += most > tolerance;
        }
    }
    return difference;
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
    void printingAndExportsDrawTheFullDetail();
    void viewLeavesOutOnlyWhatIdeasHide_data();
    void viewLeavesOutOnlyWhatIdeasHide();

private:
    // A tree of ideas on a grid, its links in the line style given with an arrow at the idea
    // each leads to, two units wide, stroked or tapering, organic ones coloured from idea to
    // idea as documents store them.
    void buildTree(int lineStyle, bool tapering)
    {
        QVector<IdeaNode *> ideas;
        for (int i = 0; i < kDetailIdeas; ++i) {
            const QPointF at = detailGridPoint(i);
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
    // Smoothing, a line of one width standing in for a band thinner than a pixel, or a head
    // of less than a pixel left out move less than a pixel's worth of ink: blurred over the
    // pixels around it, that stays within an eighth of the colour range, which a person does
    // not see. A missing or misplaced line, idea, head or title, or a wrong colour, differs
    // by a third of the range or more.
    const int tolerance = 32;
    const PictureDifference difference = pictureDifference(view, full, tolerance);
    if (difference.visible > 0 && !qEnvironmentVariableIsEmpty("TW_TEST_PICTURES")) {
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        view.save(QStringLiteral("%1/%2-view.png").arg(qEnvironmentVariable("TW_TEST_PICTURES"), name));
        full.save(QStringLiteral("%1/%2-full.png").arg(qEnvironmentVariable("TW_TEST_PICTURES"), name));
    }
    QVERIFY2(difference.visible == 0, qPrintable(QStringLiteral("%1 pixels differ visibly, by up to %2")
                                                     .arg(difference.visible)
                                                     .arg(difference.largest)));
}

void tst_MapDetail::printingAndExportsDrawTheFullDetail()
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

    // Printing draws through the view, exports through the scene: both at full detail, as
    // small as the view.
    QImage page(viewport()->size(), QImage::Format_RGB32);
    QPainter printing(&page);
    m_view->render(&printing, QRectF(page.rect()), viewport()->rect());
    printing.end();
    QCOMPARE(detail->detail, 0.0);
    QVERIFY(probe.paintedCount() > 0);

    probe.clear();
    detail->detail = -1;
    const QRectF area = m_canvas->itemsBoundingRect();
    QImage exported((area.size() * 0.05).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    QPainter exporting(&exported);
    m_canvas->render(&exporting, QRectF(exported.rect()), area);
    exporting.end();
    QCOMPARE(detail->detail, 0.0);
    QCOMPARE(probe.paintedCount(), ideas.size());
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

TW_TEST_MAIN(tst_MapDetail)
#include "tst_mapdetail.moc"
