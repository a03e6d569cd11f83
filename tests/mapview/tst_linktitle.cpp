#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "mapview/canvas/CanvasLinkTitle.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/mapview/MapCanvasFixture.h"
#include "tests/support/TestRegistry.h"

#include <QFontMetricsF>
#include <QGraphicsTextItem>
#include <QImage>
#include <QAbstractTextDocumentLayout>
#include <QMatrix>
#include <QSet>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <memory>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;

class tst_LinkTitle : public QObject, private TestSupport::MapCanvasFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void titleItemFollowsTheTitle();
    void anchorOnTreeSpline_data();
    void anchorOnTreeSpline();
    void anchorOnStarLinkIsTheMiddle_data();
    void anchorOnStarLinkIsTheMiddle();
    void alongTitleTooLongEndsInDots();
    void alongTitleReadsLeftToRight_data();
    void alongTitleReadsLeftToRight();
    void alongTitleOnVerticalLegIsStacked_data();
    void alongTitleOnVerticalLegIsStacked();
    void wideTitleWrapsClearOfItsIdeas();
    void alongTitleIsNeverWrapped();
    void projectionStepsPlaceWithoutLayingOut_data();
    void projectionStepsPlaceWithoutLayingOut();
    void tiltedTurnScalesTitlesWithoutLayingThemOut_data();
    void tiltedTurnScalesTitlesWithoutLayingThemOut();
    void tiltedTitleBreaksAsInItsDepthFont_data();
    void tiltedTitleBreaksAsInItsDepthFont();

private:
    // A titled reference link from an idea at the origin to one 'toX' along, with a third
    // idea far off so that a view turns about a point away from the title; then shown.
    LinkNode *titledLinkShown(double toX, const QString &text, int location);
};

namespace {

// How far along the path a point lies, as a share of the path's length: the distance to the
// nearest point of the path's segments.
double linkTitleShareAlong(const QPolygonF &path, const QPointF &point)
{
    double total = 0;
    for (int i = 1; i < path.size(); ++i)
        total += QLineF(path.at(i - 1), path.at(i)).length();
    double walked = 0;
    double best = 1e9;
    double share = -1;
    for (int i = 1; i < path.size(); ++i) {
        const QLineF segment(path.at(i - 1), path.at(i));
        const double length = segment.length();
        const QPointF d = segment.p2() - segment.p1();
        double t = length > 0 ? QPointF::dotProduct(point - segment.p1(), d) / (length * length) : 0;
        t = std::max(0.0, std::min(1.0, t));
        const double distance = QLineF(segment.pointAt(t), point).length();
        if (distance < best) {
            best = distance;
            share = (walked + t * length) / total;
        }
        walked += length;
    }
    return share;
}

// Where each line of a laid out text starts, counted through the whole text.
QVector<int> lineStarts(QTextDocument *document)
{
    QVector<int> starts;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i)
            starts.append(block.position() + layout->lineAt(i).textStart());
    }
    return starts;
}

QString rectText(const QRectF &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

void tst_LinkTitle::initTestCase()
{
    createShapes();
}

void tst_LinkTitle::init()
{
    newMap();
}

void tst_LinkTitle::cleanup()
{
    dropMap();
}

void tst_LinkTitle::titleItemFollowsTheTitle()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(400, 0));
    LinkNode *link = m_map->rawLink(a, b, true);
    attach();
    CanvasLinkNode *item = m_canvas->canvasLinkNodeFor(link);
    paintScene();

    // Without a title there is no title item; the edit box is 100 x 25 about the anchor.
    QVERIFY(!item->titleItem());
    const QPoint anchor = item->titleAnchor();
    QCOMPARE(anchor, ((item->fromCrossing() + item->toCrossing()) / 2).toPoint());
    QCOMPARE(item->rectForSize(QSizeF(300, 300)), QRectF(anchor.x() - 50, anchor.y() - 12.5, 100, 25));

    link->setTitle(QStringLiteral("first"));
    paintScene();
    CanvasLinkTitle *title = item->titleItem();
    QVERIFY(title);
    QVERIFY(title->isVisible());
    QCOMPARE(title->scene(), static_cast<QGraphicsScene *>(m_canvas.get()));
    QCOMPARE(title->toPlainText(), QStringLiteral("first"));
    QVERIFY(title->zValue() > item->zValue());
    QVERIFY(QLineF(item->rectForSize(QSizeF()).center(), anchor).length() < 1.5);

    // Markup in a title is shown as typed.
    link->setTitle(QStringLiteral("a <b>second</b> & more"));
    paintScene();
    QCOMPARE(item->titleItem(), title);
    QCOMPARE(title->toPlainText(), QStringLiteral("a <b>second</b> & more"));

    link->setTitle(QString());
    paintScene();
    QCOMPARE(item->titleItem(), title);
    QVERIFY(!title->isVisible());
}

