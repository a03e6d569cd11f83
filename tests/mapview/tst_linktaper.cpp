#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "mapview/canvas/LinkPathGeometry.h"
#include "mapview/canvas/HiddenPixels.h"
#include "mapview/canvas/LinkTaper.h"
#include "tests/mapview/MapViewFixture.h"
#include "tests/print/PrintedText.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/TestRegistry.h"

#include <QBrush>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QLineF>
#include <QPainter>
#include <QPoint>
#include <QRandomGenerator>
#include <QRegion>
#include <QScreen>
#include <QString>
#include <QStyleOptionGraphicsItem>
#include <QTransform>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;

namespace {

// A link leaving a level-1 idea for a level-2 one.
const double kFromFactor = 3.0;
const double kToFactor = 0.5 + 2.5 * std::exp(-2.0);
const QColor kTaperColour(20, 40, 160);

QVector<double> taperWidths(const QPolygonF &path)
{
    return LinkPath::graduatedWidths(path, kFromFactor, kToFactor);
}

// The most one channel of a pixel differs from the other's.
int colourSteps(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}
// Where two pictures of one size differ most, and by how many steps of a channel.
struct WorstPixel
{
    int steps = 0;
    QPoint at;
};

WorstPixel worstPixel(const QImage &shown, const QImage &expected)
{
    WorstPixel worst;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const int steps = colourSteps(shown.pixel(x, y), expected.pixel(x, y));
            if (steps > worst.steps)
                worst = {steps, QPoint(x, y)};
        }
    }
    return worst;
}

QString worstText(const WorstPixel &worst)
{
    return QStringLiteral("differs at %1,%2 by %3").arg(worst.at.x()).arg(worst.at.y()).arg(worst.steps);
}

const int kClippedLineSteps = 6;
// How far a band filled as lines may differ from its polygon: at any pixel, and on average
// over the pixels the band covers.
const int kLineWorstSteps = 80;
const double kLineMeanSteps = 4;

bool taperNear(const QPointF &a, const QPointF &b)
{
    return QLineF(a, b).length() < 1e-6;
}

// A horizontal band from (0, 0) to (300, 0), line width 1, cut at its to end by the region an
// arrow head of size 12 at (250, 0) leaves: base corners 6 to either side of (238, 0), the far
// corners 50 into the idea.
QPolygonF arrowRegion(int style)
{
    const QPointF left(238, -6);
    const QPointF right(238, 6);
    QPolygonF region;
    if (style == 1)
        region << left << QPointF(250, 0) << right;
    else if (style == 2)
        region << left << QPointF(244, 0) << right;
    else if (style == 3)
        region << left << right;
    if (!region.isEmpty())
        region << QPointF(300, 50) << QPointF(300, -50);
    return region;
}

// The taper filled, or its own polygon (less the end regions) filled by the painter.
void paintTaper(QPainter &painter, const LinkTaper &taper, bool asPolygon)
{
    if (!asPolygon)
        taper.fill(&painter);
    else if (taper.hasCuts())
        painter.drawPath(taper.cutBand());
    else
        painter.drawPolygon(taper.band(), Qt::WindingFill);
}

QPolygonF wavyLine()
{
    QPolygonF path;
    for (int i = 0; i <= 12; ++i)
        path << QPointF(50 * i, 40 + 30 * std::sin(i / 2.0));
    return path;
}

} // namespace

class tst_LinkTaper : public QObject, private TestSupport::MapViewFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bandRunsAlongTheSegmentQuads_data();
    void bandRunsAlongTheSegmentQuads();
    void arrowRegionsAreCutFromTheBand_data();
    void arrowRegionsAreCutFromTheBand();
    void clippedFillMatchesTheWholeFill_data();
    void clippedFillMatchesTheWholeFill();
    void linkPaintsWithinItsBounds_data();
    void linkPaintsWithinItsBounds();
    void clippedFillShowsWhatTheWholeFillShows_data();
    void clippedFillShowsWhatTheWholeFillShows();
    void linesShowTheBandAsItsPolygon_data();
    void linesShowTheBandAsItsPolygon();
    void thinCurvedBandShowsAsItsPolygon_data();
    void thinCurvedBandShowsAsItsPolygon();
    void bandWrittenIntoPixelsIsItsPolygon_data();
    void bandWrittenIntoPixelsIsItsPolygon();
    void bandInAWindowIsItsPolygon();
    void bandLeavesAloneWhatIdeasCover_data();
    void bandLeavesAloneWhatIdeasCover();
    void viewShowsASolidNarrowingBand();
    void farOutLinkShowsAsAFaintLineInItsColours();
    void curvedBandHasNoSeams();
    void bandDrawnSmallIsFilledWhole_data();
    void bandDrawnSmallIsFilledWhole();
    void hiddenPixelsFindTheRectanglesALineMeets();
    void hiddenStretchesLeaveWhatShowsAsItWas_data();
    void hiddenStretchesLeaveWhatShowsAsItWas();

private:
    CanvasLinkNode *taperingLink(const Vec2D &to, int direction, int arrowStyle, int lineStyle, int layout);
};

void tst_LinkTaper::initTestCase()
{
    createShapes();
}

void tst_LinkTaper::init()
{
    newMap();
}

void tst_LinkTaper::cleanup()
{
    dropView();
}

CanvasLinkNode *tst_LinkTaper::taperingLink(const Vec2D &to, int direction, int arrowStyle, int lineStyle,
                                            int layout)
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), to);
    LinkNode *link = m_map->link(a, b);
    // A new layout gives its links its own line style: the style comes after it.
    a->setSubtreeLayout(0, layout, false);
    link->setUseGraduatedLineWidth(true);
    link->setLineWidth(1);
    link->setDirection(direction);
    link->setArrowStyle(arrowStyle);
    link->setLineStyle(lineStyle);
    link->setLinkLineColorAlgorithm(0);
    link->setLineColor(kTaperColour);
    if (!m_canvas)
        attach();
    CanvasLinkNode *item = m_canvas->canvasLinkNodeFor(link);
    item->refresh();
    return item;
}

void tst_LinkTaper::bandRunsAlongTheSegmentQuads_data()
{
    QTest::addColumn<QPolygonF>("path");
    QTest::newRow("straight") << QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(300, 0)});
    QTest::newRow("straight in three") << QPolygonF({QPointF(0, 0), QPointF(100, 50), QPointF(300, 150)});
    QTest::newRow("curved") << LinkPath::centreLine(
        QPolygonF({QPointF(0, 0), QPointF(100, 0), QPointF(200, 150), QPointF(300, 150)}), 1);
    QTest::newRow("elbow") << QPolygonF({QPointF(0, 0), QPointF(0, 60), QPointF(200, 60), QPointF(200, 120)});
    QTest::newRow("very short") << QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(1, 0)});
}

