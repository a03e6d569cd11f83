#include "document/ideas/IdeaNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "framework/icons/CursorDatabaseImpl.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "mapview/editors/CanvasTitleEdit.h"
#include "mapview/view/CanvasView.h"
#include "mapview/view/PinchStep.h"
#include "tests/mapview/MapViewFixture.h"
#include "tests/support/TestRegistry.h"

#include <QColorDialog>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QGraphicsRectItem>
#include <QImage>
#include <QLineEdit>
#include <QLineF>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::UIUtil::Vec2D;

namespace {
// A colour no map draws by itself: where it shows, an idea of it was painted.
const QColor kViewTestFill(200, 30, 40);

bool viewTestColourNear(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12;
}

// How many pixels of two pictures of one size differ visibly; -1 when their sizes differ.
int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            different += !viewTestColourNear(a.pixelColor(x, y), b.pixelColor(x, y));
    }
    return different;
}

// An item that counts how often it is painted.
// An item that counts how often it is painted, and may take its time over each painting as
// a long link crossing the view does.
class CountedItem : public QGraphicsObject
{
public:
    int paints = 0;
    qint64 paintNs = 0;

    QRectF boundingRect() const override { return QRectF(0, 0, 20, 20); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        ++paints;
        QElapsedTimer painting;
        painting.start();
        while (painting.nsecsElapsed() < paintNs) {
        }
        painter->fillRect(boundingRect(), Qt::darkGreen);
    }
};