void tst_LinkTitle::anchorOnTreeSpline_data()
{
    QTest::addColumn<int>("location");
    QTest::addColumn<double>("share");
    QTest::newRow("center") << 0 << 0.5;
    QTest::newRow("end") << 1 << 0.7;
}

void tst_LinkTitle::anchorOnTreeSpline()
{
    QFETCH(int, location);
    QFETCH(double, share);
    IdeaNode *centre = m_map->idea(QStringLiteral("centre"), Vec2D(0, 0));
    IdeaNode *child = m_map->idea(QStringLiteral("child"), Vec2D(500, 400));
    LinkNode *link = m_map->link(centre, child);
    centre->setSubtreeLayout(0, 1, false);
    link->setLineStyle(1);
    link->setTitleLocation(location);
    attach();
    CanvasLinkNode *item = m_canvas->canvasLinkNodeFor(link);
    item->refresh();
    QVERIFY2(item->path().size() > 4, qPrintable(QString::number(item->path().size())));
    const double found = linkTitleShareAlong(item->path(), item->titleAnchor());
    QVERIFY2(std::fabs(found - share) < 0.02, qPrintable(QString::number(found)));
}

void tst_LinkTitle::anchorOnStarLinkIsTheMiddle_data()
{
    QTest::addColumn<int>("location");
    QTest::newRow("center") << 0;
    QTest::newRow("end") << 1;
}

void tst_LinkTitle::anchorOnStarLinkIsTheMiddle()
{
    QFETCH(int, location);
    IdeaNode *centre = m_map->idea(QStringLiteral("centre"), Vec2D(0, 0));
    IdeaNode *child = m_map->idea(QStringLiteral("child"), Vec2D(600, 0));
    // A wide child: the middle between the outlines is not the middle between the centres.
    child->setWMatrix(QMatrix(300, 0, 0, 50, 0, 0));
    LinkNode *link = m_map->link(centre, child);
    centre->setSubtreeLayout(0, 0, false);
    link->setTitleLocation(location);
    attach();
    CanvasLinkNode *item = m_canvas->canvasLinkNodeFor(link);
    item->refresh();
    QCOMPARE(item->subtreeLayout(), 0);
    // Between the outline crossings, whatever the location asks for.
    const QPoint expected = ((item->fromCrossing() + item->toCrossing()) / 2).toPoint();
    QVERIFY(item->toItem()->width() > item->fromItem()->width());
    QVERIFY(QLineF(item->titleAnchor(), expected).length() < 1.5);
    QVERIFY(QLineF(item->titleAnchor(), QPointF(300, 0)).length() > 20);
}

