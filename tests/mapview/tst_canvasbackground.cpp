// The map's background: the colour the items take their text colour from, the brush with
// its image, the undo steps of the setters, the picture of the map, and the canvas's menu
// entries for them.

#include "document/model/CanvasNode.h"
#include "document/model/DocumentUndoStack.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "tests/mapview/MapCanvasFixture.h"
#include "tests/mapview/MenuEntries.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

using namespace Orvan::MMView;
using Orvan::Document::CanvasNode;
using Orvan::UIUtil::Vec2D;

namespace {

// A plain red square, all one colour. Its 8 by 8 size is what the tests go by: a brush texture of
// that size holds the image as given, while a stretched one has the size of the scene.
QImage checkerImage()
{
    // A new QImage of a given size holds undefined pixels, hence the fill before it is handed out.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

} // namespace

// The tests call the canvas's setters, then read the result in up to three places: layer 0 of the
// canvas node, the canvas's brush and the undo stack. init() puts two linked ideas on the map so
// that there are items to take the colours.
class tst_CanvasBackground : public QObject, private TestSupport::MapCanvasFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { createShapes(); }
    void init();
    void cleanup() { dropMap(); }

    void itemsTakeTheContrastOfTheBackground_data();
    void itemsTakeTheContrastOfTheBackground();
    void anotherLayersColourChangesNothing();
    void brushFollowsImageAndAlignment_data();
    void brushFollowsImageAndAlignment();
    void fadeEndsWithTheImageBack();
    void removingTheImageIsTwoSteps();
    void blockedMapKeepsItsBackground();
    void copyOfAnEmptyMapIsAPictureOfTheScene();
    void menuOffersImageEntriesOnlyWithAnImage();
    void menuOfABlockedMapOnlyCopies();

private:
    CanvasNode *canvasNode() const { return m_canvas->canvasNode(); }
    // Builds the menu anew on each call, since entries and check marks are settled when the menu
    // is filled. The menu of the call before is deleted here, so pointers into it must be fetched
    // again.
    QMenu *canvasMenu()
    {
        m_menu = std::make_unique<QMenu>();
        m_canvas->addCanvasMenuActions(m_menu.get(), m_menu.get());
        return m_menu.get();
    }
    // Owns the menu last built, which keeps the bare pointer from canvasMenu() good until the next
    // call.
    std::unique_ptr<QMenu> m_menu;
};

void tst_CanvasBackground::init()
{
    newMap();
    auto *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    auto *b = m_map->idea(QStringLiteral("b"), Vec2D(300, 0));
    m_map->link(a, b);
    // The steps of building the map are dropped before the canvas is attached, so an undo in a
    // test cannot reach back into them.
    m_map->doc()->clearUndoStack();
    attach();
}

void tst_CanvasBackground::itemsTakeTheContrastOfTheBackground_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    // Transparent black has zero in its red, green and blue, yet the text is expected to be black,
    // as on white paper, and not the white that goes with opaque black.
    QTest::newRow("transparent") << QColor(Qt::transparent) << QColor(Qt::black);
    QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::white);
    // The text is the inverse of the background, channel by channel: 255 - 10 = 245, 255 - 100 =
    // 155, 255 - 200 = 55.
    QTest::newRow("colour") << QColor(10, 100, 200) << QColor(245, 155, 55);
}

void tst_CanvasBackground::itemsTakeTheContrastOfTheBackground()
{
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    // Start from another colour so that every row is a change.
    canvasNode()->setColor(0, QColor(1, 2, 3));
    m_canvas->setBackgroundColor(background);
    // Node, ideas and link are read without waiting: they must hold the new colour when the setter
    // returns, though the brush is still on its way there.
    QCOMPARE(canvasNode()->color(0), background);
    const QList<CanvasIdeaNode *> ideas = m_canvas->canvasIdeaNodes();
    QCOMPARE(ideas.size(), 2);
    for (CanvasIdeaNode *item : ideas) {
        QCOMPARE(item->canvasSuggestedTextColor(), text);
        QCOMPARE(item->canvasBackgroundColor(), background);
    }
    QCOMPARE(m_canvas->canvasLinkNodes().size(), 1);
    QCOMPARE(m_canvas->canvasLinkNodes().first()->canvasSuggestedTextColor(), text);
    // The fade ends on the new colour.
    QTRY_COMPARE(m_canvas->backgroundBrush().color(), background);
}