// Keeps the areas a widget is asked to paint.
class PaintedAreas : public QObject
{
public:
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent *>(event)->region();
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

class tst_CanvasView : public QObject, private TestSupport::MapViewFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void zoomReplacesOnlyTheScale_data();
    void zoomReplacesOnlyTheScale();
    void fitToWindowNeverZoomsIn_data();
    void fitToWindowNeverZoomsIn();
    void mapGrownWhileZoomingIsFittedWhole();
    void narrowedFitKeepsTheMapInTheMiddle_data();
    void narrowedFitKeepsTheMapInTheMiddle();
    void pointerMovedOverTheViewAnchorsItsResize();
    void backgroundImageAlignmentFollowsItsWidth_data();
    void backgroundImageAlignmentFollowsItsWidth();
    void backgroundColourComesFromTheChooser();
    void wheelIsHandedOnNotScrolled();
    void onlyTheLeftButtonReachesTheScene();
    void contextMenuOnEmptyCanvasAsksTheOwner();
    void modeCursors_data();
    void modeCursors();
    void modeCursorLeavesABusyCursorAlone();
    void multiTouch_data();
    void multiTouch();
    void pinchStep_data();
    void pinchStep();
    void rubberBandTellsTheViewState();
    void focusGoesToTheOpenTitleEditor();
    void paintsItemsWhereTheyStandNow();
    void turnedLinksArePaintedWhereTheTurnPutsThem();
    void turnedLinksAreHitWhereTheTurnPutsThem();
    void clickOnALinksTitleSelectsTheLink();
    void paintsItemsTheCanvasDoesNotKnow();
    void paintsInTheScenesStackingOrder();
    void longLinkIsPaintedOnlyWhereItsLineShows_data();
    void longLinkIsPaintedOnlyWhereItsLineShows();
    void newLinkIsLeftOutWhereItsLineDoesNotShow();
    void scrollPaintsOnlyTheUncoveredStrip_data();
    void scrollPaintsOnlyTheUncoveredStrip();
    void crowdedViewZoomsOverItsPicture_data();
    void crowdedViewZoomsOverItsPicture();
    void zoomingOutPaintsWhatThePictureLeavesUncovered();
    void viewPaintedAfreshIsNotPaintedAgainAtRest();
    void stepsBackAndForthPaintWhatTheyUncoverOnce_data();
    void stepsBackAndForthPaintWhatTheyUncoverOnce();
    void animatedZoomLeavesTheSceneAlone();
    void ideasFirstShownArePaintedOnce();
    void mapJustOpenedIsPaintedOnce();
    void changeShowsThroughThePicture();
    void changeRepaintsWhatItTouches_data();
    void changeRepaintsWhatItTouches();
    void dragPaintsOverAPictureOfTheStillItems_data();
    void dragPaintsOverAPictureOfTheStillItems();
    void showsAMapAsAPersonSeesIt();

private:
    IdeaNode *filledIdea(const QString &title, const Vec2D &at)
    {
        IdeaNode *idea = m_map->idea(title, at);
        idea->setAutomaticFillColor(false);
        idea->setFillColor(kViewTestFill);
        return idea;
    }
    // Puts the pointer away from every window, so that the next move reaches the view: the
    // platform tells nothing of a move to where the pointer is already.
    static void parkPointer() { QCursor::setPos(QPoint(3000, 3000)); }
    // Watches the viewport's paintings once the window's first ones (shown, made active) are
    // over.
    void settlePaintings(PaintedAreas &areas)
    {
        viewport()->installEventFilter(&areas);
        for (int settled = 0; settled < 3;) {
            areas.painted = QRegion();
            QTest::qWait(50);
            settled = areas.painted.isEmpty() ? settled + 1 : 0;
        }
    }
    // What the screen shows of the viewport.
    QImage screenShot() const
    {
        QWidget *window = m_view->window();
        const QRect shownArea(viewport()->mapTo(window, QPoint(0, 0)), viewport()->size());
        return QGuiApplication::primaryScreen()
            ->grabWindow(window->winId())
            .toImage()
            .copy(shownArea)
            .convertToFormat(QImage::Format_RGB32);
    }
    // How many pixels of the viewport on the screen differ from the viewport painted whole.
    int pixelsScreenAndWholePaintingDiffer()
    {
        const QImage whole = viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return differingPixels(screenShot(), whole);
    }
    // How many pixels of the viewport on the screen differ from every item painted afresh,
    // without the view's kept picture.
    int pixelsScreenAndEveryItemPaintedDiffer()
    {
        const QImage screen = screenShot();
        m_view->setPictureThreshold(std::numeric_limits<int>::max());
        return differingPixels(screen, viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
    // How many pixels of what the view now shows differ from the view painting every item.
    int pixelsShownAndEveryItemPaintedDiffer()
    {
        const QImage shown = viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        m_view->setPictureThreshold(1000);
        return differingPixels(shown, viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
    // A map of a dozen red ideas around a centre, with an item that counts its paintings.
    // The spread sets them further apart: a map seen far out once it is all in view.
    QVector<IdeaNode *> crowdedMap(CountedItem *&counted, double spread = 1)
    {
        IdeaNode *centre = filledIdea(QStringLiteral("centre"), Vec2D(0, 0));
        QVector<IdeaNode *> ideas{centre};
        for (int i = 0; i < 12; ++i) {
            const Vec2D at((-660 + 120 * i) * spread, (i % 2 ? 230 : -230) * spread);
            ideas << filledIdea(QStringLiteral("idea %1").arg(i), at);
            m_map->link(centre, ideas.last());
        }
        if (!m_canvas)
            attach();
        counted = new CountedItem;
        counted->setPos(-10, 100);
        m_canvas->addItem(counted);
        return ideas;
    }
    // Waits until the view has painted and nothing more is asked.
    void settle()
    {
        PaintedAreas areas;
        settlePaintings(areas);
        viewport()->removeEventFilter(&areas);
    }
    // Shows the map at the zoom with its middle in view, keeping a picture once the given
    // count of items shows, and waits until the view has painted.
    bool showCrowded(double zoom, int threshold)
    {
        if (!showView(QSize(800, 600)))
            return false;
        m_view->setPictureThreshold(threshold);
        const int duration = m_canvas->zoomAnimationDuration();
        m_canvas->setZoomAnimationDuration(0);
        m_canvas->setZoom(zoom);
        m_canvas->setZoomAnimationDuration(duration);
        m_view->centerOn(0, 0);
        settle();
        return true;
    }
    // The colour the view shows inside an idea standing at the point, below its title.
    QColor viewPixelAt(const QPointF &ideaPoint)
    {
        return viewport()->grab().toImage().pixelColor(viewPointOf(ideaPoint + QPointF(0, 32)));
    }
};

void tst_CanvasView::initTestCase()
{
    createShapes();
    qRegisterMetaType<Qt::KeyboardModifiers>();
}

void tst_CanvasView::init()
{
    newMap();
}

void tst_CanvasView::cleanup()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    dropView();
}

void tst_CanvasView::zoomReplacesOnlyTheScale_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QTransform>("expected");

    QTest::newRow("2.0 keeps the shift") << 2.0 << QTransform::fromTranslate(12, -7).scale(2, 2);
    QTest::newRow("0.5 keeps the shift") << 0.5 << QTransform::fromTranslate(12, -7).scale(0.5, 0.5);
    QTest::newRow("1.0 resets everything") << 1.0 << QTransform();
}

void tst_CanvasView::zoomReplacesOnlyTheScale()
{
    QFETCH(double, zoom);
    QFETCH(QTransform, expected);

    m_map->idea(QStringLiteral("one"), Vec2D(0, 0));
    QVERIFY(showView());
    // The transform is read at once: an animated zoom still running would overwrite the shift.
    m_canvas->setZoomAnimationDuration(0);
    m_canvas->setZoom(1.5);
    QTRY_COMPARE(m_canvas->zoom(), 1.5);
    m_view->setTransform(QTransform::fromTranslate(12, -7).scale(1.5, 1.5));
    m_canvas->setZoom(zoom);
    QTRY_COMPARE(m_canvas->zoom(), zoom);
    QCOMPARE(m_view->transform(), expected);
}

void tst_CanvasView::fitToWindowNeverZoomsIn_data()
{
    QTest::addColumn<double>("spread");
    QTest::addColumn<bool>("zoomedOut");

    QTest::newRow("small map") << 100.0 << false;
    QTest::newRow("map wider than the window") << 3000.0 << true;
}

void tst_CanvasView::fitToWindowNeverZoomsIn()
{
    QFETCH(double, spread);
    QFETCH(bool, zoomedOut);

    m_map->idea(QStringLiteral("left"), Vec2D(-spread, 0));
    m_map->idea(QStringLiteral("right"), Vec2D(spread, spread / 3));
    QVERIFY(showView());
    m_canvas->setZoom(2.0);
    QTRY_COMPARE(m_canvas->zoom(), 2.0);
    m_view->fitToWindow();

    QTRY_VERIFY(!m_canvas->isAnimating());
    QVERIFY(m_canvas->zoom() <= 1.0);
    QCOMPARE(m_canvas->zoom() < 1.0, zoomedOut);
    // The whole map shows.
    const QRectF shown = m_view->mapToScene(viewport()->rect()).boundingRect().adjusted(-2, -2, 2, 2);
    QVERIFY2(shown.contains(m_canvas->rect()), "the map's rectangle lies outside the view");
}

// The map grows while a zoom is on its way (a fit, and the import it shows, arrange meanwhile):
// the scene follows it once the zoom ends, so a fit then shows the whole map, not the part
// the scene held when the zoom began.
void tst_CanvasView::mapGrownWhileZoomingIsFittedWhole()
{
    m_map->idea(QStringLiteral("first"), Vec2D(0, 0));
    QVERIFY(showView());
    m_canvas->setZoom(0.5);
    QVERIFY(m_canvas->isAnimating());
    m_map->idea(QStringLiteral("far"), Vec2D(3000, 1800));
    QVERIFY(m_canvas->rect().contains(QPointF(3000, 1800)));
    QTRY_VERIFY(!m_canvas->isAnimating());
    QCOMPARE(m_canvas->sceneRect(), m_canvas->rect());

    m_view->fitToWindow();
    QTRY_VERIFY(!m_canvas->isAnimating());
    const QRectF shown = m_view->mapToScene(viewport()->rect()).boundingRect().adjusted(-2, -2, 2, 2);
    QVERIFY2(shown.contains(m_canvas->rect()), "the map's rectangle lies outside the view");
}

namespace {
// Where the pointer is while a fitted view narrows.
enum PointerPlace { PointerElsewhere, PointerRestingOverTheView, PointerMovedBeforeTheFit };
} // namespace

void tst_CanvasView::narrowedFitKeepsTheMapInTheMiddle_data()
{
    QTest::addColumn<bool>("whileZooming");
    QTest::addColumn<int>("pointer");

    QTest::newRow("narrowed while the fit zooms") << true << int(PointerRestingOverTheView);
    QTest::newRow("narrowed after the fit, pointer elsewhere") << false << int(PointerElsewhere);
    QTest::newRow("narrowed after the fit, pointer resting over it") << false << int(PointerRestingOverTheView);
    QTest::newRow("narrowed after the fit, pointer moved before it") << false << int(PointerMovedBeforeTheFit);
}

// A window that lays itself out as it opens (the text view coming beside the map) narrows the
// map's view while its fit zooms, or just after, as the machine's load has it: the map ends in
// the middle either way. A pointer resting over the view points at nothing the view knows.
void tst_CanvasView::narrowedFitKeepsTheMapInTheMiddle()
{
    QFETCH(bool, whileZooming);
    QFETCH(int, pointer);

    // Taller than wide: the height sets the fit, and the narrowed view scrolls sideways.
    m_map->idea(QStringLiteral("top"), Vec2D(300, 200));
    m_map->idea(QStringLiteral("bottom"), Vec2D(1200, 1500));
    parkPointer();
    QVERIFY(showView(QSize(800, 600)));
    const QPoint rest(150, 300);
    if (pointer == PointerRestingOverTheView) {
        // The window comes up under the pointer: the view is told the pointer is over it,
        // and no move.
        m_view->hide();
        QCursor::setPos(viewport()->mapToGlobal(rest));
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        m_view->setAttribute(Qt::WA_UnderMouse);
        viewport()->setAttribute(Qt::WA_UnderMouse);
    } else if (pointer == PointerMovedBeforeTheFit) {
        QTest::mouseMove(viewport(), rest);
        QVERIFY(m_view->underMouse());
    }

    // A long zoom, cut short once the view has narrowed, holds the narrowing inside it.
    if (whileZooming)
        m_canvas->setZoomAnimationDuration(60000);
    m_view->fitToWindow();
    if (whileZooming)
        QTRY_VERIFY(m_canvas->zoom() < 1.0);
    else
        QTRY_VERIFY(!m_canvas->isAnimating());
    m_view->resize(400, 600);
    QVERIFY(m_canvas->isAnimating() == whileZooming);
    m_canvas->setZoomAnimationDuration(1);
    QTRY_VERIFY(!m_canvas->isAnimating());

    QVERIFY2(m_view->horizontalScrollBar()->maximum() > m_view->horizontalScrollBar()->minimum(),
             "the narrowed view does not scroll: any place would look the same");
    // Within a pixel or two: the view scrolls by whole pixels.
    const QPointF middle = QRectF(viewport()->rect()).center();
    const QPointF mapMiddle = m_view->mapFromScene(m_canvas->rect().center());
    QVERIFY2(QLineF(middle, mapMiddle).length() < 2,
             qPrintable(QStringLiteral("the map's middle shows at %1, %2 in a view whose middle is %3, %4")
                            .arg(mapMiddle.x())
                            .arg(mapMiddle.y())
                            .arg(middle.x())
                            .arg(middle.y())));
}

// A person pointing into the view keeps the point under the pointer as the view narrows.
void tst_CanvasView::pointerMovedOverTheViewAnchorsItsResize()
{
    m_map->idea(QStringLiteral("left"), Vec2D(-1500, -1000));
    m_map->idea(QStringLiteral("right"), Vec2D(1500, 1000));
    parkPointer();
    QVERIFY(showView(QSize(800, 600)));
    m_view->centerOn(0, 0);
    const QPoint at(300, 250);
    QTest::mouseMove(viewport(), at);
    const QPointF pointed = m_view->mapToScene(at);

    m_view->resize(400, 600);
    QVERIFY(QLineF(m_view->mapToScene(at), pointed).length() < 2);
}

void tst_CanvasView::backgroundImageAlignmentFollowsItsWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("alignment");

    QTest::newRow("90 pixels: tiled") << 90 << 3;
    QTest::newRow("100 pixels: tiled") << 100 << 3;
    QTest::newRow("101 pixels: stretched") << 101 << 2;
}

void tst_CanvasView::backgroundImageAlignmentFollowsItsWidth()
{
    QFETCH(int, width);
    QFETCH(int, alignment);

    QVERIFY(showView());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("background.png"));
    QImage picture(width, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(path));