void tst_LinkTitle::alongTitleTooLongEndsInDots()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(400, 0));
    LinkNode *link = m_map->rawLink(a, b, true);
    const QString text = QStringLiteral("a title far too long to run along so short a link");
    link->setTitle(text);
    link->setTitleLocation(3);
    attach();
    CanvasLinkTitle *title = m_canvas->canvasLinkNodeFor(link)->titleItem();
    QVERIFY(title);
    const QString shown = title->layoutText();
    QVERIFY2(shown.size() > 3 && shown.size() < text.size(), qPrintable(shown));
    QVERIFY(shown.endsWith(QStringLiteral("...")));
    QCOMPARE(shown.left(shown.size() - 3), text.left(shown.size() - 3));
    QCOMPARE(title->alongPositions().size(), shown.size());
    // Every character stays between the two ideas.
    for (const QPointF &p : title->alongPositions())
        QVERIFY2(p.x() > 40 && p.x() < 360, qPrintable(QString::number(p.x())));
    // An along title is not selected apart from its link.
    QVERIFY(!(title->flags() & QGraphicsItem::ItemIsSelectable));
}

void tst_LinkTitle::alongTitleReadsLeftToRight_data()
{
    QTest::addColumn<double>("fromX");
    QTest::addColumn<double>("toX");
    QTest::addColumn<double>("angle");
    QTest::newRow("left to right") << 0.0 << 500.0 << 0.0;
    QTest::newRow("right to left") << 500.0 << 0.0 << 360.0;
}

void tst_LinkTitle::alongTitleReadsLeftToRight()
{
    QFETCH(double, fromX);
    QFETCH(double, toX);
    QFETCH(double, angle);
    IdeaNode *from = m_map->idea(QStringLiteral("from"), Vec2D(fromX, 0));
    IdeaNode *to = m_map->idea(QStringLiteral("to"), Vec2D(toX, 0));
    LinkNode *link = m_map->rawLink(from, to, true);
    link->setTitle(QStringLiteral("abc"));
    link->setTitleLocation(3);
    attach();
    CanvasLinkTitle *title = m_canvas->canvasLinkNodeFor(link)->titleItem();
    QVERIFY(title);
    QCOMPARE(title->layoutText(), QStringLiteral("abc"));
    const QList<QPointF> positions = title->alongPositions();
    const QList<double> angles = title->alongAngles();
    QCOMPARE(positions.size(), 3);
    QCOMPARE(angles.size(), 3);
    // The first character stands left of the second, whichever way the link runs, and a
    // reversed link turns its characters half round so that they stand upright.
    QVERIFY(positions.at(0).x() < positions.at(1).x());
    QVERIFY(positions.at(1).x() < positions.at(2).x());
    for (double a : angles)
        QVERIFY2(std::fabs(a - angle) < 1e-6, qPrintable(QString::number(a)));
    // A short title sits in the middle of the free room.
    const double middle = (positions.first().x() + positions.last().x()) / 2;
    QVERIFY2(std::fabs(middle - 250) < 20, qPrintable(QString::number(middle)));
}

void tst_LinkTitle::alongTitleOnVerticalLegIsStacked_data()
{
    QTest::addColumn<QPolygonF>("path");
    QTest::newRow("down") << QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(200, 0), QPointF(200, 400)});
    QTest::newRow("up") << QPolygonF(QVector<QPointF>{QPointF(0, 400), QPointF(200, 400), QPointF(200, 0)});
    QTest::newRow("list link") << QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(100, 0), QPointF(200, 0), QPointF(200, 400)});
}

void tst_LinkTitle::alongTitleOnVerticalLegIsStacked()
{
    QFETCH(QPolygonF, path);
    IdeaNode *from = m_map->idea(QStringLiteral("from"), Vec2D(0, 0));
    IdeaNode *to = m_map->idea(QStringLiteral("to"), Vec2D(200, 400));
    LinkNode *link = m_map->rawLink(from, to, true);
    link->setTitle(QStringLiteral("abcd"));
    link->setTitleLocation(3);
    // The title alone, on the path an elbow or list link would give it.
    CanvasLinkTitle title(nullptr, link, 0, path);
    QCOMPARE(title.layoutText(), QStringLiteral("abcd"));
    const QList<QPointF> positions = title.alongPositions();
    QCOMPARE(positions.size(), 4);
    // On the last leg only, one character below the other, read from the top, unturned.
    const double height = QFontMetricsF(title.font()).height();
    for (int i = 0; i < positions.size(); ++i) {
        QCOMPARE(positions.at(i).x(), 200.0);
        QCOMPARE(title.alongAngles().at(i), 0.0);
        if (i > 0)
            QVERIFY2(std::fabs(positions.at(i).y() - positions.at(i - 1).y() - height) < 1.01,
                     qPrintable(QString::number(positions.at(i).y() - positions.at(i - 1).y())));
    }
}