void tst_LinkTaper::bandRunsAlongTheSegmentQuads()
{
    // The one band is the segment quads joined: its sides run through the quads' long sides,
    // and it reaches half a line width beyond them, where the line's outline lies.
    QFETCH(QPolygonF, path);
    const int n = path.size();
    QVERIFY(n >= 2);
    const QVector<double> widths = taperWidths(path);
    LinkTaper taper;
    taper.build(path, widths, 1.0, nullptr);
    QCOMPARE(taper.band().size(), 2 * n);
    QCOMPARE(taper.leftSide().size(), n);
    QCOMPARE(taper.rightSide().size(), n);
    for (int s = 1; s < n; ++s) {
        const QPolygonF quad = CanvasLinkNode::graduatedSegmentQuad(
            widths.at(s - 1), widths.at(s), nullptr, path.at(s - 1), path.at(s), path.at(std::max(s - 2, 0)),
            path.at(std::min(s + 1, n - 1)));
        QVERIFY2(taperNear(quad.at(3), taper.leftSide().at(s)), qPrintable(QStringLiteral("left %1").arg(s)));
        QVERIFY2(taperNear(quad.at(2), taper.rightSide().at(s)), qPrintable(QStringLiteral("right %1").arg(s)));
        // The quad's start edge stands one unit back along the line; the band's does not.
        QVERIFY(QLineF(quad.at(0), taper.leftSide().at(s - 1)).length() < 1 + 1e-6);
        // Every segment's middle is filled.
        QVERIFY(taper.band().containsPoint((path.at(s - 1) + path.at(s)) / 2, Qt::WindingFill));
    }
    double widest = 0;
    for (int i = 0; i < n; ++i) {
        const double side = QLineF(path.at(i), taper.leftSide().at(i)).length();
        const double outer = QLineF(path.at(i), taper.band().at(i)).length();
        const double otherOuter = QLineF(path.at(i), taper.band().at(2 * n - 1 - i)).length();
        QVERIFY2(std::fabs(side - widths.at(i)) < 1e-6, qPrintable(QString::number(side)));
        QVERIFY(std::fabs(outer - (widths.at(i) + 0.5)) < 1e-6);
        QVERIFY(std::fabs(otherOuter - (widths.at(i) + 0.5)) < 1e-6);
        widest = std::max(widest, outer + otherOuter);
    }
    QVERIFY(std::fabs(taper.widest() - widest) < 1e-6);
    QVERIFY(!taper.hasCuts());

    // Filled in pieces, the band is all there and no more: along the line every point lies in
    // a piece, and so does every point just inside the band's edge, but none just outside.
    const auto inAPiece = [&](const QPointF &p) {
        for (const QPolygonF &piece : taper.pieces()) {
            if (piece.containsPoint(p, Qt::WindingFill))
                return true;
        }
        return false;
    };
    for (int s = 1; s < n; ++s) {
        const QLineF segment(path.at(s - 1), path.at(s));
        if (segment.length() < 1)
            continue;
        const QPointF across = QPointF(-segment.dy(), segment.dx()) / segment.length();
        for (double t = 0.05; t < 1; t += 0.05) {
            const QPointF p = segment.pointAt(t);
            const double half = (widths.at(s - 1) * (1 - t) + widths.at(s) * t) + 0.5;
            QVERIFY2(inAPiece(p), qPrintable(QStringLiteral("segment %1 at %2").arg(s).arg(t)));
            // Corners bend the band's edge; along straight runs it stands where the widths say.
            if (n == 2) {
                QVERIFY(inAPiece(p + across * (half - 0.1)));
                QVERIFY(!inAPiece(p + across * (half + 0.1)));
            }
        }
    }
}

void tst_LinkTaper::arrowRegionsAreCutFromTheBand_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QPointF>("kept");
    QTest::addColumn<QPointF>("cut");
    // Without an arrow the band runs on under the idea, which covers it.
    QTest::newRow("no arrow") << 0 << QPointF(280, 0) << QPointF(400, 0);
    // An outline head: the band itself makes the head's point inside the two strokes.
    QTest::newRow("outline") << 1 << QPointF(247, 0) << QPointF(253, 0);
    QTest::newRow("notched") << 2 << QPointF(242, 0) << QPointF(246, 0);
    QTest::newRow("triangle") << 3 << QPointF(236, 0) << QPointF(240, 0);
}

void tst_LinkTaper::arrowRegionsAreCutFromTheBand()
{
    QFETCH(int, style);
    QFETCH(QPointF, kept);
    QFETCH(QPointF, cut);
    const QPolygonF path(QVector<QPointF>{QPointF(0, 0), QPointF(300, 0)});
    LinkTaper taper;
    taper.build(path, taperWidths(path), 1.0, nullptr);
    // A region far from the band cuts nothing.
    taper.setCuts(QPolygonF({QPointF(0, 500), QPointF(10, 500), QPointF(10, 510)}), arrowRegion(style));
    QCOMPARE(taper.hasCuts(), style != 0);
    const QPainterPath band = taper.cutBand();
    QVERIFY(band.contains(QPointF(100, 0)));
    QVERIFY(band.contains(kept));
    QVERIFY(!band.contains(cut));
}

void tst_LinkTaper::clippedFillMatchesTheWholeFill_data()
{
    QTest::addColumn<QPolygonF>("path");
    QTest::addColumn<QRect>("clip");
    QTest::addColumn<int>("arrowStyle");
    // Long bands of many pieces, ending at (300, 0) where the arrow regions lie.
    const QPolygonF straight(QVector<QPointF>{QPointF(-700, 0), QPointF(300, 0)});
    const QPolygonF curved = LinkPath::centreLine(
        QPolygonF({QPointF(-700, -200), QPointF(-300, -200), QPointF(-100, 0), QPointF(300, 0)}), 1);
    QTest::newRow("straight, across two pieces' meeting") << straight << QRect(-530, -20, 60, 40) << 0;
    QTest::newRow("straight, a sliver in one piece") << straight << QRect(-100, -20, 3, 40) << 0;
    QTest::newRow("straight, at the cut end") << straight << QRect(200, -20, 100, 40) << 1;
    QTest::newRow("straight, cut end out of the clip") << straight << QRect(-600, -20, 200, 40) << 2;
    QTest::newRow("curved, over a bend") << curved << QRect(-420, -220, 160, 140) << 0;
    QTest::newRow("curved, at the cut end") << curved << QRect(150, -30, 150, 60) << 1;
}