    QVERIFY(m_view->applyBackgroundImageFile(path));
    Orvan::Document::CanvasNode *canvasNode = m_canvas->canvasNode();
    QCOMPARE(canvasNode->image(0).width(), width);
    QCOMPARE(canvasNode->imageAlignment(0), alignment);

    // A file that holds no picture changes nothing.
    const QString broken = folder.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    const int steps = m_map->doc()->undoStack()->count();
    QVERIFY(!m_view->applyBackgroundImageFile(broken));
    QCOMPARE(m_map->doc()->undoStack()->count(), steps);
    QCOMPARE(canvasNode->image(0).width(), width);
}

void tst_CanvasView::backgroundColourComesFromTheChooser()
{
    QVERIFY(showView());
    emit m_canvas->chooseBackgroundColor();
    QColorDialog *chooser = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QColorDialog *>(widget); dialog && dialog->isVisible())
            chooser = dialog;
    }
    QVERIFY(chooser);
    QCOMPARE(chooser->windowTitle(), QStringLiteral("Select Background Color"));
    QCOMPARE(chooser->currentColor(), m_canvas->canvasColor());
    chooser->setCurrentColor(QColor(10, 80, 160));
    chooser->accept();
    QCOMPARE(m_canvas->canvasNode()->color(0), QColor(10, 80, 160));
}

void tst_CanvasView::wheelIsHandedOnNotScrolled()
{
    m_map->idea(QStringLiteral("far"), Vec2D(4000, 3000));
    m_map->idea(QStringLiteral("near"), Vec2D(0, 0));
    QVERIFY(showView());
    QSignalSpy wheel(m_view.get(), &CanvasView::wheelDelta);
    const int before = m_view->verticalScrollBar()->value();
    const QPoint at = viewport()->rect().center();
    QWheelEvent event(at, viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport(), &event);

    QCOMPARE(wheel.count(), 1);
    QCOMPARE(wheel.at(0).at(0).toInt(), -120);
    QCOMPARE(wheel.at(0).at(1).value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ControlModifier));
    QCOMPARE(m_view->verticalScrollBar()->value(), before);
}

void tst_CanvasView::onlyTheLeftButtonReachesTheScene()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("one"), Vec2D(0, 0));
    QVERIFY(showView());
    idea->setSelected(true);
    const QPoint empty = viewPointOf(emptySpotNear(QPointF(200, 150)));

    // A press on empty canvas clears the selection, but only a left one gets there.
    QTest::mousePress(viewport(), Qt::RightButton, Qt::NoModifier, empty);
    QTest::mouseRelease(viewport(), Qt::RightButton, Qt::NoModifier, empty);
    QVERIFY(idea->isSelected());
    QTest::mousePress(viewport(), Qt::MiddleButton, Qt::NoModifier, empty);
    QTest::mouseRelease(viewport(), Qt::MiddleButton, Qt::NoModifier, empty);
    QVERIFY(idea->isSelected());

    // In a presentation no press reaches the scene.
    m_canvas->setMode(CanvasStateRoot::PresentationMode);
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, empty);
    QVERIFY(idea->isSelected());
    m_canvas->setMode(CanvasStateRoot::NormalMode);
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, empty);
    QVERIFY(!idea->isSelected());
}

void tst_CanvasView::contextMenuOnEmptyCanvasAsksTheOwner()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("one"), Vec2D(0, 0));
    QVERIFY(showView());
    QSignalSpy canvasMenu(m_view.get(), &CanvasView::showCanvasContextMenu);
    QSignalSpy selectionMenu(m_canvas.get(), &Canvas::showSelectionContextMenu);

    const QPoint empty = viewPointOf(emptySpotNear(QPointF(200, 150)));
    QContextMenuEvent onCanvas(QContextMenuEvent::Mouse, empty, viewport()->mapToGlobal(empty));
    QApplication::sendEvent(viewport(), &onCanvas);
    QCOMPARE(canvasMenu.count(), 1);
    QCOMPARE(canvasMenu.at(0).at(0).toPoint(), viewport()->mapToGlobal(empty));

    // An idea takes its own menu: the view asks for no canvas menu then.
    const QPoint onIdea = viewPointOf(itemOf(idea)->pos());
    QContextMenuEvent onItem(QContextMenuEvent::Mouse, onIdea, viewport()->mapToGlobal(onIdea));
    QApplication::sendEvent(viewport(), &onItem);
    QCOMPARE(canvasMenu.count(), 1);
    QCOMPARE(selectionMenu.count(), 1);
    QVERIFY(idea->isSelected());
}

void tst_CanvasView::modeCursors_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("cursor");

    QTest::newRow("create links") << int(CanvasStateRoot::CreateLinksMode) << QStringLiteral("linkstart");
    QTest::newRow("rotate and tilt") << int(CanvasStateRoot::RotateAndTiltMode) << QStringLiteral("rotateandtilt");
    QTest::newRow("sticky ideas") << int(CanvasStateRoot::StickyIdeasMode) << QString();
}

void tst_CanvasView::modeCursors()
{
    QFETCH(int, mode);
    QFETCH(QString, cursor);

    QVERIFY(showView());
    m_canvas->setMode(mode);
    if (cursor.isEmpty()) {
        QVERIFY(!QApplication::overrideCursor());
    } else {
        QVERIFY(QApplication::overrideCursor());
        const QCursor expected = Orvan::IconDB::CursorDatabaseImpl::Instance()->cursor(cursor);
        QCOMPARE(QApplication::overrideCursor()->hotSpot(), expected.hotSpot());
        QCOMPARE(QApplication::overrideCursor()->pixmap().toImage(), expected.pixmap().toImage());
    }
    m_canvas->setMode(CanvasStateRoot::NormalMode);
    QVERIFY(!QApplication::overrideCursor());
}

void tst_CanvasView::modeCursorLeavesABusyCursorAlone()
{
    QVERIFY(showView());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_canvas->setMode(CanvasStateRoot::RotateAndTiltMode);
    m_canvas->setMode(CanvasStateRoot::CreateLinksMode);
    m_canvas->setMode(CanvasStateRoot::NormalMode);
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

void tst_CanvasView::multiTouch_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("dragMode");
    QTest::addColumn<bool>("selectionKept");

    QTest::newRow("normal") << int(CanvasStateRoot::NormalMode) << int(QGraphicsView::NoDrag) << false;
    QTest::newRow("presentation") << int(CanvasStateRoot::PresentationMode) << int(QGraphicsView::RubberBandDrag)
                                  << true;
}

void tst_CanvasView::multiTouch()
{
    QFETCH(int, mode);
    QFETCH(int, dragMode);
    QFETCH(bool, selectionKept);

    IdeaNode *idea = m_map->idea(QStringLiteral("one"), Vec2D(0, 0));
    QVERIFY(showView());
    idea->setSelected(true);
    m_canvas->setMode(mode);
    m_canvas->setMultiTouch(true);
    QCOMPARE(int(m_view->dragMode()), dragMode);
    QCOMPARE(idea->isSelected(), selectionKept);
    m_canvas->setMultiTouch(false);
    QCOMPARE(m_view->dragMode(), QGraphicsView::RubberBandDrag);
}