void tst_LinkTitle::wideTitleWrapsClearOfItsIdeas()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(260, 0));
    LinkNode *link = m_map->rawLink(a, b, true);
    link->setTitle(QStringLiteral("a rather long title that would cover both ideas"));
    attach();
    CanvasLinkNode *item = m_canvas->canvasLinkNodeFor(link);
    CanvasLinkTitle *title = item->titleItem();
    QVERIFY(title);
    // The title keeps to the room between the two ideas and gets taller instead.
    const QRectF r = title->sceneBoundingRect();
    const double room = 260 - item->fromItem()->width() / 2.0 - item->toItem()->width() / 2.0;
    QVERIFY2(r.width() <= room + 2, qPrintable(QStringLiteral("%1 > %2").arg(r.width()).arg(room)));
    QVERIFY(r.height() > QFontMetricsF(title->font()).height() * 1.5);
    QVERIFY(QLineF(r.center(), item->titleAnchor()).length() < 1.5);
}

void tst_LinkTitle::alongTitleIsNeverWrapped()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(170, 0));
    LinkNode *link = m_map->rawLink(a, b, true);
    link->setTitle(QStringLiteral("a title between two close ideas"));
    attach();
    CanvasLinkNode *item = m_canvas->canvasLinkNodeFor(link);
    CanvasLinkTitle *title = item->titleItem();
    QVERIFY(title);
    QVERIFY2(title->textWidth() < title->naturalBounds().width(),
             qPrintable(QStringLiteral("%1 %2").arg(title->textWidth()).arg(title->naturalBounds().width())));
    // Along the link the characters stand on the path: the text keeps its natural width.
    link->setTitleLocation(3);
    item->updateTitle();
    QCOMPARE(title->textWidth(), title->naturalBounds().width());
}

LinkNode *tst_LinkTitle::titledLinkShown(double toX, const QString &text, int location)
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(toX, 0));
    m_map->idea(QStringLiteral("far"), Vec2D(3000, 2000));
    LinkNode *link = m_map->rawLink(a, b, true);
    link->setTitle(text);
    if (location >= 0)
        link->setTitleLocation(location);
    attach();
    return link;
}

void tst_LinkTitle::projectionStepsPlaceWithoutLayingOut_data()
{
    QTest::addColumn<double>("toX");
    QTest::addColumn<int>("location");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rewraps");
    QTest::newRow("centred") << 400.0 << 0 << QStringLiteral("a title") << false;
    QTest::newRow("wrapped clear of its ideas")
        << 260.0 << 0 << QStringLiteral("a rather long title that would cover both ideas") << true;
    QTest::newRow("along the link") << 500.0 << 3 << QStringLiteral("along") << false;
}