void tst_LinkTaper::clippedFillMatchesTheWholeFill()
{
    // Under a clip the band hands on only the pieces the clip reaches: inside the clip it must
    // look just as when filled whole, also where pieces meet and where an arrow is cut away.
    QFETCH(QPolygonF, path);
    QFETCH(QRect, clip);
    QFETCH(int, arrowStyle);
    LinkTaper taper;
    taper.build(path, taperWidths(path), 1.0, nullptr);
    taper.setCuts(QPolygonF(), arrowRegion(arrowStyle));
    QVERIFY(taper.pieceCount() > 10);
    const QRect area = taper.bounds().toAlignedRect().adjusted(-2, -2, 2, 2);
    const auto filled = [&](bool clipped) {
        QImage image(area.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.translate(-area.topLeft());
        if (clipped)
            painter.setClipRect(clip);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kTaperColour);
        taper.fill(&painter);
        return image;
    };
    const QImage whole = filled(false);
    const QImage clipped = filled(true);
    int painted = 0;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            const QPoint at = QPoint(x, y) + area.topLeft();
            if (!clip.contains(at))
                continue;
            QVERIFY2(clipped.pixel(x, y) == whole.pixel(x, y),
                     qPrintable(QStringLiteral("differs at %1,%2").arg(at.x()).arg(at.y())));
            painted += qAlpha(whole.pixel(x, y)) > 0;
        }
    }
    QVERIFY(painted > 0);
}

void tst_LinkTaper::linkPaintsWithinItsBounds_data()
{
    QTest::addColumn<Vec2D>("to");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("arrowStyle");
    QTest::addColumn<int>("lineStyle");
    QTest::addColumn<int>("layout");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("selected");
    // A tapering link's arrow heads grow with its width: the one at the wide end reaches
    // beyond the band it is hit in.
    const Vec2D across(400, 0);
    const Vec2D down(400, 300);
    QTest::newRow("straight, arrows both ways") << across << 3 << 3 << 0 << 0 << 4.0 << false;
    QTest::newRow("straight, outline arrow from") << across << 2 << 1 << 0 << 0 << 4.0 << false;
    QTest::newRow("curved, notched arrow") << down << 1 << 2 << 1 << 1 << 4.0 << false;
    QTest::newRow("curved, selected") << down << 2 << 1 << 1 << 1 << 4.0 << true;
    QTest::newRow("straight, no arrow, far out") << across << 0 << 0 << 0 << 0 << 0.05 << false;
    QTest::newRow("curved, arrows both ways, far out") << down << 3 << 3 << 1 << 1 << 0.05 << false;
}

void tst_LinkTaper::linkPaintsWithinItsBounds()
{
    // Whatever a link paints outside its bounds stays behind on the screen when it moves.
    QFETCH(Vec2D, to);
    QFETCH(int, direction);
    QFETCH(int, arrowStyle);
    QFETCH(int, lineStyle);
    QFETCH(int, layout);
    QFETCH(double, scale);
    QFETCH(bool, selected);
    CanvasLinkNode *item = taperingLink(to, direction, arrowStyle, lineStyle, layout);
    item->link()->setSelected(selected);
    QCOMPARE(item->isSelected(), selected);
    // The bounds of the geometry worked out, which the scene repaints on the next change.
    item->path();
    const QRectF bounds = item->boundingRect();
    const int margin = 40;
    QImage image((bounds.size() * scale).toSize() + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.translate(margin, margin);
        painter.scale(scale, scale);
        painter.translate(-bounds.topLeft());
        QStyleOptionGraphicsItem option;
        option.exposedRect = bounds;
        item->paint(&painter, &option, nullptr);
    }
    // One pixel of smoothing may spill over the edge.
    const QRect inside = QRectF(margin, margin, bounds.width() * scale, bounds.height() * scale)
                             .toAlignedRect()
                             .adjusted(-1, -1, 1, 1);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                continue;
            ++painted;
            QVERIFY2(inside.contains(x, y), qPrintable(QStringLiteral("painted at %1,%2 outside %3,%4 %5x%6")
                                                           .arg(x).arg(y).arg(inside.x()).arg(inside.y())
                                                           .arg(inside.width()).arg(inside.height())));
        }
    }
    QVERIFY(painted > 0);
}

void tst_LinkTaper::clippedFillShowsWhatTheWholeFillShows_data()
{
    QTest::addColumn<QPolygonF>("path");
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<QRect>("clip");
    // The most pieces filled with the clip; 0: not counted.
    QTest::addColumn<int>("mostFills");
    const QPolygonF wavy = wavyLine();
    QTest::newRow("full size") << wavy << QTransform() << QRect(130, 0, 90, 200) << 0;
    QTest::newRow("zoomed out and shifted")
        << wavy << QTransform::fromTranslate(20, 60).scale(0.3, 0.3) << QRect(95, 0, 40, 200) << 0;
    QTest::newRow("zoomed in, clip at a piece's end")
        << wavy << QTransform::fromScale(3, 3).translate(-100, 0)
        << QRect(int(3 * (LinkTaper::PieceLength * 3 - 100)) - 4, 0, 9, 200) << 0;
    QTest::newRow("turned") << wavy << QTransform().translate(200, 100).rotate(35).translate(-300, -40)
                            << QRect(150, 50, 80, 90) << 0;
    // A long straight link seen close up: of its hundred pieces, the few in the clip.
    const QPolygonF straight(QVector<QPointF>{QPointF(0, 0), QPointF(4800, 3000)});
    QTest::newRow("long straight line, clip in its middle")
        << straight << QTransform::fromTranslate(180, 70).scale(2, 2).translate(-2400, -1500) << QRect(150, 40, 60, 60) << 5;
    // Links from the middle of a huge map seen close up run far past the view: what shows
    // of them is cut out of their lines, which must keep their sides where the view is.
    const QPolygonF farAcross(QVector<QPointF>{QPointF(-30, 97.3), QPointF(90000, 103.1)});
    QTest::newRow("far past the view, across")
        << farAcross << QTransform() << QRect(150, 60, 100, 80) << 0;
    const QPolygonF farSlanting(QVector<QPointF>{QPointF(20, 20), QPointF(70000, 41000)});
    QTest::newRow("far past the view, slanting, zoomed in")
        << farSlanting << QTransform::fromScale(1.5, 1.5) << QRect(40, 10, 200, 120) << 0;
    // A line that doubles back crosses the clip three times.
    const QPolygonF zigzag(QVector<QPointF>{QPointF(0, 100), QPointF(1200, 110), QPointF(0, 130), QPointF(1200, 150)});
    QTest::newRow("doubling back") << zigzag << QTransform::fromTranslate(-400, 0) << QRect(150, 80, 50, 90) << 9;
}