void tst_CanvasView::pinchStep_data()
{
    QTest::addColumn<bool>("threeD");
    QTest::addColumn<int>("changes");
    QTest::addColumn<double>("turn");
    QTest::addColumn<QPointF>("move");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<double>("zoom");

    const int scale = PinchStep::ScaleChanged;
    const int turn = PinchStep::RotationChanged;
    const int moved = PinchStep::CentreChanged;
    // The view state starts at tilt 1000, rotation 500, centre (10, 20), zoom 2; the viewport
    // is 400 pixels high.
    QTest::newRow("3-D, centre only: tilt") << true << moved << 30.0 << QPointF(5, 40) << 1.5 << 1000.0 + 100 * 18
                                            << 500.0 << QPointF(10, 20) << 2.0;
    QTest::newRow("3-D, turn only: rotation") << true << turn << 30.0 << QPointF(5, 40) << 1.5 << 1000.0
                                              << 500.0 + 3000 << QPointF(10, 20) << 2.0;
    QTest::newRow("3-D, scale only") << true << scale << 30.0 << QPointF(5, 40) << 1.5 << 1000.0 << 500.0
                                     << QPointF(10, 20) << 3.0;
    QTest::newRow("flat, centre: moves it") << false << (moved | scale) << 30.0 << QPointF(5, 40) << 0.5 << 1000.0
                                            << 500.0 << QPointF(15, 60) << 1.0;
    QTest::newRow("flat, a turn is ignored") << false << turn << 30.0 << QPointF(5, 40) << 1.5 << 1000.0 << 500.0
                                             << QPointF(10, 20) << 2.0;
}

void tst_CanvasView::pinchStep()
{
    QFETCH(bool, threeD);
    QFETCH(int, changes);
    QFETCH(double, turn);
    QFETCH(QPointF, move);
    QFETCH(double, scale);
    QFETCH(double, tilt);
    QFETCH(double, rotation);
    QFETCH(QPointF, centre);
    QFETCH(double, zoom);

    const PinchStep step(threeD, 1000, 500, QPointF(10, 20), 2.0);
    const PinchStep::Result result = step.apply(changes, 10 + turn, 10, QPointF(100, 100) + move, QPointF(100, 100),
                                                scale, 400);
    QCOMPARE(result.tilt, tilt);
    QCOMPARE(result.rotation, rotation);
    QCOMPARE(result.centre, centre);
    QCOMPARE(result.zoom, zoom);
}

void tst_CanvasView::rubberBandTellsTheViewState()
{
    m_map->idea(QStringLiteral("one"), Vec2D(0, 0));
    QVERIFY(showView());
    const QPoint from = viewPointOf(emptySpotNear(QPointF(-300, -200)));
    const QPoint to = from + QPoint(120, 90);
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent drag(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport(), &drag);
    QVERIFY(m_canvas->isRubberBandSelecting());
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, to);
    QVERIFY(!m_canvas->isRubberBandSelecting());
}

void tst_CanvasView::focusGoesToTheOpenTitleEditor()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("one"), Vec2D(0, 0));
    QVERIFY(showView());
    idea->setSelected(true);
    CanvasIdeaNode *item = itemOf(idea);
    item->showTitleEdit();
    QTRY_VERIFY(item->titleEdit()->hasFocus());

    // Elsewhere in the window and back: the editor has the keys again.
    QLineEdit other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    other.activateWindow();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    m_view->activateWindow();
    QApplication::setActiveWindow(m_view.get());
    QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
    m_view->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(item->titleEdit()->hasFocus());
    QVERIFY(item->isTitleEditVisible());
}

void tst_CanvasView::paintsItemsWhereTheyStandNow()
{
    IdeaNode *idea = filledIdea(QStringLiteral("red"), Vec2D(0, 0));
    IdeaNode *far = filledIdea(QStringLiteral("far"), Vec2D(2400, 0));
    QVERIFY(showView());
    m_view->centerOn(0, 0);
    QTRY_VERIFY(viewTestColourNear(viewPixelAt(QPointF(0, 0)), kViewTestFill));

    // Moved, the idea is painted at its new place and not at the old one.
    idea->setPosition(0, Vec2D(220, 90), false, false);
    QTRY_COMPARE(itemOf(idea)->pos(), QPointF(220, 90));
    QTRY_VERIFY(viewTestColourNear(viewPixelAt(QPointF(220, 90)), kViewTestFill));
    QVERIFY(!viewTestColourNear(viewPixelAt(QPointF(0, 0)), kViewTestFill));

    // Scrolled and zoomed, still where it stands.
    m_canvas->setZoom(0.5);
    m_view->centerOn(QPointF(220, 90));
    QTRY_VERIFY(viewTestColourNear(viewPixelAt(QPointF(220, 90)), kViewTestFill));

    // Turned half round with the view, the far idea is found for painting where the turn puts
    // it, beyond the view it stood in, and no longer where it stood.
    m_canvas->setRotation(18000);
    const QPointF turned = itemOf(far)->pos();
    QVERIFY2(QLineF(turned, QPointF(2400, 0)).length() > 2000,
             qPrintable(QStringLiteral("turned to %1, %2").arg(turned.x()).arg(turned.y())));
    const auto paintedAt = [this](const QPointF &point) {
        QVector<QGraphicsItem *> items;
        m_canvas->itemsToPaint(QRectF(point - QPointF(5, 5), QSizeF(10, 10)), items);
        return items;
    };
    QVERIFY(paintedAt(turned).contains(itemOf(far)));
    QVERIFY(!paintedAt(QPointF(2400, 0)).contains(itemOf(far)));
}

void tst_CanvasView::turnedLinksArePaintedWhereTheTurnPutsThem()
{
    // Each step of a turn moves every link, titled or not: the index finds each where the
    // step put it, and the view shows what painting every item shows, at the step and after
    // an idea moves once the turn is over.
    IdeaNode *centre = filledIdea(QStringLiteral("centre"), Vec2D(0, 0));
    IdeaNode *left = filledIdea(QStringLiteral("left"), Vec2D(-300, 40));
    IdeaNode *right = filledIdea(QStringLiteral("right"), Vec2D(300, -40));
    m_map->link(centre, left);
    m_map->link(centre, right);
    right->upLink(0)->setTitle(QStringLiteral("along"));
    QVERIFY(showView());
    m_view->centerOn(0, 0);
    settle();
    const auto linkAt = [this](const QPointF &point) {
        QVector<QGraphicsItem *> items;
        m_canvas->itemsToPaint(QRectF(point - QPointF(3, 3), QSizeF(6, 6)), items);
        for (QGraphicsItem *item : qAsConst(items)) {
            if (dynamic_cast<CanvasLinkNode *>(item))
                return true;
        }
        return false;
    };
    // Painting every item again repaints each where it stands: a title the turn left behind
    // shows only beside a canvas built afresh at the same turn.
    const auto titleBounds = [right](const Canvas &canvas) {
        CanvasLinkNode *link = canvas.canvasLinkNodeFor(right->upLink(0));
        CanvasLinkTitle *title = link ? link->titleItem() : nullptr;
        return title && title->isVisible() ? title->sceneBoundingRect() : QRectF();
    };
    for (int step = 1; step <= 3; ++step) {
        m_canvas->setRotation(step * 3000);
        const QPointF middle = (itemOf(centre)->pos() + itemOf(left)->pos()) / 2;
        QVERIFY2(linkAt(middle), qPrintable(QStringLiteral("step %1").arg(step)));
        Canvas fresh(nullptr, m_map->docNode(), nullptr, QUuid::createUuid());
        fresh.setCenter(m_canvas->center().x, m_canvas->center().y);
        fresh.setRotation(m_canvas->rotation());
        fresh.setDocumentNode(m_map->docNode());
        QVERIFY(!titleBounds(fresh).isEmpty());
        QCOMPARE(titleBounds(*m_canvas), titleBounds(fresh));
        settle();
        QCOMPARE(pixelsScreenAndEveryItemPaintedDiffer(), 0);
    }
    left->setPosition(0, Vec2D(-200, 220), false, false);
    settle();
    QCOMPARE(pixelsScreenAndEveryItemPaintedDiffer(), 0);
}

void tst_CanvasView::clickOnALinksTitleSelectsTheLink()
{
    // The title is its link's: a click on it selects the link with it, shown selected, and a
    // click on the paper lets go of both.
    IdeaNode *centre = filledIdea(QStringLiteral("centre"), Vec2D(0, 0));
    IdeaNode *right = filledIdea(QStringLiteral("right"), Vec2D(400, 0));
    LinkNode *titled = m_map->link(centre, right);
    titled->setTitle(QStringLiteral("between"));
    QVERIFY(showView());
    m_view->centerOn(0, 0);
    settle();
    CanvasLinkNode *link = m_canvas->canvasLinkNodeFor(titled);
    CanvasLinkTitle *title = link->titleItem();
    QVERIFY(title && title->isVisible());
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, viewPointOf(title->sceneBoundingRect().center()));
    // (A selected link pulses on and on: the view is not waited for.)
    QTRY_VERIFY(title->isSelected());
    QVERIFY(titled->isSelected());
    QVERIFY(link->isSelected());
    QVERIFY(title->isSelected());
    QVERIFY(!centre->isSelected() && !right->isSelected());
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, viewPointOf(emptySpotNear(QPointF(0, 320))));
    QTRY_VERIFY(!titled->isSelected());
    QVERIFY(!link->isSelected());
    QVERIFY(!title->isSelected());
}

