// The map's layers through its frame: the queries the layer controls use, adding, deleting,
// renaming and stepping through layers, and putting the selected ideas on a layer.

#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "tests/mapview/MapFrameFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;

// Drives a map frame over a document with three ideas and checks what each layer command does to
// the view's current layer, the document, the undo stack and the change signals. Qt Test calls
// init() before each test function and each data row, so a test starts from one layer, and
// growLayers() then adds as many as it needs. Layers are numbered from 0, the base layer. Signal
// spies are set up after the preparation, so their counts cover only the commands under test.
class tst_MapLayers : public QObject, private TestSupport::MapFrameFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { createShapes(); }
    void init();
    void cleanup() { dropFramedMap(); }

    void oneLayerOffersNoLayerSteps();
    void emptyLayerCopiesTheShownLayerWithoutIdeas();
    void duplicateLayerCopiesTheBaseLayer_data();
    void duplicateLayerCopiesTheBaseLayer();
    void deletingTheShownLayerShowsTheOneBelow();
    void undoingTheShownNewLayerShowsALayerThatStays();
    void steppingStaysInsideTheMap();
    void renamingAnnouncesTheName();
    void showIdeasOnALayer();
    void showIdeasOnlyOnTheShownLayer();

private:
    // Layers until the map has the count, each a copy of the base layer with its ideas shown.
    void growLayers(int count)
    {
        while (docNode()->noOfLayers() < count)
            docNode()->addLayer(0, false);
        // The added layers must not stay on the undo stack: tests compare its index with exact
        // numbers, and an undo() has to reach the command under test, not this preparation.
        m_map->doc()->clearUndoStack();
    }
    // Looks only at the three ideas from init(), so the result runs from 0 to 3.
    int visibleIdeas(int layer) const
    {
        int count = 0;
        for (IdeaNode *node : {m_first, m_second, m_third})
            count += node->isVisible(layer) ? 1 : 0;
        return count;
    }

    IdeaNode *m_first = nullptr;
    IdeaNode *m_second = nullptr;
    IdeaNode *m_third = nullptr;
};

void tst_MapLayers::init()
{
    // The map has to exist first, as the ideas are made through it. The base positions matter
    // later: "first" at x 0 and "second" at x 200 are what copied layers are told apart by.
    newFramedMap();
    m_first = m_map->idea(QStringLiteral("first"), Vec2D(0, 0));
    m_second = m_map->idea(QStringLiteral("second"), Vec2D(200, 0));
    m_third = m_map->idea(QStringLiteral("third"), Vec2D(400, 0));
}

void tst_MapLayers::oneLayerOffersNoLayerSteps()
{
    MindmapViewImpl *map = frame();
    QCOMPARE(map->noOfLayers(), 1);
    QVERIFY(!map->canDeleteLayer());
    QVERIFY(!map->canGoToNextLayer());
    QVERIFY(!map->canGoToPreviousLayer());

    // The base layer is never deleted.
    QSignalSpy changed(map, qOverload<>(&MindmapViewImpl::layerChanged));
    map->deleteLayer(0);
    QCOMPARE(map->noOfLayers(), 1);
    QCOMPARE(changed.count(), 0);
}