void tst_LinkTaper::clippedFillShowsWhatTheWholeFillShows()
{
    // A long band is filled only where the painter shows it: inside the clip the picture is
    // the one the whole band makes.
    QFETCH(QPolygonF, path);
    QFETCH(QTransform, transform);
    QFETCH(QRect, clip);
    QFETCH(int, mostFills);
    LinkTaper taper;
    taper.build(path, taperWidths(path), 2.0, nullptr);
    QVERIFY(taper.pieces().size() > 5);
    const auto filled = [&](bool clipped) {
        QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (clipped)
            painter.setClipRect(clip);
        painter.setWorldTransform(transform);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kTaperColour);
        taper.fill(&painter);
        return image;
    };
    const QImage whole = filled(false);
    const QImage part = filled(true);
    int coloured = 0;
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
        for (int x = clip.left(); x <= clip.right(); ++x) {
            // A straight band is drawn as wide lines, whose smoothed edges the painter works
            // out from the part of the line inside its clip: they may differ by a step or two.
            QVERIFY2(colourSteps(part.pixel(x, y), whole.pixel(x, y)) <= kClippedLineSteps,
                     qPrintable(QStringLiteral("differs at %1,%2 by %3").arg(x).arg(y)
                                    .arg(colourSteps(part.pixel(x, y), whole.pixel(x, y)))));
            coloured += whole.pixel(x, y) != qRgb(255, 255, 255);
        }
    }
    QVERIFY(coloured > 0);
    if (mostFills > 0) {
        TestSupport::PrintedText counter(QSize(400, 200));
        QPainter painter(&counter);
        painter.setClipRect(clip);
        painter.setWorldTransform(transform);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kTaperColour);
        taper.fill(&painter);
        painter.end();
        QVERIFY2(counter.fills() <= mostFills, qPrintable(QString::number(counter.fills())));
    }
}

void tst_LinkTaper::farOutLinkShowsAsAFaintLineInItsColours()
{
    // Zoomed out until the band is less than a pixel across, a link shows as a faint line,
    // a colour gradient from idea to idea as its two halves in the gradient's colours there.
    IdeaNode *from = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *to = m_map->idea(QStringLiteral("b"), Vec2D(4000, 0));
    for (IdeaNode *idea : {from, to})
        idea->setAutomaticFillColor(false);
    from->setFillColor(QColor(230, 0, 0));
    to->setFillColor(QColor(0, 0, 230));
    LinkNode *link = m_map->link(from, to);
    link->setUseGraduatedLineWidth(true);
    link->setLineWidth(1);
    link->setDirection(0);
    link->setLinkLineColorAlgorithm(1);
    attach();
    CanvasLinkNode *item = m_canvas->canvasLinkNodeFor(link);
    QVERIFY(item);
    item->refresh();
    const QPolygonF path = item->path();
    QVERIFY(path.size() >= 2);
    const double scale = 0.1;
    QImage image(430, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(10, 20);
        painter.scale(scale, scale);
        QStyleOptionGraphicsItem option;
        item->paint(&painter, &option, nullptr);
    }
    const auto darkest = [&](double along) {
        const QPointF at = (path.first() + (path.last() - path.first()) * along) * scale + QPointF(10, 20);
        QColor found(Qt::white);
        for (int dy = -1; dy <= 1; ++dy) {
            const QColor c = image.pixelColor(int(at.x()), int(at.y()) + dy);
            if (c.lightness() < found.lightness())
                found = c;
        }
        return found;
    };
    const QColor nearFrom = darkest(0.2);
    const QColor nearTo = darkest(0.8);
    QVERIFY2(nearFrom.red() > nearFrom.blue() + 20, qPrintable(nearFrom.name()));
    QVERIFY2(nearTo.blue() > nearTo.red() + 20, qPrintable(nearTo.name()));
    // Faint: the line lets the white through, as a thin band's smoothing does.
    QVERIFY2(nearFrom.green() > 40 && nearTo.green() > 40,
             qPrintable(nearFrom.name() + QLatin1Char(' ') + nearTo.name()));
}

void tst_LinkTaper::linesShowTheBandAsItsPolygon_data()
{
    QTest::addColumn<QBrush>("brush");
    QTest::addColumn<QTransform>("transform");
    // A link between ideas of the second and third levels, long and gently narrowing: filled
    // as lines, each in one colour where the gradient barely changes along it.
    const QBrush solid(kTaperColour);
    QLinearGradient gentle(QPointF(0, 0), QPointF(3000, 1100));
    gentle.setColorAt(0, QColor(250, 150, 120));
    gentle.setColorAt(1, QColor(240, 170, 130));
    QLinearGradient strong(QPointF(0, 0), QPointF(3000, 1100));
    strong.setColorAt(0, QColor(230, 20, 20));
    strong.setColorAt(1, QColor(20, 60, 230));
    const QTransform middle = QTransform::fromTranslate(-1200, -300);
    QTest::newRow("solid") << solid << middle;
    QTest::newRow("gentle gradient") << QBrush(gentle) << middle;
    QTest::newRow("strong gradient") << QBrush(strong) << middle;
    QTest::newRow("zoomed in") << QBrush(gentle) << QTransform::fromScale(3, 3).translate(-1450, -500);
    QTest::newRow("zoomed out") << QBrush(strong) << QTransform::fromScale(0.4, 0.4).translate(-200, -100);
    QTest::newRow("turned") << QBrush(gentle) << QTransform().rotate(20).translate(-1200, -700);
}

void tst_LinkTaper::linesShowTheBandAsItsPolygon()
{
    // However the band is filled (in pieces, as lines, a line in one colour), it shows what
    // its whole polygon filled with the brush shows, to within a few steps of smoothing.
    QFETCH(QBrush, brush);
    QFETCH(QTransform, transform);
    const QPolygonF path(QVector<QPointF>{QPointF(0, 0), QPointF(3000, 1100)});
    LinkTaper taper;
    taper.build(path, LinkPath::graduatedWidths(path, kToFactor, LinkPath::graduatedFactor(3)), 4.0, nullptr);
    const auto filled = [&](bool whole) {
        QImage image(600, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(image.rect());
        painter.setWorldTransform(transform);
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        if (whole)
            painter.drawPolygon(taper.band(), Qt::WindingFill);
        else
            taper.fill(&painter);
        return image;
    };
    const QImage expected = filled(true);
    const QImage shown = filled(false);
    int coloured = 0;
    qint64 total = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            total += colourSteps(shown.pixel(x, y), expected.pixel(x, y));
            coloured += expected.pixel(x, y) != qRgb(255, 255, 255);
        }
    }
    // Where two pieces meet, the edge pixels are smoothed twice: a dot a quarter darker, no gap.
    const WorstPixel worst = worstPixel(shown, expected);
    QVERIFY2(worst.steps <= kLineWorstSteps, qPrintable(worstText(worst)));
    // The edges stand within a tenth of a pixel of the band's, the colours within a step.
    QVERIFY2(double(total) / coloured <= kLineMeanSteps, qPrintable(QString::number(double(total) / coloured)));
    QVERIFY(coloured > 1000);
}