void tst_CanvasView::turnedLinksAreHitWhereTheTurnPutsThem()
{
    // A turn of the tilted view leaves the links' bands and bounds to be worked out when read:
    // a click on a link's title or on its line, and a rubber band over the line, find them
    // where the turn put them.
    IdeaNode *centre = filledIdea(QStringLiteral("centre"), Vec2D(0, 0));
    IdeaNode *left = filledIdea(QStringLiteral("left"), Vec2D(-300, 40));
    IdeaNode *right = filledIdea(QStringLiteral("right"), Vec2D(300, -40));
    LinkNode *plain = m_map->link(centre, left);
    LinkNode *titled = m_map->link(centre, right);
    titled->setTitle(QStringLiteral("along"));
    QVERIFY(showView());
    m_view->centerOn(0, 0);
    settle();
    const auto clickAt = [this](const QPointF &scenePoint) {
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, viewPointOf(scenePoint));
    };
    for (int step = 1; step <= 3; ++step) {
        // Not painted after the turn: the hits work out what they read. (An idea turned under
        // the resting pointer would pulse on and on, so the view is not waited for.)
        m_canvas->setTiltAndRotation(-4500, step * 3000);
        QPointF nothing = emptySpotNear(QPointF(0, 320));
        CanvasLinkTitle *title = m_canvas->canvasLinkNodeFor(titled)->titleItem();
        QVERIFY(title && title->isVisible());
        clickAt(title->sceneBoundingRect().center());
        QTRY_VERIFY2(title->isSelected(), qPrintable(QStringLiteral("step %1").arg(step)));
        QVERIFY(!plain->isSelected());
        clickAt(nothing);
        QTRY_VERIFY(!title->isSelected());

        m_canvas->setRotation(step * 3000 + 1500);
        nothing = emptySpotNear(QPointF(0, 320));
        const QPointF middle = (itemOf(centre)->pos() + itemOf(left)->pos()) / 2;
        clickAt(middle);
        QTRY_VERIFY2(plain->isSelected(), qPrintable(QStringLiteral("step %1").arg(step)));
        clickAt(nothing);
        QTRY_VERIFY(!plain->isSelected());

        // A band over the line's middle alone takes the link, not the ideas at its ends.
        const QPoint from = viewPointOf(middle) - QPoint(12, 12);
        const QPoint to = viewPointOf(middle) + QPoint(12, 12);
        QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent drag(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &drag);
        QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, to);
        QTRY_VERIFY2(plain->isSelected(), qPrintable(QStringLiteral("band, step %1").arg(step)));
        QVERIFY(!centre->isSelected() && !left->isSelected());
        clickAt(nothing);
        QTRY_VERIFY(!plain->isSelected());
    }
}

void tst_CanvasView::paintsItemsTheCanvasDoesNotKnow()
{
    filledIdea(QStringLiteral("red"), Vec2D(0, 0));
    QVERIFY(showView());
    m_view->centerOn(0, 0);
    auto *foreign = m_canvas->addRect(QRectF(150, -40, 80, 80), QPen(Qt::NoPen), QBrush(Qt::blue));
    QTRY_VERIFY(viewTestColourNear(viewPixelAt(QPointF(190, -32)), Qt::blue));
    QVERIFY(viewTestColourNear(viewPixelAt(QPointF(0, 0)), kViewTestFill));
    delete foreign;
    QTRY_VERIFY(!viewTestColourNear(viewPixelAt(QPointF(190, -32)), Qt::blue));
    QVERIFY(viewTestColourNear(viewPixelAt(QPointF(0, 0)), kViewTestFill));
}

void tst_CanvasView::paintsInTheScenesStackingOrder()
{
    // The view paints the items it finds in the order the scene stacks them: by depth, and
    // items of equal depth in the order they were added.
    IdeaNode *centre = filledIdea(QStringLiteral("centre"), Vec2D(0, 0));
    QVector<IdeaNode *> ideas{centre};
    // Added from right to left, across the index's cells: found from left to right.
    for (int i = 0; i < 5; ++i) {
        ideas << filledIdea(QStringLiteral("idea %1").arg(i), Vec2D(700 - 300 * i, 300 * (i % 2)));
        m_map->link(centre, ideas.last());
    }
    QVERIFY(showView());
    itemOf(ideas.at(2))->setZValue(itemOf(ideas.at(2))->zValue() + 5);
    itemOf(ideas.at(4))->setZValue(itemOf(ideas.at(4))->zValue() - 5);
    const QRectF area(-800, -400, 1700, 1000);
    QVector<QGraphicsItem *> shown;
    QVERIFY(m_canvas->itemsToPaint(area, shown));
    QList<QGraphicsItem *> stacked = m_canvas->items(area, Qt::IntersectsItemBoundingRect, Qt::AscendingOrder);
    // The scene lists children after their parents; the view paints each top item with its
    // children.
    stacked.erase(std::remove_if(stacked.begin(), stacked.end(),
                                 [&](QGraphicsItem *item) { return !shown.contains(item); }),
                  stacked.end());
    QVERIFY(shown.size() >= 11);
    QCOMPARE(shown.toList(), stacked);
}

void tst_CanvasView::longLinkIsPaintedOnlyWhereItsLineShows_data()
{
    QTest::addColumn<int>("lineStyle");
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<bool>("painted");
    // The link runs from (0, 0) to (2000, 1500); its bounds hold the whole rectangle between.
    QTest::newRow("straight, a corner it passes by") << 0 << QRectF(1500, 0, 200, 200) << false;
    QTest::newRow("straight, the other corner") << 0 << QRectF(100, 1200, 200, 200) << false;
    QTest::newRow("straight, on its line") << 0 << QRectF(900, 600, 200, 200) << true;
    QTest::newRow("straight, by its arrow head") << 0 << QRectF(1890, 1390, 40, 40) << true;
    QTest::newRow("curved, a corner it passes by") << 1 << QRectF(1500, 0, 200, 200) << false;
    QTest::newRow("curved, on its line") << 1 << QRectF(900, 600, 200, 200) << true;
}

void tst_CanvasView::longLinkIsPaintedOnlyWhereItsLineShows()
{
    QFETCH(int, lineStyle);
    QFETCH(QRectF, area);
    QFETCH(bool, painted);
    IdeaNode *from = filledIdea(QStringLiteral("from"), Vec2D(0, 0));
    IdeaNode *to = filledIdea(QStringLiteral("to"), Vec2D(2000, 1500));
    Orvan::Document::LinkNode *link = m_map->link(from, to);
    link->setDirection(1);
    link->setLineStyle(lineStyle);
    QVERIFY(showView());
    CanvasLinkNode *item = m_canvas->canvasLinkNodeFor(link);
    QVERIFY(item);
    QVERIFY(item->sceneBoundingRect().contains(area));
    QVector<QGraphicsItem *> shown;
    QVERIFY(m_canvas->itemsToPaint(area, shown));
    QCOMPARE(shown.contains(item), painted);
    if (!painted) {
        // Nothing of it shows there: the scene painting every item its bounds reach leaves
        // the area as empty as the background.
        QImage picture(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        m_canvas->render(&painter, QRectF(picture.rect()), area);
        painter.end();
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                QCOMPARE(picture.pixelColor(x, y), picture.pixelColor(0, 0));
        }
        // A link reads a change of its node as it paints: until then its line may be old,
        // and it is painted wherever its bounds reach.
        link->setLineColor(Qt::red);
        QVERIFY(item->hasUnreadNodeChange());
        QVERIFY(m_canvas->itemsToPaint(area, shown));
        QVERIFY(shown.contains(item));
    }
}