// The canvas shows layer 0. Black on layer 1 would turn the items' text white if the layer were
// not told apart.
void tst_CanvasBackground::anotherLayersColourChangesNothing()
{
    canvasNode()->setColor(1, QColor(Qt::black));
    // Lets pending events run, so that a late reaction to the change would show in the checks
    // below.
    QTest::qWait(0);
    QCOMPARE(m_canvas->backgroundBrush().color(), QColor(Qt::white));
    for (CanvasIdeaNode *item : m_canvas->canvasIdeaNodes())
        QCOMPARE(item->canvasSuggestedTextColor(), QColor(Qt::black));
    QCOMPARE(canvasNode()->color(0), QColor(Qt::white));
}

void tst_CanvasBackground::brushFollowsImageAndAlignment_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("withImage");
    QTest::addColumn<int>("style");
    QTest::newRow("stretched") << 2 << true << int(Qt::TexturePattern);
    QTest::newRow("tiled") << 3 << true << int(Qt::TexturePattern);
    // A centred image is no part of the brush: the style stays solid although an image is set.
    QTest::newRow("centred") << 1 << true << int(Qt::SolidPattern);
    // The alignment alone makes no texture; it takes an image as well.
    QTest::newRow("stretched without image") << 2 << false << int(Qt::SolidPattern);
}

void tst_CanvasBackground::brushFollowsImageAndAlignment()
{
    QFETCH(int, alignment);
    QFETCH(bool, withImage);
    QFETCH(int, style);
    if (withImage)
        m_canvas->setBackgroundImage(checkerImage());
    m_canvas->setBackgroundImageAlignment(alignment);
    const QBrush brush = m_canvas->backgroundBrush();
    QCOMPARE(int(brush.style()), style);
    // Stretching scales the image to the scene's size, rounded to whole pixels; tiling below
    // leaves it at 8 by 8.
    if (alignment == 2 && withImage)
        QCOMPARE(brush.texture().size(), m_canvas->sceneRect().size().toSize());
    if (alignment == 3)
        QCOMPARE(brush.texture().size(), QSize(8, 8));
    // No row sets a colour, so a solid brush must still have the white the map starts with.
    if (style == Qt::SolidPattern)
        QCOMPARE(brush.color(), QColor(Qt::white));
}

void tst_CanvasBackground::fadeEndsWithTheImageBack()
{
    m_canvas->setBackgroundImage(checkerImage());
    m_canvas->setBackgroundImageTiled();
    m_canvas->setBackgroundColor(QColor(Qt::yellow));
    // While the colour fades the brush is plain; at its end the tiled image returns.
    QCOMPARE(m_canvas->backgroundBrush().style(), Qt::SolidPattern);
    // Waits for the fade to run out, which needs the event loop that this macro keeps turning.
    QTRY_COMPARE(m_canvas->backgroundBrush().style(), Qt::TexturePattern);
    // The size tells the tiled image from one scaled to the scene, which would have a texture
    // pattern too.
    QCOMPARE(m_canvas->backgroundBrush().texture().size(), QSize(8, 8));
}

// The image goes first and the alignment second, so undo brings them back the other way round:
// after one undo the alignment is 2 with no image yet, after two the image is there and the brush
// has its texture again.
void tst_CanvasBackground::removingTheImageIsTwoSteps()
{
    m_canvas->setBackgroundImage(checkerImage());
    m_canvas->setBackgroundImageStretched();
    auto *stack = m_map->doc()->undoStack();
    // Setting the image and its alignment made steps of their own, so the removal is counted from
    // here.
    const int steps = stack->index();
    m_canvas->removeBackgroundImage();
    QCOMPARE(stack->index(), steps + 2);
    QVERIFY(canvasNode()->image(0).isNull());
    QCOMPARE(canvasNode()->imageAlignment(0), 0);
    QCOMPARE(m_canvas->backgroundBrush().style(), Qt::SolidPattern);
    stack->undo();
    QCOMPARE(canvasNode()->imageAlignment(0), 2);
    QVERIFY(canvasNode()->image(0).isNull());
    stack->undo();
    QVERIFY(!canvasNode()->image(0).isNull());
    QCOMPARE(m_canvas->backgroundBrush().style(), Qt::TexturePattern);
}