void tst_LinkTaper::thinCurvedBandShowsAsItsPolygon_data()
{
    QTest::addColumn<QBrush>("brush");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QRect>("clip");
    QTest::addColumn<bool>("deep");
    // A long curved link between ideas of the second and third levels, two units wide, far out:
    // a pixel or two across, drawn as lines along its centre where it bends gently enough.
    const QBrush solid(kTaperColour);
    QLinearGradient strong(QPointF(0, 0), QPointF(2000, 900));
    strong.setColorAt(0, QColor(0, 208, 132));
    strong.setColorAt(1, QColor(254, 111, 118));
    const QRect whole(0, 0, 640, 320);
    QTest::newRow("a pixel and a half, solid") << solid << 0.3 << false << whole << false;
    QTest::newRow("a pixel and a half, coloured from idea to idea") << QBrush(strong) << 0.3 << false << whole << false;
    QTest::newRow("just over a pixel") << QBrush(strong) << 0.245 << false << whole << false;
    QTest::newRow("a pixel at its narrowest") << solid << 1 / 4.2 << false << whole << false;
    QTest::newRow("a pixel at its narrowest, coloured") << QBrush(strong) << 1 / 4.2 << false << whole << false;
    QTest::newRow("arrow cut at the end") << QBrush(strong) << 0.3 << true << whole << false;
    QTest::newRow("clipped to the bend") << QBrush(strong) << 0.3 << false << QRect(250, 40, 120, 200) << false;
    // Deep in a tree a link is as wide as its line's outline, four units: a pixel a quarter
    // of the way in.
    QTest::newRow("a pixel wide") << solid << 0.25 << false << whole << true;
    QTest::newRow("a pixel wide, coloured, arrow cut") << QBrush(strong) << 0.25 << true << whole << true;
    QTest::newRow("a sixteenth over a pixel") << solid << 0.25 * 17 / 16 << false << whole << true;
    // Wider than lines may stand in for, or partly thinner than a pixel: its pieces.
    QTest::newRow("three pixels") << QBrush(strong) << 0.6 << true << whole << false;
    QTest::newRow("under a pixel at its end") << QBrush(strong) << 0.2 << false << whole << false;
}

void tst_LinkTaper::thinCurvedBandShowsAsItsPolygon()
{
    QFETCH(QBrush, brush);
    QFETCH(double, scale);
    QFETCH(bool, cut);
    QFETCH(QRect, clip);
    QFETCH(bool, deep);
    const QPolygonF path = LinkPath::centreLine(
        QPolygonF({QPointF(0, 0), QPointF(800, 0), QPointF(1200, 900), QPointF(2000, 900)}), 3);
    QVERIFY(path.size() > 10);
    LinkTaper taper;
    const double from = deep ? LinkPath::graduatedFactor(7) : kToFactor;
    taper.build(path, LinkPath::graduatedWidths(path, from, LinkPath::graduatedFactor(deep ? 8 : 3)), 2.0, nullptr);
    // A notched arrow head at the to end, its far corners inside the idea.
    if (cut) {
        taper.setCuts(QPolygonF(), QPolygonF({QPointF(1976, 893), QPointF(1984, 900), QPointF(1976, 907),
                                              QPointF(2100, 960), QPointF(2100, 840)}));
        QVERIFY(taper.hasCuts());
    }
    const auto filled = [&](bool whole) {
        QImage image(640, 320, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(clip);
        painter.setWorldTransform(QTransform().translate(20, 20).scale(scale, scale));
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        paintTaper(painter, taper, whole);
        return image;
    };
    const QImage expected = filled(true);
    const QImage shown = filled(false);
    // Nearly every pixel of a band this thin is an edge: what counts is the ink the lines lay
    // down along it, the ink each small patch shows, and no pixel far off.
    const auto ink = [](const QImage &image) {
        qint64 sum = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                sum += 3 * 255 - qRed(p) - qGreen(p) - qBlue(p);
            }
        }
        return sum;
    };
    const qint64 expectedInk = ink(expected);
    QVERIFY(expectedInk > 20000);
    QVERIFY2(std::abs(ink(shown) - expectedInk) <= expectedInk / 25,
             qPrintable(QStringLiteral("ink %1 against %2").arg(ink(shown)).arg(expectedInk)));
    const WorstPixel worst = worstPixel(shown, expected);
    QVERIFY2(worst.steps <= kLineWorstSteps, qPrintable(worstText(worst)));
    const TestSupport::PictureDifference difference =
        TestSupport::pictureDifference(shown, expected, TestSupport::VisibleColourStep);
    QVERIFY2(difference.visible == 0, qPrintable(QStringLiteral("%1 pixels differ visibly, by up to %2")
                                                     .arg(difference.visible)
                                                     .arg(difference.largest)));
}

namespace {

// A link two units wide, tapering from an idea of the second level to one of the third, made
// a pixel or two wide by the painter's scale.
LinkTaper thinTaper(const QPolygonF &path, bool cut)
{
    LinkTaper taper;
    taper.build(path, LinkPath::graduatedWidths(path, kToFactor, LinkPath::graduatedFactor(3)), 2.0, nullptr);
    if (cut) {
        // A notched arrow head at the to end, its far corners inside the idea.
        const QPointF end = path.last();
        const QPointF back = end - path.at(path.size() - 2);
        const QPointF along = back / std::hypot(back.x(), back.y());
        const QPointF across(-along.y(), along.x());
        const QPointF base = end - along * 24;
        taper.setCuts(QPolygonF(), QPolygonF({base + across * 7, end - along * 16, base - across * 7,
                                              base - across * 60 + along * 120, base + across * 60 + along * 120}));
    }
    return taper;
}

} // namespace