void tst_CanvasView::newLinkIsLeftOutWhereItsLineDoesNotShow()
{
    // A map opened holds thousands of links none of which has painted yet: one made from a
    // live link has read all of it, so the first paint leaves it out where its line passes by.
    IdeaNode *from = filledIdea(QStringLiteral("from"), Vec2D(0, 0));
    IdeaNode *to = filledIdea(QStringLiteral("to"), Vec2D(2000, 1500));
    Orvan::Document::LinkNode *link = m_map->link(from, to);
    link->setLineWidth(6);
    attach();
    CanvasLinkNode *item = m_canvas->canvasLinkNodeFor(link);
    QVERIFY(item);
    const QRectF corner(1500, 0, 200, 200);
    QVERIFY(item->sceneBoundingRect().contains(corner));
    QVERIFY(!item->hasUnreadNodeChange());
    QVector<QGraphicsItem *> shown;
    QVERIFY(m_canvas->itemsToPaint(corner, shown));
    QVERIFY(!shown.contains(item));
    QVERIFY(m_canvas->itemsToPaint(QRectF(900, 600, 200, 200), shown));
    QVERIFY(shown.contains(item));
    QCOMPARE(item->lineWidth(), 6);
    // A change told after it was made is read at its next paint, and until then the link is
    // painted wherever its bounds reach.
    link->setLineWidth(12);
    QVERIFY(item->hasUnreadNodeChange());
    QVERIFY(m_canvas->itemsToPaint(corner, shown));
    QVERIFY(shown.contains(item));
}

void tst_CanvasView::scrollPaintsOnlyTheUncoveredStrip_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::newRow("right") << 40 << 0;
    QTest::newRow("left") << -40 << 0;
    QTest::newRow("down") << 0 << 30;
}

void tst_CanvasView::scrollPaintsOnlyTheUncoveredStrip()
{
    // Scrolling moves what the screen shows and paints only the strip it uncovers; the screen
    // then shows what painting the whole view shows.
    QFETCH(int, dx);
    QFETCH(int, dy);
    IdeaNode *centre = filledIdea(QStringLiteral("centre"), Vec2D(0, 0));
    for (int i = 0; i < 6; ++i)
        m_map->link(centre, filledIdea(QStringLiteral("idea %1").arg(i), Vec2D(-500 + 200 * i, i % 2 ? 260 : -260)));
    QVERIFY(showView(QSize(700, 500)));
    m_view->centerOn(0, 0);
    QTRY_VERIFY(viewTestColourNear(viewPixelAt(QPointF(0, 0)), kViewTestFill));

    PaintedAreas areas;
    settlePaintings(areas);
    m_view->horizontalScrollBar()->setValue(m_view->horizontalScrollBar()->value() + dx);
    m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->value() + dy);
    QTRY_VERIFY(!areas.painted.isEmpty());
    QCoreApplication::processEvents();
    viewport()->removeEventFilter(&areas);
    const QRect strip = areas.painted.boundingRect();
    QVERIFY2(dx ? strip.width() <= qAbs(dx) + 2 : strip.height() <= qAbs(dy) + 2,
             qPrintable(QStringLiteral("%1 x %2 painted").arg(strip.width()).arg(strip.height())));
    QCOMPARE(pixelsScreenAndWholePaintingDiffer(), 0);
}

void tst_CanvasView::crowdedViewZoomsOverItsPicture_data()
{
    QTest::addColumn<int>("threshold");
    QTest::addColumn<bool>("threeD");
    QTest::addColumn<bool>("keepsPicture");
    QTest::newRow("crowded") << 5 << false << true;
    QTest::newRow("few items") << 1000 << false << false;
    QTest::newRow("projected") << 5 << true << false;
}

void tst_CanvasView::crowdedViewZoomsOverItsPicture()
{
    // A view showing many items draws its picture of them scaled at a zoom step instead of
    // painting each item, and paints them afresh once the zoom rests: then it shows what
    // painting every item shows.
    QFETCH(int, threshold);
    QFETCH(bool, threeD);
    QFETCH(bool, keepsPicture);
    CountedItem *counted = nullptr;
    const QVector<IdeaNode *> ideas = crowdedMap(counted);
    QVERIFY(showCrowded(0.5, threshold));
    if (threeD) {
        m_canvas->setThreeD(true);
        settle();
    }
    QVERIFY(counted->paints > 0);

    // Each step painted at once, with no time for the view to rest in between.
    m_canvas->setZoomAnimationDuration(0);
    for (const double zoom : {0.55, 0.6, 0.45}) {
        m_canvas->setZoom(zoom);
        counted->paints = 0;
        const QColor centre = viewPixelAt(QPointF(0, 0));
        QCOMPARE(counted->paints > 0, !keepsPicture);
        if (!threeD)
            QVERIFY(viewTestColourNear(centre, kViewTestFill));
    }
    if (!threeD) {
        for (IdeaNode *idea : ideas)
            QVERIFY(viewTestColourNear(viewPixelAt(QPointF(idea->position(0).x, idea->position(0).y)), kViewTestFill));
    }
    // At rest, the items are painted again, and the picture then shows what they do.
    QTRY_VERIFY(counted->paints > 0);
    settle();
    QCOMPARE(pixelsShownAndEveryItemPaintedDiffer(), 0);
}

void tst_CanvasView::zoomingOutPaintsWhatThePictureLeavesUncovered()
{
    // Ideas beyond the edges of the view are not in its picture: a step out paints them.
    CountedItem *counted = nullptr;
    const QVector<IdeaNode *> ideas = crowdedMap(counted);
    QVERIFY(showCrowded(0.8, 5));
    IdeaNode *outer = ideas.at(2);
    const QPointF outerAt(outer->position(0).x, outer->position(0).y);
    QVERIFY(!viewport()->rect().contains(viewPointOf(outerAt)));
    m_canvas->setZoomAnimationDuration(0);
    m_canvas->setZoom(0.65);
    counted->paints = 0;
    QVERIFY(viewport()->rect().contains(viewPointOf(outerAt + QPointF(0, 32))));
    QVERIFY(viewTestColourNear(viewPixelAt(outerAt), kViewTestFill));
    // The item in the middle came from the picture.
    QCOMPARE(counted->paints, 0);
}

void tst_CanvasView::viewPaintedAfreshIsNotPaintedAgainAtRest()
{
    // A step drawn from the picture scaled is painted sharp once the zoom rests. A step far
    // beyond what the picture can stand in for paints every item at once: already sharp, it
    // must not be painted again when the rest comes (a whole large map costs a second).
    CountedItem *counted = nullptr;
    crowdedMap(counted);
    QVERIFY(showCrowded(0.5, 5));
    m_canvas->setZoomAnimationDuration(0);
    m_canvas->setZoom(0.55);
    counted->paints = 0;
    viewPixelAt(QPointF(0, 0));
    QCOMPARE(counted->paints, 0);
    // Painted as the view paints itself when asked, the way a window shows a zoom step.
    m_canvas->setZoom(0.2);
    QTRY_VERIFY(counted->paints > 0);
    counted->paints = 0;
    // Longer than the rest the view waits for.
    QTest::qWait(400);
    settle();
    QCOMPARE(counted->paints, 0);
    QCOMPARE(pixelsShownAndEveryItemPaintedDiffer(), 0);
}

void tst_CanvasView::stepsBackAndForthPaintWhatTheyUncoverOnce_data()
{
    QTest::addColumn<bool>("zooming");
    QTest::newRow("zoom out and in") << true;
    QTest::newRow("scroll right and back") << false;
}