void tst_CanvasBackground::blockedMapKeepsItsBackground()
{
    m_canvas->handleSetReadOnly(true);
    const int steps = m_map->doc()->undoStack()->index();
    m_canvas->setBackgroundColor(QColor(Qt::black));
    m_canvas->setBackgroundImage(checkerImage());
    m_canvas->removeBackgroundImage();
    // An unchanged index shows that the three refused calls left no step, not even an empty one.
    QCOMPARE(m_map->doc()->undoStack()->index(), steps);
    QCOMPARE(canvasNode()->color(0), QColor(Qt::white));
    QVERIFY(canvasNode()->image(0).isNull());
}

// The map from init() has two ideas, so it is dropped and a new one attached without any.
void tst_CanvasBackground::copyOfAnEmptyMapIsAPictureOfTheScene()
{
    dropMap();
    newMap();
    attach();
    // Clears what an earlier test or program left, so a picture found below can come from this
    // copy alone.
    QGuiApplication::clipboard()->clear();
    m_canvas->copyMapAsImage();
    const QPixmap picture = QGuiApplication::clipboard()->pixmap();
    QVERIFY(!picture.isNull());
    // Width and height are cut to whole numbers and raised to at least 1, because a pixmap with a
    // zero side would be null.
    QCOMPARE(picture.size(), QSize(int(m_canvas->width()), int(m_canvas->height())).expandedTo(QSize(1, 1)));
}

void tst_CanvasBackground::menuOffersImageEntriesOnlyWithAnImage()
{
    QMenu *menu = canvasMenu();
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("Copy Idea &Map as Image"));
    QVERIFY(menu->actions().at(1)->isSeparator());
    QMenu *background = TestSupport::subMenuOf(menu, QStringLiteral("&Background"));
    QVERIFY(background);
    QVERIFY(TestSupport::menuEntry(background, QStringLiteral("&Color...")));
    QVERIFY(TestSupport::menuEntry(background, QStringLiteral("&Choose Image...")));
    QVERIFY(!TestSupport::subMenuOf(background, QStringLiteral("&Image")));
    QVERIFY(TestSupport::subMenuOf(menu, QStringLiteral("Gri&d")));

    m_canvas->setBackgroundImage(checkerImage());
    m_canvas->setBackgroundImageCentered();
    // The menu is asked for again after the image is set, as the one above was filled without it.
    QMenu *image = TestSupport::subMenuOf(TestSupport::subMenuOf(canvasMenu(), QStringLiteral("&Background")), QStringLiteral("&Image"));
    QVERIFY(image);
    // Centred is neither stretched nor tiled, so neither entry has a check mark.
    QVERIFY(!TestSupport::menuEntry(image, QStringLiteral("&Stretched"))->isChecked());
    QVERIFY(!TestSupport::menuEntry(image, QStringLiteral("&Tiled"))->isChecked());

    TestSupport::menuEntry(image, QStringLiteral("&Tiled"))->trigger();
    QCOMPARE(canvasNode()->imageAlignment(0), 3);
    // The trigger changed the alignment, and a newly built menu has to show it.
    image = TestSupport::subMenuOf(TestSupport::subMenuOf(canvasMenu(), QStringLiteral("&Background")), QStringLiteral("&Image"));
    QVERIFY(TestSupport::menuEntry(image, QStringLiteral("&Tiled"))->isChecked());
    TestSupport::menuEntry(image, QStringLiteral("Remove &Background Image"))->trigger();
    QVERIFY(canvasNode()->image(0).isNull());
    // With the image removed its sub-menu is gone again, as at the start.
    QVERIFY(!TestSupport::subMenuOf(TestSupport::subMenuOf(canvasMenu(), QStringLiteral("&Background")), QStringLiteral("&Image")));

    // The choosers belong to the view: the entries only ask for them.
    QSignalSpy chooseColour(m_canvas.get(), &Canvas::chooseBackgroundColor);
    // The spy counts the request; no colour dialog opens here to hold up the test.
    TestSupport::menuEntry(TestSupport::subMenuOf(canvasMenu(), QStringLiteral("&Background")), QStringLiteral("&Color..."))->trigger();
    QCOMPARE(chooseColour.count(), 1);
}

void tst_CanvasBackground::menuOfABlockedMapOnlyCopies()
{
    m_canvas->handleSetReadOnly(true);
    QMenu *menu = canvasMenu();
    // Two entries in all leave no room for the background and grid menus that an open map offers.
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("Copy Idea &Map as Image"));
}

TW_TEST_MAIN(tst_CanvasBackground)
#include "tst_canvasbackground.moc"