void tst_LinkTaper::bandWrittenIntoPixelsIsItsPolygon_data()
{
    QTest::addColumn<QPolygonF>("path");
    QTest::addColumn<QBrush>("brush");
    QTest::addColumn<QPointF>("shift");
    QTest::addColumn<QRect>("clip");
    QTest::addColumn<bool>("cut");
    const QBrush solid(kTaperColour);
    QLinearGradient strong(QPointF(0, 0), QPointF(1000, 600));
    strong.setColorAt(0, QColor(0, 208, 132));
    strong.setColorAt(1, QColor(254, 111, 118));
    const QPolygonF curve = LinkPath::centreLine(
        QPolygonF({QPointF(0, 0), QPointF(500, 0), QPointF(700, 600), QPointF(1100, 600)}), 3);
    const QPointF inside(20, 20);
    const QRect none;
    QTest::newRow("along a row") << QPolygonF(QVector<QPointF>{QPointF(0, 300), QPointF(1100, 300)}) << solid << inside << none << false;
    QTest::newRow("down a column") << QPolygonF(QVector<QPointF>{QPointF(300, 0), QPointF(300, 700)}) << solid << inside << none << false;
    QTest::newRow("at 45 degrees") << QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(700, 700)}) << QBrush(strong) << inside << none
                                   << false;
    QTest::newRow("curved, solid") << curve << solid << inside << none << false;
    QTest::newRow("curved, coloured from idea to idea") << curve << QBrush(strong) << inside << none << false;
    QTest::newRow("arrow cut at the end") << curve << QBrush(strong) << inside << none << true;
    QTest::newRow("crossing the clip's edges") << curve << QBrush(strong) << inside << QRect(60, 30, 97, 120) << true;
    QTest::newRow("over the picture's edges") << curve << QBrush(strong) << QPointF(-60, -15) << none << true;
    // A bend tighter than the band is wide folds it over itself: covered once, as the painter
    // fills it.
    QTest::newRow("folded at a tight bend")
        << QPolygonF({QPointF(0, 0), QPointF(600, 40), QPointF(0, 60), QPointF(600, 100)}) << solid << inside << none
        << false;
}

// A thin band written into the pixels comes out as the painter fills its polygon, to a step
// or two at every pixel, clipped or not, whatever its slant.
void tst_LinkTaper::bandWrittenIntoPixelsIsItsPolygon()
{
    QFETCH(QPolygonF, path);
    QFETCH(QBrush, brush);
    QFETCH(QPointF, shift);
    QFETCH(QRect, clip);
    QFETCH(bool, cut);
    const LinkTaper taper = thinTaper(path, cut);
    QCOMPARE(taper.hasCuts(), cut);
    const auto filled = [&](bool asPolygon) {
        QImage image(240, 160, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!clip.isNull())
            painter.setClipRect(clip);
        painter.setWorldTransform(QTransform::fromTranslate(shift.x(), shift.y()).scale(0.19, 0.19));
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        paintTaper(painter, taper, asPolygon);
        return image;
    };
    const QImage expected = filled(true);
    const QImage shown = filled(false);
    QVERIFY(expected != QImage(expected.size(), expected.format()));
    const WorstPixel worst = worstPixel(shown, expected);
    QVERIFY2(worst.steps <= 2, qPrintable(worstText(worst)));
}

void tst_LinkTaper::bandLeavesAloneWhatIdeasCover_data()
{
    QTest::addColumn<QVector<QRect>>("covered");
    QTest::addColumn<QRect>("clip");
    QTest::newRow("across the middle") << QVector<QRect>{QRect(90, 20, 40, 90)} << QRect();
    QTest::newRow("where it starts") << QVector<QRect>{QRect(15, 10, 30, 25)} << QRect();
    QTest::newRow("side by side") << QVector<QRect>{QRect(60, 0, 20, 160), QRect(80, 40, 15, 60)} << QRect();
    QTest::newRow("one pixel") << QVector<QRect>{QRect(120, 60, 1, 1), QRect(100, 30, 1, 90)} << QRect();
    QTest::newRow("past the picture") << QVector<QRect>{QRect(150, -30, 200, 250)} << QRect();
    QTest::newRow("past the clip") << QVector<QRect>{QRect(40, 20, 60, 100)} << QRect(60, 30, 97, 120);
    QTest::newRow("the whole picture") << QVector<QRect>{QRect(0, 0, 240, 160)} << QRect();
}

// Under ideas that cover pixels whole, a band written into the pixels leaves those pixels as
// they were and writes every other one as it would have.
void tst_LinkTaper::bandLeavesAloneWhatIdeasCover()
{
    QFETCH(QVector<QRect>, covered);
    QFETCH(QRect, clip);
    const QPolygonF curve = LinkPath::centreLine(
        QPolygonF({QPointF(0, 0), QPointF(500, 0), QPointF(700, 600), QPointF(1100, 600)}), 3);
    const LinkTaper taper = thinTaper(curve, true);
    QLinearGradient strong(QPointF(0, 0), QPointF(1000, 600));
    strong.setColorAt(0, QColor(0, 208, 132));
    strong.setColorAt(1, QColor(254, 111, 118));
    // Not a plain colour, so that a pixel left alone is told from one written over.
    QImage background(240, 160, QImage::Format_RGB32);
    for (int y = 0; y < background.height(); ++y) {
        for (int x = 0; x < background.width(); ++x)
            background.setPixel(x, y, qRgb(255 - x % 7, 250 - y % 5, 240));
    }
    const auto filled = [&](const HiddenPixels &hidden) {
        QImage image = background.copy();
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!clip.isNull())
            painter.setClipRect(clip);
        painter.setWorldTransform(QTransform::fromTranslate(20, 20).scale(0.19, 0.19));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(strong));
        taper.fill(&painter, hidden);
        return image;
    };
    HiddenPixels hidden;
    hidden.assignCovered(covered);
    const QImage before = filled(HiddenPixels());
    const QImage shown = filled(hidden);
    // A pixel covered may be written all the same (the ideas paint over it), as where the
    // band's row reaches past what is known covered.
    int leftAlone = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const bool isCovered = std::any_of(covered.cbegin(), covered.cend(),
                                               [x, y](const QRect &rect) { return rect.contains(x, y); });
            const QRgb pixel = shown.pixel(x, y);
            if (pixel != before.pixel(x, y) && !(isCovered && pixel == background.pixel(x, y)))
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 (%3) is %4, not %5")
                                     .arg(x)
                                     .arg(y)
                                     .arg(isCovered ? QStringLiteral("covered") : QStringLiteral("shown"))
                                     .arg(pixel, 0, 16)
                                     .arg(before.pixel(x, y), 0, 16)));
            if (isCovered && pixel != before.pixel(x, y))
                ++leftAlone;
        }
    }
    // The band reaches under what is covered, and within the covered rows it leaves them alone.
    QVERIFY(leftAlone > 0);
    if (covered.size() == 1 && covered.first().contains(background.rect()))
        QCOMPARE(shown, background);
}

