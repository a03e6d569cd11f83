// What a link does with clicks and double clicks sent to the view widget, and when and how
// it is painted.
#include "document/ideas/IdeaNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "mapview/canvas/CanvasStateRoot.h"
#include "tests/mapview/MapViewFixture.h"
#include "tests/support/TestRegistry.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>
#include <QTest>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;

// The fixture is a private base, so its map, canvas and view are state of this object. Qt Test
// calls init and cleanup around each data row, so a row starts on a new map and shares no ideas or
// selection with the one before.
class tst_LinkInput : public QObject, private TestSupport::MapViewFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void clickOnLinkIsTheLinksOwn();
    void doubleClickEditsTitleOnlyInPlainModes_data();
    void doubleClickEditsTitleOnlyInPlainModes();
    void fadedLinkIsNotPainted_data();
    void fadedLinkIsNotPainted();
    void hitAreaIsTheBandWidenedByTheLine_data();
    void hitAreaIsTheBandWidenedByTheLine();
    void selectionLineIsTheInverseColour_data();
    void selectionLineIsTheInverseColour();

private:
    // Null until showLinkedPair has returned true; the tests check that result first and use the
    // item without a null check of their own.
    CanvasLinkNode *m_item = nullptr;
    // Two ideas far apart and the link between them, shown in the view.
    bool showLinkedPair()
    {
        IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
        IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(400, 0));
        LinkNode *link = m_map->link(a, b);
        if (!showView())
            return false;
        m_item = m_canvas->canvasLinkNodeFor(link);
        return m_item != nullptr;
    }
    // a stands at the origin and b at x = 400, so 200 to the right of a is halfway along the link.
    // This relies on a, made first, being first in canvasIdeaNodes: counted from b the point would
    // lie at x = 600, past the link's end.
    QPoint linkMiddle() const { return viewPointOf(m_canvas->canvasIdeaNodes().first()->pos() + QPointF(200, 0)); }
};

void tst_LinkInput::initTestCase()
{
    createShapes();
}

void tst_LinkInput::init()
{
    newMap();
}

void tst_LinkInput::cleanup()
{
    // Cleared together with the view, so the next row does not start with a pointer to the item of
    // a view that is gone.
    m_item = nullptr;
    dropView();
}

void tst_LinkInput::clickOnLinkIsTheLinksOwn()
{
    QVERIFY(showLinkedPair());
    // A click on empty canvas would make an idea in this mode.
    m_canvas->setMode(CanvasStateRoot::CreateIdeasMode);
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, linkMiddle());
    QVERIFY(m_item->isSelected());
    // Still the two ideas of showLinkedPair: a third would mean that the canvas had taken the
    // click as well.
    QCOMPARE(m_canvas->canvasIdeaNodes().size(), 2);
}

void tst_LinkInput::doubleClickEditsTitleOnlyInPlainModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("opens");
    QTest::newRow("normal") << int(CanvasStateRoot::NormalMode) << true;
    QTest::newRow("create links") << int(CanvasStateRoot::CreateLinksMode) << false;
    QTest::newRow("link in progress") << int(CanvasStateRoot::LinkInProgressMode) << false;
    QTest::newRow("rotate and tilt") << int(CanvasStateRoot::RotateAndTiltMode) << false;
    QTest::newRow("presentation") << int(CanvasStateRoot::PresentationMode) << false;
    QTest::newRow("sticky ideas") << int(CanvasStateRoot::StickyIdeasMode) << false;
}

void tst_LinkInput::doubleClickEditsTitleOnlyInPlainModes()
{
    QFETCH(int, mode);
    QFETCH(bool, opens);
    QVERIFY(showLinkedPair());
    m_canvas->setMode(mode);
    QTest::mouseDClick(viewport(), Qt::LeftButton, Qt::NoModifier, linkMiddle());
    // The edit is waited for with the event loop running, since it need not be there when the
    // double click returns; in the other modes its absence is read at once.
    if (opens)
        QTRY_VERIFY(m_item->isTitleEditVisible());
    else
        QVERIFY(!m_item->isTitleEditVisible());
}