void tst_MapLayers::emptyLayerCopiesTheShownLayerWithoutIdeas()
{
    growLayers(3);
    MindmapViewImpl *map = frame();
    map->setCurrentLayer(2);
    // Moves the idea on layer 2 only. On the base layer it stays at (200, 0), so finding (50, 300)
    // on the new layer 3 proves that the shown layer was copied.
    m_second->setPosition(2, Vec2D(50, 300), false, false);
    m_map->doc()->clearUndoStack();
    // The empty qOverload picks the layerChanged overload without arguments.
    QSignalSpy changed(map, qOverload<>(&MindmapViewImpl::layerChanged));

    map->addEmptyLayer();

    QCOMPARE(map->noOfLayers(), 4);
    QCOMPARE(map->currentLayer(), 2);
    QCOMPARE(visibleIdeas(3), 0);
    QCOMPARE(m_second->position(3).x, 50.0);
    QCOMPARE(m_second->position(3).y, 300.0);
    // The view stays on layer 2, yet the signal comes once: it also tells of a changed number of
    // layers. Layer 2 was the last one before, and now has a next.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(map->canGoToNextLayer(), true);
    QCOMPARE(stack()->index(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("add layer"));
    stack()->undo();
    QCOMPARE(map->noOfLayers(), 3);
}

void tst_MapLayers::duplicateLayerCopiesTheBaseLayer_data()
{
    QTest::addColumn<bool>("showIdeas");
    QTest::newRow("hidden ideas") << false;
    QTest::newRow("shown ideas") << true;
}

void tst_MapLayers::duplicateLayerCopiesTheBaseLayer()
{
    QFETCH(bool, showIdeas);
    // Hidden before growLayers(), so that layer 1 starts as a copy of a base layer that lacks this
    // idea.
    m_third->setVisible(0, false);
    growLayers(2);
    MindmapViewImpl *map = frame();
    map->setCurrentLayer(1);
    // The shown layer differs from the base layer: the copy must still come from the base.
    m_first->setPosition(1, Vec2D(-500, -500), false, false);
    // Shown on layer 1 but still hidden on layer 0: a copy taken from the shown layer would
    // wrongly show it on layer 2.
    m_third->setVisible(1, true);

    if (showIdeas)
        map->addDuplicateLayer(true);
    else
        map->addDuplicateLayer();

    QCOMPARE(map->noOfLayers(), 3);
    QCOMPARE(map->currentLayer(), 1);
    QCOMPARE(m_first->isVisible(2), showIdeas);
    QCOMPARE(m_second->isVisible(2), showIdeas);
    // Holds for both rows: asking for shown ideas does not reveal one that the base layer hides.
    QVERIFY(!m_third->isVisible(2));
    QCOMPARE(m_first->position(2).x, m_first->position(0).x);
}

void tst_MapLayers::deletingTheShownLayerShowsTheOneBelow()
{
    growLayers(4);
    MindmapViewImpl *map = frame();
    map->setCurrentLayer(3);
    QSignalSpy changed(map, qOverload<>(&MindmapViewImpl::layerChanged));

    map->deleteLayer(3);

    QCOMPARE(map->noOfLayers(), 3);
    QCOMPARE(map->currentLayer(), 2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(stack()->index(), 1);

    // Deleting a layer below the shown one also leaves the view on a layer that stays.
    map->setCurrentLayer(2);
    // Of layers 0 to 2, layer 1 goes and two remain. The view moves to 0, the layer below the
    // deleted one.
    map->deleteLayer(1);
    QCOMPARE(map->noOfLayers(), 2);
    QCOMPARE(map->currentLayer(), 0);
}

void tst_MapLayers::undoingTheShownNewLayerShowsALayerThatStays()
{
    growLayers(2);
    MindmapViewImpl *map = frame();
    map->addDuplicateLayer(true);
    // Showing a layer records no undo step, so the undo below still takes back the added layer 2
    // while it is in view.
    map->setCurrentLayer(2);
    QSignalSpy changed(map, qOverload<>(&MindmapViewImpl::layerChanged));

    stack()->undo();

    QCOMPARE(map->noOfLayers(), 2);
    QCOMPARE(map->currentLayer(), 1);
    QCOMPARE(changed.count(), 1);
    // A link made next lies on the layer in view, between its two ideas.
    Canvas *canvas = map->canvas();
    canvas->linkIdeaItemsStraight(canvas->canvasIdeaNodeFor(m_first), canvas->canvasIdeaNodeFor(m_second), nullptr);
    LinkNode *link = m_first->firstLink(1);
    QVERIFY(link);
    QCOMPARE(link->linkLayer(), 1);
    // Either idea may be the link's start, so the end that is not m_first is compared.
    QCOMPARE(link->fromIdea() == m_first ? link->toIdea() : link->fromIdea(), m_second);
}

void tst_MapLayers::steppingStaysInsideTheMap()
{
    growLayers(3);
    MindmapViewImpl *map = frame();
    QSignalSpy changed(map, qOverload<>(&MindmapViewImpl::layerChanged));

    map->nextLayer();
    map->nextLayer();
    QCOMPARE(map->currentLayer(), 2);
    QVERIFY(!map->canGoToNextLayer());
    QVERIFY(map->canDeleteLayer());
    map->nextLayer();
    QCOMPARE(map->currentLayer(), 2);
    map->previousLayer();
    map->previousLayer();
    map->previousLayer();
    QCOMPARE(map->currentLayer(), 0);
    QVERIFY(!map->canGoToPreviousLayer());
    // One signal is expected for each of the six calls, though only four change the layer: 0 to 1,
    // 1 to 2, 2 to 1 and 1 to 0.
    QCOMPARE(changed.count(), 6);

    // Showing the layer already shown announces nothing.
    changed.clear();
    map->setCurrentLayer(0);
    QCOMPARE(changed.count(), 0);
    // Showing a layer is the view's own state: nothing to undo.
    map->setCurrentLayer(1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(stack()->index(), 0);
}

void tst_MapLayers::renamingAnnouncesTheName()
{
    growLayers(3);
    MindmapViewImpl *map = frame();
    QSignalSpy changed(map, qOverload<>(&MindmapViewImpl::layerChanged));
    QSignalSpy renamed(map, &MindmapViewImpl::layerNameChanged);

    map->setLayerName(1, QStringLiteral("Draft"));
    QCOMPARE(map->layerNames().value(1), QStringLiteral("Draft"));
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.at(0).at(0).toInt(), 1);
    QCOMPARE(renamed.at(0).at(1).toString(), QStringLiteral("Draft"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(stack()->undoText(), QStringLiteral("rename layer"));

    // The map has layers 0 to 2, so 3 and -1 lie just outside at either end. Both are ignored: no
    // signal, and no layer made to fit the name.
    map->setLayerName(3, QStringLiteral("Nowhere"));
    map->setLayerName(-1, QStringLiteral("Nowhere"));
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(map->noOfLayers(), 3);

    map->setLayerNames({QStringLiteral("Base"), QStringLiteral("One"), QStringLiteral("Two")});
    QCOMPARE(map->layerNames(), (QStringList{QStringLiteral("Base"), QStringLiteral("One"), QStringLiteral("Two")}));
    // Setting the whole list is announced once as a layer change, not as a rename of each layer.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(renamed.count(), 1);
}

void tst_MapLayers::showIdeasOnALayer()
{
    growLayers(2);
    docNode()->setLayerName(1, QStringLiteral("Plan"));
    m_first->setVisible(1, false);
    m_map->doc()->clearUndoStack();
    MindmapViewImpl *map = frame();
    QAction onPlan;
    // The entry's data carries the number of the layer to show the ideas on.
    onPlan.setData(1);
    select({m_second, m_third});
    QSignalSpy changed(map, qOverload<>(&MindmapViewImpl::layerChanged));

    // Already there: nothing to record.
    map->showSelectedIdeasOnLayerActionClicked(&onPlan);
    QCOMPARE(stack()->index(), 0);

    // A mixed selection: m_first is hidden on layer 1 and m_second already shown there. One hidden
    // idea is enough to record a step, and the whole selection makes just one.
    select({m_first, m_second});
    map->showSelectedIdeasOnLayerActionClicked(&onPlan);
    QVERIFY(m_first->isVisible(1));
    QCOMPARE(stack()->index(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("Show ideas on layer 'Plan'"));
    QCOMPARE(changed.count(), 0);

    QAction nowhere;
    // Only layers 0 and 1 exist, so 5 names none. This and the null action must leave the stack as
    // it was.
    nowhere.setData(5);
    map->showSelectedIdeasOnLayerActionClicked(&nowhere);
    map->showSelectedIdeasOnLayerActionClicked(nullptr);
    QCOMPARE(stack()->index(), 1);
}

void tst_MapLayers::showIdeasOnlyOnTheShownLayer()
{
    LinkNode *link = m_map->link(m_first, m_second);
    growLayers(2);
    docNode()->setLayerName(1, QStringLiteral("Plan"));
    m_map->doc()->clearUndoStack();
    MindmapViewImpl *map = frame();
    map->setCurrentLayer(1);
    QVERIFY(link->isVisible(0));
    // Only one end of the link is selected. Hiding it on layer 0 also takes away m_first's
    // neighbour there, so that count falls from 1 to 0 although m_first itself is not selected.
    select({m_second});

    map->showSelectedIdeasOnlyOnCurrentLayerActionClicked();

    QVERIFY(m_second->isVisible(1));
    QVERIFY(!m_second->isVisible(0));
    QCOMPARE(m_first->noOfNeighbours(0), 0);
    QCOMPARE(stack()->index(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("Show ideas only on layer 'Plan'"));
    // A single undo has to bring back both the idea on layer 0 and its link to m_first.
    stack()->undo();
    QVERIFY(m_second->isVisible(0));
    QCOMPARE(m_first->noOfNeighbours(0), 1);
}

// The Q_OBJECT class is defined in a source file, so its generated moc code must be included here,
// after the class.
TW_TEST_MAIN(tst_MapLayers)
#include "tst_maplayers.moc"