// In a window the band is written into the window's own picture, where the widget lies in it
// and within the part being painted.
void tst_LinkTaper::bandInAWindowIsItsPolygon()
{
    struct BandWidget : QWidget
    {
        LinkTaper taper = thinTaper(LinkPath::centreLine(QPolygonF({QPointF(0, 0), QPointF(500, 0), QPointF(700, 600),
                                                                    QPointF(1100, 600)}),
                                                         3),
                                    true);
        bool asPolygon = false;
        QRect part;
        void paintEvent(QPaintEvent *) override
        {
            QPainter painter(this);
            painter.fillRect(rect(), Qt::white);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setClipRect(part);
            painter.scale(0.19, 0.19);
            painter.setPen(Qt::NoPen);
            painter.setBrush(kTaperColour);
            paintTaper(painter, taper, asPolygon);
        }
    };
    QWidget window;
    window.resize(320, 240);
    auto *band = new BandWidget;
    band->setParent(&window);
    band->setGeometry(37, 23, 240, 160);
    band->part = QRect(10, 5, 200, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto shown = [&](bool asPolygon) {
        band->asPolygon = asPolygon;
        band->repaint(QRect(0, 0, 150, 160));
        return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage().convertToFormat(
            QImage::Format_RGB32);
    };
    const QImage expected = shown(true);
    const QImage filled = shown(false);
    QVERIFY(expected.copy(band->geometry()) != QImage(band->size(), QImage::Format_RGB32));
    const WorstPixel worst = worstPixel(filled, expected);
    QVERIFY2(worst.steps <= 2, qPrintable(worstText(worst)));
}

void tst_LinkTaper::viewShowsASolidNarrowingBand()
{
    // Seen through the view, zoomed in: the band is filled solid where its segments meet and
    // narrows evenly from the from idea to the to idea, the line's outline included.
    taperingLink(Vec2D(400, 0), 0, 0, 0, 0);
    QVERIFY(showView(QSize(900, 300)));
    m_canvas->setZoomAnimationDuration(0);
    m_canvas->setZoom(2.0);
    m_view->centerOn(QPointF(200, 0));
    QApplication::processEvents();
    const QImage shown = viewport()->grab().toImage();
    // The band's height in the picture at a scene x: the run of the line's colour across it.
    const auto bandAt = [&](double sceneX) {
        const QPoint centre = viewPointOf(QPointF(sceneX, 0));
        int solid = 0;
        for (int y = 0; y < shown.height(); ++y) {
            const QColor c = shown.pixelColor(centre.x(), y);
            if (std::abs(c.red() - kTaperColour.red()) < 8 && std::abs(c.green() - kTaperColour.green()) < 8
                && std::abs(c.blue() - kTaperColour.blue()) < 8)
                ++solid;
        }
        return solid;
    };
    const double zoom = m_view->transform().m11();
    QVERIFY(zoom > 1.5);
    // A straight band narrows evenly from 2 × (3 + 0.5) to 2 × (0.84 + 0.5) over 400 units.
    const auto expected = [&](double sceneX) {
        const double t = sceneX / 400;
        return zoom * 2 * ((kFromFactor + 0.5) * (1 - t) + (kToFactor + 0.5) * t);
    };
    // Also where the pieces it is filled in meet.
    for (double x : {100.0, LinkTaper::PieceLength * 3, LinkTaper::PieceLength * 4, 300.0}) {
        QVERIFY2(std::fabs(bandAt(x) - expected(x)) <= 2.0,
                 qPrintable(QStringLiteral("at %1: %2 pixels, %3 expected").arg(x).arg(bandAt(x)).arg(expected(x))));
    }
    QVERIFY(bandAt(100) > bandAt(300));
}

void tst_LinkTaper::curvedBandHasNoSeams()
{
    // Where two segments of a curve meet, the band is as solid as anywhere: segments filled
    // one by one would let the background show through their smoothed edges there.
    CanvasLinkNode *item = taperingLink(Vec2D(400, 300), 0, 0, 1, 1);
    QVERIFY(showView(QSize(900, 700)));
    m_canvas->setZoomAnimationDuration(0);
    m_canvas->setZoom(2.0);
    m_view->centerOn(QPointF(200, 150));
    QApplication::processEvents();
    const QImage shown = viewport()->grab().toImage();
    const QPolygonF path = item->path();
    QVERIFY2(path.size() > 6, qPrintable(QString::number(path.size())));
    int joints = 0;
    for (int i = 1; i + 1 < path.size(); ++i) {
        const QPointF at = path.at(i);
        // Under the ideas the link is covered.
        if (QLineF(at, QPointF(0, 0)).length() < 80 || QLineF(at, QPointF(400, 300)).length() < 80)
            continue;
        const QPoint pixel = viewPointOf(at);
        if (!shown.rect().contains(pixel))
            continue;
        const QColor c = shown.pixelColor(pixel);
        QVERIFY2(std::abs(c.red() - kTaperColour.red()) < 8 && std::abs(c.blue() - kTaperColour.blue()) < 8,
                 qPrintable(QStringLiteral("joint %1 shows %2").arg(i).arg(c.name())));
        ++joints;
    }
    QVERIFY(joints > 3);
}

void tst_LinkTaper::bandDrawnSmallIsFilledWhole_data()
{
    QTest::addColumn<int>("arrowStyle");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("fills");
    // The curved band is about 1,100 long: in pieces at its own size, in pieces as long in
    // pixels zoomed out (a tenth: whole octaves, eight times as long along the map), whole
    // once it is drawn no longer than a piece.
    QTest::newRow("own size") << 0 << 1.0 << false << 22;
    QTest::newRow("a third") << 0 << 0.3 << false << 11;
    QTest::newRow("a tenth") << 0 << 0.1 << false << 3;
    QTest::newRow("a tenth, arrow cut") << 1 << 0.1 << false << 3;
    QTest::newRow("a fiftieth") << 0 << 0.02 << true << 1;
    QTest::newRow("a fiftieth, arrow cut") << 1 << 0.02 << true << 1;
    QTest::newRow("a thousandth") << 0 << 0.001 << true << 1;
}

// A band drawn a few pixels long, as a whole large map in one picture draws its links, is one
// shape, not as many pieces as at its own size.
void tst_LinkTaper::bandDrawnSmallIsFilledWhole()
{
    QFETCH(int, arrowStyle);
    QFETCH(double, scale);
    QFETCH(bool, whole);
    QFETCH(int, fills);
    const QPolygonF path = LinkPath::centreLine(
        QPolygonF({QPointF(-700, -200), QPointF(-300, -200), QPointF(-100, 0), QPointF(300, 0)}), 1);
    LinkTaper taper;
    taper.build(path, taperWidths(path), 1.0, nullptr);
    taper.setCuts(QPolygonF(), arrowRegion(arrowStyle));
    QVERIFY(taper.pieceCount() > 20);
    TestSupport::PrintedText counter(QSize(1000, 1000));
    {
        QPainter painter(&counter);
        painter.scale(scale, scale);
        painter.translate(800, 300);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kTaperColour);
        taper.fill(&painter);
    }
    QCOMPARE(counter.fills(), fills);
    if (!whole)
        QCOMPARE(taper.pieceCount(LinkTaper::pieceLengthAt(scale)), fills);

    // However long its pieces, the band shows no further from its own polygon than filled in
    // pieces of the length it has at its own size, where their overlaps darken its edges.
    if (arrowStyle != 0)
        return;
    enum class Drawn { Filled, OwnSizePieces, Polygon };
    const auto drawn = [&](Drawn how) {
        QImage image(1000, 1000, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        painter.translate(800, 300);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kTaperColour);
        if (how == Drawn::Filled) {
            taper.fill(&painter);
        } else if (how == Drawn::Polygon) {
            painter.drawPolygon(taper.band(), Qt::WindingFill);
        } else {
            for (const QPolygonF &piece : taper.pieces())
                painter.drawPolygon(piece, Qt::WindingFill);
        }
        return image;
    };
    const QImage polygon = drawn(Drawn::Polygon);
    const WorstPixel worst = worstPixel(drawn(Drawn::Filled), polygon);
    const WorstPixel ownSize = worstPixel(drawn(Drawn::OwnSizePieces), polygon);
    QVERIFY2(worst.steps <= std::max(ownSize.steps, 2), qPrintable(worstText(worst) + QStringLiteral(", pieces ")
                                                                  + worstText(ownSize)));
}