void tst_CanvasView::stepsBackAndForthPaintWhatTheyUncoverOnce()
{
    // The picture reaches beyond the view: what a step out or aside first shows is painted
    // into it once, and the steps that follow, back and forth, draw it from there.
    QFETCH(bool, zooming);
    CountedItem *counted = nullptr;
    crowdedMap(counted);
    QVERIFY(showCrowded(0.8, 5));
    // Just beyond the right edge of the view, halfway up.
    const QPoint edge(viewport()->width() + 20, viewport()->height() / 2);
    auto *beyond = new CountedItem;
    beyond->setPos(m_view->mapToScene(edge) - QPointF(0, 10));
    m_canvas->addItem(beyond);
    settle();
    QCOMPARE(beyond->paints, 0);
    m_canvas->setZoomAnimationDuration(0);
    QScrollBar *bar = m_view->horizontalScrollBar();
    const int scrolledFrom = bar->value();
    const auto stepAside = [&]() {
        if (zooming)
            m_canvas->setZoom(0.8 / 1.1);
        else
            bar->setValue(scrolledFrom + 40);
    };
    const auto stepBack = [&]() {
        if (zooming)
            m_canvas->setZoom(0.8);
        else
            bar->setValue(scrolledFrom);
    };
    stepAside();
    QVERIFY(viewport()->rect().contains(viewPointOf(beyond->pos() + QPointF(10, 10))));
    viewport()->repaint();
    QCOMPARE(beyond->paints, 1);
    for (int i = 0; i < 3; ++i) {
        stepBack();
        viewport()->repaint();
        stepAside();
        viewport()->repaint();
    }
    QCOMPARE(beyond->paints, 1);
    // The item in the middle came from the picture all along.
    counted->paints = 0;
    stepBack();
    viewport()->repaint();
    QCOMPARE(counted->paints, 0);
    // Back at its own scale, or scrolled, the picture is only moved: the view shows what
    // painting every item does, with no need to paint afresh.
    if (!zooming)
        stepAside();
    viewport()->repaint();
    QCOMPARE(pixelsShownAndEveryItemPaintedDiffer(), 0);
}

void tst_CanvasView::animatedZoomLeavesTheSceneAlone()
{
    // The frames of an animated zoom move the view alone: the scene asks no view to paint
    // its items afresh, so a crowded view draws its picture at each frame.
    CountedItem *counted = nullptr;
    crowdedMap(counted);
    // Every item painted once: an item reads its idea's changes when first painted.
    QVERIFY(showCrowded(0.5, 5));
    const int duration = m_canvas->zoomAnimationDuration();
    QVERIFY(duration > 0);
    m_canvas->setZoomAnimationDuration(0);
    m_canvas->setZoom(1.0);
    m_canvas->setZoomAnimationDuration(duration);
    m_view->centerOn(0, 0);
    settle();
    QSignalSpy sceneChanges(m_canvas.get(), &QGraphicsScene::changed);
    m_canvas->setZoom(0.7);
    QTRY_COMPARE(m_view->transform().m11(), 0.7);
    QCOMPARE(sceneChanges.count(), 0);
}

void tst_CanvasView::ideasFirstShownArePaintedOnce()
{
    // Ideas read for the first time as the view paints them show what they read in that
    // painting: scrolled to, they are painted once, not again for having been read.
    filledIdea(QStringLiteral("here"), Vec2D(0, 0));
    for (int i = 0; i < 4; ++i)
        filledIdea(QStringLiteral("far %1").arg(i), Vec2D(5000 + 150 * i, 5000));
    QVERIFY(showView(QSize(800, 600)));
    m_view->centerOn(0, 0);
    settle();
    PaintedAreas areas;
    m_view->centerOn(5225, 5000);
    settlePaintings(areas);
    viewport()->removeEventFilter(&areas);
    QCOMPARE(areas.paints, 1);
    QVERIFY(viewTestColourNear(viewPixelAt(QPointF(5000, 5000)), kViewTestFill));
}

void tst_CanvasView::mapJustOpenedIsPaintedOnce()
{
    // A map opened in a window is painted once: nothing in it changes after its items stand,
    // so nothing is painted again (a whole large map costs a second or more to paint).
    IdeaNode *centre = filledIdea(QStringLiteral("centre"), Vec2D(0, 0));
    for (int i = 0; i < 12; ++i) {
        const double angle = 2 * M_PI * i / 12;
        m_map->link(centre, filledIdea(QStringLiteral("child %1").arg(i), Vec2D(250 * std::cos(angle), 250 * std::sin(angle))));
    }
    attach();
    m_view = std::make_unique<CanvasView>(m_canvas.get());
    m_view->resize(800, 600);
    PaintedAreas areas;
    viewport()->installEventFilter(&areas);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    for (int settled = 0; settled < 3;) {
        const int paints = areas.paints;
        QTest::qWait(50);
        settled = areas.paints == paints ? settled + 1 : 0;
    }
    viewport()->removeEventFilter(&areas);
    QCOMPARE(areas.paints, 1);
    QCOMPARE(pixelsShownAndEveryItemPaintedDiffer(), 0);
}

void tst_CanvasView::changeShowsThroughThePicture()
{
    // A change in the map drops the picture: the next zoom step shows it.
    CountedItem *counted = nullptr;
    const QVector<IdeaNode *> ideas = crowdedMap(counted);
    QVERIFY(showCrowded(0.5, 5));
    ideas.at(2)->setFillColor(Qt::blue);
    m_canvas->setZoom(0.55);
    const QPointF changedAt(ideas.at(2)->position(0).x, ideas.at(2)->position(0).y);
    QTRY_VERIFY(viewTestColourNear(viewPixelAt(changedAt), Qt::blue));
    // Moved, an idea leaves no trace of itself in the picture.
    ideas.at(3)->setPosition(0, Vec2D(0, -120), false, false);
    m_canvas->setZoom(0.5);
    QTRY_VERIFY(viewTestColourNear(viewPixelAt(QPointF(0, -120)), kViewTestFill));
    QVERIFY(!viewTestColourNear(viewPixelAt(QPointF(-660 + 120 * 2, -230)), kViewTestFill));
}

void tst_CanvasView::changeRepaintsWhatItTouches_data()
{
    QTest::addColumn<int>("threshold");
    QTest::addColumn<QString>("change");
    QTest::newRow("recoloured, picture kept") << 5 << "recolour";
    QTest::newRow("recoloured, painted whole") << 1000 << "recolour";
    QTest::newRow("moved, picture kept") << 5 << "move";
    QTest::newRow("moved, painted whole") << 1000 << "move";
    QTest::newRow("an end hidden, picture kept") << 5 << "hide";
    QTest::newRow("an end hidden, painted whole") << 1000 << "hide";
    QTest::newRow("recoloured beyond the view, then scrolled to") << 5 << "beyond";
}

void tst_CanvasView::changeRepaintsWhatItTouches()
{
    // A change in the map repaints the part of the view it touches, not the whole view, and
    // the screen then shows what painting the whole view shows; a change in the margin the
    // kept picture reaches beyond the view shows once a scroll brings it in.
    QFETCH(int, threshold);
    QFETCH(QString, change);
    CountedItem *counted = nullptr;
    QVector<IdeaNode *> ideas = crowdedMap(counted);
    // Beyond the right edge of the view at half size, inside the picture's margin; and one
    // of its own below the others, which moves no sibling when it moves.
    IdeaNode *beyond = filledIdea(QStringLiteral("beyond"), Vec2D(900, 0));
    IdeaNode *alone = filledIdea(QStringLiteral("alone"), Vec2D(0, 450));
    QVERIFY(showCrowded(0.5, threshold));
    QScrollBar *across = m_view->horizontalScrollBar();
    if (change == QLatin1String("beyond")) {
        // A scroll there and back paints the idea beyond into the picture's margin.
        across->setValue(across->value() + 120);
        settle();
        across->setValue(across->value() - 120);
        settle();
    }
    PaintedAreas areas;
    settlePaintings(areas);
    areas.painted = QRegion();
    if (change == QLatin1String("recolour"))
        ideas.at(2)->setFillColor(Qt::blue);
    else if (change == QLatin1String("move"))
        alone->setPosition(0, Vec2D(150, 450), false, false);
    else if (change == QLatin1String("beyond"))
        beyond->setFillColor(Qt::blue);
    else if (change == QLatin1String("hide"))
        ideas.at(2)->setVisible(0, false);
    QTest::qWait(50);
    QCoreApplication::processEvents();
    const QRect painted = areas.painted.boundingRect();
    const int viewArea = viewport()->width() * viewport()->height();
    QVERIFY2(2 * painted.width() * painted.height() < viewArea,
             qPrintable(QStringLiteral("%1 x %2 painted").arg(painted.width()).arg(painted.height())));
    if (change == QLatin1String("beyond")) {
        QVERIFY(areas.painted.isEmpty());
        across->setValue(across->value() + 120);
    }
    viewport()->removeEventFilter(&areas);
    settle();
    QCOMPARE(pixelsScreenAndEveryItemPaintedDiffer(), 0);
}