void tst_LinkTitle::projectionStepsPlaceWithoutLayingOut()
{
    QFETCH(double, toX);
    QFETCH(int, location);
    QFETCH(QString, text);
    QFETCH(bool, rewraps);
    LinkNode *link = titledLinkShown(toX, text, location);
    CanvasLinkTitle *title = m_canvas->canvasLinkNodeFor(link)->titleItem();
    QVERIFY(title);
    const auto placement = [title]() {
        const QRectF r = title->bounds();
        return QStringList{QStringLiteral("%1 %2 %3 %4")
                               .arg(title->pos().x())
                               .arg(title->pos().y())
                               .arg(r.width())
                               .arg(r.height()),
                           title->layoutText(),
                           QString::number(title->alongPositions().value(0).x(), 'f', 3)};
    };
    const QStringList drawn = placement();
    QSignalSpy layouts(title->document()->documentLayout(), &QAbstractTextDocumentLayout::update);

    // A zoom there and back leaves the title where it was drawn, without laying it out.
    m_canvas->setZoom(2.0);
    m_canvas->setZoom(1.0);
    QCOMPARE(placement(), drawn);
    QCOMPARE(layouts.count(), 0);

    // Turning the view places the title again; its text is laid out only when the room
    // between the ideas gives it another width.
    for (int turn = 1; turn <= 5; ++turn) {
        const double width = title->textWidth();
        const int before = layouts.count();
        m_canvas->rotateTick();
        QCOMPARE(layouts.count() > before, title->textWidth() != width);
    }
    const QStringList turned = placement();
    QVERIFY(turned != drawn);
    QCOMPARE(title->toPlainText(), text);
    // A title pressed between its ideas may take another width as they turn; others keep theirs.
    if (!rewraps)
        QCOMPARE(layouts.count(), 0);

    // It stands where laying it all out again puts it: a new text is laid out, and the
    // old one back stands where the steps put it.
    const auto relaidOut = [&]() {
        link->setTitle(text + QStringLiteral(" and more"));
        QCOMPARE(title->toPlainText(), text + QStringLiteral(" and more"));
        QVERIFY(placement() != turned);
        link->setTitle(text);
    };
    const int before = layouts.count();
    relaidOut();
    QVERIFY(layouts.count() > before);
    QCOMPARE(placement(), turned);

    // A tilt scales the font, which is laid out; the rest is placing, as before. (A title
    // along the link sizes its characters by where they stood, so it is left out.)
    if (location == 0) {
        m_canvas->setTilt(-1500);
        const QStringList tilted = placement();
        QVERIFY(tilted != turned);
        relaidOut();
        QCOMPARE(placement(), tilted);
    }
}

void tst_LinkTitle::tiltedTurnScalesTitlesWithoutLayingThemOut_data()
{
    projectionStepsPlaceWithoutLayingOut_data();
}

void tst_LinkTitle::tiltedTurnScalesTitlesWithoutLayingThemOut()
{
    QFETCH(double, toX);
    QFETCH(int, location);
    QFETCH(QString, text);
    QFETCH(bool, rewraps);
    LinkNode *link = titledLinkShown(toX, text, location);
    CanvasLinkTitle *title = m_canvas->canvasLinkNodeFor(link)->titleItem();
    QVERIFY(title);
    // In a tilted view a title is drawn at the size its depth gives it. A title off the link
    // on one line is scaled to it, laid out only when wrapping gives it another width (a
    // wrapped one takes the font of its depth); the characters of one along the link take
    // fonts of that size, each new one laid out once (after a first turn has met them all).
    // Either stands as a title laid out afresh in its font and width.
    m_canvas->setTilt(-6000);
    const int stepsInATurn = 360;
    for (int step = 0; step < stepsInATurn; ++step)
        m_canvas->rotateTick();
    QSignalSpy layouts(title->document()->documentLayout(), &QAbstractTextDocumentLayout::update);
    QSet<double> sizes;
    for (int step = 0; step < stepsInATurn; ++step) {
        const QFont before = title->font();
        const int laidOut = layouts.count();
        m_canvas->rotateTick();
        // A title pressed between its ideas may take another width as they move.
        if (!rewraps)
            QCOMPARE(layouts.count() - laidOut, title->font() != before ? 1 : 0);
        sizes.insert(title->shownFont().pointSizeF());
        QGraphicsTextItem fresh;
        fresh.setFont(title->font());
        fresh.setHtml(QStringLiteral("<center>") + text.toHtmlEscaped() + QStringLiteral("</center>"));
        fresh.setTextWidth(title->textWidth());
        if (title->shownScale() == QSizeF(1, 1))
            QCOMPARE(title->bounds(), fresh.boundingRect());
    }
    QVERIFY(sizes.size() > 1);
    if (location != 3 && !rewraps)
        QCOMPARE(layouts.count(), 0);
}