void tst_LinkTaper::hiddenPixelsFindTheRectanglesALineMeets()
{
    // Every rectangle a line passes through is among those found near it, whatever the line's
    // slant, ends or length; a short line far from most is offered only a few.
    QRandomGenerator random(7);
    QVector<QRect> rects;
    for (int i = 0; i < 400; ++i)
        rects << QRect(random.bounded(-300, 1500), random.bounded(-200, 1000), random.bounded(1, 160),
                       random.bounded(1, 160));
    HiddenPixels hidden;
    hidden.assign(rects);
    QCOMPARE(hidden.rects(), rects);
    const auto meets = [](const QPointF &a, const QPointF &b, const QRect &rect) {
        const QRectF r(rect.x(), rect.y(), rect.width(), rect.height());
        if (QLineF(a, b).length() == 0)
            return r.contains(a);
        for (int step = 0; step <= 4000; ++step) {
            if (r.contains(a + (b - a) * (step / 4000.0)))
                return true;
        }
        return false;
    };
    QVector<QLineF> lines{{-500, 300, 2000, 300}, {600, -400, 600, 1400}, {-400, -300, 1800, 1200},
                          {1700, -250, -350, 1100}, {700, 400, 700, 400}, {3000, 3000, 4000, 3500}};
    for (int i = 0; i < 60; ++i)
        lines << QLineF(random.bounded(-400, 1700), random.bounded(-300, 1200), random.bounded(-400, 1700),
                        random.bounded(-300, 1200));
    for (const QLineF &line : qAsConst(lines)) {
        QVector<QRect> found;
        hidden.forEachNear(line.p1(), line.p2(), 1, [&found](const QRect &rect) { found << rect; });
        for (const QRect &rect : qAsConst(rects)) {
            if (meets(line.p1(), line.p2(), rect))
                QVERIFY2(found.contains(rect), qPrintable(QStringLiteral("a rectangle the line meets is missed")));
        }
    }
    int offered = 0;
    hidden.forEachNear(QPointF(600, 400), QPointF(640, 420), 1, [&offered](const QRect &) { ++offered; });
    QVERIFY(offered < rects.size() / 10);
    hidden.clear();
    QVERIFY(hidden.isEmpty());
    hidden.forEachNear(QPointF(0, 0), QPointF(100, 100), 1, [](const QRect &) { QFAIL("nothing is left"); });
}

void tst_LinkTaper::hiddenStretchesLeaveWhatShowsAsItWas_data()
{
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<double>("lineWidth");
    QTest::newRow("along a row") << QPointF(3000, 0) << 4.0;
    QTest::newRow("gently slanting") << QPointF(3000, 500) << 4.0;
    QTest::newRow("diagonal") << QPointF(2000, 2000) << 4.0;
    QTest::newRow("steep and wide") << QPointF(400, 3000) << 7.0;
    QTest::newRow("down a column") << QPointF(0, 3000) << 4.0;
}

void tst_LinkTaper::hiddenStretchesLeaveWhatShowsAsItWas()
{
    // A straight band drawn as lines leaves out the stretches that opaque rectangles hide;
    // outside them, through the clip that cuts them away, every pixel shows as when the band
    // is drawn whole. A line's end standing too near an edge would smooth, or leave out, the
    // pixels just beyond it.
    QFETCH(QPointF, to);
    QFETCH(double, lineWidth);
    const QPolygonF path(QVector<QPointF>{QPointF(0, 0), to});
    LinkTaper taper;
    taper.build(path, LinkPath::graduatedWidths(path, kToFactor, LinkPath::graduatedFactor(3)), lineWidth, nullptr);
    const QTransform transform = QTransform::fromTranslate(40, 40);
    // Rectangles of a few sizes along the line, some across it, some only part of the way.
    const QPointF along = (to - QPointF(0, 0)) / QLineF(QPointF(0, 0), to).length();
    QVector<QRect> rects;
    for (int i = 0; i < 8; ++i) {
        const QPointF centre = transform.map(along * (40.0 + 70.0 * i)) + QPointF((i % 3) * 3 - 3, (i % 2) * 5 - 2);
        const QSize size(24 + 9 * (i % 4), 22 + 11 * (i % 3));
        rects << QRect((centre - QPointF(size.width() / 2.0, size.height() / 2.0)).toPoint(), size);
    }
    HiddenPixels hidden;
    hidden.assign(rects);
    QRegion uncovered(QRect(0, 0, 640, 640));
    for (const QRect &rect : qAsConst(rects))
        uncovered -= QRegion(rect);
    const auto filled = [&](bool leavingOut) {
        QImage image(640, 640, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRegion(uncovered);
        painter.setWorldTransform(transform);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kTaperColour);
        taper.fill(&painter, leavingOut ? hidden : HiddenPixels());
        return image;
    };
    const QImage whole = filled(false);
    const QImage shown = filled(true);
    // A line started further along rounds its edges a few steps apart; a line end too near
    // an edge leaves a gap or a smudge far darker.
    const WorstPixel worst = worstPixel(shown, whole);
    QVERIFY2(worst.steps <= kClippedLineSteps, qPrintable(worstText(worst)));
}

TW_TEST_MAIN(tst_LinkTaper)
#include "tst_linktaper.moc"