void tst_CanvasView::dragPaintsOverAPictureOfTheStillItems_data()
{
    QTest::addColumn<int>("threshold");
    QTest::addColumn<bool>("slow");
    QTest::addColumn<bool>("keepsPicture");
    QTest::addColumn<double>("spread");
    QTest::newRow("crowded") << 5 << false << true << 1.0;
    QTest::newRow("few items") << 1000 << false << false << 1.0;
    QTest::newRow("few items, slow to paint") << 1000 << true << true << 1.0;
    QTest::newRow("whole map in view, far out") << 5 << false << true << 8.0;
}

void tst_CanvasView::dragPaintsOverAPictureOfTheStillItems()
{
    // During a drag a crowded view paints the ideas that stay where they are once, and the
    // moving ones over that picture at each step; an idea that changes during the drag is
    // painted with the moving ones from then on. Once the drag ends, the view shows what
    // painting every item shows.
    QFETCH(int, threshold);
    QFETCH(bool, slow);
    QFETCH(bool, keepsPicture);
    QFETCH(double, spread);
    CountedItem *counted = nullptr;
    const QVector<IdeaNode *> ideas = crowdedMap(counted, spread);
    if (slow) {
        // More than a few items in view, and a painting of them longer than half a frame.
        for (int i = 0; i < 100; ++i)
            m_map->idea(QStringLiteral("top %1").arg(i), Vec2D(-700 + 14 * i, -520));
        counted->paintNs = 12000000;
    }
    QVERIFY(showCrowded(0.5, threshold));
    const bool farOut = spread > 1;
    if (farOut) {
        const int duration = m_canvas->zoomAnimationDuration();
        m_canvas->setZoomAnimationDuration(0);
        m_view->fitToWindow();
        m_canvas->setZoomAnimationDuration(duration);
        settle();
    }
    const double zoom = m_view->transform().m11();
    // Far out an idea is a few pixels across: its colour is read at its middle.
    const QPointF probe(0, farOut ? 0 : 32);
    const auto pixelAt = [&](const QPointF &ideaPoint) {
        return viewport()->grab().toImage().pixelColor(viewPointOf(ideaPoint + probe));
    };
    const auto placeOf = [](const IdeaNode *idea) { return QPointF(idea->position(0).x, idea->position(0).y); };
    // Far out, one of the lower ideas is dragged down and out of the map.
    IdeaNode *dragged = ideas.at(farOut ? 6 : 5);
    IdeaNode *quiet = ideas.at(2);
    IdeaNode *recoloured = ideas.at(8);
    const QPointF from = placeOf(dragged);
    const QPoint start = viewPointOf(from);
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, start);
    QPoint at = start;
    // Where the dragged idea stands now: the view shows it there at every step.
    const auto movedTo = [&]() { return itemOf(dragged)->pos(); };
    const auto step = [&](const QPoint &by) {
        at += by;
        QMouseEvent move(QEvent::MouseMove, at, viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport(), &move);
    };
    if (farOut) {
        // A first step takes the moving items out of the picture of the still ones.
        step(QPoint(0, 1));
        QVERIFY(viewTestColourNear(pixelAt(movedTo()), kViewTestFill));
    }
    const QTransform before = m_view->viewportTransform();
    const QRectF canvasBefore = m_canvas->rect();
    step(QPoint(0, 100));
    QVERIFY(m_canvas->isIdeaDragging());
    QVERIFY(viewTestColourNear(pixelAt(placeOf(quiet)), kViewTestFill));
    if (farOut) {
        // The idea left the map: the canvas grew, and the view left the map where it was. The
        // still ideas show where painting every item puts them.
        QTRY_VERIFY(m_canvas->rect() != canvasBefore);
        QCOMPARE(m_view->viewportTransform(), before);
        const QImage shown = viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        m_view->setPictureThreshold(std::numeric_limits<int>::max());
        const QImage painted = viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        m_view->setPictureThreshold(threshold);
        QCOMPARE(differingPixels(shown, painted), 0);
    }

    // An idea that looks different without telling anyone shows as the picture has it.
    itemOf(quiet)->setFillColor(Qt::blue);
    // Far out the dragged idea stands near the foot of the view: it comes back up, in sight.
    step(QPoint(0, farOut ? -50 : 100));
    QVERIFY(viewTestColourNear(pixelAt(movedTo()), kViewTestFill));
    QVERIFY(!viewTestColourNear(pixelAt(from), kViewTestFill));
    QCOMPARE(viewTestColourNear(pixelAt(placeOf(quiet)), Qt::blue), !keepsPicture);

    // A change the map reports shows at the next step.
    recoloured->setFillColor(Qt::darkYellow);
    step(QPoint(0, farOut ? 25 : 50));
    QVERIFY(viewTestColourNear(pixelAt(placeOf(recoloured)), Qt::darkYellow));
    const QPointF last = movedTo();
    QVERIFY(viewTestColourNear(pixelAt(last), kViewTestFill));
    QVERIFY(last.y() > from.y() + (farOut ? 70 : 200) / zoom);
    if (!farOut)
        QCOMPARE(last, from + QPointF(0, 250 / zoom));

    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(!m_canvas->isIdeaDragging());
    const QPointF dropped = placeOf(dragged) - last;
    QVERIFY2(dropped.manhattanLength() < 0.01,
             qPrintable(QStringLiteral("%1, %2").arg(dropped.x()).arg(dropped.y())));
    // A selected idea pulses: the view would never rest.
    dragged->setSelected(false);
    settle();
    QCOMPARE(pixelsShownAndEveryItemPaintedDiffer(), 0);
}

void tst_CanvasView::showsAMapAsAPersonSeesIt()
{
    IdeaNode *centre = m_map->idea(QStringLiteral("Holiday plans"), Vec2D(0, 0));
    IdeaNode *travel = m_map->idea(QStringLiteral("Travel"), Vec2D(-260, -140));
    IdeaNode *stay = m_map->idea(QStringLiteral("Where to stay"), Vec2D(260, -120));
    IdeaNode *budget = m_map->idea(QStringLiteral("Budget"), Vec2D(-200, 170));
    IdeaNode *todo = m_map->idea(QStringLiteral("Things to do"), Vec2D(240, 180));
    for (IdeaNode *child : {travel, stay, budget, todo})
        m_map->link(centre, child);
    if (Orvan::Document::LinkNode *link = todo->upLink(0))
        link->setTitle(QStringLiteral("ideas"));
    QVERIFY(showView(QSize(900, 600)));
    m_view->centerOn(0, 0);
    stay->setSelected(true);
    CanvasIdeaNode *editing = itemOf(stay);
    editing->showTitleEdit();
    QTRY_VERIFY(editing->titleEdit()->hasFocus());
    typeText(QStringLiteral(" by the sea"));
    QTest::qWait(50);

    const QDir folder(QCoreApplication::applicationDirPath());
    QVERIFY(m_view->grab().save(folder.filePath(QStringLiteral("canvasview.png"))));
    QCOMPARE(editing->titleEdit()->text(), QStringLiteral("Where to stay by the sea"));

    // Zoomed out, a link's title edited in place: the editor stays legible.
    pressKey(Qt::Key_Return);
    m_canvas->setZoom(0.6);
    m_view->centerOn(0, 0);
    CanvasLinkNode *titled = m_canvas->canvasLinkNodeFor(todo->upLink(0));
    QVERIFY(titled);
    titled->handleOpenTitleEdit();
    QTRY_VERIFY(titled->titleEdit()->hasFocus());
    typeText(QStringLiteral(" for rainy days"));
    QTRY_COMPARE(titled->titleEdit()->scale(), 1 / 0.6);
    QVERIFY(m_view->grab().save(folder.filePath(QStringLiteral("canvasview-zoomed.png"))));
}

TW_TEST_MAIN(tst_CanvasView)
#include "tst_canvasview.moc"