void tst_LinkInput::fadedLinkIsNotPainted_data()
{
    QTest::addColumn<double>("opacity");
    QTest::addColumn<bool>("painted");
    // The two rows stand on either side of the threshold, and 0.5 itself still counts as painted.
    QTest::newRow("0.49") << 0.49 << false;
    QTest::newRow("0.5") << 0.5 << true;
}

void tst_LinkInput::fadedLinkIsNotPainted()
{
    QFETCH(double, opacity);
    QFETCH(bool, painted);
    QVERIFY(showLinkedPair());
    // A scene would apply the opacity to the painter. Here paint is called directly, so a blank
    // image can only come from paint itself leaving the link out.
    m_item->setOpacity(opacity);
    const QRectF bounds = m_item->boundingRect();
    // Two pixels more each way, with the painter shifted by one, leave a margin for the rounded
    // size and for soft edges.
    QImage image(bounds.size().toSize() + QSize(2, 2), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(-bounds.topLeft() + QPointF(1, 1));
    QStyleOptionGraphicsItem option;
    // The whole item is declared exposed, so a paint that clips to this rectangle still draws
    // everything.
    option.exposedRect = bounds;
    m_item->paint(&painter, &option, nullptr);
    painter.end();
    bool any = false;
    for (int y = 0; y < image.height() && !any; ++y) {
        for (int x = 0; x < image.width() && !any; ++x)
            any = qAlpha(image.pixel(x, y)) > 0;
    }
    QCOMPARE(any, painted);
}

void tst_LinkInput::hitAreaIsTheBandWidenedByTheLine_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("hit");
    QTest::newRow("within half the pen") << 10.0 << QPointF(50, 4.5) << true;
    QTest::newRow("beyond half the pen") << 10.0 << QPointF(50, 5.5) << false;
    // A QPen has a square cap unless told otherwise, which lengthens the line by half its width:
    // with a pen of 10 the shape ends at x = 105, and 104 is still inside.
    QTest::newRow("past the end, square cap") << 10.0 << QPointF(104, 0) << true;
}

void tst_LinkInput::hitAreaIsTheBandWidenedByTheLine()
{
    QFETCH(double, width);
    QFETCH(QPointF, point);
    QFETCH(bool, hit);
    QVERIFY(CanvasLinkNode::shapeFromPath(QPainterPath(), QPen()).isEmpty());
    QPainterPath line(QPointF(0, 0));
    line.lineTo(100, 0);
    QPen pen;
    pen.setWidthF(width);
    const QPainterPath shape = CanvasLinkNode::shapeFromPath(line, pen);
    QCOMPARE(shape.contains(point), hit);
}

void tst_LinkInput::selectionLineIsTheInverseColour_data()
{
    QTest::addColumn<QPen>("line");
    QTest::addColumn<QColor>("selection");
    QLinearGradient gradient(QPointF(0, 0), QPointF(1, 0));
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(1, Qt::blue);
    // A gradient has no single colour to invert, so black is expected for it.
    QTest::newRow("gradient") << QPen(QBrush(gradient), 2) << QColor(Qt::black);
    QTest::newRow("red") << QPen(QColor(Qt::red), 2) << QColor(Qt::cyan);
    // Each channel is taken from 255: 255 - 100 = 155, 255 - 150 = 105 and 255 - 200 = 55.
    QTest::newRow("grey") << QPen(QColor(100, 150, 200), 2) << QColor(155, 105, 55);
}

void tst_LinkInput::selectionLineIsTheInverseColour()
{
    QFETCH(QPen, line);
    QFETCH(QColor, selection);
    QCOMPARE(CanvasLinkNode::selectionLineColor(line), selection);
}

TW_TEST_MAIN(tst_LinkInput)
#include "tst_linkinput.moc"