void tst_LinkTitle::tiltedTitleBreaksAsInItsDepthFont_data()
{
    QTest::addColumn<double>("toX");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tilt");
    QTest::newRow("short, far apart") << 400.0 << QStringLiteral("a title") << -6000;
    QTest::newRow("short, slight tilt") << 400.0 << QStringLiteral("title 12") << -1500;
    QTest::newRow("near its width") << 150.0 << QStringLiteral("title 12") << -6000;
    QTest::newRow("near its width, slight tilt") << 150.0 << QStringLiteral("title 14") << -3000;
    QTest::newRow("several words wrapped")
        << 260.0 << QStringLiteral("a rather long title that would cover both ideas") << -6000;
    QTest::newRow("several words, steep tilt")
        << 300.0 << QStringLiteral("a title of several words between them") << -7500;
}

void tst_LinkTitle::tiltedTitleBreaksAsInItsDepthFont()
{
    QFETCH(double, toX);
    QFETCH(QString, text);
    QFETCH(int, tilt);
    LinkNode *link = titledLinkShown(toX, text, -1);
    CanvasLinkTitle *title = m_canvas->canvasLinkNodeFor(link)->titleItem();
    QVERIFY(title);
    // However a tilted view draws a title, it reads as the title laid out in the font of its
    // depth at the width it was given: the same lines, in a box as large within a pixel, and
    // wrapped only when it does not fit that width.
    m_canvas->setTilt(tilt);
    for (int step = 0; step < 360; step += 3) {
        for (int tick = 0; tick < 3; ++tick)
            m_canvas->rotateTick();
        const QFont font = title->shownFont();
        const QRectF shown = title->bounds();
        // The width the title's lines are given, as shown; one on a single line is unwrapped.
        const double margin = title->document()->documentMargin();
        const double width = (title->textWidth() - 2 * margin) * title->shownScale().width() + 2 * margin;
        const bool wrapped = title->document()->documentLayout()->documentSize().height()
                             > QFontMetricsF(title->font()).lineSpacing() * 1.5 + 2 * margin;
        QGraphicsTextItem fresh;
        fresh.setFont(font);
        fresh.setHtml(QStringLiteral("<center>") + text.toHtmlEscaped() + QStringLiteral("</center>"));
        if (wrapped) {
            fresh.setTextWidth(width);
            QVERIFY2(QFontMetricsF(font).horizontalAdvance(text) > width,
                     qPrintable(QStringLiteral("step %1: wrapped at %2 though it fits").arg(step).arg(width)));
        } else {
            fresh.adjustSize();
        }
        const QVector<int> starts = lineStarts(title->document());
        QVERIFY2(starts == lineStarts(fresh.document()),
                 qPrintable(QStringLiteral("step %1: %2 lines against %3 at %4")
                                .arg(step)
                                .arg(starts.size())
                                .arg(lineStarts(fresh.document()).size())
                                .arg(width)));
        const QRectF laid = fresh.boundingRect();
        const bool near = std::fabs(shown.x() - laid.x()) <= 1 && std::fabs(shown.y() - laid.y()) <= 1
                          && std::fabs(shown.width() - laid.width()) <= 1
                          && std::fabs(shown.height() - laid.height()) <= 1;
        QVERIFY2(near, qPrintable(QStringLiteral("step %1: %2 against %3 (scale %5 x %6, %7 pt laid out) in %4 pt")
                                      .arg(step)
                                      .arg(rectText(shown), rectText(laid))
                                      .arg(font.pointSizeF())
                                      .arg(title->shownScale().width())
                                      .arg(title->shownScale().height())
                                      .arg(title->font().pointSizeF())));
    }
}

TW_TEST_MAIN(tst_LinkTitle)
#include "tst_linktitle.moc"
